// The local race kinds on the virtual clock: how a computer race ends (a foul, no launch), the
// tutorial's pauses and coaching, and the spectator race's start and engine wind-down.
#include <gtest/gtest.h>

#include "race/computer_playable_race.h"
#include "race/watched_race.h"
#include "race/tutorial_playable_race.h"
#include "tests/race/race_loop_fixture.h"
#include "tests/support/race_player_script.h"

namespace race_loop_test {
namespace {

TEST_F(RaceLoopTest, ComputerRaceEndsTwoSecondsAfterAFoulWithBothElapsedTimesZero) {
  NotificationCounter fouls(SomeoneFouledNotification);
  auto [race, hud] = MakeRaceWithHud<ComputerPlayableRace>();
  race->StartRaceEngine();
  race->StartRaceCountdown();
  // The press comes during staging, before the green, which makes it a foul.
  ASSERT_TRUE(RunUntil([&] { return race->stagingCounter == 3; }));
  const double fouledAt = engine.UtcNow();
  hud->BtnLaunchDown();
  EXPECT_EQ(fouls.count, 1);
  // Just short of the two seconds the race must still be open with its foul timer running; the
  // check further down allows one frame beyond 2.0 s.
  RunSeconds(1.9);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(race->FoulTimer());
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 600));
  EXPECT_NEAR(*completedAt - fouledAt, 2.0, 1.0 / 60.0 + 1e-9);
  EXPECT_TRUE(race->raceOver);
  EXPECT_EQ(race->PlayerCarModel()->ElapsedTime, 0.0);
  EXPECT_EQ(race->OpponentCarModel()->ElapsedTime, 0.0);
  EXPECT_EQ(race->OpponentCarModel()->State.Distance, 0.0);  // no green: the computer stayed
  EXPECT_EQ(sounds.fades, std::vector<float>{0.0f});
  EXPECT_FALSE(hud->gameObject()->activeSelf());
  // Further time after the end must not report the completion again.
  RunSeconds(3.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(RaceLoopTest, ComputerRaceWithoutALaunchEndsThirtySecondsAfterTheGreen) {
  NotificationCounter slow(NeverRanOrRanSuperSlowNotification);
  auto [race, hud] = MakeRaceWithHud<ComputerPlayableRace>();
  ASSERT_TRUE(RunToGreen(*race));
  const double green = *race->greenLightTime;
  // The limit counts frames, so 60 * 40 is 40 s at 60 frames a second, enough to cover the 30 s
  // wait.
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 60 * 40));
  EXPECT_EQ(slow.count, 1);
  EXPECT_GE(*completedAt - green, 30.0 - 1e-9);
  EXPECT_LE(*completedAt - green, 30.0 + 1.0 / 60.0 + 1e-9);
  // The opponent finishes with its own 11.0, but that does not end the race. It stays open for the
  // player, who is still staged when the 30 s are up.
  EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Finished);
  EXPECT_EQ(race->PlayerCarModel()->LineState, RaceCarLineState::Staged);
  EXPECT_EQ(race->PlayerCarModel()->ElapsedTime, 0.0);
  EXPECT_EQ(race->OpponentCarModel()->ElapsedTime, 11.0);
}

TEST_F(RaceLoopTest, TutorialPausesForTheLaunchAtTickEightAndLeavesThePauseOutOfTheReaction) {
  auto [race, hud] = MakeRaceWithHud<TutorialPlayableRace>(17.0, 0.5);
  ASSERT_TRUE(RunToGreen(*race));
  const double green = *race->greenLightTime;
  // Ticks come once a second after the green, so 3.2 s gives three, and the eighth, where the race
  // pauses, falls about 8 s after it.
  RunSeconds(3.2);
  EXPECT_EQ(race->tutorialTicks, 3);
  EXPECT_TRUE(hud->LaunchHintRunning());
  ASSERT_TRUE(RunUntil([&] { return race->IsPaused(); }, 60 * 10));
  EXPECT_EQ(race->tutorialTicks, 8);
  EXPECT_TRUE(hud->LaunchAlertShown());
  EXPECT_EQ(framework.alertCalls, (std::vector<std::string>{"Init 1", "Show"}));
  ASSERT_TRUE(race->pausedAt);
  EXPECT_NEAR(*race->pausedAt - green, 8.0, 0.05);
  EXPECT_FALSE(race->TutorialTimerRunning());
  EXPECT_EQ(scene.cameraPauses, std::vector<bool>{true});
  const double opponentAtPause = race->OpponentCarModel()->State.Distance;

  RunSeconds(5.0);  // the player reads the alert
  // The opponent has not moved during the five seconds, so the pause stops the simulation and not
  // just the display.
  EXPECT_EQ(race->OpponentCarModel()->State.Distance, opponentAtPause);
  const double pressAt = engine.UtcNow();
  hud->BtnLaunchDown();
  EXPECT_FALSE(race->IsPaused());
  EXPECT_EQ(scene.cameraPauses, (std::vector<bool>{true, false}));
  // With the green at 0, the pause at 8 and the press at 13, the reaction is 13 - 5 = 8. EXPECT_EQ
  // compares exact doubles, so the subtractions are written out; the shorter pausedAt - green
  // could differ in the last bit.
  EXPECT_EQ(race->PlayerCarModel()->ReactionTime,
            (pressAt - green) - (pressAt - *race->pausedAt));
  EXPECT_NEAR(race->PlayerCarModel()->ReactionTime, 8.0, 0.05);
  EXPECT_TRUE(race->PlayerCarLateLaunch());
  EXPECT_FALSE(hud->LaunchAlertShown());
  EXPECT_EQ(framework.alertCalls.back(), "ClosePopup");
  EXPECT_EQ(overlay.calls.front(), "StopArrowBouncing");
}

