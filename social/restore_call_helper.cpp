/*
 * Prepares the splash screens and settles a pending race after a restore, passing the server's
 * race and car on to the loading process that applies them.
 */
#include "social/restore_call_helper.h"

#include <string>

#include "api/vc_web_race_requests.h"
#include "app/loading/vc_unity_loading_claim_pending_race_process.h"
#include "app/splash/vc_splash_screen_manager.h"
#include "foundation/juv_log.h"
#include "model/user.h"
#include "player/user_data_manager.h"

void RestoreCallHelper::LoadSplashScreens() {
  UserDataManager::SharedInstance().ShouldDisplaySplashScreens = true;
  VCSplashScreenManager::PreloadSplashScreens(true, {});
}

void RestoreCallHelper::ClaimPendingRace() {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // Without a player there is no pending race ID to send, so no request is made.
  if (!user) {
    JUVLog::Warning("RestoreCallHelper: no player; the pending race is not claimed");
    return;
  }
  // The reply arrives through a callback that captures nothing, so it does not rely on the user
  // object held here.
  VCWebRaceRequests::RaceFinish(user->PendingRaceID, false, false, false, 0, 0.0, nullptr,
                                [](std::shared_ptr<SSRace> race, std::shared_ptr<UserCar> car) {
                                  ClaimPendingRaceSuccess(race, car);
                                });
}

void RestoreCallHelper::ClaimPendingRaceSuccess(const std::shared_ptr<SSRace>& race,
                                                const std::shared_ptr<UserCar>& car) {
  VCUnityLoadingClaimPendingRaceProcess::ApplyFinishedPendingRace(race, car);
}
