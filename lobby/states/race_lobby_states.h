// The race lobby's state classes, each a direct subclass of RaceLobbyAbstractState: the shared
// states (initialisation, room swap), the multiplayer room's, the campaign lobby's, the drivers'
// challenge lobby's and the two turf-war ones. A state is made fresh for every transition. The
// shared states, the world-map returns and the interstitial checks are complete; the mode states
// pause or resume background downloads and otherwise keep the base behaviour until their flows
// come, so transitions are told apart by exact class. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "lobby/states/race_lobby_abstract_state.h"
#include "lobby/states/race_lobby_interstitial_check.h"

class SSRace;

// The shared states.

class RaceLobbyInitializeState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyInitializeState";
  std::string_view ClassName() const override { return kClassName; }
  // Sets the overlay and the challenge machine up for a new room; makes no transition.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbySwapRaceRoomState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbySwapRaceRoomState";
  std::string_view ClassName() const override { return kClassName; }
  // Waits for the swap to complete or time out, with the timer at its race position.
  void Enter(RaceLobbyManager* manager) override;
  // The side panel goes; the chat comes back.
  void Exit() override;
};

class ChallengeStartedAlertView;

// The multiplayer room's states (also the turf-war room's).

class RaceLobbyMPEnterState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPEnterState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPIdleState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPIdleState";
  std::string_view ClassName() const override { return kClassName; }
  // Resumes background downloads, clears the side panel and the last race, shows the room's top
  // bar and chat (unless back from a replay), and once the scene is loaded starts a replay of a
  // recent race or hands over to the idle room without one (the campaign for a banned player).
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPIdleNoReplayState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPIdleNoReplayState";
  std::string_view ClassName() const override { return kClassName; }
  // Puts a racer's car on show: a random racer of the room whose car is cached, else the
  // player's own.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPViewUserState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPViewUserState";
  std::string_view ClassName() const override { return kClassName; }
  // Shows the selected racer on the racer panel (made and attached unless it is up already)
  // and loads the racer's car, with the side panels' overlay up until that car has loaded.
  void Enter(RaceLobbyManager* manager) override;

  // The engine request that loads the viewed racer's car.
  int32_t carLoadRequestID = 0;
};

class RaceLobbyMPChallengeAnnouncementState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPChallengeAnnouncementState";
  std::string_view ClassName() const override { return kClassName; }
  // Holds banners and shows the challenge's announcement; once it has played and a second more
  // gone it is hidden (every frame, until the challenge is one the betting can answer).
  void Enter(RaceLobbyManager* manager) override;
  void Execute(double deltaTime) override;
  void Exit() override;

  // The announcement on screen.
  Handle<ChallengeStartedAlertView> announcementView;
};

class RaceLobbyMPBettingState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPBettingState";
  std::string_view ClassName() const override { return kClassName; }
  // Holds banners, puts the leg timer at its betting place, pauses background downloads on an
  // underpowered device, shows the betting view over the lobby and sets up the race against the
  // challenged racer: a live one, or a computer racer whose call comes after 2 to 5 s.
  void Enter(RaceLobbyManager* manager) override;
  void Exit() override;

  // The pending start of a race against a computer racer (its call), or none.
  UnityTimerToken aiRaceStartTimer;

 private:
  // The race the computer racer's call is for.
  std::weak_ptr<SSRace> aiRace;
  void ConfigureRace(RaceLobbyManager& manager);
  void AIRaceStartTimerFired();
};

