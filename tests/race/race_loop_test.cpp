// The race state machine and its step loop on the virtual clock: the countdown's lights at their
// times, state requests between steps, a pause, a foul before the green light, and the car
// lists' queries.
#include <gtest/gtest.h>

#include <cmath>

#include "race/computer_playable_race.h"
#include "race/race_unity.h"
#include "tests/race/race_loop_fixture.h"

namespace race_loop_test {
namespace {

using Race = ComputerPlayableRace;

// The light times are counted from StartRaceCountdown, not from the engine start, so two frames
// run first to bring the race into Staging and to make start a non-zero clock value.
TEST_F(RaceLoopTest, CountdownShowsLightsGreenAndResetAtTheirTimesAfterTheStart) {
  auto [race, hud] = MakeRaceWithHud<Race>();
  race->StartRaceEngine();
  ASSERT_NE(race->RaceUnityObject(), nullptr);
  EXPECT_EQ(race->RaceUnityObject()->name(), AbstractRace::kEngineObjectName);
  Frame();
  Frame();
  EXPECT_EQ(race->CurrentState(), RaceState::Staging);

  const double start = engine.UtcNow();
  race->StartRaceCountdown();
  std::vector<std::pair<RaceCountdownState, double>> changes;
  std::optional<double> racingAt;
  RaceCountdownState last = hud->CountdownState();
  // The condition serves as a probe: RunUntil calls it before each frame, and it ends the run
  // itself at 5 s, past the last light at 4.0 s. Two light changes within one frame would be
  // recorded as one, which the size check below would catch.
  RunUntil([&] {
    if (hud->CountdownState() != last) {
      last = hud->CountdownState();
      changes.emplace_back(last, engine.UtcNow() - start);
    }
    if (!racingAt && race->CurrentState() == RaceState::Racing) {
      racingAt = engine.UtcNow() - start;
    }
    return engine.UtcNow() - start > 5.0;
  });

  // Each change lands in the first frame at or after its time; the switch to the countdown
  // waits for the next fixed step (1/30 s) and each tick for the next frame (1/60 s).
  const std::vector<std::pair<RaceCountdownState, double>> expected = {
      {RaceCountdownState::Waiting, 1.5}, {RaceCountdownState::Three, 2.0},
      {RaceCountdownState::Two, 2.5},     {RaceCountdownState::One, 3.0},
      {RaceCountdownState::Green, 3.5},   {RaceCountdownState::Reset, 4.0}};
  // This has to be an ASSERT, because the loop and the later changes[4] index into the recorded
  // list.
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(changes[i].first, expected[i].first) << i;
    EXPECT_GE(changes[i].second, expected[i].second - 1e-9) << i;
    // Lateness may build up from light to light, so the bound is 0.12 s, just over seven frames
    // (7/60 = 0.117 s). Three, for example, may appear from 2.0 to 2.12 s.
    EXPECT_LE(changes[i].second, expected[i].second + 0.12) << i;
  }
  ASSERT_TRUE(racingAt);
  // Index 4 is Green. The HUD turns green first and the race follows at a later or the same
  // sample, within three frames (0.05 s).
  EXPECT_GE(*racingAt, changes[4].second);
  EXPECT_LE(*racingAt, changes[4].second + 0.05);
  ASSERT_TRUE(race->greenLightTime);
  // greenLightTime is an absolute engine time, so start is subtracted. It must equal the clock
  // value the probe read when it first saw Racing, which ties the stamp to the switch itself.
  EXPECT_NEAR(*race->greenLightTime - start, *racingAt, 1e-9);
  EXPECT_TRUE(hud->LaunchButtonEnabled());
  EXPECT_TRUE(hud->LaunchGlowRunning());  // green before the launch

