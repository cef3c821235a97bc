/*
 * Gives installers an identity built from car and item, and carries a server reply into the player
 * store. A reply passes two stages: ReadCarRelatedPayload checks its shape and builds the car,
 * then Update compares the car's id and looks for a signed-in player. The player's car and
 * balances are replaced only after both, so a rejected reply changes neither.
 */
#include "garage/install/base_installer.h"

#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/string_x.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/owned_object_lookups.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"

namespace {

// The installable interface is not enough to reach an id, hence the cast; an item without an
// identity adds an empty text.
std::string ObjectIDOf(const IUserInstallableObject& item) {
  const auto* identity = dynamic_cast<const IIdentifiableObject*>(&item);
  return identity ? identity->ObjectID() : std::string();
}

}  // namespace

BaseInstaller::BaseInstaller(std::shared_ptr<IUserInstallableObject> item,
                             std::shared_ptr<UserCar> car)
    : item_(std::move(item)), car_(std::move(car)) {}

std::string BaseInstaller::GenerateInstallationIDFromUserInstallableOnUserCar(
    const UserCar& car, const IUserInstallableObject& item) {
  // Car "12" and item "345" give "12345".
  return car.ObjectID() + ObjectIDOf(item);
}

std::string BaseInstaller::ObjectID() const {
  if (!car_ || !item_) return "";
  return GenerateInstallationIDFromUserInstallableOnUserCar(*car_, *item_);
}

int32_t BaseInstaller::ID() const {
  if (!car_ || !item_) return 0;
  // The same two ids are added as numbers here, not joined: "12" and "345" give 357.
  return StringX::IntValue(car_->ObjectID()) + StringX::IntValue(ObjectIDOf(*item_));
}

// The pointer is borrowed from the item and stays valid only while the item lives.
const IIdentifiableObject* BaseInstaller::ItemIdentity() const {
  const auto* identity = dynamic_cast<const IIdentifiableObject*>(item_.get());
  if (!identity) JUVLog::Error("An installer's item has no identity; nothing is requested");
  return identity;
}

int32_t BaseInstaller::CarID() const {
  // This is the id of the player's own car, not of its catalogue model; 0 stands for no car.
  return car_ ? car_->UserCarID : 0;
}

std::string BaseInstaller::MakeAndModelOfCar() const {
  const auto model = car_ ? BusinessExtension::UserCarBusinessExtension::Car(*car_) : nullptr;
  return model ? BusinessExtension::CarBusinessExtension::MakeAndModel(*model) : std::string();
}

std::optional<CarRelatedPayload> BaseInstaller::ReadCarRelatedPayload(const Json& reply) {
  namespace T = InstallerTexts;
  const auto car = DictionaryExtension::GetAsType<Json>(reply, T::UserCarKey);
  const auto coins = DictionaryExtension::GetAsType<int32_t>(reply, T::CoinsKey);
  const auto points = DictionaryExtension::GetAsType<int32_t>(reply, T::PointsKey);
  // The balances are tested for presence, not for size, so a balance of 0 is accepted.
  if (!car || !car->is_object() || !coins || !points) {
    JUVLog::Error("A car operation's reply lacks its car or balances; nothing is applied");
    return std::nullopt;
  }
  CarRelatedPayload payload;
  payload.UserCar = NetworkUtility::DictionaryToManagedObject<UserCar>(
      *car, &UserDataManager::SharedInstance().ManagedObjectContext);
  // An object of the right kind can still fail to convert into a car, so the result is checked
  // separately.
  if (!payload.UserCar) {
    JUVLog::Error("A car operation's reply holds no readable car; nothing is applied");
    return std::nullopt;
  }
  payload.CoinsBalance = *coins;
  payload.PointsBalance = *points;
  return payload;
}

bool BaseInstaller::Update(const Json& reply, int32_t expectedUserCarID) {
  const std::optional<CarRelatedPayload> payload = ReadCarRelatedPayload(reply);
  if (!payload) return false;
  // Keeps a reply about one car from being applied for another: if 7 is expected and the reply
  // holds 9, nothing is stored.
  if (payload->UserCar->UserCarID != expectedUserCarID) {
    JUVLog::Error("A car operation's reply names car " +
                  std::to_string(payload->UserCar->UserCarID) + " instead of " +
                  std::to_string(expectedUserCarID) + "; nothing is applied");
    return false;
  }
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) {
    JUVLog::Error("A car operation's reply came without a signed-in player; nothing is applied");
    return false;
  }
  // No check follows from here on, so the car and both balances are replaced together.
  BusinessExtension::UserBusinessExtension::ReplaceUserCar(*user, payload->UserCar);
  BusinessExtension::UserBusinessExtension::UpdateUserCoinsAndPoints(*user, payload->CoinsBalance,
                                                                     payload->PointsBalance);
  return true;
}
