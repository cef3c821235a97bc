// The race lobby's state classes, each a direct subclass of RaceLobbyAbstractState: the shared
// states (initialisation, room swap), the multiplayer room's, the campaign lobby's, the drivers'
// challenge lobby's and the two turf-war ones. A state is made fresh for every transition. Their
// entry, step and exit actions come with the lobby's flows; until then each keeps the base
// behaviour, so transitions are told apart by exact class. Main thread only.
#pragma once

#include <string_view>

#include "lobby/states/race_lobby_abstract_state.h"
#include "lobby/states/race_lobby_interstitial_check.h"

// The shared states.

class RaceLobbyInitializeState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyInitializeState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbySwapRaceRoomState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbySwapRaceRoomState";
  std::string_view ClassName() const override { return kClassName; }
};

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
};

class RaceLobbyMPIdleNoReplayState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPIdleNoReplayState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPViewUserState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPViewUserState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPChallengeAnnouncementState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPChallengeAnnouncementState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPBettingState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPBettingState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPRacingState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPRacingState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPRaceResultsState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPRaceResultsState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPRaceResultsSpectatorState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPRaceResultsSpectatorState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPReturnToMPLobbyFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPReturnToMPLobbyFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPSelfChickenOutState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPSelfChickenOutState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPOpponentChickenOutState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPOpponentChickenOutState";
  std::string_view ClassName() const override { return kClassName; }
};

class RaceLobbyMPReturnToMPLobbyFromChickenOutState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyMPReturnToMPLobbyFromChickenOutState";
  std::string_view ClassName() const override { return kClassName; }
};

// The campaign lobby's states.

class RaceLobbyCampEnterState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampEnterState";
  std::string_view ClassName() const override { return kClassName; }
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
};

class RaceLobbyCampReturnToLobbyFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyCampReturnToLobbyFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
};

// The drivers' challenge lobby's states.

class RaceLobbyDCEnterState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCEnterState";
  std::string_view ClassName() const override { return kClassName; }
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
};

class RaceLobbyDCReturnToWorldMapFromRaceState : public RaceLobbyAbstractState {
 public:
  static constexpr std::string_view kClassName = "RaceLobbyDCReturnToWorldMapFromRaceState";
  std::string_view ClassName() const override { return kClassName; }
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
