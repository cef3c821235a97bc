// The race lobby's side panels that nothing in the game attaches today, each on the side-panel
// base (the shared lobby info overlay, the close path back into the room): the campaign
// tournament panel with its five round icons, the drivers' challenge panel with its title strip,
// and the turf-war invitation; beside them a date picker that holds nothing but its view. Their
// buttons ignore taps while the lobby info overlay is up. Main thread only.
#pragma once

#include <array>
#include <functional>

#include "lobby/room/race_lobby_abstract_base_view.h"

class AvatarImageView;
class CarClassView;
class CarImageView;
class UIEventButton;
class UILabel;
class UISprite;

// One round of the campaign panel: the frame, the round's picture and its state mark.
class TournamentIcon : public UIView {
 public:
  COMPONENT_CLONE(TournamentIcon)
  Handle<UISprite> frameSprite;
  Handle<UISprite> roundSprite;
  Handle<UISprite> stateSprite;
  void RemapReferences(const ObjectMap& map) override;
};

// The campaign tournament panel: title, class badge, five round icons, round number, coin prize,
// the opponent's avatar, and the race and register-car buttons, which move the lobby to the
// campaign's racing and car-registration states.
class RaceLobbyCampaignView : public RaceLobbyAbstractBaseView {
 public:
  COMPONENT_CLONE(RaceLobbyCampaignView)
  static constexpr const char* kClassName = "RaceLobbyCampaignView";
  static constexpr int kRoundCount = 5;

  Handle<UILabel> titleLabel;
  Handle<CarClassView> classBadge;
  std::array<Handle<TournamentIcon>, kRoundCount> roundIcons;
  Handle<UILabel> roundNumberLabel;
  Handle<UILabel> coinPrizeLabel;
  Handle<AvatarImageView> opponentAvatar;
  Handle<UIEventButton> raceButton;
  Handle<UIEventButton> registerCarButton;

  void GetUIComponents() override;
  // The base's Show, then the overlay in its campaign-event state.
  void Show() override;
  void OnRace();
  void OnRegisterCar();
  void RemapReferences(const ObjectMap& map) override;
};

// The drivers' challenge panel: the challenge's car, stage and prize, a race button that runs the
// race callback its opener gives, and the title strip whose close button returns to the room.
class RaceLobbyDriversChallengeView : public RaceLobbyAbstractBaseView {
 public:
  COMPONENT_CLONE(RaceLobbyDriversChallengeView)
  static constexpr const char* kClassName = "RaceLobbyDriversChallengeView";

  Handle<RaceLobbyBar> lobbyBar;
  Handle<CarImageView> carImage;
  Handle<UILabel> stageLabel;
  Handle<UILabel> prizeLabel;
  Handle<UIEventButton> raceButton;
  std::function<void()> raceCallback;

  // Takes the title strip (AddRaceLobbyBar) and wires its close button and the race button.
  void GetUIComponents() override;
  void OnRace();
  void RemapReferences(const ObjectMap& map) override;
};

// The turf-war invitation: Go leaves the race room and opens the turf-war screen over the world
// map for a player with a team, and the no-team popup (which offers the team screens) for one
// without; Later returns to the room.
class RaceLobbyTurfWarsSplashView : public RaceLobbyAbstractBaseView {
 public:
  COMPONENT_CLONE(RaceLobbyTurfWarsSplashView)
  static constexpr const char* kClassName = "RaceLobbyTurfWarsSplashView";
  static constexpr const char* kTurfWarViewClassName = "VCTurfWarView";
  static constexpr const char* kNoTeamPopupClassName = "VCTurfWarNoTeamSplashView";

  Handle<UIEventButton> goButton;
  Handle<UIEventButton> laterButton;

  void GetUIComponents() override;
  void OnGo();
  void OnLater();
  void RemapReferences(const ObjectMap& map) override;
};

// A date picker's view, kept as a stub: it has no behaviour of its own.
class DateSelectView : public UIView {
 public:
  COMPONENT_CLONE(DateSelectView)
  static constexpr const char* kClassName = "DateSelectView";
};

// The registry rows of the three panels and the date picker, with their prefabs (once).
void RegisterRaceLobbySidePanels();
