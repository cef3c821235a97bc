/*
 * Keeps the list of the player's cars that pass the validator for a given leg, and checks single
 * cars against the leg running now. A load filters the signed-in user's cars and swaps in the
 * result; the single check neither reads nor changes that list, so the two can disagree when the
 * list was loaded for another leg.
 */
#include "teams/turf_war/vc_turf_war_qualifying_user_cars_helper.h"

#include <utility>

#include "model/user.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/turf_war_event_car_validator.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"

void VCTurfWarQualifyingUserCarsHelper::SetEligibleUserCarIDs(std::vector<int32_t> ids) {
  ids_ = std::make_shared<const std::vector<int32_t>>(std::move(ids));
}

void VCTurfWarQualifyingUserCarsHelper::ClearEligibleUserCarIDs() { SetEligibleUserCarIDs({}); }

void VCTurfWarQualifyingUserCarsHelper::LoadEligibleUserCarIDs(const TurfWarEventLeg* leg,
                                                               const EligibleUserCarsComplete& onComplete) {
  // With nobody signed in this stays empty, replaces the old list all the same, and the completion
  // still runs.
  std::vector<int32_t> ids;
  if (const auto user = UserDataManager::SharedInstance().SignedInUser()) {
    const auto& validator = TurfWarEventCarValidator::SharedInstance();
    for (const auto& car : user->Cars) {
      if (car && validator.validateUserCar(car.get(), leg)) ids.push_back(car->UserCarID);
    }
  }
  // Stored before the completion runs, so that the completion can read the new ids.
  SetEligibleUserCarIDs(std::move(ids));
  if (onComplete) onComplete();
}

bool VCTurfWarQualifyingUserCarsHelper::IsUserCarIDEligible(const UserCar* car) const {
  VCTurfWarEventStore& store = VCTurfWarEventStore::SharedInstance();
  TurfWarEventType type;
  if (store.IsSinglePlayerShowdownLive()) {
    type = TurfWarEventType::RacerShowdown;
  } else if (store.IsTurfWarLive()) {
    type = TurfWarEventType::TurfWar;
  } else {
    return false;
  }
  const auto leg = store.GetTurfWarManager(type)->FindCurrentEventLeg();
  return TurfWarEventCarValidator::SharedInstance().validateUserCar(car, leg.get());
}
