// The player store's cars: the current car, adding, removing, buying, selling and losing cars,
// registration and paint, the garage timers of one car, best times and the car queries of the
// garage, dealership, lobby and pink-slip screens. The server hears of changes through sync
// actions that report nothing back: the local change stands.
#include <algorithm>
#include <string>

#include "api/socket/vc_socket_requests.h"
#include "engine/player_prefs.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_color.h"
#include "model/owned_object_lookups.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/car_delivery_manager.h"
#include "player/clamped_sum.h"
#include "player/installation_key.h"
#include "player/part_installation_manager.h"
#include "player/player_car_neighbours.h"
#include "player/user_data_manager.h"

namespace {

namespace CarRules = BusinessExtension::UserCarBusinessExtension;
using OwnedCars = std::vector<std::shared_ptr<UserCar>>;

// The mission event a part purchase reports, which a paint job reports too.
constexpr const char* kPartPurchaseEventName = "PartPurchased";
constexpr const char* kPartPurchaseValueName = "PartCategoryID";
// A car without a best time yet compares as this slow.
constexpr double kNoBestET = 999999.0;

// Goes from the owned car to its catalogue entry and from there to the class. Either link may be
// missing, so the result can be null; CanRegisterCar and RegisterCar test it before they read a
// cost.
std::shared_ptr<CarClass> ClassOf(const UserCar& car) {
  const std::shared_ptr<Car> catalogueCar = CarRules::Car(car);
  return catalogueCar ? catalogueCar->CarClass() : nullptr;
}

// A car whose class can't be resolved gets id 0. Two such cars therefore compare as the same
// class, and a query for class 0 lists them.
int32_t ClassIDOf(const UserCar& car) {
  const std::shared_ptr<CarClass> carClass = ClassOf(car);
  return carClass ? carClass->CarClassID() : 0;
}

}  // namespace

// --- Current car and list changes -------------------------------------------------------------

void UserDataManager::SetCurrentUserCar(const std::shared_ptr<UserCar>& car,
                                        bool updateRaceRoom) {
  if (!car) {
    JUVLog::Warning("UserDataManager: no car to make current");
    return;
  }
  User()->CurrentUserCarID = car->UserCarID;
  VCWebSyncActionRequests::SetCurrentCar(car->UserCarID);
  // The race-room call is passed no car, so it stays after the assignment of CurrentUserCarID.
  // SetCurrentUserCarWithUserCarID passes false and leaves the race room alone.
  if (updateRaceRoom) PlayerRaceRoomCar::Get().UpdateRaceRoomCurrentCar();
}

// The id is looked up in the player's own list, so a car must be in that list before it can become
// current, and one that was just removed can't be chosen.
void UserDataManager::SetCurrentUserCarWithUserCarID(int32_t userCarID) {
  const std::shared_ptr<UserCar> car = GetUserCarForUserCarID(userCarID);
  if (!car) {
    JUVLog::Warning("UserDataManager: the player owns no car " + std::to_string(userCarID) +
                    "; the current car stays");
    return;
  }
  SetCurrentUserCar(car, false);
}

void UserDataManager::AddUserCarToUser(const std::shared_ptr<UserCar>& car) {
  if (!car) return;
  const std::shared_ptr<::User> user = User();
  user->LastUserCarID = car->UserCarID;
  BusinessExtension::AddCarsObject(*user, car);
}

void UserDataManager::RemoveUserCar(const std::shared_ptr<UserCar>& listed) {
  // A copy: the caller may pass an element of the list this removes from.
  const std::shared_ptr<UserCar> car = listed;
  if (!car) return;
  // Timers go before the car does: installation timers are found by keys built from the car and
  // its rows, the repair timer by the car's ObjectID. The current car is not changed here; SellCar
  // and LoseCar choose the next one after this call.
  CancelUserCarTimers(car);
  RemoveRepairTimer(car->ObjectID());
  BusinessExtension::RemoveCarsObject(*User(), car);
}

