/*
 * Turns inventory claims, sales, mystery box calls and the broadcast message fetch into queued
 * requests. The item calls share Claim, which builds the body and queues it with retry on; those
 * that need a car pass through HaveCar first. When that check fails, the call ends with a log line
 * and neither of the caller's blocks is run. The mystery box and broadcast calls fill in Queue's
 * fields themselves, with retry off. Nothing here changes local data: replies go to the caller's
 * blocks as they come.
 */
#include "api/vc_web_inventory_requests.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "foundation/juv_log.h"
#include "model/user_car.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
using namespace VCWebRequestSupport;

namespace {

// Player id, item id and, for a claim onto a car, the car's id; retry on.
void Claim(std::string_view path, const std::string& itemId, const UserCar* car,
           JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure,
           Json extra = Json::object()) {
  // The car is only read while the body is built, so the raw pointer need not outlive this call.
  Json post = WithUserID();
  post[Keys::ItemID] = itemId;
  // The key is left out entirely without a car, rather than sent as zero or null.
  if (car) post[Keys::UserCarID] = car->UserCarID;
  // Merged last, so an extra entry with the same key would replace one set above. The default is
  // an empty object, for which the loop does nothing.
  for (auto& [key, value] : extra.items()) post[key] = value;
  Queue({.path = path,
         .post = std::move(post),
         .retryOrRestart = true,
         .success = std::move(success),
         .failure = std::move(failure)});
}

// A claim onto a car needs the car: without one nothing is sent.
bool HaveCar(const VCWebInventoryItems::Car& car, std::string_view operation) {
  // Tests the shared pointer before callers take the raw one with get(); past this check Claim
  // always receives a real car for these calls.
  if (car) return true;
  JUVLog::Error("VCWebInventoryItems: " + std::string(operation) + " without a car; nothing is sent");
  return false;
}

}  // namespace

void VCWebInventoryItems::IncreaseInventoryLimit(Success success, Failure failure) {
  // The body is the player's id alone: neither the number of slots nor a price is sent.
  Queue({.path = Paths::InventorySlot,
         .post = WithUserID(),
         .retryOrRestart = true,
         .success = std::move(success),
         .failure = std::move(failure)});
}

// The pattern for the claims onto a car: check the car, then let Claim send the ids. The operation
// name given to HaveCar serves only the log line.
void VCWebInventoryItems::ClaimCarPart(const std::string& itemId, const Car& car, Success success,
                                       Failure failure) {
  if (HaveCar(car, "ClaimCarPart")) {
    Claim(Paths::ClaimCarPart, itemId, car.get(), std::move(success), std::move(failure));
  }
}

void VCWebInventoryItems::ClaimEnginePart(const std::string& itemId, const Car& car,
                                          Success success, Failure failure) {
  if (HaveCar(car, "ClaimEnginePart")) {
    Claim(Paths::ClaimEnginePart, itemId, car.get(), std::move(success), std::move(failure));
  }
}

void VCWebInventoryItems::ClaimEngineKit(const std::string& itemId, const Car& car,
                                         Success success, Failure failure) {
  if (HaveCar(car, "ClaimEngineKit")) {
    Claim(Paths::ClaimEngineKit, itemId, car.get(), std::move(success), std::move(failure));
  }
}

void VCWebInventoryItems::ClaimPartPackage(const std::string& itemId, const Car& car,
                                           Success success, Failure failure) {
  if (HaveCar(car, "ClaimPartPackage")) {
    Claim(Paths::ClaimPartPackage, itemId, car.get(), std::move(success), std::move(failure));
  }
}

void VCWebInventoryItems::ClaimCarWheel(const std::string& itemId, const Car& car,
                                        int16_t diameter, Success success, Failure failure) {
  // Returns before the extra body is built, with neither block called, just as the other car
  // claims do.
  if (!HaveCar(car, "ClaimCarWheel")) return;
  Json extra = Json::object();
  // The one claim with an extra field: a diameter of 18 gives a body with the player's id, the
  // item id, the car's id and 18.
  extra[Keys::WheelDiameter] = diameter;
  Claim(Paths::ClaimCarWheel, itemId, car.get(), std::move(success), std::move(failure),
        std::move(extra));
}

void VCWebInventoryItems::ClaimCarPiece(const std::string& itemId, Success success,
                                        Failure failure) {
  // A piece belongs to no car, so null is passed on purpose and HaveCar is skipped.
  Claim(Paths::ClaimCarPiece, itemId, nullptr, std::move(success), std::move(failure));
}

void VCWebInventoryItems::ClaimPaint(const std::string& itemId, const Car& car, Success success,
                                     Failure failure) {
  if (HaveCar(car, "ClaimPaint")) {
    Claim(Paths::ClaimPaint, itemId, car.get(), std::move(success), std::move(failure));
  }
}

// Reuses Claim for its body, player id and item id, although nothing is claimed; a change to Claim
// therefore also affects sales.
void VCWebInventoryItems::SellItem(const std::string& itemId, Success success, Failure failure) {
  Claim(Paths::SellItem, itemId, nullptr, std::move(success), std::move(failure));
}

void VCWebMysteryBoxRequests::GetMysteryBoxes(AnyAction success, ErrorAction failure) {
  Queue({.path = Paths::MysteryBoxes,
         .post = nullptr,
         .retryOrRestart = false,
         .success = std::move(success),
         .failure = std::move(failure),
         .method = std::string(VCWebTexts::GetMethodText)});
}

// The box id travels as a path segment and the rest in the body: buying 3 of box 7 gives the
// segment "7" and a count of 3. The count is not checked here, so zero or a negative number would
// be sent as it is.
void VCWebMysteryBoxRequests::BuyMysteryBox(int32_t mysteryBoxId, int32_t count,
                                            CurrencyType currency, AnyAction success,
                                            ErrorAction failure) {
  Json post = WithUserID();
  post[Keys::Currency] = static_cast<int32_t>(currency);
  post[Keys::BoxCount] = count;
  Queue({.path = Paths::BuyMysteryBox,
         .segments = {std::to_string(mysteryBoxId)},
         .post = std::move(post),
         .retryOrRestart = false,
         .success = std::move(success),
         .failure = std::move(failure)});
}

void VCWebSimpleBroadcastMessages::GetSimpleBroadcastMessages(const std::string& userId,
                                                              int64_t time,
                                                              JUVJSONRequestSuccessBlock success,
                                                              JUVJSONRequestFailedBlock failure) {
  // Starts from an empty object instead of WithUserID, so the id sent is the one the caller
  // passes.
  Json post = Json::object();
  post[Keys::UserID] = userId;
  post[Keys::BroadcastTime] = time;
  Queue({.path = Paths::BroadcastMessages,
         .post = std::move(post),
         .retryOrRestart = false,
         .success = std::move(success),
         .failure = std::move(failure)});
}
