#include "lobby/room/race_lobby_manager.h"

#include "lobby/challenge/race_challenge_manager.h"
#include "player/vc_user_presence_manager.h"

RaceLobbyManager::~RaceLobbyManager() {
  if (state_) state_->Exit();
}

void RaceLobbyManager::SetState(std::shared_ptr<RaceLobbyAbstractState> state) {
  const std::shared_ptr<RaceLobbyAbstractState> old = state_;
  if (old) old->Exit();
  state_ = state;
  if (state) state->Enter(this);
}

void RaceLobbyManager::Step(double deltaTime) {
  if (const std::shared_ptr<RaceLobbyAbstractState> current = state_) current->Execute(deltaTime);
}

bool RaceLobbyManager::CheckForLostPinkSlip() {
  return RaceChallengeManager::CurrentCarIsLostInPinkSlip();
}

// view-needed stubs
void RaceLobbyManager::EnterChatRoomReply() {
  if (raceLobbyView) VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::OnlineDelayed);
}

void RaceLobbyManager::CleanUp() { SetState(nullptr); }
