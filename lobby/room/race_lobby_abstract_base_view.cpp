/*
 * Shows the loading overlay along with a lobby screen and handles the bar's close button. The
 * overlay is shared through SharedLoadingOverlay: the first Show makes it, later ones reuse it for
 * as long as the object lives.
 */
#include "lobby/room/race_lobby_abstract_base_view.h"

#include <memory>
#include <string>

#include "app/loading/loading_unity_overlay_view.h"
#include "engine/ui/ui_label.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"

LoadingUnityOverlayView* RaceLobbyAbstractBaseView::lobbyOverlay() {
  GameObject* overlay = SharedLoadingOverlay().Get();
  return overlay ? overlay->GetComponent<LoadingUnityOverlayView>() : nullptr;
}

bool RaceLobbyAbstractBaseView::LobbyOverlayActive() {
  // Tests the overlay's own active flag, not whether its parents are active too.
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
    // Kept as a handle, so once the overlay is destroyed lobbyOverlay gives null and the next Show
    // makes a new one.
    SharedLoadingOverlay() = overlay->gameObject()->handle();
  }
  // Active first: an overlay the last car load put away starts its hint rotation only when active.
  overlay->gameObject()->SetActive(true);
  overlay->Initialize();
  overlay->SetScreenName(screenName);
  overlay->Show();
}

// The action completes the warning's sentence, as in "no race lobby to return to". Null means
// there is no lobby or it has no manager.
RaceLobbyManager* RaceLobbyAbstractBaseView::RoomLobbyManager(const char* action) {
  RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
  RaceLobbyManager* manager = lobby ? lobby->LobbyManager() : nullptr;
  if (!manager) JUVLog::Warning(std::string("RaceLobbyAbstractBaseView: no race lobby ") + action);
  return manager;
}

void RaceLobbyAbstractBaseView::RaceLobbyBarCloseClicked() {
  RaceLobbyManager* manager = RoomLobbyManager("to return to");
  if (!manager) return;
  // The selection is dropped before the state changes, so the entered state doesn't start with the
  // old racer selected.
  manager->ClearSelectedUser();
  manager->SetState(std::make_shared<RaceLobbyMPEnterState>());
}

void RaceLobbyBar::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  titleLabel = map.Map(titleLabel);
  closeButton = map.Map(closeButton);
}

// A handle field added to this class needs its own line here, or it keeps its old target after a
// remap.
void RaceLobbyAbstractBaseView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  raceLobbyBar_ = map.Map(raceLobbyBar_);
}
