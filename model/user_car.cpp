/*
 * The car answers simple questions from its own fields and passes the rest on: its catalogue car
 * comes from the car rules, its delivery service from the installers, and edits of the part list
 * mostly go through the shared list helpers. Time left and lock state are worked out at each call,
 * so they follow the fields and the game clock without any update step. The registration functions
 * tie property names to members for the mapper.
 */
#include "model/user_car.h"

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/owned_list.h"
#include "model/owned_object_lookups.h"
#include "model/owned_services.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"

// The quoted names are the contract with the data. A member can be renamed freely while its text
// stays, but a changed text no longer matches the incoming key.
void UserCarRaceStat::RegisterModelClass() {
  ModelClassBuilder<UserCarRaceStat>("UserCarRaceStat")
      .Property("UserCarPractice", &UserCarRaceStat::UserCarPractice)
      .Property("UserCarZorvex", &UserCarRaceStat::UserCarZorvex)
      .Property("Et", &UserCarRaceStat::Et)
      .Property("Rt", &UserCarRaceStat::Rt)
      .Property("Ts", &UserCarRaceStat::Ts)
      .Property("UserCarRaceStatID", &UserCarRaceStat::UserCarRaceStatID)
      .Register();
}

std::string UserCar::Type() const {
  return "UserCar";
}

std::shared_ptr<Car> UserCar::Deliverable() const {
  return BusinessExtension::UserCarBusinessExtension::Car(*this);
}

// The installers get this car by reference, so the delivery service is made for this very car and
// not for its catalogue model.
std::shared_ptr<ICarDelivery> UserCar::CreateDeliveryService() const {
  return OwnedInstallers::Get().CreateCarDelivery(*this);
}

bool UserCar::AreWheelsLocked() const {
  // The configuration is tested first because the second test reads through it. A car lacking
  // either counts as unlocked, so a false result alone does not prove that wheels are fitted.
  if (!WheelAndTireConfiguration || !WheelAndTireConfiguration->InstalledWheels) {
    JUVLog::Warning("UserCar " + std::to_string(UserCarID) + " has no installed wheels");
    return false;
  }
  return WheelAndTireConfiguration->InstalledWheels->Locked;
}

GameTimer::DateTime UserCar::LostPinkSlipDateSortable() const {
  // The earliest date stands in for a missing one, so lists can be sorted without testing the
  // optional; in ascending order owned cars come before lost ones.
  return LostPinkSlipDate.value_or(GameTimer::DateTime::min());
}

double UserCar::RemainingDeliveryTime() const {
  // With DeliveredDate 1000 and the clock at 940 this gives 60; at 1010 the difference is -10 and
  // the result 0. IsBeingDelivered rests on this value, so it turns false by the passing of time
  // alone, with no event.
  const double remaining = DeliveredDate - GameTimer::SharedInstance().GetTime();
  return remaining > 0 ? remaining : 0.0;
}

// Appends without testing for null or duplicates, which keeps the parts in the order they were
// added.
void UserCar::AddUserCarPartsObject(std::shared_ptr<UserCarPart> part) {
  UserCarParts.push_back(std::move(part));
}
void UserCar::RemoveUserCarPartsObject(const std::shared_ptr<UserCarPart>& part) {
  OwnedList::RemoveObject(UserCarParts, part);
}
void UserCar::AddUserCarParts(const std::vector<std::shared_ptr<UserCarPart>>& parts) {
  OwnedList::AddAll(UserCarParts, parts);
}
void UserCar::RemoveUserCarParts(const std::vector<std::shared_ptr<UserCarPart>>& parts) {
  OwnedList::RemoveAll(UserCarParts, parts);
}

// The owning User has no entry here, so it is not filled through these properties and has to be
// set separately. LostPinkSlipDate needs its entry: IsOwned looks at nothing else, so without it a
// lost car would load as owned.
void UserCar::RegisterModelClass() {
  ModelClassBuilder<UserCar>("UserCar")
      .Property("PracticeRaceStats", &UserCar::PracticeRaceStats)
      .Property("ZorvexRaceStats", &UserCar::ZorvexRaceStats)
      .Property("UserCarParts", &UserCar::UserCarParts)
      .Property("UserEngine", &UserCar::UserEngine)
      .Property("PlateNumber", &UserCar::PlateNumber)
      .Property("WheelAndTireConfiguration", &UserCar::WheelAndTireConfiguration)
      .Property("PurchaseStartDate", &UserCar::PurchaseStartDate)
      .Property("BestET", &UserCar::BestET)
      .Property("BodyColorID", &UserCar::BodyColorID)
      .Property("BuyBackCost", &UserCar::BuyBackCost)
      .Property("CarID", &UserCar::CarID)
      .Property("DeliveredDate", &UserCar::DeliveredDate)
      .Property("ImgVersion", &UserCar::ImgVersion)
      .Property("Lock", &UserCar::Lock)
      .Property("Losses", &UserCar::Losses)
      .Property("SpeedRating", &UserCar::SpeedRating)
      .Property("UserCarID", &UserCar::UserCarID)
      .Property("Wins", &UserCar::Wins)
      .Property("WinStreakCount", &UserCar::WinStreakCount)
      .Property("IsPaintLocked", &UserCar::IsPaintLocked)
      .Property("IsAeroLocked", &UserCar::IsAeroLocked)
      .Property("IsWrapLocked", &UserCar::IsWrapLocked)
      .Property("IsUnique", &UserCar::IsUnique)
      .Property("WrapID", &UserCar::WrapID)
      .Property("LostPinkSlipDate", &UserCar::LostPinkSlipDate)
      .Property("NeedsRegistration", &UserCar::NeedsRegistration)
      .Register();
}
