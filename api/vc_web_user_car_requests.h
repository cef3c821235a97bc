// VCWebUserCarRequests: the operations that change the player's cars (buy, buy back, register,
// sell, select, paint) and their parts and wheels (buy, rush, start and finish an installation,
// uninstall). The caller's request blocks go to the request unchanged and the caller applies the
// reply; default queue, no retry alert, the player's id first. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "api/vc_web_inventory_requests.h"
#include "foundation/torvik_constants.h"
#include "net/juv_json_request.h"

class Car;
class IIdentifiableObject;
class UserCar;
class UserWheel;

class VCWebUserCarRequests {
 public:
  using Success = JUVJSONRequestSuccessBlock;
  using Failure = JUVJSONRequestFailedBlock;
  using Locations = TorvikConstants::Locations;

  // Bought from the inventory screen (location 0) the purchase location marker follows.
  static void BuyCar(const Car& car, int32_t bodyColorID, CurrencyType currency, Locations location,
                     Success success, Failure failure);
  static void BuyBackPinkSlipCar(const UserCar& car, Success success, Failure failure);
  static void RegisterCar(const UserCar& car, Success success, Failure failure);
  static void SellCar(const UserCar& car, Success success, Failure failure);
  static void SetCurrentCar(const UserCar& car, Success success, Failure failure);
  static void PaintUserCar(const UserCar& car, const IIdentifiableObject& color, Success success,
                           Failure failure);
  // An installable (part, engine part, kit, tyre, colour) goes by its Type text and ID.
  static void BuyPart(const UserCar& car, const IIdentifiableObject& installable, Success success,
                      Failure failure);
  static void BuyWheel(const UserCar& car, const UserWheel& wheel, Success success,
                       Failure failure);
  static void RushPartInstall(const UserCar& car, const IIdentifiableObject& installable,
                              Success success, Failure failure);
  static void StartPartInstall(const UserCar& car, const IIdentifiableObject& installable,
                               Success success, Failure failure);
  static void StartWheelInstall(const UserCar& car, const UserWheel& wheel, Success success,
                                Failure failure);
  static void FinishPartInstall(const UserCar& car, const IIdentifiableObject& installable,
                                Success success, Failure failure);
  static void PartUninstall(const UserCar& car, const IIdentifiableObject& installable,
                            Success success, Failure failure);
};
