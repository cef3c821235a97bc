// VCWebInventoryItems claims inventory items onto a car (or as a car piece), sells them and buys
// one more slot; VCWebMysteryBoxRequests lists and buys mystery boxes; VCWebSimpleBroadcastMessages
// fetches the broadcast messages. Default request queue. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/error.h"
#include "model/currency_type.h"
#include "net/juv_json_request.h"

// A forward declaration is enough because the header only holds shared pointers to the car; the
// source file includes the full type to read its id.
class UserCar;


// Claims that take a car return without calling either block when the car is null, so a caller
// that shows a wait state must check the car first.
class VCWebInventoryItems {
 public:
  using Success = JUVJSONRequestSuccessBlock;
  using Failure = JUVJSONRequestFailedBlock;
  using Car = std::shared_ptr<UserCar>;

  static void IncreaseInventoryLimit(Success success, Failure failure);
  static void ClaimCarPart(const std::string& itemId, const Car& car, Success success,
                           Failure failure);
  static void ClaimEnginePart(const std::string& itemId, const Car& car, Success success,
                              Failure failure);
  static void ClaimEngineKit(const std::string& itemId, const Car& car, Success success,
                             Failure failure);
  static void ClaimPartPackage(const std::string& itemId, const Car& car, Success success,
                               Failure failure);
  // The diameter is sent as given, in addition to the ids the other car claims send.
  static void ClaimCarWheel(const std::string& itemId, const Car& car, int16_t diameter,
                            Success success, Failure failure);
  // Takes no car, so unlike the claims above it always queues a request.
  static void ClaimCarPiece(const std::string& itemId, Success success, Failure failure);
  static void ClaimPaint(const std::string& itemId, const Car& car, Success success,
                         Failure failure);
  // Sells by item id alone; the caller's own copy of the item is not removed here.
  static void SellItem(const std::string& itemId, Success success, Failure failure);
};

class VCWebMysteryBoxRequests {
 public:
  using Json = nlohmann::ordered_json;
  using AnyAction = std::function<void(const Json&)>;
  using ErrorAction = std::function<void(const Error&)>;

  // A bare GET: no body.
  static void GetMysteryBoxes(AnyAction success, ErrorAction failure);
  // The currency is sent as its enum number, so CurrencyType's values are part of the request
  // format.
  static void BuyMysteryBox(int32_t mysteryBoxId, int32_t count, CurrencyType currency,
                            AnyAction success, ErrorAction failure);
};

class VCWebSimpleBroadcastMessages {
 public:
  // Both the user id and the time are passed on unchanged; the unit and the starting point of the
  // time are up to the caller.
  static void GetSimpleBroadcastMessages(const std::string& userId, int64_t time,
                                         JUVJSONRequestSuccessBlock success,
                                         JUVJSONRequestFailedBlock failure);
};
