/*
 * Builds the posts for buying, selling, painting and fitting out the player's cars and hands them
 * to QueuePlain with the caller's callbacks. The posts grow in layers: PlayerPost sets the user
 * id, CarPost adds the car, and InstallablePost or WheelPost adds the item, so a change in one
 * layer reaches the operations built on it. The post is filled before it is queued and holds
 * values, not references to the car or item. No id is checked here.
 */
#include "api/vc_web_user_car_requests.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "model/car.h"
#include "model/catalogue_interfaces.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/wheel_and_tire_configuration.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
using namespace VCWebRequestSupport;

namespace {

// The player's id, first, straight from the signed-in player.
Json PlayerPost() {
  // ordered_json keeps insertion order, so the id leads whatever is added later. Without a
  // signed-in player the key is still posted, as null.
  Json post = Json::object();
  const std::optional<std::string> player = PlayerID();
  post[Keys::UserID] = player ? Json(*player) : Json(nullptr);
  return post;
}

Json CarPost(const UserCar& car) {
  Json post = PlayerPost();
  post[Keys::UserCarID] = car.UserCarID;
  return post;
}

// Type and id are read through IIdentifiableObject, so one post serves whatever kinds of item
// implement it.
Json InstallablePost(const UserCar& car, const IIdentifiableObject& installable) {
  Json post = CarPost(car);
  post[Keys::Type] = installable.Type();
  post[Keys::InstallableID] = installable.ID();
  return post;
}

// Uses the same keys as InstallablePost, with WheelID as the installable's id, and adds the
// diameter. A wheel posted through InstallablePost would go out without its diameter, which is why
// wheels have their own operations.
Json WheelPost(const UserCar& car, const UserWheel& wheel) {
  Json post = CarPost(car);
  post[Keys::Type] = wheel.Type();
  post[Keys::InstallableID] = wheel.WheelID;
  post[Keys::WheelDiameter] = wheel.Diameter;
  return post;
}

}  // namespace

void VCWebUserCarRequests::BuyCar(const Car& car, int32_t bodyColorID, CurrencyType currency,
                                  Locations location, Success success, Failure failure) {
  // Starts from PlayerPost, not CarPost: the purchase names a Car by its CarID, while the
  // operations below take a UserCar and post its UserCarID.
  Json post = PlayerPost();
  post[Keys::CarID] = car.CarID();
  post[Keys::BodyColorID] = bodyColorID;
  // The enumerator's number is what the server receives, so renumbering CurrencyType would change
  // the meaning of this post.
  post[Keys::Currency] = static_cast<int32_t>(currency);
  // Only a purchase from the inventory names its place. For other locations the key is absent
  // rather than null, and location has no further effect.
  if (location == Locations::Inventory) {
    post[Keys::PurchaseLocation] = VCWebTexts::InventoryPurchaseLocation;
  }
  QueuePlain(Paths::BuyCar, std::move(post), false, std::move(success), std::move(failure));
}

void VCWebUserCarRequests::BuyBackPinkSlipCar(const UserCar& car, Success success,
                                              Failure failure) {
  QueuePlain(Paths::BuyBackCar, CarPost(car), false, std::move(success), std::move(failure));
}

void VCWebUserCarRequests::RegisterCar(const UserCar& car, Success success, Failure failure) {
  QueuePlain(Paths::RegisterCar, CarPost(car), false, std::move(success), std::move(failure));
}

void VCWebUserCarRequests::SellCar(const UserCar& car, Success success, Failure failure) {
  QueuePlain(Paths::SellCar, CarPost(car), false, std::move(success), std::move(failure));
}

void VCWebUserCarRequests::SetCurrentCar(const UserCar& car, Success success, Failure failure) {
  QueuePlain(Paths::CurrentCar, CarPost(car), false, std::move(success), std::move(failure));
}

void VCWebUserCarRequests::PaintUserCar(const UserCar& car, const IIdentifiableObject& color,
                                        Success success, Failure failure) {
  Json post = CarPost(car);
  // Posts just the colour's ID; unlike InstallablePost, it leaves out the Type.
  post[Keys::ColorID] = color.ID();
  QueuePlain(Paths::PaintCar, std::move(post), false, std::move(success), std::move(failure));
}

void VCWebUserCarRequests::BuyPart(const UserCar& car, const IIdentifiableObject& installable,
                                   Success success, Failure failure) {
  QueuePlain(Paths::BuyPart, InstallablePost(car, installable), false, std::move(success),
             std::move(failure));
}

void VCWebUserCarRequests::BuyWheel(const UserCar& car, const UserWheel& wheel, Success success,
                                    Failure failure) {
  // Shares its endpoint with BuyPart; the post differs by the wheel's diameter, so a change to
  // that path affects both.
  QueuePlain(Paths::BuyPart, WheelPost(car, wheel), false, std::move(success), std::move(failure));
}

void VCWebUserCarRequests::RushPartInstall(const UserCar& car,
                                           const IIdentifiableObject& installable, Success success,
                                           Failure failure) {
  QueuePlain(Paths::RushPart, InstallablePost(car, installable), false, std::move(success),
             std::move(failure));
}

void VCWebUserCarRequests::StartPartInstall(const UserCar& car,
                                            const IIdentifiableObject& installable,
                                            Success success, Failure failure) {
  QueuePlain(Paths::StartInstall, InstallablePost(car, installable), false, std::move(success),
             std::move(failure));
}

void VCWebUserCarRequests::StartWheelInstall(const UserCar& car, const UserWheel& wheel,
                                             Success success, Failure failure) {
  // Shares its endpoint with StartPartInstall, in the same way as the two purchases above.
  QueuePlain(Paths::StartInstall, WheelPost(car, wheel), false, std::move(success),
             std::move(failure));
}

void VCWebUserCarRequests::FinishPartInstall(const UserCar& car,
                                             const IIdentifiableObject& installable,
                                             Success success, Failure failure) {
  QueuePlain(Paths::FinishInstall, InstallablePost(car, installable), false, std::move(success),
             std::move(failure));
}

void VCWebUserCarRequests::PartUninstall(const UserCar& car, const IIdentifiableObject& installable,
                                         Success success, Failure failure) {
  QueuePlain(Paths::Uninstall, InstallablePost(car, installable), false, std::move(success),
             std::move(failure));
}