void UserDataManager::RemoveAllLockedCars() {
  const std::shared_ptr<::User> user = User();
  // Walks a copy of the list, because the removals below change user->Cars and would invalidate
  // the iterators of a loop over it.
  const OwnedCars cars = user->Cars;
  for (const std::shared_ptr<UserCar>& car : cars) {
    if (car && car->Lock) BusinessExtension::RemoveCarsObject(*user, car);
  }
}

// Builds the owned car first and hands its delivery service to the CarDeliveryManager together
// with the currency; no balance is checked or changed here. The delegate is weak, so passing it
// does not keep it alive.
void UserDataManager::PurchaseCarWithDeliveryDelegate(const std::shared_ptr<Car>& car,
                                                      int32_t currency,
                                                      const std::shared_ptr<CarColor>& color,
                                                      std::weak_ptr<IDeliveryDelegate> delegate,
                                                      TorvikConstants::Locations location) {
  if (!car) {
    JUVLog::Error("UserDataManager: no catalogue car to buy");
    return;
  }
  const std::shared_ptr<UserCar> deliverable = car->CreateUserDeliverable();
  if (!deliverable) {
    JUVLog::Error("UserDataManager: car " + std::to_string(car->CarID()) +
                  " could not be built; nothing is bought");
    return;
  }
  // The colour has to be on the car before CreateDeliveryService is called. Without a colour the
  // car keeps the one CreateUserDeliverable gave it.
  if (color) deliverable->BodyColorID = color->CarColorID();
  CarDeliveryManager::SharedInstance().Purchase(currency, deliverable->CreateDeliveryService(),
                                                std::move(delegate), location);
}

// --- Selling and losing -------------------------------------------------------------------------

void UserDataManager::SellCar(const std::shared_ptr<UserCar>& listed) {
  // A copy: the caller may pass an element of the list the car is removed from.
  const std::shared_ptr<UserCar> car = listed;
  if (!car) return;
  const std::shared_ptr<::User> user = User();
  // Kept as it is: the sale price is credited before the server has answered.
  JUVLog::Warning("UserDataManager: car " + car->ObjectID() +
                  " sold; its price is credited before the server confirms the sale");
  user->SetCoins(player::ClampedSum(user->Coins(), CarRules::SalePrice(*car)));
  // The car leaves the list before a new current car is picked, so the sold car can't be picked
  // again.
  RemoveUserCar(car);
  // The last entry of the stored list becomes current, whichever car was sold: with A, B and C
  // owned and A sold, C is current. LoseCar goes by the garage order instead.
  if (!user->Cars.empty() && user->Cars.back()) {
    SetCurrentUserCarWithUserCarID(user->Cars.back()->UserCarID);
  } else {
    JUVLog::Warning("UserDataManager: the player sold the last car; no car is current");
  }
  CancelUserCarTimers(car);
  VCWebSyncActionRequests::SellCar(car->UserCarID);
}

void UserDataManager::LoseCar(const std::shared_ptr<UserCar>& listed) {
  const std::shared_ptr<UserCar> car = listed;
  if (!car) return;
  // The position has to be taken before the removal, since the car is in no list afterwards.
  // Matching is by UserCarID, so a different object for the same owned car is found too.
  const OwnedCars before = OrderedUserCars();
  const auto found = std::ranges::find_if(before, [&](const std::shared_ptr<UserCar>& listed) {
    return listed && listed->UserCarID == car->UserCarID;
  });
  int64_t position = found == before.end() ? 0 : found - before.begin();
  const int64_t count = static_cast<int64_t>(before.size());
  // After the removal the last valid index is count - 2. With 4 cars, losing index 1 keeps 1,
  // which then holds the car that followed; losing index 3 gives 2, the new last car. A single car
  // gives -1, but then the list is empty and the method returns before using it.
  if (position > count - 2) position = count - 2;
  RemoveUserCar(car);
  const OwnedCars after = OrderedUserCars();
  if (after.empty()) {
    JUVLog::Warning("UserDataManager: the player lost the last car; no car is current");
    return;
  }
  const std::shared_ptr<UserCar>& next =
      position >= 0 && position < static_cast<int64_t>(after.size()) ? after[position]
                                                                     : after.front();
  if (next) SetCurrentUserCarWithUserCarID(next->UserCarID);
}