  // Six light changes give four cues. The filter below drops the engine cues that share the list;
  // it checks the order of the sounds, not which light each belongs to.
  const std::vector<std::string> countdownCues = {"PlayCountdownSound", "PlayCountdownSound",
                                                  "PlayCountdownSound", "PlayGoSound"};
  std::vector<std::string> heard;
  for (const auto& cue : sounds.cues) {
    if (cue == "PlayCountdownSound" || cue == "PlayGoSound") heard.push_back(cue);
  }
  EXPECT_EQ(heard, countdownCues);
  EXPECT_FALSE(race->StagingLightTimer());
}

// No engine object is started here. The test calls Step by hand, so each state switch can be seen
// on its own without frames or timers in between.
TEST_F(RaceLoopTest, StateRequestsTakeEffectAtTheNextStepAndTheLastOneWins) {
  auto race = MakeRace<Race>();
  EXPECT_EQ(race->CurrentState(), RaceState::None);
  EXPECT_EQ(race->PendingState(), RaceState::Staging);
  race->Step();
  EXPECT_EQ(race->CurrentState(), RaceState::Staging);
  // Pending in the request slot means that no request is waiting.
  EXPECT_EQ(race->PendingState(), RaceState::Pending);

  // There is one request slot, not a queue: Countdown overwrites Finished before a step reads it,
  // so Finished is never entered.
  race->SetState(RaceState::Finished);
  race->SetState(RaceState::Countdown);
  EXPECT_EQ(race->CurrentState(), RaceState::Staging);
  EXPECT_TRUE(race->IsCurrentOrPendingState(RaceState::Countdown));
  EXPECT_FALSE(race->IsCurrentOrPendingState(RaceState::Finished));
  race->Step();
  EXPECT_EQ(race->CurrentState(), RaceState::Countdown);
  EXPECT_TRUE(race->StagingLightTimer());  // the countdown hook ran

  race->SetState(RaceState::Racing);
  // The green-light stamp belongs to the switch, not to the request, so it stays empty until the
  // next Step.
  EXPECT_FALSE(race->greenLightTime);
  EXPECT_TRUE(race->IsCurrentOrPendingState(RaceState::Racing));
  race->Step();
  EXPECT_EQ(race->CurrentState(), RaceState::Racing);
  EXPECT_TRUE(race->greenLightTime);
  EXPECT_TRUE(race->greenLightClockRunning);
}

// The opponent's reaction time is 0.0, so no start delay could hide a car that moves during the
// pause.
TEST_F(RaceLoopTest, PauseFreezesLightsClocksAndCarsButTheStateStillSwitches) {
  auto [race, hud] = MakeRaceWithHud<Race>(11.0, 0.0);
  race->StartRaceEngine();
  race->StartRaceCountdown();
  ASSERT_TRUE(RunUntil([&] { return race->stagingCounter == 2; }));

  race->SetIsPaused(true);
  EXPECT_EQ(scene.cameraPauses, std::vector<bool>{true});
  EXPECT_EQ(sounds.mutes, std::vector<bool>{true});
  // Three seconds would be enough for the remaining lights, which come half a second apart, so a
  // timer that kept running would change the counter.
  RunSeconds(3.0);
  EXPECT_EQ(race->stagingCounter, 2);
  EXPECT_EQ(hud->CountdownState(), RaceCountdownState::Two);

  race->SetState(RaceState::Racing);
  RunSeconds(1.0);
  EXPECT_EQ(race->CurrentState(), RaceState::Racing);
  EXPECT_TRUE(race->greenLightClockRunning);
  // The clock is flagged as running but has gained nothing, hence the exact comparison with 0.0
  // after a full second in Racing.
  EXPECT_EQ(race->timeSinceGreenLight, 0.0);
  EXPECT_EQ(race->OpponentCarModel()->State.Distance, 0.0);

  race->SetIsPaused(false);
  EXPECT_EQ(sounds.mutes, (std::vector<bool>{true, false}));
  RunSeconds(1.0);
  // The 0.1 s of slack covers the part of the second lost to frame and step boundaries after the
  // resume.
  EXPECT_GT(race->timeSinceGreenLight, 0.9);
  EXPECT_GT(race->OpponentCarModel()->State.Distance, 0.0);
}

TEST_F(RaceLoopTest, LaunchBeforeTheGreenFoulsStopsTheLightsAndNeverGivesTheGreen) {
  NotificationCounter fouls(SomeoneFouledNotification);
  auto [race, hud] = MakeRaceWithHud<Race>();
  race->StartRaceEngine();
  race->StartRaceCountdown();
  ASSERT_TRUE(RunUntil([&] { return race->stagingCounter == 2; }));
  // The gas goes down before the launch and is not released, so a later change of the Gas flag
  // must come from the race and not from the player.
  hud->BtnGasPedalDown();
  hud->BtnLaunchDown();
  // No frame has run since the press, so the foul is posted and its sound played inside the button
  // call.
  EXPECT_EQ(fouls.count, 1);
  EXPECT_EQ(race->PlayerCarModel()->LineState, RaceCarLineState::Fouled);
  EXPECT_EQ(sounds.Count("PlayFoulSound"), 1);
  EXPECT_TRUE(race->PlayerCarModel()->TweenRPMDisplayDown);

  // The player revs on for 0.75 s, then brakes at -30 ft/s².
  struct Sample {
    float out;
    bool gas;
    double brakeDeceleration;
  };
  std::vector<Sample> samples;
  float lastOut = 0.0f;
  bool racingSeen = false;
  // Frames come twice as often as steps, so a sample is taken when timeSinceOut has moved. The
  // lambda holds references to locals of this test, so no frame may run after they are gone.
  onFrame = [&] {
    if (race->timeSinceOut != lastOut) {
      lastOut = race->timeSinceOut;
      samples.push_back({lastOut, race->raceControlsState.Gas,
                         race->PlayerCarModel()->BrakeDeceleration});
    }
    // Pending requests count too, so a request for Racing that is still waiting at the end of a
    // frame is also noticed.
    racingSeen = racingSeen || race->IsCurrentOrPendingState(RaceState::Racing);
  };
  RunSeconds(1.5);
  EXPECT_EQ(hud->CountdownState(), RaceCountdownState::Fouled);
  EXPECT_FALSE(race->StagingLightTimer());
  EXPECT_FALSE(hud->ControlsEnabled);
  // At 30 steps a second, 1.5 s gives about 45 samples. The lower bound keeps the loop from
  // passing on an empty or very short list.
  ASSERT_GT(samples.size(), 30u);
  for (const Sample& s : samples) {
    // With steps of 1/30 s the change falls between two samples: 0.733 s still has gas, 0.767 s
    // has the brake.
    if (s.out < 0.75f) {
      EXPECT_TRUE(s.gas) << s.out;
      EXPECT_NE(s.brakeDeceleration, -30.0) << s.out;
    } else {
      EXPECT_FALSE(s.gas) << s.out;
      EXPECT_EQ(s.brakeDeceleration, -30.0) << s.out;
    }
  }
  // A press after the foul does nothing through the disabled HUD.
  hud->BtnLaunchDown();
  EXPECT_EQ(fouls.count, 1);
  EXPECT_FALSE(racingSeen);
}

// The list is compared whole, so the order of loading, enabling and starting matters, and an extra
// cue would fail the test.
TEST_F(RaceLoopTest, EngineSoundStartsForTheSoundCarAndStopsWithTheEngineObject) {
  auto race = MakeRace<Race>();
  race->StartRaceEngine();
  EXPECT_EQ(sounds.cues, (std::vector<std::string>{"LoadSoundsForEngine", "EnableCarSounds",
                                                   "StartPlayingEngineSound"}));
  Frame();
  Frame();
  EXPECT_GT(race->framesDuringRun, 0);
  race->StopRaceEngineWithFade(false);
  Frame();
  // The stop takes effect by the end of the next frame, both in the race's own handle and in the
  // engine's lookup by name.
  EXPECT_EQ(race->RaceUnityObject(), nullptr);
  EXPECT_EQ(engine.Find(AbstractRace::kEngineObjectName), nullptr);
  // The count is read after the object is gone, so the following frame shows whether something
  // still steps the race.
  const int frames = race->framesDuringRun;
  Frame();
  EXPECT_EQ(race->framesDuringRun, frames);
}

// The test holds the owning pointer. If a timer or the engine object kept the race alive, the
// first countdown sound would be heard well within the 5 s.
TEST_F(RaceLoopTest, ARaceLetGoOfStopsBeingSteppedAndItsTimersNeverFire) {
  auto race = MakeRace<Race>();
  race->StartRaceEngine();
  race->StartRaceCountdown();
  Frame();
  race.reset();  // the owner lets go without CleanUp
  RunSeconds(5.0);
  EXPECT_EQ(sounds.Count("PlayCountdownSound"), 0);
  EXPECT_EQ(engine.Find(AbstractRace::kEngineObjectName), nullptr);
}

// A plain TEST: these queries need neither the engine nor the service doubles.
TEST(RaceCarModelsForRace, QueriesOverBothCars) {
  RaceCarModelsForRace cars;
  cars.InitWithRaceCars(race_test::StreetCarData(), RaceCarKind::Player, 0, 0,
                        race_test::StreetCarData(), RaceCarKind::HumanOpponent, 0, 0, nullptr);
  ASSERT_NE(cars.PlayerCarModel(), nullptr);
  EXPECT_EQ(cars.PlayerCarModel(), cars.RaceCar1());
  EXPECT_EQ(cars.OpponentCarModel(), cars.RaceCar2());
  EXPECT_EQ(cars.RaceCar1()->CarID, 1);
  EXPECT_EQ(cars.RaceCar2()->CarID, 2);
  // Car ids follow the argument order and start at 1, so 0 and 3 both fall outside and give null.
  EXPECT_EQ(cars.RaceCarModelByCarID(2), cars.RaceCar2());
  EXPECT_EQ(cars.RaceCarModelByCarID(3), nullptr);
  EXPECT_EQ(cars.RaceCarModelByCarID(0), nullptr);
  EXPECT_EQ(cars.WinningCar(), nullptr);
  // With no winner LosingCar still returns the first car, so a non-null loser does not mean that
  // the race is decided. WinningCar is the one that can be null.
  EXPECT_EQ(cars.LosingCar(), cars.RaceCar1());  // neither won
  cars.RaceCar1()->Winner = true;
  EXPECT_EQ(cars.WinningCar(), cars.RaceCar1());
  EXPECT_EQ(cars.LosingCar(), cars.RaceCar2());
  EXPECT_FALSE(cars.EitherCarFouled());
  cars.RaceCar2()->LineState = RaceCarLineState::Fouled;
  EXPECT_TRUE(cars.EitherCarFouled());
  EXPECT_FALSE(cars.BothCarsFouled());
  cars.RaceCar1()->LineState = RaceCarLineState::Fouled;
  EXPECT_TRUE(cars.BothCarsFouled());
  EXPECT_FALSE(cars.BothCarsFinished());
  // A kind the factory does not know gives null instead of some default model.
  EXPECT_EQ(RaceCarModelsForRace::CreateRaceCarModel(race_test::StreetCarData(),
                                                     static_cast<RaceCarKind>(7), 0, 0, nullptr),
            nullptr);
}

}  // namespace
}  // namespace race_loop_test