TEST_F(RaceLoopTest, TutorialEarlyPressRestartsTheCountdownWithoutAFoul) {
  NotificationCounter fouls(SomeoneFouledNotification);
  auto [race, hud] = MakeRaceWithHud<TutorialPlayableRace>(17.0, 0.5);
  race->StartRaceEngine();
  race->StartRaceCountdown();
  ASSERT_TRUE(RunUntil([&] { return race->stagingCounter == 2; }));
  hud->BtnLaunchDown();
  EXPECT_EQ(fouls.count, 0);
  EXPECT_EQ(race->PlayerCarModel()->LineState, RaceCarLineState::Staged);
  EXPECT_EQ(hud->CountdownState(), RaceCountdownState::Waiting);
  EXPECT_FALSE(race->StagingLightTimer());
  EXPECT_FALSE(hud->LaunchButtonEnabled());
  ASSERT_TRUE(overlay.pendingFoulDismiss);
  // Nothing moves until the alert is dismissed: the staging counter stays at 2 however long the
  // player waits.
  RunSeconds(3.0);
  EXPECT_EQ(race->stagingCounter, 2);
  EXPECT_FALSE(race->IsCurrentOrPendingState(RaceState::Racing));

  overlay.pendingFoulDismiss();
  const double restart = engine.UtcNow();
  ASSERT_TRUE(RunUntil([&] { return race->CurrentState() == RaceState::Racing; }, 60 * 10));
  // The countdown runs in full again from the dismissal, about 3.5 s, and does not carry on from
  // the light where it stopped.
  EXPECT_NEAR(engine.UtcNow() - restart, 3.5, 0.12);
  EXPECT_TRUE(hud->LaunchButtonEnabled());
  EXPECT_EQ(fouls.count, 0);
  hud->BtnLaunchDown();
  EXPECT_EQ(race->PlayerCarModel()->LineState, RaceCarLineState::Racing);
}

TEST_F(RaceLoopTest, TutorialCoachesTheShiftThreeSecondsAfterTheRedLine) {
  auto [race, hud] = MakeRaceWithHud<TutorialPlayableRace>(17.0, 0.5);
  ASSERT_TRUE(RunToGreen(*race));
  RunSeconds(0.2);
  hud->BtnLaunchDown();
  EXPECT_FALSE(race->TutorialTimerRunning());
  PlayerRaceCarModel* car = race->PlayerCarModel();
  std::optional<double> redLineAt;
  // The launch has just stopped the tutorial timer, so the first frame on which it runs again
  // marks the red line, and the pause is measured from there.
  onFrame = [&] {
    if (!redLineAt && race->TutorialTimerRunning()) redLineAt = engine.UtcNow();
  };
  ASSERT_TRUE(RunUntil([&] { return race->IsPaused(); }, 60 * 10));
  ASSERT_TRUE(redLineAt);
  EXPECT_EQ(car->State.Gear, 1);
  EXPECT_NEAR(engine.UtcNow() - *redLineAt, 3.0, 0.05);
  EXPECT_EQ(overlay.calls.back(), "ShowShiftAlertView");
  EXPECT_TRUE(hud->ShiftHintRunning());
  EXPECT_GT(sounds.Count("PlayRevLimiterWarningSound"), 0);

  hud->BtnShiftUp();
  EXPECT_FALSE(race->IsPaused());
  EXPECT_EQ(overlay.calls.back(), "HideShiftAlertView");
  // The press resumes the race at once, but the gear is read a few frames later, when the
  // simulation has taken the shift.
  RunSeconds(0.1);
  EXPECT_EQ(car->State.Gear, 2);
}

