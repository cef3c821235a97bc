// Turns a reward-car definition (a turf-war prize car or a mystery-box car) into a complete
// owned car for the 3D scene: the stock car of its catalogue car and colour, with the upgrades,
// kits, wheel and wrap the reward promises. Installed into the engine bridge's slot at start-up,
// so the prize-car and item-preview scene loads build their car. Main thread only.
#pragma once

#include <memory>

class IRewardCar;
class UserCar;

class RewardCarHelper {
 public:
  // None for a car or colour the catalogue does not know, or a car that cannot be built.
  static std::shared_ptr<UserCar> UserCarFromRewardCar(const IRewardCar& rewardCar);
  // The reward's upgrades, kits, wheel and wrap put on a built car, in the reward's rules.
  static void ApplyRewardCar(UserCar& car, const IRewardCar& rewardCar);
  // Fills the engine bridge's reward-car slot (once).
  static void Install();
};
