/*
 * Copies live catalogue and player objects into the records the opponent rules work with, and
 * carries out the rules' building orders on real cars. Build() finds the catalogue car, has a
 * CarBuilder function make the user car, calculates its values, keeps it in built_ and returns a
 * record whose UserCarID is the key in that map. FitCatalogueParts(), SsUserCarAIForBuiltCar() and
 * RemoveUserCar() take that key, so they find a car only between its building and its removal.
 * Records are copies: a later change to a built car does not reach a record already handed out.
 */
#include "player/store_ai_world.h"

#include <algorithm>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/mission.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/ss_user_helper.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_car_performance_car.h"
#include "model/user_mission.h"
#include "player/car_builder.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

StaticDataManager& Catalogue() { return StaticDataManager::SharedInstance(); }
StaticDataLibraryManager& Libraries() { return StaticDataLibraryManager::SharedInstance(); }

// The catalogue car by id, without the unknown-id reaction of the facade's look-up: the rules
// ask for cars that may not exist (catalogue car 1, a round's configured car).
std::shared_ptr<Car> FindCar(int32_t carID) {
  // Scans the list in order and returns the first match, skipping null entries. An unknown id
  // gives null without a log entry, so each caller decides whether that is an error, as Build()
  // does.
  for (const std::shared_ptr<Car>& car : Catalogue().Cars()) {
    if (car && car->CarID() == carID) return car;
  }
  return nullptr;
}

AIWorld::CatalogueCar CatalogueCarOf(const Car& car) {
  AIWorld::CatalogueCar out;
  out.CarID = car.CarID();
  out.MinET = car.MinET();
  out.MaxET = car.MaxET();
  for (const std::shared_ptr<CarColor>& color : Catalogue().StockCarColorsForCarID(car.CarID())) {
    if (color) out.StockColorIDs.push_back(color->CarColorID());
  }
  return out;
}

std::vector<AIWorld::CatalogueCar> CatalogueCarsOf(const std::vector<std::shared_ptr<Car>>& cars) {
  std::vector<AIWorld::CatalogueCar> out;
  out.reserve(cars.size());
  for (const std::shared_ptr<Car>& car : cars) {
    // Null entries are dropped, so the result can be shorter than the input; the order is kept.
    if (car) out.push_back(CatalogueCarOf(*car));
  }
  return out;
}

// The key is a separate argument because a car built for nobody has no id to copy: Build() then
// passes its negative key, while PlayerCurrentCarRecord() passes the car's real UserCarID.
AICarRecord RecordOf(const SSUserCarAI& car, int64_t key) {
  AICarRecord record;
  record.UserCarID = key;
  record.CarID = car.CarID;
  record.SpeedRating = car.SpeedRating;
  record.WheelID = car.WheelID;
  record.Diameter = car.Diameter;
  record.Hp = car.Hp;
  record.DisplayHP = car.DisplayHP;
  record.Torque = car.Torque;
  record.Weight = car.Weight;
  return record;
}

// Asks for the signed-in user and not for User(), which would create a blank player merely by
// being called.
std::shared_ptr<User> Player() { return UserDataManager::SharedInstance().SignedInUser(); }

std::shared_ptr<UserCar> PlayerCurrentCar() {
  const std::shared_ptr<User> player = Player();
  return player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
}

}  // namespace

std::vector<AIWorld::CatalogueCar> StoreAIWorld::Cars() const {
  return CatalogueCarsOf(Catalogue().Cars());
}

std::vector<AIWorld::CatalogueCar> StoreAIWorld::PurchasableCarsWithinTargetET(
    double targetET) const {
  return CatalogueCarsOf(Catalogue().PurchasableCarsWithinTargetET(targetET));
}

std::optional<AIWorld::CatalogueCar> StoreAIWorld::CarByID(int32_t carID) const {
  const std::shared_ptr<Car> car = FindCar(carID);
  if (!car) return std::nullopt;
  return CatalogueCarOf(*car);
}

int32_t StoreAIWorld::PlayerXp() const {
  const std::shared_ptr<User> player = Player();
  return player ? player->Xp() : 0;
}

int32_t StoreAIWorld::PlayerStreetCredits() const {
  const std::shared_ptr<User> player = Player();
  return player ? player->StreetCredits : 0;
}

std::optional<AIWorld::CatalogueCar> StoreAIWorld::PlayerCurrentPurchasableCar() const {
  const std::shared_ptr<UserCar> current = PlayerCurrentCar();
  if (!current) return std::nullopt;
  const std::shared_ptr<Car> car = FindCar(current->CarID);
  // A current car that the catalogue lacks or does not sell counts as no car.
  if (!car || !BusinessExtension::CarBusinessExtension::Purchasable(*car)) return std::nullopt;
  return CatalogueCarOf(*car);
}

std::optional<AICarRecord> StoreAIWorld::PlayerCurrentCarRecord() const {
  const std::shared_ptr<UserCar> current = PlayerCurrentCar();
  if (!current) return std::nullopt;
  const std::shared_ptr<SSUserCarAI> record = SSUserCar::SsUserCarAIForUserCar(*current);
  // The player's car is only read here; unlike a car from Build() it is not entered in built_.
  return RecordOf(*record, current->UserCarID);
}

std::shared_ptr<User> StoreAIWorld::LocalUser(const std::string& userID) const {
  const auto found = localUsers_.find(userID);
  return found == localUsers_.end() ? nullptr : found->second;
}