TEST_F(RaceLoopTest, TutorialEndsWhenBothCarsFinishedNotOnAFoul) {
  auto [race, hud] = MakeRaceWithHud<TutorialPlayableRace>(12.0, 0.5);
  race_test::PlayerScript script;
  race_test::ScriptedPlayer player(*race, hud, script);
  // Setting onFrame replaces any earlier hook, so this one has to drive the scripted player as
  // well as answer the coaching pause. Without the shift the race would stay paused until the 60 s
  // limit.
  onFrame = [&] {
    player.OnFrame();
    if (race->IsPaused()) hud->BtnShiftUp();  // the coaching pause: the player shifts
  };
  ASSERT_TRUE(RunToGreen(*race));
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 60 * 60));
  EXPECT_TRUE(race->RaceCars.BothCarsFinished());
  EXPECT_GT(race->PlayerCarModel()->ElapsedTime, 0.0);
  EXPECT_EQ(sounds.fades, std::vector<float>{0.0f});
}

TEST_F(RaceLoopTest, SpectatorCarsStartTogetherAndCarOneWindsDownAfterTheCinematicStarts) {
  auto race = std::make_shared<SpectatorRace>(race_test::StreetCarData(), 10.0, 0.0,
                                              race_test::StreetCarData(), 12.0, 0.0, nullptr,
                                              [this] { completions += 1; });
  EXPECT_EQ(race->engineSoundVolume, 0.5f);
  const int32_t redLine = race_test::StreetCarData().RedLine;
  // Half the red line is an integer division. The drop per step spreads it over 60 steps but is at
  // least 20: a half of 3500 would give about 58.3, and any half below 1200 would give 20.
  EXPECT_EQ(race->windDownRpm, redLine / 2);
  EXPECT_EQ(race->windDownRpmPerStep, std::max(20.0, (redLine / 2) / 60.0));
  // Five seconds of cinematic leave the engine time to wind down fully before the race completes.
  scene.cinematicFrames = 60 * 5;
  race->StartRaceEngine();
  Frame();
  const double start = engine.UtcNow();
  race->StartRaceCountdown();
  std::optional<double> car1At, car2At;
  std::optional<size_t> windDownFrom;
  onFrame = [&] {
    if (!car1At && race->RaceCar1()->State.Distance > 0) car1At = engine.UtcNow() - start;
    if (!car2At && race->RaceCar2()->State.Distance > 0) car2At = engine.UtcNow() - start;
    // Remembers how many engine speeds were recorded when the finish camera started, so the part
    // cut out below holds the wind-down without the race before it.
    if (!windDownFrom && race->finishCameraStarted) windDownFrom = sounds.engineRpms.size();
  };
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 60 * 40));
  ASSERT_TRUE(car1At && car2At);
  // Exact equality is meant: both cars have to move for the first time on the same frame, after
  // the 1.5 s pause.
  EXPECT_EQ(*car1At, *car2At);
  EXPECT_GE(*car1At, 1.5);
  EXPECT_LE(*car1At, 1.5 + 0.05);
  EXPECT_EQ(sounds.Count("PlayCountdownSound"), 0);
  EXPECT_EQ(scene.finishDirections, 1);
  EXPECT_EQ(sounds.rampDowns, std::vector<float>{0.0f});
  ASSERT_TRUE(windDownFrom);
  const std::vector<float> rpms(sounds.engineRpms.begin() + static_cast<long>(*windDownFrom),
                                sounds.engineRpms.end());
  // Guards the loop below, which would pass without checking anything on an empty or one-entry
  // list.
  ASSERT_GT(rpms.size(), 10u);
  EXPECT_EQ(rpms.back(), 751.0f);
  for (size_t i = 1; i < rpms.size(); ++i) {
    // While the last value is above 751 the next must be at least 20 lower; once at 751 it must
    // stay there and not dip or rise again.
    if (rpms[i - 1] > 751.0f) {
      EXPECT_LE(rpms[i], rpms[i - 1] - 20.0f) << i;
    } else {
      EXPECT_EQ(rpms[i], 751.0f) << i;
    }
  }
  EXPECT_TRUE(race->finishCameraComplete);
  EXPECT_TRUE(race->RaceCars.BothCarsFinished());
  EXPECT_EQ(completions, 1);
  // The lanes of a spectator race: car 2 in the opponent's lane.
  EXPECT_EQ(race->GetUnityCarPositionForModel(*race->RaceCar2()),
            TorvikConstants::UnityCarPosition::Car0);
  EXPECT_EQ(race->GetUnityCarPositionForModel(*race->RaceCar1()),
            TorvikConstants::UnityCarPosition::Car1);
}

}  // namespace
}  // namespace race_loop_test
