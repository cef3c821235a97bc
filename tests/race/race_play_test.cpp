// The playable race driven through its HUD on the virtual clock: a scripted player against a
// computer car (reaction time, 60 ft and finish crossings inside the step, trap speed, frame
// rate), the shift grades and lights, the launch thresholds, the car sounds in order, and a
// replay of the same inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "race/computer_playable_race.h"
#include "race/race_constants.h"
#include "race/race_controls_texts.h"
#include "tests/race/race_loop_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/race_player_script.h"
#include "tests/support/report_capture.h"

namespace race_loop_test {
namespace {

// Used in the tolerances and in Interpolated; both hold only while this is the same step length
// the race itself advances by.
constexpr double kStep = AbstractRace::kStep;

// Exposes the shift-light decision for a table of cases.
class LightsRace : public ComputerPlayableRace {
 public:
  using ComputerPlayableRace::ComputerPlayableRace;
  using ComputerPlayableRace::SetShiftIndicatorForCarTargetRPMShowRedRPMForLaunch;
};

// Returns the indices of the visible messages in ascending order, so tests can compare the result
// with a literal list without sorting it.
std::vector<int> ShownMessages(RaceControlsView& hud) {
  std::vector<int> shown;
  for (int i = 0; i < kAlertMessageViewTypeCount; ++i) {
    if (GameObject* m = hud.layout.messages[static_cast<size_t>(i)].Get(); m && m->activeSelf()) {
      shown.push_back(i);
    }
  }
  return shown;
}

// "0".."5" lights lit, "red" for the red last light.
std::string Lights(RaceControlsView& hud) {
  const auto& lights = hud.layout.shiftLights;
  // The red picture is looked for first and decides alone, whatever the other lights show. The
  // empty check has to precede back(), which is undefined on an empty vector.
  if (!lights.empty() && lights.back().Get() &&
      lights.back().Get()->spriteName() == RaceControlsTexts::kShiftLightRed) {
    return "red";
  }
  int lit = 0;
  for (const auto& light : lights) {
    // Lit pictures are recognised by the "_on" suffix of their sprite name, so renaming them
    // changes this count. It does not check that the lit lights are the lowest ones.
    if (const UISprite* sprite = light.Get(); sprite && sprite->spriteName().ends_with("_on")) {
      ++lit;
    }
  }
  return std::to_string(lit);
}

// What one crossing inside a step must give: the clock at the step's start plus the fraction of
// the step before the line was reached.
double Interpolated(double clockAtEnd, double before, double after, double line) {
  return clockAtEnd + (line - before) / (after - before) * kStep - kStep;
}

// Plain values, so a record stays usable after its world is gone. The expected fields come from
// the frame observer in RunScriptedRace; most of the others are read from the race once it is
// over.
struct RunRecord {
  double reactionTime = 0, sixtyFeet = 0, elapsed = 0, trap = 0, opponentElapsed = 0;
  double expectedSixty = 0, expectedElapsed = 0, expectedTrap = 0, playerClock = 0;
  double fps = 0;
  int perfectShifts = 0;
  std::vector<std::string> cues;
  int completions = 0;
};

// A full race of the scripted player against the computer car in a world of its own.
RunRecord RunScriptedRace(const race_test::PlayerScript& script) {
  RaceWorld world;
  // The 11.0 comes back as the computer car's elapsed time, which the first test compares exactly.
  auto race = world.MakeRace<ComputerPlayableRace>(11.0, 0.5);
  RaceControlsView* hud = world.MakeHud(race.get());
  race->SetRaceControlsView(hud);
  race_test::ScriptedPlayer player(*race, hud, script);
  RunRecord record;
  PlayerRaceCarModel* car = race->PlayerCarModel();
  double lastClock = 0, lastDistance = 0;
  // Recomputes the line crossings independently of the race, from the clock and distance seen
  // after each frame. The callback refers to locals of this function, so it must not run once the
  // function has returned.
  world.onFrame = [&] {
    player.OnFrame();
    // Finished is accepted as well, because the step that crosses the finish line may already have
    // changed the state when this observer looks.
    if (car->LineState == RaceCarLineState::Racing || car->LineState == RaceCarLineState::Finished) {
      // An unmoved clock means no step ran in this frame, so the previous sample stays.
      // Interpolated subtracts exactly one kStep, so the scheme relies on there being at most one
      // step between two samples.
      if (race->playerClock != lastClock) {
        const double clockAtEnd = race->playerClock;
        const double distance = car->State.Distance;
        // The pair of comparisons picks the one step that reaches the line; landing exactly on
        // 60.0 counts as reaching it. From 58 to 61 the fraction is 2/3, which puts the crossing a
        // third of a step before clockAtEnd.
        if (lastDistance < 60.0 && distance >= 60.0) {
          record.expectedSixty = Interpolated(clockAtEnd, lastDistance, distance, 60.0);
        }
        if (lastDistance < 1320.0 && distance >= 1320.0) {
          record.expectedElapsed = Interpolated(clockAtEnd, lastDistance, distance, 1320.0);
          // Trap speed is the speed at the end of the crossing step, not interpolated, and cut to
          // hundredths instead of rounded: 101.239 gives 101.23.
          record.expectedTrap = std::floor(car->State.Mph * 100.0) / 100.0;
        }
        // Clock and distance move on together; if only one were updated, the next interpolation
        // would mix two different steps.
        lastClock = clockAtEnd;
        lastDistance = distance;
      }
    }
  };
  race->StartRaceEngine();
  race->StartRaceCountdown();
  // The outcome of the wait is not looked at here. A race that never ends leaves completions at 0,
  // which the calling tests catch with their ASSERT.
  world.RunUntil([&] { return world.completions > 0; }, 60 * 60);
  // Everything is copied out before CleanUp, so the record does not depend on what CleanUp leaves
  // in the race or the cars.
  record.reactionTime = car->ReactionTime;
  record.sixtyFeet = car->SixtyFeetTime;
  record.elapsed = car->ElapsedTime;
  record.trap = car->TrapSpeed;
  record.opponentElapsed = race->OpponentCarModel()->ElapsedTime;
  record.playerClock = race->playerClock;
  record.fps = race->FpsDuringRace();
  record.perfectShifts = race->NumOfPerfectShifts();
  record.cues = world.sounds.cues;
  record.completions = world.completions;
  race->CleanUp();
  return record;
}

TEST(RacePlay, ScriptedPlayerAgainstAComputerCarCrossesEachLineInsideItsStep) {
  race_test::PlayerScript script;
  script.launchDelay = 0.25;
  script.nitrousAt = 1.0;
  const RunRecord r = RunScriptedRace(script);
  // An ASSERT, since none of the later figures mean anything for a race that did not complete.
  ASSERT_EQ(r.completions, 1);
  // The launch came in the first frame at or after 0.25 s on the 1/60 s frame clock.
  EXPECT_GE(r.reactionTime, 0.25 - 1e-9);
  // 0.25 s is exactly 15 frames, so rounding in the clock may push the launch one frame on, to
  // about 0.2667 s. The 1e-9 allows for that.
  EXPECT_LT(r.reactionTime, 0.25 + 1.0 / 60.0 + 1e-9);
  // The field starts at 0, so a positive value proves the observer saw the crossing and the
  // comparison below is not between two defaults.
  ASSERT_GT(r.expectedSixty, 0.0);
  EXPECT_DOUBLE_EQ(r.sixtyFeet, r.expectedSixty);
  ASSERT_GT(r.expectedElapsed, 0.0);
  EXPECT_DOUBLE_EQ(r.elapsed, r.expectedElapsed);
  // The finish must lie within the last step the player clock took: later than its start, and
  // equal to its end only when the car lands exactly on the line. This also requires the clock to
  // stand still after that step.
  EXPECT_GT(r.elapsed, r.playerClock - kStep);
  EXPECT_LE(r.elapsed, r.playerClock);
  EXPECT_EQ(r.trap, r.expectedTrap);
  EXPECT_GT(r.trap, 50.0);
  // Frames per second of race time: the virtual clock's 60 frames per second.
  EXPECT_NEAR(r.fps, 60.0, 1.0);
  EXPECT_EQ(r.opponentElapsed, 11.0);
}

TEST(RacePlay, TheSameInputsReplayedGiveBitIdenticalTimes) {
  race_test::PlayerScript script;
  script.launchRpm = 0.0;
  script.launchDelay = 0.3;
  script.nitrousAt = 0.5;
  const RunRecord a = RunScriptedRace(script);
  const RunRecord b = RunScriptedRace(script);
  ASSERT_EQ(a.completions, 1);
  // Comparing the bytes is stricter than ==: it tells 0.0 from -0.0 and would accept two NaNs only
  // with the same bits. The first pair is spelled out so that the list's element type can be
  // deduced.
  for (auto [x, y] : {std::pair{a.reactionTime, b.reactionTime}, {a.sixtyFeet, b.sixtyFeet},
                      {a.elapsed, b.elapsed}, {a.trap, b.trap}, {a.fps, b.fps},
                      {a.opponentElapsed, b.opponentElapsed}}) {
    EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << x << " vs " << y;
  }
  EXPECT_EQ(a.perfectShifts, b.perfectShifts);
  // Compares the names and the order of all recorded cues, so a sound that moves ahead of another
  // fails even if the counts agree.
  EXPECT_EQ(a.cues, b.cues);
}

// No HUD is ever attached here, so the inputs go straight to the race and everything it does must
// work with a null view.
TEST_F(RaceLoopTest, InputsBeforeTheGreenOnlyMoveTheGasAndARaceRunsWithoutAHud) {
  auto race = MakeRace<ComputerPlayableRace>();
  race->StartRaceEngine();
  race->StartRaceCountdown();
  // The inputs have to arrive during the countdown itself, since it is that state in which
  // shifting and nitrous must be ignored.
  ASSERT_TRUE(RunUntil([&] { return race->CurrentState() == RaceState::Countdown; }));
  race->GearUpDown();
  race->GearDownDown();
  race->NosDown();
  race->GasPedalDown();
  EXPECT_FALSE(race->shiftUpPressed);
  EXPECT_FALSE(race->shiftDownPressed);
  EXPECT_FALSE(race->nosPressed);
  EXPECT_EQ(sounds.Count("StartNitrous"), 0);
  // Gives the steps time to act on the pedal. With gas and brake both held the engine must rev
  // above idle while the car stays at distance 0.0.
  RunSeconds(0.5);
  EXPECT_TRUE(race->raceControlsState.Gas);
  EXPECT_TRUE(race->raceControlsState.Brake);
  EXPECT_EQ(race->PlayerCarModel()->State.Gear, 1);
  EXPECT_EQ(race->PlayerCarModel()->State.Distance, 0.0);
  EXPECT_GT(race->PlayerCarModel()->State.Rpm, race->PlayerCarModel()->IdleRPM);

  ASSERT_TRUE(RunUntil([&] { return race->CurrentState() == RaceState::Racing; }));
  // Letting go of the brake is what launches the car.
  race->BrakeUp();
  race->BrakeUp();  // a second press is no second launch
  // The same call that was ignored before the green now counts, taking StartNitrous from 0 to 1.
  race->NosDown();
  EXPECT_EQ(sounds.Count("StartNitrous"), 1);
  EXPECT_EQ(scene.launches.size(), 1u);
  EXPECT_EQ(scene.launches[0].first, TorvikConstants::UnityCarPosition::Car1);
  RunSeconds(1.0);
  EXPECT_GT(race->PlayerCarModel()->State.Distance, 0.0);
  EXPECT_TRUE(race->UsedNitrous());
  ASSERT_FALSE(scene.positions.empty());
  // The scene stores floats, so the distance is narrowed the same way before the exact comparison.
  // It holds because the last position was sent from the distance the car still has.
  EXPECT_EQ(scene.positions.back().second,
            static_cast<float>(race->PlayerCarModel()->State.Distance));
}

TEST_F(RaceLoopTest, AHudDestroyedDuringTheRaceIsNoLongerCalled) {
  auto [race, hud] = MakeLaunchedRace();
  // A frame runs after Destroy so that the destruction can take effect before the race is asked
  // for its view. The hud pointer must not be used from here on.
  GameObject::Destroy(hud->gameObject());
  Frame();
  EXPECT_EQ(race->RaceControlsView(), nullptr);
  RunSeconds(2.0);
  // Shifts through the race itself, as the HUD button is gone; the shift must still go through
  // without a view to show its grade.
  race->GearUpDown();
  RunSeconds(1.0);
  EXPECT_GT(race->PlayerCarModel()->State.Gear, 1);
}

TEST_F(RaceLoopTest, UpshiftsAreGradedAtAndAroundTheRedLineAndItsWindow) {
  struct Case {
    double offsetFromRedLine;  // in units of h (half the launch range), plus rpm
    double extraRpm;
    AlertMessageViewType message;
    int perfectShifts;
  };
  // With a red line R of 6000 and a launch range of 600, h is 300. Then 5699 is early, 5700 and
  // 6000 are good, 6001 and 6299 are perfect, and 6300 is late. Each neighbouring pair pins down
  // which side owns the boundary.
  const Case cases[] = {
      {-1.0, -1.0, AlertMessageViewType::EarlyShift, 0},
      {-1.0, 0.0, AlertMessageViewType::GoodShift, 0},
      {0.0, 0.0, AlertMessageViewType::GoodShift, 0},  // exactly R: good
      {0.0, 1.0, AlertMessageViewType::PerfectShift, 1},
      {1.0, -1.0, AlertMessageViewType::PerfectShift, 1},
      {1.0, 0.0, AlertMessageViewType::LateShift, 0},  // R + h: late
  };
  for (const Case& c : cases) {
    // A fresh race per case, because the perfect-shift count and the shown messages carry over
    // within a race.
    auto [race, hud] = MakeLaunchedRace();
    PlayerRaceCarModel* car = race->PlayerCarModel();
    ASSERT_EQ(car->State.Gear, 1);
    ASSERT_FALSE(car->State.Shifting);
    const double h = car->LaunchRPMRange / 2.0;
    // The rpm is written directly and only a single Step follows the button press, so the shift is
    // graded at this value and not at one the car has since revved to.
    car->State.Rpm = car->RedLine + c.offsetFromRedLine * h + c.extraRpm;
    hud->BtnShiftUp();
    race->Step();
    const std::string label = std::to_string(car->State.Rpm - car->RedLine) + " over R";
    EXPECT_EQ(car->State.Gear, 2) << label;
    EXPECT_EQ(ShownMessages(*hud), std::vector<int>{static_cast<int>(c.message)}) << label;
    EXPECT_EQ(race->NumOfPerfectShifts(), c.perfectShifts) << label;
    EXPECT_TRUE(race->feedbackShown);
    EXPECT_EQ(sounds.Count("GearShiftUp"), 1);
    // The grade leaves the screen after a second of steps.
    for (int i = 0; i < 31; ++i) race->Step();
    // Other messages may have appeared by now, so only this grade is looked for instead of
    // comparing the whole list.
    const std::vector<int> after = ShownMessages(*hud);
    EXPECT_EQ(std::count(after.begin(), after.end(), static_cast<int>(c.message)), 0) << label;
    EXPECT_FALSE(race->feedbackShown) << label;
    race->CleanUp();
    // The recorded cues belong to the fixture and outlive the race; without clearing them the
    // GearShiftUp count of 1 would fail from the second case on.
    sounds.cues.clear();
  }
}

TEST_F(RaceLoopTest, APerfectShiftIntoAGearCountsOnceEvenAfterADownshift) {
  auto [race, hud] = MakeLaunchedRace();
  PlayerRaceCarModel* car = race->PlayerCarModel();
  // One rpm above the red line is the lowest value the table of the previous test grades as
  // perfect.
  auto perfectUp = [&] {
    car->State.Rpm = car->RedLine + 1.0;
    hud->BtnShiftUp();
    race->Step();
  };
  perfectUp();
  EXPECT_EQ(car->State.Gear, 2);
  EXPECT_EQ(race->NumOfPerfectShifts(), 1);
  hud->BtnShiftDown();
  race->Step();
  EXPECT_EQ(car->State.Gear, 1);
  EXPECT_EQ(sounds.Count("GearShiftDown"), 1);
  ASSERT_FALSE(scene.lunges.empty());
  EXPECT_LT(scene.lunges.back().second, 0.0f);  // a downshift lunges the car back
  perfectUp();
  EXPECT_EQ(car->State.Gear, 2);
  // The repeated shift into second still shows a message, but the count stays at 1 because that
  // gear has already been credited.
  EXPECT_EQ(ShownMessages(*hud), std::vector<int>{3});
  EXPECT_EQ(race->NumOfPerfectShifts(), 1);
  // Third gear has not been reached before, so this shift raises the count to 2.
  perfectUp();
  EXPECT_EQ(car->State.Gear, 3);
  EXPECT_EQ(race->NumOfPerfectShifts(), 2);
}

TEST_F(RaceLoopTest, LaunchThresholdsOfLateAndWithinOneStep) {
  struct Case {
    std::optional<double> sinceGreen;  // none: no green-light time recorded
    bool late;
    bool withinOneStep;
    double reactionTime;
  };
  // Late means more than 0.4 s, with 0.4 itself still in time. Within one step covers 0.0333 but
  // no longer 0.03333. A launch with no recorded green gets the constant as its reaction time, and
  // counts as within one step and not late.
  const Case cases[] = {
      {0.4, false, false, 0.4},
      {0.4000001, true, false, 0.4000001},
      {0.03333, false, false, 0.03333},
      {0.0333, false, true, 0.0333},
      {0.0, false, true, 0.0},
      {std::nullopt, false, true, AbstractPlayableRace::kNoGreenLightReactionTime},
  };
  for (const Case& c : cases) {
    auto [race, hud] = MakeRaceWithHud<ComputerPlayableRace>();
    ASSERT_TRUE(RunToGreen(*race));
    double now = 0.0;
    // The override reads the local variable by reference, so it has to be removed before the loop
    // body ends.
    engine.SetUtcNowOverride([&now] { return now; });
    if (c.sinceGreen) {
      // With the green at 0.0 the reaction time is the value of now with no rounding from a
      // subtraction, which lets the test compare with EXPECT_EQ.
      race->greenLightTime = 0.0;
      now = *c.sinceGreen;
    } else {
      race->greenLightTime.reset();
    }
    hud->BtnLaunchDown();
    const std::string label = c.sinceGreen ? std::to_string(*c.sinceGreen) : "no green";
    EXPECT_EQ(race->PlayerCarModel()->ReactionTime, c.reactionTime) << label;
    EXPECT_EQ(race->PlayerCarLateLaunch(), c.late) << label;
    EXPECT_EQ(race->launchedWithinOneStep, c.withinOneStep) << label;
    EXPECT_TRUE(race->playerClockRunning);
    // The button acts at once, before another frame runs, so the frame count of the run still
    // stands at 0.
    EXPECT_EQ(race->framesDuringRun, 0);
    EXPECT_EQ(race->PlayerCarModel()->LineState, RaceCarLineState::Racing);
    EXPECT_FALSE(race->brakeHeld);
    EXPECT_FALSE(hud->LaunchGlowRunning());
    // A second press is no second launch.
    now += 1.0;
    // The clock has moved on by a second, so a launch wrongly taken twice would show up as a
    // reaction time one second longer.
    hud->BtnLaunchDown();
    EXPECT_EQ(race->PlayerCarModel()->ReactionTime, c.reactionTime) << label;
    engine.SetUtcNowOverride(nullptr);
    race->CleanUp();
  }
}

// Calls the light decision directly, without stepping the race, so that rpm, gear and gas stay
// exactly as each row sets them.
TEST_F(RaceLoopTest, ShiftLightsFollowTheTable) {
  auto [race, hud] = MakeRaceWithHud<LightsRace>();
  PlayerRaceCarModel* car = race->PlayerCarModel();
  ASSERT_GE(car->GearRatios.size(), 3u);
  struct Case {
    double rpm, target, red;
    bool forLaunch, gas;
    float beyond;
    int gear;
    std::string lights;
    std::vector<int> messages;
    int blinkCounter;
  };
  // Against a target of 6000 and a red limit of 6300 the lights grow from one at 4400 to five at
  // 6000, then turn red at 6300. Message 1 comes sooner in low gears: with two lights in first,
  // three in second, four in third. Rows for the launch show the same lights but no messages.
  const Case cases[] = {
      {6300, 6000, 6300, false, true, 0.5f, 2, "0", {}, 1},  // red blink, first of 3 dark
      {6300, 6000, 6300, false, true, 0.4f, 2, "red", {8}, 0},
      {6300, 6000, 6300, true, true, 0.5f, 2, "red", {}, 0},  // launch: no message
      {9000, 6000, 0, false, true, 0.0f, 2, "5", {4}, 0},     // no red limit
      {6000, 6000, 6000, false, true, 0.0f, 2, "red", {8}, 0},  // range 0: red at the target
      {790, 6000, 6300, false, false, 0.0f, 1, "0", {}, 0},   // idle without gas
      {6000, 6000, 6300, false, true, 0.0f, 2, "5", {4}, 0},
      {6000, 6000, 6300, true, true, 0.0f, 2, "5", {}, 0},
      {5500, 6000, 6300, false, true, 0.0f, 3, "4", {1}, 0},
      {5000, 6000, 6300, false, true, 0.0f, 2, "3", {1}, 0},
      {5000, 6000, 6300, false, true, 0.0f, 3, "3", {}, 0},
      {4500, 6000, 6300, false, true, 0.0f, 1, "2", {1}, 0},
      {4500, 6000, 6300, false, true, 0.0f, 2, "2", {}, 0},
      {4400, 6000, 6300, false, true, 0.0f, 1, "1", {}, 0},
      {4399, 6000, 6300, false, true, 0.0f, 1, "0", {}, 0},
  };
  for (const Case& c : cases) {
    hud->TurnOffShiftIndicators();
    hud->HideAllMessages();
    hud->SetShiftIndicatorsRed();  // counter back to 0
    // Switches the lights off again after the red call, so that a row expecting dark lights does
    // not start from a red one.
    hud->TurnOffShiftIndicators();
    car->State.Rpm = c.rpm;
    car->State.Gear = c.gear;
    race->gasPedalDown = c.gas;
    // At 0.5 the red light goes dark for a blink and the counter becomes 1; at 0.4 it is still
    // steadily red.
    race->timeBeyondShiftWindow = c.beyond;
    race->SetShiftIndicatorForCarTargetRPMShowRedRPMForLaunch(*car, c.target, c.red, c.forLaunch);
    const std::string label = std::to_string(c.rpm) + " gear " + std::to_string(c.gear);
    EXPECT_EQ(Lights(*hud), c.lights) << label;
    EXPECT_EQ(ShownMessages(*hud), c.messages) << label;
    EXPECT_EQ(hud->RedBlinkCounter(), c.blinkCounter) << label;
  }
  // In top gear nothing changes.
  hud->TurnOnShiftIndicatorNumber(2);
  // Gears count from 1, so the number of ratios is also the number of the top gear.
  car->State.Gear = static_cast<int32_t>(car->GearRatios.size());
  car->State.Rpm = 9000;
  race->SetShiftIndicatorForCarTargetRPMShowRedRPMForLaunch(*car, 6000, 6300, false);
  // 9000 rpm is far above the red limit and would give "red" in a lower gear; the two lights set
  // beforehand must survive.
  EXPECT_EQ(Lights(*hud), "2");
}

TEST_F(RaceLoopTest, WheelspinLaunchNitrousAndLimiterSoundInOrder) {
  auto [race, hud] = MakeRaceWithHud<ComputerPlayableRace>();
  race_test::PlayerScript script;  // full gas on the brake: a launch at the limiter spins
  script.launchDelay = 0.2;
  script.nitrousAt = 0.5;
  script.shiftRpm = 1e9;  // stays in first: the limiter
  race_test::ScriptedPlayer player(*race, hud, script);
  // Stays at -1 if the hiss never plays, which then fails the lower bound below.
  float nitrousAtHiss = -1.0f;
  // The amount used is read at the moment of the cue, since it can go on changing until the test
  // looks.
  sounds.onCue = [&](const std::string& cue) {
    if (cue == "PlayNitrousHiss") nitrousAtHiss = race->nitrousSecondsUsed;
  };
  // Installed before the run to green, because the player already has to hold the gas against the
  // brake during the countdown.
  onFrame = [&] { player.OnFrame(); };
  ASSERT_TRUE(RunToGreen(*race));
  RunSeconds(4.0);
  EXPECT_TRUE(race->PlayerCarSlipped());
  // Either length of peelout will do. The larger index is that of the one that played, a negative
  // index standing for a cue that never came.
  const int peelout = std::max(sounds.First("StartPeeloutLong"), sounds.First("StartPeeloutShort"));
  ASSERT_GE(peelout, 0);
  EXPECT_GT(sounds.First("StopPeelout"), peelout);
  EXPECT_GT(sounds.First("StartNitrous"), sounds.First("PlayGoSound"));
  ASSERT_GT(sounds.First("PlayNitrousHiss"), sounds.First("StartNitrous"));
  // The hiss belongs to the first step at which two seconds of nitrous are used up, so the reading
  // lies less than one step past 2.0. The 1e-4 covers float rounding in the running sum.
  EXPECT_GE(nitrousAtHiss, 2.0f);
  EXPECT_LT(nitrousAtHiss, 2.0f + static_cast<float>(kStep) + 1e-4f);
  EXPECT_TRUE(race->UsedNitrous());
  EXPECT_FALSE(hud->NOSButtonEnabled());
  EXPECT_EQ(scene.nitrousReactions, 1);
  // Revved against the limiter on the brake and in first gear.
  EXPECT_GT(sounds.Count("PlayRevLimiterWarningSound"), 0);
  // The first warning before the go sound shows that the limiter was reached while the car was
  // still held on the brake.
  EXPECT_LT(sounds.First("PlayRevLimiterWarningSound"), sounds.First("PlayGoSound"));
  EXPECT_FALSE(sounds.engineRpms.empty());
}

TEST_F(RaceLoopTest, PerfectLaunchSkidsAndChirpsIntoSecond) {
  auto [race, hud] = MakeRaceWithHud<ComputerPlayableRace>();
  PlayerRaceCarModel* car = race->PlayerCarModel();
  race_test::PlayerScript script;
  script.launchRpm = car->PerfectLaunchRPM;
  script.launchDelay = 0.0;  // at the green: within one step
  race_test::ScriptedPlayer player(*race, hud, script);
  onFrame = [&] { player.OnFrame(); };
  ASSERT_TRUE(RunToGreen(*race));
  // The run stops as soon as the light is green. This extra call lets the player launch at that
  // very moment; waiting for the next frame would add a frame to the reaction time.
  player.OnFrame();
  RunSeconds(6.0);
  ASSERT_TRUE(race->launchedWithinOneStep);
  ASSERT_TRUE(car->WasPerfectLaunch) << "launch rpm " << car->PerfectLaunchRPM;
  EXPECT_TRUE(race->GotPerfectLaunch());
  EXPECT_GE(car->MaxHp, 50.0);
  const int skid = std::max(sounds.First("PlayPerfectLaunchSkidShort"),
                            sounds.First("PlayPerfectLaunchSkidLong"));
  ASSERT_GE(skid, 0);
  // The two lengths are alternatives, so their counts together must be exactly 1.
  EXPECT_EQ(sounds.Count("PlayPerfectLaunchSkidShort") + sounds.Count("PlayPerfectLaunchSkidLong"),
            1);
  const int chirp = sounds.First("PlayTireChirp");
  ASSERT_GT(chirp, skid);
  EXPECT_EQ(sounds.Count("PlayTireChirp"), 1);
  // The chirp comes with the first upshift's sound.
  EXPECT_GT(chirp, sounds.First("GearShiftUp"));
  EXPECT_TRUE(race->perfectLaunchMessageShown);
}

// The layout's sprites share an atlas holding every picture the view switches them to, so a race
// through the HUD sends the error reporter no missing sprite, and a pixel-perfect light keeps its
// size.
TEST_F(RaceLoopTest, AFullRaceThroughTheHudFindsEveryPictureInTheHudsAtlas) {
  constexpr std::string_view kMissing = "is not in its atlas";
  // Created before the race and the HUD, so that reports made while these are being set up are
  // captured too.
  const testsupport::ReportCapture reports;
  auto [race, hud] = MakeRaceWithHud<ComputerPlayableRace>();
  race_test::PlayerScript script;
  script.nitrousAt = 1.0;
  race_test::ScriptedPlayer player(*race, hud, script);
  std::set<std::string> shown;
  // The copy hud = hud is there because hud is a structured binding, which not every compiler lets
  // a lambda capture by reference.
  onFrame = [&, hud = hud] {
    player.OnFrame();
    // Passing true includes inactive objects, so sprites that are hidden in this frame are
    // collected as well.
    for (const UISprite* sprite : hud->gameObject()->GetComponentsInChildren<UISprite>(true)) {
      if (!sprite->spriteName().empty()) shown.insert(sprite->spriteName());
    }
  };
  ASSERT_TRUE(RunToGreen(*race));
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 60 * 60));
  namespace T = RaceControlsTexts;
  // Proves that the race really switched lamps, lights and the nitrous button to these pictures.
  // Otherwise the absence of missing-sprite reports could simply mean that nothing was ever
  // changed.
  for (const auto name : {T::kOuterLampSprites[1], T::kMiddleLampSprites[2], T::kShiftLightOn,
                          T::kLastShiftLightOn, T::kShiftLightOff, T::kNosButtonDisabled}) {
    EXPECT_TRUE(shown.contains(std::string(name))) << name;
  }
  const std::vector<std::string> messages = reports.messages();
  const auto missing = std::find_if(messages.begin(), messages.end(), [&](const std::string& m) {
    return m.find(kMissing) != std::string::npos;
  });
  // The streamed *missing is evaluated only when the expectation fails, and then the iterator
  // points at a real message.
  EXPECT_TRUE(missing == messages.end()) << *missing;
  for (const UISprite* sprite : hud->gameObject()->GetComponentsInChildren<UISprite>(true)) {
    ASSERT_NE(sprite->atlas, nullptr) << sprite->gameObject()->name();
    EXPECT_EQ(sprite->atlas->name(), T::kAtlasName);
  }

  UISprite* last = hud->layout.shiftLights.back().Get();
  ASSERT_NE(last, nullptr);
  {
    testsupport::DeviceFlagsOverride device;
    device.SetLowMemory(true);
    // Repeating the call shows that the size does not build up: 80 is 40 doubled once, while
    // doubling the previous result would reach 320 after three calls.
    for (int i = 0; i < 3; ++i) hud->SetShiftIndicatorsRed();  // doubled from the atlas each time
  }
  EXPECT_EQ(last->width(), 80);
  EXPECT_EQ(last->height(), 80);

  // A picture that really is missing is still reported.
  last->SetSpriteName("hud_no_such_light");
  last->MakePixelPerfect();
  // back() on an empty list is undefined, hence the ASSERT. It also shows that the capture works,
  // which the absence of reports above depends on.
  ASSERT_FALSE(reports.messages().empty());
  EXPECT_NE(reports.messages().back().find("UISprite 'hud_no_such_light' is not in its atlas"),
            std::string::npos);
  race->CleanUp();
}

}  // namespace
}  // namespace race_loop_test
