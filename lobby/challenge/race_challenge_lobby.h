// RaceChallengeLobby: the open race lobby as the challenge manager reads it (the lobby view
// implements it and registers itself while it lives). The manager reaches the lobby only
// through RaceChallengeManager::raceLobbyView(), which is null once the lobby is gone: the
// lobby may be popped in the middle of a challenge. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class RaceManager;

class RaceChallengeLobby {
 public:
  // RaceLobbySubviewState values: a multiplayer or results panel, and no panel.
  static constexpr int32_t kSubviewMultiplayerOrResults = 0;
  static constexpr int32_t kSubviewNone = 3;

  // Takes itself out of the challenge manager when it is the registered lobby.
  virtual ~RaceChallengeLobby();

  // RaceLobbyView.ResetRoomLabel: the room's name shown again.
  virtual void ResetRoomLabel() {}
  // Whether the view has its RaceLobbyManager.
  virtual bool HasRaceLobbyManager() { return false; }
  // RaceLobbyManager.ResultInProgress: a race flow is running.
  virtual bool ResultInProgress() { return false; }
  // RaceLobbyManager.GetRaceLobbySubviewState and the name of the attached panel's class.
  virtual int32_t GetRaceLobbySubviewState() { return kSubviewNone; }
  virtual std::string RaceLobbySubviewName() { return {}; }
  // The lobby manager's race manager; null without one.
  virtual std::shared_ptr<RaceManager> CurrentRaceManager() { return nullptr; }
};
