/*
 * Binds a result's five plain values to property names for the JSON mapper; the player is not
 * among them and has to come through SetUser.
 */
#include "model/leaderboard.h"

void LeaderboardScore::RegisterModelClass() {
  ModelClassBuilder<LeaderboardScore>("LeaderboardScore")
      .Property("DateEnd", &LeaderboardScore::DateEnd)
      .Property("LeaderboardID", &LeaderboardScore::LeaderboardID)
      .Property("LeaderboardType", &LeaderboardScore::LeaderboardType)
      .Property("Score", &LeaderboardScore::Score)
      .Property("State", &LeaderboardScore::State)
      .Register();
}
