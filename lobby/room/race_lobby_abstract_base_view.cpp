#include "lobby/room/race_lobby_abstract_base_view.h"

#include <memory>

#include "app/loading/loading_unity_overlay_view.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "ui/navigation_commander.h"

LoadingUnityOverlayView* RaceLobbyAbstractBaseView::lobbyOverlay() {
  GameObject* overlay = SharedLoadingOverlay().Get();
  return overlay ? overlay->GetComponent<LoadingUnityOverlayView>() : nullptr;
}

bool RaceLobbyAbstractBaseView::LobbyOverlayActive() {
  const GameObject* overlay = SharedLoadingOverlay().Get();
  return overlay && overlay->activeSelf();
}

void RaceLobbyAbstractBaseView::Show() {
  UIView::Show();
  LoadingUnityOverlayView* overlay = lobbyOverlay();
  if (!overlay) {
    overlay = NavigationCommander::SharedInstance().UIViewFromClassName<LoadingUnityOverlayView>(
        NavigationCommander::kLoadingUnityOverlayViewClassName);
    if (!overlay) {
      JUVLog::Error("RaceLobbyAbstractBaseView: no lobby info overlay could be made");
      return;
    }
    SharedLoadingOverlay() = overlay->gameObject()->handle();
  }
  // Active first: an overlay the last car load put away starts its hint rotation only when active.
  overlay->gameObject()->SetActive(true);
  overlay->Initialize();
  overlay->SetScreenName(screenName);
  overlay->Show();
}

void RaceLobbyAbstractBaseView::RaceLobbyBarCloseClicked() {
  RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
  RaceLobbyManager* manager = lobby ? lobby->LobbyManager() : nullptr;
  if (!manager) {
    JUVLog::Warning("RaceLobbyAbstractBaseView: no race lobby to return to");
    return;
  }
  manager->ClearSelectedUser();
  manager->SetState(std::make_shared<RaceLobbyMPEnterState>());
}

void RaceLobbyAbstractBaseView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  raceLobbyBar_ = map.Map(raceLobbyBar_);
}
