// The follow-up calls of a restore reply (the player back in the game): the news splash screens
// preloaded and shown again, and a race left pending finished on the server and applied. Main
// thread only.
#pragma once

#include <memory>

class SSRace;
class UserCar;

class RestoreCallHelper {
 public:
  static void LoadSplashScreens();
  // Finishes User.PendingRaceID on the server; a refusal is left for the next restore or start.
  static void ClaimPendingRace();
  static void ClaimPendingRaceSuccess(const std::shared_ptr<SSRace>& race, const std::shared_ptr<UserCar>& car);
};
