// RaceLiveRacingHelper: the prediction object of a live race. It holds the player's finish-time
// predictors (from the player's ideal runs) and the position resolvers of both cars, which place
// the opponent from its messages and the player near the line. Built once, before the race
// starts, from both cars' race data (four driver runs). A plain value; main thread only.
#pragma once

#include <vector>

#include "model/race_car_data.h"
#include "race/race_car_finish_time_predictor.h"
#include "race/race_car_position_resolver.h"

class PlayerRaceCarModel;

class RaceLiveRacingHelper {
 public:
  RaceLiveRacingHelper(const RaceCarData& player, const RaceCarData& opponent);
  // From curves already driven.
  struct Curves {
    std::vector<RacePositionalData> playerNormal;
    std::vector<RacePositionalData> playerIdealNoNitrous;
    std::vector<RacePositionalData> playerIdealAllNitrous;
    int playerSampleRate = 30;
    std::vector<RacePositionalData> opponentNoNitrous;
    int opponentSampleRate = 30;
  };
  explicit RaceLiveRacingHelper(const Curves& curves);

  RaceCarFinishTimePredictor PlayerFinishTimePredictor;
  RaceCarFinishTimePredictor PlayerIdealTimePredictor;
  RaceCarPositionResolver OpponentPositionResolver;
  RaceCarPositionResolver PlayerPositionResolver;

  // The opponent's latest best possible finish time less 0.2 s; -0.2 before any update.
  double OpponentBestPossibleTimeFromLastUpdate() const { return opponentBestTime - 0.2; }

  double GetPlayerPredictedFinishTime(double raceTime, const PlayerRaceCarModel& car) const;
  // As predicted, with nitrous neither engaged nor left.
  double GetPlayerBestFinishTime(double raceTime, const PlayerRaceCarModel& car) const;
  void UpdateOpponentDataWithReactionTime(double reactionTime);
  void UpdatePlayerDataWithReactionTime(double reactionTime);
  void UpdateOpponentDataWithCurrentPosition(double position, double raceTime, double finishTime,
                                             double bestTime);
  void UpdatePlayerDataWithCurrentPosition(double position, double raceTime, double finishTime);
  double GetOpponentPositionAtTime(double raceTime) const;
  double GetPlayerPositionAtTime(double raceTime) const;

 private:
  double opponentBestTime = 0;
};
