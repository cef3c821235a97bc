/*
 * Holds the steps of the interstitial check that do not depend on which state follows. The
 * header's template calls WaitForInterstitial from Enter; OnClosed then stops the waiting, looks
 * the lobby manager up and sets the next state.
 */
#include "lobby/states/race_lobby_interstitial_check.h"

#include <string>

#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_manager.h"
#include "model/model_services.h"

namespace race_lobby_detail {

RaceLobbyManager* CurrentLobbyManager(std::string_view state) {
  RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
  RaceLobbyManager* manager = lobby ? lobby->LobbyManager() : nullptr;
  if (!manager) {
    JUVLog::Warning(std::string(state) +
                    ": the race lobby is gone; the lobby state is not changed");
  }
  return manager;
}

bool WaitForInterstitial(NotificationObserver& observer,
                         const NSNotificationCenter::Handler& handler) {
  LobbyAdHelperService& ads = ServiceSlot<LobbyAdHelperService>::Get();
  if (!ads.ShouldShowInterstitial()) return false;
  // Observing starts before the ad screen opens, so a closing notice posted during the opening is
  // not lost. If the opening fails the observer is still registered; the template's OnClosed,
  // called on false, removes it.
  NSNotificationCenter::DefaultCenter().AddObserver(
      &observer, LobbyAdHelperService::InterstitialAdsControllerClosedNotification, handler);
  if (ads.ShowInterstitialController()) return true;
  // No ad screen could be made: the check must not hold the lobby.
  JUVLog::Warning("RaceLobbyInterstitialCheck: no interstitial ad screen; the lobby goes on");
  return false;
}

void StopWaitingForInterstitial(NotificationObserver& observer) {
  NSNotificationCenter::DefaultCenter().RemoveObserver(
      &observer, LobbyAdHelperService::InterstitialAdsControllerClosedNotification);
}

// Lets the template change the state while its header knows RaceLobbyManager by forward
// declaration alone.
void SetState(RaceLobbyManager& manager, std::shared_ptr<RaceLobbyAbstractState> state) {
  manager.SetState(std::move(state));
}

}  // namespace race_lobby_detail
