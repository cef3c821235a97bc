/*
 * Checks opponents that follow a known time instead of being driven. A generator turns a reaction
 * and an elapsed time into distances per step, and the computer model replays them and raises an
 * event at each line. A human opponent's finish values are instead set from the race clock, and
 * just once.
 */
#include "race/computer_race_car_model.h"

#include <gtest/gtest.h>

#include "race/car_cyber_driver.h"
#include "tests/support/race_test_car.h"

namespace {

TEST(ComputerRaceCarRunGenerator, RunWaitsOutTheReactionAndEndsAtTheFirstSamplePastTheFinish) {
  const ComputerRaceCarRunGenerator run(race_test::StreetCarData(), 0.5, 11.0);
  ASSERT_EQ(run.Deltas.size(), 346u);  // samples 0 ... 345 (11.5 s)
  ASSERT_EQ(run.Rpms.size(), 346u);
  double position = 0;
  for (size_t i = 0; i < run.Deltas.size(); ++i) {
    position += run.Deltas[i];
    // Computed in single precision and then widened. Sample 15 comes out as exactly 0.5, so
    // samples 0 to 14 must be at rest.
    const double t = static_cast<double>(static_cast<float>(i) * (1.0f / 30.0f));
    if (t < 0.5) {
      EXPECT_EQ(position, 0) << i;
      EXPECT_EQ(run.Rpms[i], 0) << i;
    }
    if (i + 1 < run.Deltas.size()) {
      EXPECT_LT(position, 1320) << i;
    }
  }
  EXPECT_GE(position, 1320);

  CarCyberDriver driver(nullptr, race_test::StreetCarData());
  driver.DoRunAndReturnPositionalData();
  // The trap speed is that of a simulated run of the same car; the requested 11.0 s does not
  // change it.
  EXPECT_EQ(run.TrapSpeed, driver.TrapSpeed);
}

TEST(ComputerRaceCarModel, ReplaysItsRunAndRaisesEachLineEventAsTheRaceExpects) {
  ComputerRaceCarModel car(race_test::StreetCarData(), 11.0, 0.5);
  car.GenerateRun();
  EXPECT_EQ(car.ElapsedTime, 11.0);
  EXPECT_GT(car.TrapSpeed, 0);
  EXPECT_EQ(car.EngineID, race_test::StreetCarData().EngineID);

  int starts = 0, sixties = 0, finishes = 0;
  auto a = car.crossedStartingLineEvent.Add([&](RaceCarModel&) { ++starts; });
  auto b = car.crossedSixtyFeetEvent.Add([&](RaceCarModel&) { ++sixties; });
  auto c = car.crossedFinishLineEvent.Add([&](RaceCarModel&) { ++finishes; });

  int movedAt = -1;
  double sixtyFeet = 0;
  // 400 steps are about 13.3 s, more than the 346 samples of the run, so the replay also passes
  // its last delta.
  for (int step = 0; step < 400; ++step) {
    car.UpdatePhysics();
    if (movedAt < 0 && car.State.Distance > 0) movedAt = step;
    // Remembers the first value so that a later overwrite would show up after the loop.
    if (sixties == 1 && sixtyFeet == 0) sixtyFeet = car.SixtyFeetTime;
    // The race moves the car out of Staged on the fifth step it raises the event.
    if (starts == 5 && car.LineState == RaceCarLineState::Staged) {
      car.LineState = RaceCarLineState::Racing;
    }
  }
  EXPECT_EQ(starts, 5);  // raised on every step while still staged
  EXPECT_EQ(sixties, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(car.LineState, RaceCarLineState::Finished);
  // Steps count from zero, so step 14 is the fifteenth update, which ends at 0.5 s.
  EXPECT_GE(movedAt, 14);  // not before 0.5 s of race time
  EXPECT_GT(sixtyFeet, 1.0);
  EXPECT_LT(sixtyFeet, 3.0);
  EXPECT_EQ(car.SixtyFeetTime, sixtyFeet);  // set once
  // Past the last delta the car rolls on by the last delta per step.
  const double last = car.RunDeltas.back();
  const double before = car.State.Distance;
  car.UpdatePhysics();
  EXPECT_DOUBLE_EQ(car.State.Distance - before, last);
  // Speed is the distance per step times the steps per second. The tolerance is too tight for a
  // plain 30 to pass.
  EXPECT_NEAR(car.State.Mph, last * 29.999998092651367 * car.VToMph, 1e-12);
}

TEST(HumanOpponentRaceCarModel, FinishValuesAreSetOnce) {
  HumanOpponentRaceCarModel car;
  car.ReactionTime = 0.3;
  car.State.Distance = 1319;
  car.SetOpponentFinishValuesIfDone(11.0);
  EXPECT_FALSE(car.FinishValuesSet);
  car.State.Distance = 1320;
  car.SetOpponentFinishValuesIfDone(12.0);
  // The race clock includes the reaction: 12.0 - 0.3 = 11.7. The earlier call at 1319 feet changed
  // nothing.
  EXPECT_DOUBLE_EQ(car.ElapsedTime, 11.7);
  car.SetOpponentFinishValuesIfDone(13.0);
  EXPECT_DOUBLE_EQ(car.ElapsedTime, 11.7);
}

}  // namespace
