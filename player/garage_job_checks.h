// What the garage-job managers ask of the player's currency checks before they charge for a job:
// whether the player can pay a price (prompting when not) and whether a rush may go ahead. The
// player store's currency checks install theirs; the defaults let every job go ahead. Main thread
// only.
#pragma once

#include <cstdint>

#include "model/model_services.h"

class IPurchasable;
class IUserInstallableObject;
class UserCar;

class GarageJobChecksService {
 public:
  virtual ~GarageJobChecksService() = default;
  // False (after the prompt) when the player cannot pay the price in the currency.
  virtual bool CheckIfUserHasEnoughCurrencyWithPrompt(int32_t /*currency*/,
                                                      const IPurchasable* /*purchasable*/) {
    return true;
  }
  // False (after the prompt) when the player cannot pay the rush of the object on the car.
  virtual bool ValidateRushPart(const UserCar* /*car*/, const IUserInstallableObject* /*object*/) {
    return true;
  }
};

using GarageJobChecks = ServiceSlot<GarageJobChecksService>;
