/*
 * Turns simulated runs of both cars into finish-time predictions and positions over time during a
 * race. The curves are driven once, at construction, and handed to two predictors and two position
 * resolvers. Queries during the race are const and forward to these, while the update methods
 * reformat a resolver, by reaction time or by a current position, and so affect the position
 * queries that follow.
 */
#include "race/race_live_racing_helper.h"

#include <utility>

#include "race/car_cyber_driver.h"
#include "race/player_race_car_model.h"

namespace {

using Curves = RaceLiveRacingHelper::Curves;

// The player's three curves and the opponent's one, from the automated driver.
Curves DriveCurves(const RaceCarData& player, const RaceCarData& opponent) {
  // Each car gets its own driver, and its sample rate is kept beside its curves because the
  // predictors and resolvers take the two together.
  Curves curves;
  CarCyberDriver playerDriver(nullptr, player);
  curves.playerNormal = playerDriver.DoRunAndReturnPositionalData();
  curves.playerIdealNoNitrous = playerDriver.doNoNOSIdealRunAndReturnPositionalData();
  curves.playerIdealAllNitrous = playerDriver.doAllNOSIdealRunAndReturnPositionalData();
  curves.playerSampleRate = playerDriver.SampleFrequency;
  CarCyberDriver opponentDriver(nullptr, opponent);
  curves.opponentNoNitrous = opponentDriver.doNoNOSRunAndReturnPositionalData();
  curves.opponentSampleRate = opponentDriver.SampleFrequency;
  return curves;
}

}  // namespace

// Runs the simulations first, then delegates, so both constructors set up the members in one place
// and ready-made curves can be used without driving.
RaceLiveRacingHelper::RaceLiveRacingHelper(const RaceCarData& player, const RaceCarData& opponent)
    : RaceLiveRacingHelper(DriveCurves(player, opponent)) {}

RaceLiveRacingHelper::RaceLiveRacingHelper(const Curves& curves)
    : PlayerFinishTimePredictor(curves.playerIdealNoNitrous, curves.playerIdealAllNitrous,
                                curves.playerSampleRate),
      PlayerIdealTimePredictor(curves.playerIdealAllNitrous, curves.playerIdealAllNitrous,
                               curves.playerSampleRate),
      OpponentPositionResolver(curves.opponentNoNitrous, curves.opponentSampleRate),
      PlayerPositionResolver(curves.playerNormal, curves.playerSampleRate) {}

double RaceLiveRacingHelper::GetPlayerPredictedFinishTime(double raceTime,
                                                          const PlayerRaceCarModel& car) const {
  // Only a NitrousEngaged value of exactly 1 counts as engaged. The shift delay and its remaining
  // time go in too, so a gear change in progress is passed on to the predictor.
  return PlayerFinishTimePredictor.GetFinishTime(
      raceTime, car.State.Distance, car.State.Velocity, car.State.NitrousEngaged == 1,
      car.NosTimeRemainingInSeconds(), car.State.Gear, car.ShiftDelay,
      car.ShiftDelayTimeRemainingInSeconds());
}

double RaceLiveRacingHelper::GetPlayerBestFinishTime(double raceTime,
                                                     const PlayerRaceCarModel& car) const {
  // Same query as the predicted time, but with nitrous off and zero seconds left, so the car's
  // actual nitrous state has no influence on the result.
  return PlayerFinishTimePredictor.GetFinishTime(raceTime, car.State.Distance, car.State.Velocity,
                                                 false, 0.0, car.State.Gear, car.ShiftDelay,
                                                 car.ShiftDelayTimeRemainingInSeconds());
}

void RaceLiveRacingHelper::UpdateOpponentDataWithReactionTime(double reactionTime) {
  OpponentPositionResolver.FormatWithReactionTime(reactionTime);
}

void RaceLiveRacingHelper::UpdatePlayerDataWithReactionTime(double reactionTime) {
  PlayerPositionResolver.FormatWithReactionTime(reactionTime);
}

void RaceLiveRacingHelper::UpdateOpponentDataWithCurrentPosition(double position, double raceTime,
                                                                 double finishTime,
                                                                 double bestTime) {
  OpponentPositionResolver.FormatWithCurrentPosition(position, raceTime, finishTime);
  // The best time is only stored here; the resolver works from the position, race time and finish
  // time alone.
  opponentBestTime = bestTime;
}

void RaceLiveRacingHelper::UpdatePlayerDataWithCurrentPosition(double position, double raceTime,
                                                               double finishTime) {
  PlayerPositionResolver.FormatWithCurrentPosition(position, raceTime, finishTime);
}

double RaceLiveRacingHelper::GetOpponentPositionAtTime(double raceTime) const {
  // Answers from the resolver's present formatting, so an update for the opponent must come before
  // the query that should reflect it.
  return OpponentPositionResolver.GetPositionAtTime(raceTime);
}

double RaceLiveRacingHelper::GetPlayerPositionAtTime(double raceTime) const {
  return PlayerPositionResolver.GetPositionAtTime(raceTime);
}