// --- Registration and paint --------------------------------------------------------------------

bool UserDataManager::CanRegisterCar(const std::shared_ptr<UserCar>& car) {
  // A balance equal to the cost is enough: 50 points cover a cost of 50. Whether the car still
  // needs registering is not looked at here; RegisterCar tests that.
  if (!car) return false;
  const std::shared_ptr<CarClass> carClass = ClassOf(*car);
  if (!carClass) return false;
  return User()->Points() >= carClass->RegisterCost();
}

// Acts on the player's current car. NeedsRegistration keeps the cost from being taken twice: a
// second call for the same car finds the flag cleared and returns early.
void UserDataManager::RegisterCar() {
  const std::shared_ptr<::User> user = User();
  const std::shared_ptr<UserCar> car = BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get());
  if (!car || !car->NeedsRegistration) return;
  const std::shared_ptr<CarClass> carClass = ClassOf(*car);
  if (!carClass) return;
  // The server has taken the cost already; the local balance follows it, even below zero.
  const int64_t cost = carClass->RegisterCost();
  // The cost is held in 64 bits, so negating it can't overflow for a 32-bit value. With 30 points
  // and a cost of 50 the balance becomes -20.
  user->SetPoints(player::ClampedSum(user->Points(), -cost));
  car->NeedsRegistration = false;
}

void UserDataManager::PaintBodyOfUserCar(const std::shared_ptr<UserCar>& car,
                                         const std::shared_ptr<CarColor>& color) {
  if (!car || !color) return;
  car->BodyColorID = color->CarColorID();
  VCWebSyncActionRequests::PaintBodyOfCarID(car->UserCarID, *color);
  PlayerMissionQueueService& missions = PlayerMissionQueue::Get();
  // Missions see a part purchase whose category is PaintPartCategoryID, which tells paint from
  // other parts. The event is queued before the start, since StartMissionQueue is passed no event
  // itself.
  missions.QueueMissionNotification(kPartPurchaseEventName, 0, kPartPurchaseValueName,
                                    static_cast<float>(PaintPartCategoryID), 1);
  missions.StartMissionQueue();
}

// --- Garage timers of one car -----------------------------------------------------------------

void UserDataManager::CancelUserCarTimers(const std::shared_ptr<UserCar>& car) {
  // Visits the car's parts, the engine's parts and the engine's kits, building each key from both
  // the car and the row. It cancels for each row without asking whether a timer runs, so callers
  // need not check first.
  if (!car) return;
  PartInstallationManager& installs = PartInstallationManager::SharedInstance();
  for (const auto& part : car->UserCarParts) {
    if (part) installs.CancelPartInstallationTimer(PlayerInstallation::InstallationKey(*car, *part));
  }
  const std::shared_ptr<UserEngine>& engine = car->UserEngine;
  if (!engine) return;
  for (const auto& part : engine->UserEngineParts) {
    if (part) installs.CancelPartInstallationTimer(PlayerInstallation::InstallationKey(*car, *part));
  }
  const std::vector<std::shared_ptr<UserKit>> kits = engine->UserKits;
  for (const auto& kit : kits) {
    if (kit) installs.CancelPartInstallationTimer(PlayerInstallation::InstallationKey(*car, *kit));
  }
}

// Brings the timers in line with the rows as they are now: all are cancelled, then only those
// still installing start again. Without the cancelling, a row finished or taken off in the
// meantime could keep its old timer.
void UserDataManager::UpdateUserCarData(const std::shared_ptr<UserCar>& car) {
  if (!car) return;
  CancelUserCarTimers(car);
  PartInstallationManager& installs = PartInstallationManager::SharedInstance();
  // One generic lambda serves car parts, engine parts and kits, which share these members. Both
  // flags must hold, so a row that is merely installed gets no timer.
  const auto restart = [&](const auto& row) {
    if (row && row->Installed && row->IsInstalling()) {
      installs.RestartInstallation(row->CreateInstallerForUserCar(car));
    }
  };
  for (const auto& part : car->UserCarParts) restart(part);
  const std::shared_ptr<UserEngine>& engine = car->UserEngine;
  if (!engine) return;
  for (const auto& part : engine->UserEngineParts) restart(part);
  const std::vector<std::shared_ptr<UserKit>> kits = engine->UserKits;
  for (const auto& kit : kits) restart(kit);
}

