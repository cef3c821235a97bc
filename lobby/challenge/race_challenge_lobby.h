// RaceChallengeLobby: the open race lobby as the challenge manager reads it (the lobby view
// implements it and registers itself while it lives). The manager reaches the lobby only
// through RaceChallengeManager::raceLobbyView(), which is null once the lobby is gone: the
// lobby may be popped in the middle of a challenge. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class RaceLobbyManager;
class RaceManager;
class Transform;
class VCTurfWarLoginSource;

class RaceChallengeLobby {
 public:
  // RaceLobbySubviewState values: a multiplayer or results panel, and no panel.
  static constexpr int32_t kSubviewMultiplayerOrResults = 0;
  static constexpr int32_t kSubviewNone = 3;

  // Takes itself out of the challenge manager when it is the registered lobby.
  virtual ~RaceChallengeLobby();

  // RaceLobbyView.ModalControllerActive: a modal screen opened over the lobby is up; the chat
  // screen clears it when it closes.
  bool ModalControllerActive = false;

  // RaceLobbyView.ResetRoomLabel: the room's name shown again.
  virtual void ResetRoomLabel() {}
  // The view's RaceLobbyManager; null without one.
  virtual ::RaceLobbyManager* LobbyManager() { return nullptr; }
  bool HasRaceLobbyManager() { return LobbyManager() != nullptr; }
  // RaceLobbyManager.GetRaceLobbySubviewState and the name of the attached panel's class.
  virtual int32_t GetRaceLobbySubviewState() { return kSubviewNone; }
  virtual std::string RaceLobbySubviewName() { return {}; }
  // The lobby manager's race manager; null without one.
  virtual std::shared_ptr<RaceManager> CurrentRaceManager() { return nullptr; }
  // RaceLobbyView.DidLosePinkSlip: the player's car was lost in the race just run.
  virtual void SetDidLosePinkSlip(bool /*lost*/) {}
  // The turf-war leg timer view that the results screens show while they are up (null without
  // one), and its return under the lobby view at the end of the results.
  virtual Transform* EventTimerView() { return nullptr; }
  virtual void TakeBackEventTimerView() {}
  // RaceLobbyView.TurfWarManager: the turf-war manager shown in the lobby; null without one.
  virtual VCTurfWarLoginSource* TurfWarManager() const { return nullptr; }
};
