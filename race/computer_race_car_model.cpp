/*
 * Turns an automated driver's run into distances and rpm values per step, then plays them back as
 * a computer car. GenerateRun has to fill the lists before UpdatePhysics is stepped, because
 * without deltas the car does not move. Each step adds one delta to State.Distance and then tests
 * the starting line, the 60 ft mark and the finish. The live opponent's model replays nothing and
 * only derives its ET here.
 */
#include "race/computer_race_car_model.h"

#include <cmath>

#include "race/car_cyber_driver.h"
#include "race/race_car_position_resolver.h"
#include "race/race_constants.h"
#include "race/race_helper.h"

namespace {

// The single-precision 30 steps per second, widened to double.
constexpr double kStepsPerSecondSingle = 29.999998092651367;

}  // namespace

ComputerRaceCarRunGenerator::ComputerRaceCarRunGenerator(const RaceCarData& data,
                                                         double reactionTime, double elapsedTime) {
  PopulateResultsWithRaceCarData(data, reactionTime, elapsedTime);
}

void ComputerRaceCarRunGenerator::PopulateResultsWithRaceCarData(const RaceCarData& data,
                                                                 double reactionTime,
                                                                 double elapsedTime) {
  CarCyberDriver driver(nullptr, data);
  std::vector<RacePositionalData> run = driver.DoRunAndReturnPositionalData();
  const double total = reactionTime + elapsedTime;
  RaceCarPositionResolver resolver(std::move(run), RaceConstants::StepsPerSecond, reactionTime);
  resolver.FormatWithCurrentPosition(0, reactionTime, total);

  // At 30 steps per second, a reaction of 0.5 s and an ET of 10 s give 315 steps and n = 316,
  // because the sample at time 0 counts too.
  const double samples = std::ceil(total * RaceConstants::StepsPerSecond) + 0.0001;
  // A total that is not a number, or beyond any race, gives no run rather than a runaway list.
  const int n =
      std::isfinite(samples) && samples >= 0 && samples < 1e6 ? static_cast<int>(samples) + 1 : 0;
  Deltas.clear();
  Rpms.clear();
  double previous = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * static_cast<float>(RaceConstants::ModelStep);
    const double p = resolver.GetPositionAtTime(t);
    // Positions of 0, 0.5 and 1.5 ft are stored as 0, 0.5 and 1, so the running sum gives the
    // position back. The sample that reaches the finish is stored before the loop breaks, which
    // lets the replay reach it too.
    Deltas.push_back(p - previous);
    Rpms.push_back(resolver.GetRPMAtTime(t));
    previous = p;
    if (p >= RaceConstants::TrackLength) break;
  }
  TrapSpeed = driver.TrapSpeed;
}

ComputerRaceCarModel::ComputerRaceCarModel(RaceCarData data, double elapsedTime,
                                           double reactionTime)
    : RunData(std::move(data)), TargetElapsedTime(elapsedTime) {
  EngineID = RunData.EngineID;
  ReactionTime = reactionTime;
}

void ComputerRaceCarModel::GenerateRun() {
  ComputerRaceCarRunGenerator generator(RunData, ReactionTime, TargetElapsedTime);
  RunDeltas = std::move(generator.Deltas);
  RunRpms = std::move(generator.Rpms);
  TrapSpeed = generator.TrapSpeed;
  // The ET is the target itself, not a time measured during the replay.
  ElapsedTime = TargetElapsedTime;
}

void ComputerRaceCarModel::UpdatePhysics() {
  // Saved before the move, because the 60 ft time is worked out from the distances before and
  // after the step.
  PriorDistance = State.Distance;
  UpdateDistance();
  StepsRun += 1;
  if (State.Distance > 0) CrossStartingLineOnce();
  if (State.Distance >= RaceConstants::SixtyFeetMark) CrossSixtyFeetOnce();
  if (State.Distance >= RaceConstants::TrackLength) CrossFinishLineOnce();
}

void ComputerRaceCarModel::UpdateDistance() {
  if (RunDeltas.empty()) return;  // no run: the car stays where it is
  // Past the end of the run the last delta repeats, so the car rolls on at its final speed. The
  // empty check has to come first, as size() - 1 would wrap around on an empty list.
  const size_t index = std::min(RunIndex, RunDeltas.size() - 1);
  const double delta = RunDeltas[index];
  if (!RunRpms.empty()) State.Rpm = RunRpms[std::min(RunIndex, RunRpms.size() - 1)];
  State.Mph = delta * kStepsPerSecondSingle * VToMph;
  State.Distance += delta;
  RunIndex += 1;
}

void ComputerRaceCarModel::CrossStartingLineOnce() {
  if (LineState == RaceCarLineState::Staged) InvokeCrossedStartingLineEvent();
}

void ComputerRaceCarModel::CrossSixtyFeetOnce() {
  // The time doubles as the flag for having passed the mark: a value below 0.0001 means not yet.
  if (SixtyFeetTime >= 0.0001) return;
  // UpdatePhysics has already counted the current step, hence the - 1. With steps of 1/30 s, 76
  // steps and a reaction of 0.5 s give 2.5 - 0.5 = 2.0 s, to which the helper's part is added.
  SixtyFeetTime = (StepsRun - 1) * RaceConstants::ModelStep - ReactionTime +
                  RaceHelper::GetCrossingDeltaTimePriorDistanceCrossingDistance(
                      State.Distance, PriorDistance, RaceConstants::SixtyFeetMark);
  InvokeCrossedSixtyFeetEvent();
}

void ComputerRaceCarModel::CrossFinishLineOnce() {
  if (LineState == RaceCarLineState::Finished) return;
  // Set before the event, so that its handlers already see the car as finished.
  LineState = RaceCarLineState::Finished;
  InvokeCrossedFinishLineEvent();
}

void HumanOpponentRaceCarModel::SetOpponentFinishValuesIfDone(double raceTime) {
  if (State.Distance >= RaceConstants::TrackLength && !FinishValuesSet) {
    FinishValuesSet = true;
    // ReactionTime must already be the opponent's, as later calls do not correct the result: 10.9
    // s of race time and a 0.4 s reaction fix the ET at 10.5 s.
    ElapsedTime = raceTime - ReactionTime;
  }
}