// --- Best times -------------------------------------------------------------------------------

void UserDataManager::UpdateUserCarID(int32_t userCarID, double elapsedTime) {
  const std::shared_ptr<UserCar> car = GetUserCarForUserCarID(userCarID);
  if (!car) {
    JUVLog::Warning("UserDataManager: no car " + std::to_string(userCarID) +
                    " for a best time");
    return;
  }
  // A BestET of 0 stands for no time yet. Compared as it is, it would beat every positive time and
  // a first time could never be stored.
  const double best = car->BestET == 0 ? kNoBestET : car->BestET;
  // Only a strictly smaller time goes on: with 10.5 stored, 10.4 replaces it and another 10.5 does
  // not. The negated less-than also turns away NaN, which a test with >= would let through.
  if (!(elapsedTime < best)) return;
  car->BestET = elapsedTime;
  UserCar record;
  record.BestET = car->BestET;
  record.UserCarID = car->UserCarID;
  record.WheelAndTireConfiguration = car->WheelAndTireConfiguration;
  VCWebSyncActionRequests::UpdateBestETForUserCar(record, nullptr, nullptr);
}

// Nothing is compared with the stored values, so the caller must pass the full current figures,
// not increments; a slower time would overwrite a faster one.
void UserDataManager::UpdateUserBestET(double bestET, double bestRT, int32_t biggestWin,
                                       int32_t racesWon, int32_t totalRacesRan) {
  const std::shared_ptr<::User> user = User();
  user->BestET = bestET;
  user->BestRT = bestRT;
  user->BiggestWin = biggestWin;
  user->RacesWon = racesWon;
  user->TotalRacesRan = totalRacesRan;
  VCWebSyncActionRequests::UpdateUserBestET(bestET, bestRT, biggestWin, racesWon, totalRacesRan);
}

// --- Queries ----------------------------------------------------------------------------------

std::shared_ptr<UserCar> UserDataManager::GetUserCarForUserCarID(int32_t userCarID) {
  for (const auto& car : User()->Cars) {
    if (car && car->UserCarID == userCarID) return car;
  }
  return nullptr;
}

// Searches by catalogue id, which several owned cars can share; the first in list order is
// returned.
std::shared_ptr<UserCar> UserDataManager::GetUserCarByCarID(int32_t carID) {
  for (const auto& car : User()->Cars) {
    if (car && car->CarID == carID) return car;
  }
  return nullptr;
}

std::vector<std::shared_ptr<UserCar>> UserDataManager::GetUserCarsForCarClassID(
    int32_t carClassID) {
  OwnedCars found;
  for (const auto& car : User()->Cars) {
    if (car && ClassIDOf(*car) == carClassID) found.push_back(car);
  }
  return found;
}

// Sorts a copy, so the stored list keeps its own order and a position in this result is not an
// index into User()->Cars. Without a saved preference the order is 0.
std::vector<std::shared_ptr<UserCar>> UserDataManager::OrderedUserCars() {
  OwnedCars cars = User()->Cars;
  const int32_t order = PlayerPrefs::Store().GetInt(GarageOrganizerOrderKey, 0);
  PlayerGarageOrganizer::Get().OrganizeCars(order, cars, false);
  return cars;
}

std::vector<std::shared_ptr<UserCar>> UserDataManager::UserCarsAvailable() {
  OwnedCars found;
  for (const auto& car : User()->Cars) {
    if (car && !car->IsBeingDelivered()) found.push_back(car);
  }
  return found;
}

int32_t UserDataManager::UserCarCountAvailbleForPinkSlip() {
  int32_t count = 0;
  for (const auto& car : User()->Cars) {
    if (car && !car->IsBeingDelivered() && !CarRules::CarIsLostInPinkSlip(*car)) ++count;
  }
  return count;
}