std::shared_ptr<User> StoreAIWorld::LocalUserFor(const std::string& userID) {
  // The reference points into the map, so filling it stores the new user at once. The id and the
  // local-only mark are set before Init(), which therefore runs with both in place.
  std::shared_ptr<User>& user = localUsers_[userID];
  if (!user) {
    user = std::make_shared<User>();
    user->UserID = userID;
    user->IsNPCLocalOnly = true;
    user->Init();
  }
  return user;
}

std::optional<AICarRecord> StoreAIWorld::Build(Builder builder, int32_t carID, int32_t colorID,
                                               const std::optional<std::string>& userID) {
  const std::shared_ptr<Car> car = FindCar(carID);
  if (!car) {
    JUVLog::Error("StoreAIWorld: no catalogue car " + std::to_string(carID) + " to build");
    return std::nullopt;
  }
  // Made only after the catalogue look-up succeeded, so an unknown car id leaves no user behind.
  // If the builder then returns null, the new user stays in localUsers_ without the car.
  const std::shared_ptr<User> owner = userID ? LocalUserFor(*userID) : nullptr;
  const std::shared_ptr<UserCar> built =
      builder(car, Catalogue().CarColorForCarColorID(colorID), owner);
  if (!built) return std::nullopt;
  // Must come before RecordOf() below, which copies the calculated figures into the record.
  BusinessExtension::UserCarBusinessExtension::CalculateCarValues(*built);
  // An owned car is kept under its own UserCarID. Ownerless cars get -1, -2, -3 and so on; the
  // counter never goes back, so removing -1 does not free that key for the next car.
  const int64_t key = owner ? int64_t{built->UserCarID} : nextOwnerlessKey_--;
  built_[key] = built;
  return RecordOf(*SSUserCar::SsUserCarAIForUserCar(*built), key);
}

std::optional<AICarRecord> StoreAIWorld::BuildCarForUser(int32_t carID, int32_t colorID,
                                                         const std::optional<std::string>& userID) {
  return Build(&CarBuilder::BuildCarForUser, carID, colorID, userID);
}

std::optional<AICarRecord> StoreAIWorld::BuildAICar(int32_t carID, int32_t colorID,
                                                    const std::string& userID) {
  // The plain string always fills Build()'s optional id, so this path has an owner and never uses
  // a negative key.
  return Build(&CarBuilder::BuildAICar, carID, colorID, userID);
}

void StoreAIWorld::FitCatalogueParts(AICarRecord& record, const std::vector<int32_t>& partIDs) {
  // The parts go on the kept car alone; the figures in the passed record stay as they were.
  const auto found = built_.find(record.UserCarID);
  if (found == built_.end()) {
    JUVLog::Warning("StoreAIWorld: no built car " + std::to_string(record.UserCarID) +
                    " to fit parts to");
    return;
  }
  for (const int32_t partID : partIDs) {
    // An unknown part id is skipped and the remaining parts are still fitted.
    if (std::shared_ptr<CarPart> part = Catalogue().CarPartByCarPartID(partID)) {
      CarBuilder::AddUserCarPart(part, found->second, false);
    }
  }
}

std::optional<AIWorld::MissionAIRacer> StoreAIWorld::CurrentRoundAIRacer() const {
  const std::shared_ptr<UserMission> round = UserDataManager::SharedInstance().CurrentRound();
  if (!round) return std::nullopt;
  // The leading :: picks the static data's class; without it the name would mean AIWorld's struct
  // of the same name, which is what this method returns.
  const std::shared_ptr<::MissionAIRacer> racer =
      Libraries().MissionAIRacerLibrary().GetMissionAIRacerByMissionID(round->MissionID);
  if (!racer) return std::nullopt;
  return MissionAIRacer{racer->Name(), racer->CarID(), racer->CarColorID(), racer->WheelsID(),
                        racer->CarPartIDs()};
}

std::vector<double> StoreAIWorld::WheelSizes(int32_t wheelID, int32_t carID) const {
  std::vector<double> sizes;
  for (const int32_t size : Libraries().WheelToCarLibrary().GetWheelSizes(wheelID, carID)) {
    sizes.push_back(size);
  }
  return sizes;
}

void StoreAIWorld::RemoveUserCar(int64_t userCarID) {
  const auto found = built_.find(userCarID);
  if (found == built_.end()) return;
  // Holds the car beyond the erase, which invalidates the iterator; the pointer is needed below to
  // find the same car in its owner's list.
  const std::shared_ptr<UserCar> car = found->second;
  built_.erase(found);
  // No owner is noted with a built car, so every local user is searched. An ownerless car matches
  // nothing, and a user left without cars stays in the map.
  for (auto& [id, user] : localUsers_) std::erase(user->Cars, car);
}

std::shared_ptr<SSUser> StoreAIWorld::PlayerSSUser() const {
  const std::shared_ptr<User> player = Player();
  return player ? SSUserHelper::SsUserForUser(player.get()) : nullptr;
}

std::shared_ptr<SSUserCar> StoreAIWorld::PlayerCurrentSSUserCar() const {
  const std::shared_ptr<UserCar> current = PlayerCurrentCar();
  return current ? SSUserCar::SsUserCarForUserCar(*current) : nullptr;
}

std::shared_ptr<SSUserCarAI> StoreAIWorld::SsUserCarAIForBuiltCar(int64_t userCarID) const {
  const auto found = built_.find(userCarID);
  if (found == built_.end() || !found->second) return nullptr;
  // Converted afresh from the kept car on each call, so parts fitted since the build are part of
  // what is read.
  return SSUserCar::SsUserCarAIForUserCar(*found->second);
}
