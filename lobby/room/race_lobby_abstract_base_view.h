// RaceLobbyAbstractBaseView: the base of the race lobby's side panels. All of them share one lobby
// info overlay (a LoadingUnityOverlayView shown over the lobby scene), made on the first Show and
// destroyed by the lobby manager's clean-up, and get a way back into the room from their title
// strip. RaceLobbyBar is that strip; only the drivers' challenge panel has one. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "lobby/room/race_lobby_side_panel.h"
#include "ui/view/ui_view.h"

class LoadingUnityOverlayView;

class RaceLobbyManager;
class UIEventButton;
class UILabel;

// A panel's title strip with a close button.
class RaceLobbyBar : public UIView {
 public:
  COMPONENT_CLONE(RaceLobbyBar)
  Handle<UILabel> titleLabel;
  Handle<UIEventButton> closeButton;
  void RemapReferences(const ObjectMap& map) override;
};

class RaceLobbyAbstractBaseView : public UIView, public RaceLobbySidePanel {
 public:
  COMPONENT_CLONE(RaceLobbyAbstractBaseView)

  // The name the lobby info overlay shows for this panel.
  std::string screenName;

  // The shared lobby info overlay; null until the first Show and after the lobby's clean-up.
  static LoadingUnityOverlayView* lobbyOverlay();
  // The overlay exists and is active: the panels' buttons ignore taps meanwhile.
  static bool LobbyOverlayActive();

  Kind SidePanelKind() const override { return Kind::Other; }
  // Makes the overlay when there is none, then initialises it, gives it screenName, activates and
  // shows it. Derived panels call this first, then set the overlay's state and content.
  void Show() override;
  void Initialize() override {}
  void ViewDidLoad() override {}
  void AddRaceLobbyBar(RaceLobbyBar* bar) { raceLobbyBar_ = ObjectMap::HandleOf(bar); }
  RaceLobbyBar* raceLobbyBar() const { return raceLobbyBar_.Get(); }
  // Clears the lobby's selected racer and sends the lobby to RaceLobbyMPEnterState.
  void RaceLobbyBarCloseClicked();
  void RemapReferences(const ObjectMap& map) override;

 protected:
  // The manager of the lobby the challenge manager shows; null (with a warning naming the
  // action) outside a lobby.
  static RaceLobbyManager* RoomLobbyManager(const char* action);

 private:
  Handle<RaceLobbyBar> raceLobbyBar_;
};