class RaceLobbyMPRacingState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPRacingState";
  std::string_view ClassName() const override { return kClassName; }
  // Clears the racer selection and the side panel, hides the top bar, pauses background
  // downloads while the race runs, and starts the race at once when its scene is ready already.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPRaceResultsState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPRaceResultsState";
  std::string_view ClassName() const override { return kClassName; }
  // Pushes the consolidated results of the player's race over the race scene, the leg timer in
  // them; their Next leads to the room's interstitial check (a campaign or drivers' challenge
  // race's screens lead to their own).
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPRaceResultsSpectatorState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPRaceResultsSpectatorState";
  std::string_view ClassName() const override { return kClassName; }
  // A replay of the room ended: its header goes and its results show in the side panel; their
  // end (Next, or their own time-out) leads back to the room while this state lasts.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPReturnToMPLobbyFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPReturnToMPLobbyFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
  // Back in the room after the player's race: the maintenance popup for a damaged engine (not
  // after winning a car), the challenge reset with the race's results, the race scene popped to
  // with the room over it, then the idle room.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState";
  std::string_view ClassName() const override { return kClassName; }
  // Drops a replay's results panel and goes back to the idle room, which then keeps the top bar
  // and chat as they are and starts the next replay.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPSelfChickenOutState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPSelfChickenOutState";
  std::string_view ClassName() const override { return kClassName; }
  // The player backed out (or lost a claimed race): the back-out results over the race scene,
  // whose Next returns to the room.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPOpponentChickenOutState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPOpponentChickenOutState";
  std::string_view ClassName() const override { return kClassName; }
  // The opponent backed out: the back-out results over the race scene; their Next returns to the
  // room, in a turf-war room through the turf-war results first.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyMPReturnToMPLobbyFromChickenOutState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPReturnToMPLobbyFromChickenOutState";
  std::string_view ClassName() const override { return kClassName; }
  // Resets the challenge (without results) and goes back to the idle room.
  void Enter(RaceLobbyManager* manager) override;
};

// The campaign lobby's states.

class RaceLobbyCampIntroView;

// The race against the current round's computer racer: set up on entry, started when the intro
// (the racer's dialog over the campaign cinematic) ends or is skipped. Without a current round
// or its mission no race is set up and the lobby goes back to the home screen.
class RaceLobbyCampEnterState : public RaceLobbyAbstractState, public NotificationObserver {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampEnterState";
  std::string_view ClassName() const override { return kClassName; }
  void Enter(RaceLobbyManager* manager) override;
  // Stops observing every notification.
  void Exit() override;

  // The skip button, and the cinematic's end: both lead to the same steps, once.
  void SkipIntro();
  void IntroComplete();

  RaceLobbyCampIntroView* introView() const;

 private:
  bool SetUpCampaignRace();
  void StartIntro();

  Handle<RaceLobbyCampIntroView> introView_;
  bool introDone_ = false;
};

class RaceLobbyCampIdleState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampIdleState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyCampRacingState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampRacingState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyCampRegisterCarState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampRegisterCarState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyCampReturnWorldMapFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampReturnWorldMapFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
  // Back to the world map, with the maintenance popup for a damaged engine (no base Enter: the
  // lobby is reached through the challenge manager).
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyCampReturnToLobbyFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampReturnToLobbyFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
};

// The drivers' challenge lobby's states.

// Configures the race of the current drivers' challenge stage and hands over to the racing state
// at once. Without a race for the stage no race is set up and the lobby goes back to the home
// screen.
class RaceLobbyDCEnterState : public RaceLobbyAbstractState, public NotificationObserver {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCEnterState";
  // The engine-info value passed to the drivers' challenge manager.
  static constexpr int32_t kEngineInfo = 1;
  std::string_view ClassName() const override { return kClassName; }
  void Enter(RaceLobbyManager* manager) override;
  void Exit() override;
};

class RaceLobbyDCIdleState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCIdleState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyDCRacingState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCRacingState";
  std::string_view ClassName() const override { return kClassName; }
  // Pauses background downloads and starts the configured race at once.
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyDCReturnToWorldMapFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCReturnToWorldMapFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
  // Back to the world map (no base Enter: the lobby is reached through the challenge manager).
  void Enter(RaceLobbyManager* manager) override;
};

class RaceLobbyDCReturnToLobbyFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCReturnToLobbyFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
};

// The turf-war states (made by no flow).

class RaceLobbyTurfWarsEnterState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyTurfWarsEnterState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyTurfWarsReturnToLobbyState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyTurfWarsReturnToLobbyState";
  std::string_view ClassName() const override { return kClassName; }
};

// The interstitial checks after a race, one per mode; each differs only in the state that follows.
class RaceLobbyMPInterstitialCheckState
    : public RaceLobbyInterstitialCheck<RaceLobbyMPReturnToMPLobbyFromRaceState> {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPInterstitialCheckState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyCampInterstitialCheckState
    : public RaceLobbyInterstitialCheck<RaceLobbyCampReturnWorldMapFromRaceState> {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampInterstitialCheckState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyDCInterstitialCheckState
    : public RaceLobbyInterstitialCheck<RaceLobbyDCReturnToWorldMapFromRaceState> {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCInterstitialCheckState";
  std::string_view ClassName() const override { return kClassName; }
};
