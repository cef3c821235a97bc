/*
 * Gives lobby states their clock: the base Enter stores the start time, and ElapsedTime subtracts
 * it from Now.
 */
#include "lobby/states/race_lobby_abstract_state.h"

#include "lobby/challenge/juv_race_challenge_abstract_state.h"

double RaceLobbyAbstractState::ElapsedTime() const {
  return JUVRaceChallengeAbstractState::Now() - StartTime;
}

void RaceLobbyAbstractState::Enter(RaceLobbyManager* manager) {
  raceLobbyManager = manager;
  StartTime = JUVRaceChallengeAbstractState::Now();
}
