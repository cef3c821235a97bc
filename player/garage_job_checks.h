// What the garage-job managers ask of the player's currency checks before they charge for a job:
// whether the player can pay a price or an installation (prompting when not) and whether a rush
// may go ahead. The default asks the player store's checks; a job without a priced object goes
// ahead. Tests install their own. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "model/model_services.h"

class IPurchasable;
class IUserInstallableObject;
class UserCar;

class GarageJobChecksService {
 public:
  virtual ~GarageJobChecksService() = default;
  // False (after the prompt) when the player cannot pay the price in the currency.
  virtual bool CheckIfUserHasEnoughCurrencyWithPrompt(int32_t currency,
                                                      const IPurchasable* purchasable);
  // False (after the prompt) when the player cannot pay to install the object.
  virtual bool CheckIfUserHasEnoughCurrentWithPrompt(int32_t currency,
                                                     const IUserInstallableObject* object);
  // False (after the prompt) when the player cannot pay the rush of the object on the car.
  virtual bool ValidateRushPart(const std::shared_ptr<UserCar>& car,
                                const IUserInstallableObject* object);
};

using GarageJobChecks = ServiceSlot<GarageJobChecksService>;
