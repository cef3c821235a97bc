#include "garage/install/base_installer.h"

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
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/user_data_manager.h"

namespace {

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
  return car.ObjectID() + ObjectIDOf(item);
}

std::string BaseInstaller::ObjectID() const {
  if (!car_ || !item_) return "";
  return GenerateInstallationIDFromUserInstallableOnUserCar(*car_, *item_);
}

int32_t BaseInstaller::ID() const {
  if (!car_ || !item_) return 0;
  return StringX::IntValue(car_->ObjectID()) + StringX::IntValue(ObjectIDOf(*item_));
}

const IIdentifiableObject* BaseInstaller::ItemIdentity() const {
  const auto* identity = dynamic_cast<const IIdentifiableObject*>(item_.get());
  if (!identity) JUVLog::Error("An installer's item has no identity; nothing is requested");
  return identity;
}

int32_t BaseInstaller::CarID() const {
  return car_ ? car_->UserCarID : 0;
}

std::string BaseInstaller::MakeAndModelOfCar() const {
  return car_ ? MakeAndModelOf(*car_) : std::string();
}

void BaseInstaller::ReplaceStoredCar(User& user, const std::shared_ptr<UserCar>& car) {
  BusinessExtension::UserBusinessExtension::ReplaceUserCar(user, car);
}

void BaseInstaller::AddStoredCar(User& user, const std::shared_ptr<UserCar>& car) {
  BusinessExtension::AddCarsObject(user, car);
}

std::string BaseInstaller::MakeAndModelOf(const UserCar& car) {
  const auto model = BusinessExtension::UserCarBusinessExtension::Car(car);
  return model ? BusinessExtension::CarBusinessExtension::MakeAndModel(*model) : std::string();
}

std::optional<CarRelatedPayload> BaseInstaller::ReadCarRelatedPayload(const Json& reply) {
  namespace T = InstallerTexts;
  // Balances the mapper would leave at 0 when absent must be present.
  if (!reply.is_object() || !reply.contains(T::UserCarKey) || !reply.contains(T::CoinsKey) ||
      !reply.contains(T::PointsKey)) {
    JUVLog::Error("A car operation's reply lacks its car or balances; nothing is applied");
    return std::nullopt;
  }
  Json typed = reply;
  typed[NetworkUtility::kTypeKey] = CarRelatedPayload::StaticClassName();
  std::string failure;
  const auto payload = NetworkUtility::DictionaryToManagedObject<CarRelatedPayload>(
      typed, &UserDataManager::SharedInstance().ManagedObjectContext, &failure);
  if (!payload || !payload->UserCar) {
    JUVLog::Error("A car operation's reply holds no readable car or balances (" + failure +
                  "); nothing is applied");
    return std::nullopt;
  }
  return *payload;
}

std::shared_ptr<UserCar> BaseInstaller::Apply(const Json& reply, int32_t expectedUserCarID) {
  const std::optional<CarRelatedPayload> payload = ReadCarRelatedPayload(reply);
  if (!payload) return nullptr;
  if (payload->UserCar->UserCarID != expectedUserCarID) {
    JUVLog::Error("A car operation's reply names car " +
                  std::to_string(payload->UserCar->UserCarID) + " instead of " +
                  std::to_string(expectedUserCarID) + "; nothing is applied");
    return nullptr;
  }
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) {
    JUVLog::Error("A car operation's reply came without a signed-in player; nothing is applied");
    return nullptr;
  }
  BusinessExtension::UserBusinessExtension::ReplaceUserCar(*user, payload->UserCar);
  BusinessExtension::UserBusinessExtension::UpdateUserCoinsAndPoints(*user, payload->CoinsBalance,
                                                                     payload->PointsBalance);
  return payload->UserCar;
}

bool BaseInstaller::Update(const Json& reply, int32_t expectedUserCarID) {
  return Apply(reply, expectedUserCarID) != nullptr;
}

bool BaseInstaller::Update(const Json& reply, int32_t expectedUserCarID, BaseInstaller& follower) {
  const std::shared_ptr<UserCar> car = Apply(reply, expectedUserCarID);
  if (!car) return false;
  follower.FollowServerCar(car);
  return true;
}

namespace {

template <class Row, class Match>
std::shared_ptr<Row> FindRow(const std::vector<std::shared_ptr<Row>>& rows, const Match& match) {
  for (const auto& row : rows) {
    if (row && match(*row)) return row;
  }
  return nullptr;
}

}  // namespace

void BaseInstaller::FollowServerCar(const std::shared_ptr<UserCar>& car) {
  car_ = car;
  std::shared_ptr<IUserInstallableObject> row;
  const auto& engine = car->UserEngine;
  if (const auto* part = dynamic_cast<const UserCarPart*>(item_.get())) {
    row =
        FindRow(car->UserCarParts, [&](const UserCarPart& r) { return r.PartID == part->PartID; });
  } else if (const auto* enginePart = dynamic_cast<const UserEnginePart*>(item_.get())) {
    if (engine) {
      row = FindRow(engine->UserEngineParts,
                    [&](const UserEnginePart& r) { return r.PartID == enginePart->PartID; });
    }
  } else if (const auto* kit = dynamic_cast<const UserKit*>(item_.get())) {
    if (engine)
      row = FindRow(engine->UserKits, [&](const UserKit& r) { return r.KitID == kit->KitID; });
  } else if (const auto* wheel = dynamic_cast<const UserWheel*>(item_.get())) {
    const auto& config = car->WheelAndTireConfiguration;
    if (config && config->OwnedWheelsList) {
      row = FindRow(*config->OwnedWheelsList, [&](const UserWheel& r) {
        return r.WheelID == wheel->WheelID && r.Diameter == wheel->Diameter;
      });
    }
  }
  // Tyres and colours hold no dates of their own: the item stays.
  if (row) item_ = std::move(row);
}
