/*
 * Passes the garage jobs' payment questions on to the UserDataManager singleton, whose checks
 * decide and whose answer is returned unchanged.
 */
#include "player/garage_job_checks.h"

#include "player/user_data_manager.h"

bool GarageJobChecksService::CheckIfUserHasEnoughCurrencyWithPrompt(
    int32_t currency, const IPurchasable* purchasable) {
  // The store's check takes a reference, so null has to be answered before the dereference.
  if (!purchasable) return true;
  return UserDataManager::SharedInstance().CheckIfUserHasEnoughCurrencyWithPrompt(currency,
                                                                                  *purchasable);
}

bool GarageJobChecksService::CheckIfUserHasEnoughCurrentWithPrompt(
    int32_t currency, const IUserInstallableObject* object) {
  if (!object) return true;
  return UserDataManager::SharedInstance().CheckIfUserHasEnoughCurrentWithPrompt(currency,
                                                                                 *object);
}

// Only the object is tested for null here; the car goes on as it came.
bool GarageJobChecksService::ValidateRushPart(const std::shared_ptr<UserCar>& car,
                                              const IUserInstallableObject* object) {
  if (!object) return true;
  return UserDataManager::SharedInstance().ValidateRushPart(car, *object);
}