// Two usable cars are needed, so losing the staked one still leaves another. Three cars with one
// in delivery and one already lost count as 1, and the bet is refused.
bool UserDataManager::CanBetPinkSlip() { return UserCarCountAvailbleForPinkSlip() > 1; }

// Refuses a sale only when it would leave the given class without a usable car. If the car is of
// another class, or no class is given, the other cars are not looked at. The car itself is left
// out by UserCarID, so it can't count as its own replacement.
bool UserDataManager::AllowedToSellUserCar(const std::shared_ptr<UserCar>& car,
                                           const CarClass* carClass) {
  if (!car) return false;
  const int32_t classId = ClassIDOf(*car);
  if (!carClass || classId != carClass->CarClassID()) return true;
  return std::ranges::any_of(User()->Cars, [&](const std::shared_ptr<UserCar>& other) {
    return other && other->UserCarID != car->UserCarID && ClassIDOf(*other) == classId &&
           !CarRules::CarIsLostInPinkSlip(*other) && !other->Lock && !other->NeedsRegistration;
  });
}

bool UserDataManager::DidLosePinkSlip() {
  return std::ranges::any_of(User()->Cars, [](const std::shared_ptr<UserCar>& car) {
    return car && CarRules::CarIsLostInPinkSlip(*car);
  });
}

std::vector<std::shared_ptr<UserCar>> UserDataManager::UserCarsWithLostPinkSlip() {
  OwnedCars lost;
  for (const auto& car : User()->Cars) {
    if (car && CarRules::CarIsLostInPinkSlip(*car)) lost.push_back(car);
  }
  std::ranges::stable_sort(lost, [](const auto& a, const auto& b) {
    return a->LostPinkSlipDateSortable() > b->LostPinkSlipDateSortable();
  });
  return lost;
}

// Gives the opposite order to UserCarsWithLostPinkSlip, lowest date first; sorting again instead
// of reversing keeps cars with equal dates in list order. Cars without a catalogue entry are
// dropped, and a model lost twice appears twice.
std::vector<std::shared_ptr<Car>> UserDataManager::CarsWithLostPinkSlip() {
  OwnedCars lost = UserCarsWithLostPinkSlip();
  std::ranges::stable_sort(lost, [](const auto& a, const auto& b) {
    return a->LostPinkSlipDateSortable() < b->LostPinkSlipDateSortable();
  });
  std::vector<std::shared_ptr<Car>> cars;
  for (const auto& car : lost) {
    if (std::shared_ptr<Car> catalogueCar = CarRules::Car(*car)) {
      cars.push_back(std::move(catalogueCar));
    }
  }
  return cars;
}

// If several lost cars share the model, the one with the highest LostPinkSlipDateSortable is
// returned, as the list starts with it.
std::shared_ptr<UserCar> UserDataManager::GetPinkSlipUserCarByCarID(int32_t carID) {
  for (const auto& car : UserCarsWithLostPinkSlip()) {
    if (car->CarID == carID) return car;
  }
  return nullptr;
}

bool UserDataManager::UserCarWasLostInPinkSlip(const std::shared_ptr<UserCar>& car) {
  if (!car) return false;
  const OwnedCars lost = UserCarsWithLostPinkSlip();
  // Equality of shared pointers compares addresses, so only the very object in the player's list
  // is found, not a copy with the same UserCarID.
  return std::ranges::find(lost, car) != lost.end();
}

std::shared_ptr<UserCar> UserDataManager::GetUserCarForUserID(const std::string& userID,
                                                              int32_t userCarID) {
  const std::shared_ptr<::User> user = SignedInUser();
  // An empty id is refused before the comparison, as it would otherwise match a signed-in user
  // whose own id is still empty.
  if (user && !userID.empty() && user->UserID == userID) return GetUserCarForUserCarID(userCarID);
  JUVLog::Warning("UserDataManager: the cars of user " + userID +
                  " are not kept here; no car " + std::to_string(userCarID) + " is given");
  return nullptr;
}
