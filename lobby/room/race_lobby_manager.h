// RaceLobbyManager: the controller behind one open race lobby. So far it holds the lobby state
// machine (the current RaceLobbyAbstractState, switched only through SetState), the flags the
// challenge engine and the top bar read, and the lost-pink-slip rule. Main thread only.
#pragma once

#include <memory>

#include "lobby/states/race_lobby_abstract_state.h"

class RaceLobbyView;

class RaceLobbyManager {
 public:
  RaceLobbyManager() = default;
  RaceLobbyManager(const RaceLobbyManager&) = delete;
  RaceLobbyManager& operator=(const RaceLobbyManager&) = delete;
  // The last state's Exit runs when the manager goes.
  ~RaceLobbyManager();

  RaceLobbyAbstractState* State() const { return state_.get(); }
  // Exit on the old state when there is one, then the new one is stored, then its Enter when it
  // is not null (null therefore only exits the old state). A state may set the next one inside
  // its own Enter; the old one stays alive until its Exit has returned.
  void SetState(std::shared_ptr<RaceLobbyAbstractState> state);
  // The current state's Execute with the frame time (the engine component's frame update).
  void Step(double deltaTime);

  // The room entered: the player's presence (3) once the overlay exists.
  void EnterChatRoomReply();
  // The overlay is closing: the last state exits.
  void CleanUp();

  // The player's current car was lost in a pink-slip race.
  static bool CheckForLostPinkSlip();

  // A race flow is running (room swaps wait).
  bool ResultInProgress = false;
  bool ShouldDisplayNavigationBar = false;
  bool ReturningFromSpectatorRace = false;
  bool UnitySceneIsLoaded = false;
  // The owning overlay.
  RaceLobbyView* raceLobbyView = nullptr;

 private:
  std::shared_ptr<RaceLobbyAbstractState> state_;
};
