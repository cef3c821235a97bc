// The live race against a person on the virtual clock: what the player's side sends (start,
// updates, finish, foul), how the opponent's messages move its car and end the race, the finish
// sub-states with either car first, the waiting variant driven directly, and the staging
// handshake with its bail-out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "race/race_cheat_prevention_helper.h"
#include "race/race_message.h"
#include "race/race_staging_helper.h"
#include "tests/race/live_race_fixture.h"
#include "tests/support/race_player_script.h"

namespace live_race_test {
namespace {

using race_loop_test::NotificationCounter;

// Adds a scripted driver and two queries to LiveWorld, whose members (race, sender, completions
// and others) the tests use directly. MakeLiveRace has to run first, because the helpers here
// dereference race without checking it.
class LiveRaceTest : public ::testing::Test, public LiveWorld {
 protected:
  // Runs to the green light, then lets the scripted player drive (launch 0.25 s after the
  // green, shifts at the red line) until the condition holds.
  bool DriveUntil(const std::function<bool()>& condition, int maxFrames = 60 * 40) {
    race_test::ScriptedPlayer player(*race, nullptr, race_test::PlayerScript{});
    // The current hook is copied because onFrame is about to be replaced by a lambda that still
    // has to run it; calling onFrame from inside that lambda would recurse without end.
    auto keep = onFrame;
    onFrame = [&, keep] {
      keep();
      player.OnFrame();
    };
    const bool ok = RunUntil(condition, maxFrames);
    // The installed hook refers to the local player, so the old one goes back before returning,
    // whether or not the condition came true. That is why the result waits in ok.
    onFrame = keep;
    return ok;
  }
  bool PlayerFinished() const {
    return race->PlayerCarModel()->LineState == RaceCarLineState::Finished;
  }
  template <class State>
  bool StateIs() const {
    // A null state gives false, and a class derived from State would match as well as State
    // itself.
    return dynamic_cast<State*>(race->ZorvexState().get()) != nullptr;
  }
};

TEST_F(LiveRaceTest, UpdatesGoAtEveryInputChangeAndAtLeastEveryTwentyOneStepsUntilTheFinish) {
  MakeLiveRace();
  ASSERT_TRUE(RunToGreen(*race));
  EXPECT_TRUE(race->MaxRaceTimer());
  ASSERT_TRUE(DriveUntil([&] { return PlayerFinished(); }));
  const auto updates = sender.OfType(RaceMessageType::Update);
  // A run takes more than 11 s and the longest silence is 21 steps of 1/30 s, or 0.7 s, so about
  // 15 updates are the least that can fit.
  ASSERT_GE(updates.size(), 15u);
  int inputUpdates = updates[0].inputChanged ? 1 : 0;
  for (size_t i = 1; i < updates.size(); ++i) {
    const long gap = updates[i].step - updates[i - 1].step;
    EXPECT_GE(gap, 1) << i;
    EXPECT_LE(gap, 21) << i;
    if (updates[i].inputChanged) {
      inputUpdates += 1;
    } else {
      // Without an input change only the countdown can have sent the update, so the gap is exactly
      // 21 steps. A shorter gap is allowed only when an input changed.
      EXPECT_EQ(gap, 21) << i;
      EXPECT_GE(updates[i].raceTime - updates[i - 1].raceTime, 0.7 - 1e-6) << i;
    }
  }
  // The launch and each upshift send an update of their own.
  EXPECT_EQ(inputUpdates, 1 + (race->PlayerCarModel()->State.Gear - 1));
  // Guards the count above against a run with hardly any shifts: in gear 3 it expects three input
  // updates, one for the launch and two for the upshifts.
  EXPECT_GE(race->PlayerCarModel()->State.Gear, 3);
  const PlayerRaceCarModel& car = *race->PlayerCarModel();
  for (const auto& update : updates) {
    EXPECT_EQ(update.target, kOpponentID);
    EXPECT_EQ(update.raceID, kRaceID);
    EXPECT_EQ(update.message.get_carID(), car.CarID);
    EXPECT_GT(update.message.get_expectedTotalTime(), 0.0);
    EXPECT_GT(update.message.get_potentialTotalTime(), 0.0);
    EXPECT_EQ(update.message.get_wheelSpinDuration(), 0.0);
  }
  // Nothing after the finish: the last update comes no later than the finish-line message.
  const auto finishes = sender.OfType(RaceMessageType::CrossedFinishLine);
  ASSERT_EQ(finishes.size(), 1u);
  // An update may share its step with the finish message, hence "no later" and not "earlier".
  EXPECT_LE(updates.back().step, finishes[0].step);
  // Two seconds would hold two more countdowns of 0.7 s, so one still running after the finish
  // would raise the count.
  RunSeconds(2.0);
  EXPECT_EQ(sender.OfType(RaceMessageType::Update).size(), updates.size());
}

TEST_F(LiveRaceTest, NoTwoUpdatesWithinSevenTenthsOfASecondWithoutAnInputChange) {
  MakeLiveRace();
  ASSERT_TRUE(RunToGreen(*race));
  // The player holds the brake: no input changes, so only the countdown sends.
  RunSeconds(5.0);
  const auto updates = sender.OfType(RaceMessageType::Update);
  // Five seconds hold seven full countdowns of 0.7 s; asking for six leaves room for where the
  // first one starts.
  ASSERT_GE(updates.size(), 6u);
  for (size_t i = 1; i < updates.size(); ++i) {
    EXPECT_GE(updates[i].raceTime - updates[i - 1].raceTime, 0.7 - 1e-6) << i;
    EXPECT_EQ(updates[i].step - updates[i - 1].step, 21) << i;
  }
  // A car held on the brake has neither run time nor distance, yet its updates still go out. The
  // starting-line message has to wait until the car really leaves.
  EXPECT_EQ(updates[0].message.get_elapsedTime(), 0.0);
  EXPECT_EQ(updates[0].message.get_position(), 0.0);
  EXPECT_TRUE(sender.OfType(RaceMessageType::CrossedStartingLine).empty());
}

TEST_F(LiveRaceTest, EveryMessageCarriesTheSignatureOfItsValuesAndTheStartAndFinishTheirTimes) {
  MakeLiveRace();
  // The signature is recomputed from the model as it is when the message goes.
  std::vector<std::string> expected;
  // Stands in for the usual sender and works out the expected signature inside the call. The model
  // changes with every step, so a hash taken after the run would no longer match what was sent.
  struct Checking : RecordingSender {
    std::vector<std::string>* expected;
    std::string userID;
    bool SendGameDataBinary(const RaceData& message, const std::string& target,
                            const std::string& raceID, const PlayerRaceCarModel& model,
                            const std::string& signature) override {
      expected->push_back(RaceCheatPreventionHelper::MD5HashCar(model, raceID, userID, message,
                                                                true));
      // Passing the message on keeps one recorded entry for each expected hash, in the same order,
      // which the index-by-index comparison below relies on.
      return RecordingSender::SendGameDataBinary(message, target, raceID, model, signature);
    }
  } checking;
  checking.expected = &expected;
  checking.userID = link->MyUserID;
  checking.race = race.get();
  // Declared after checking, so it is destroyed before it and the slot is released while the
  // sender still exists. It has to stay in scope for the whole run.
  auto installed = ServiceSlot<LiveRaceSocketSender>::InstallScoped(checking);
  ASSERT_TRUE(RunToGreen(*race));
  ASSERT_TRUE(DriveUntil([&] { return PlayerFinished(); }));
  // The loop below indexes both lists with one counter, so unequal lengths must stop the test
  // here.
  ASSERT_EQ(expected.size(), checking.sent.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(checking.sent[i].signature, expected[i]) << i;
    // An MD5 digest has 16 bytes, which makes 32 hexadecimal characters.
    EXPECT_EQ(checking.sent[i].signature.size(), 32u);
  }
  const PlayerRaceCarModel& car = *race->PlayerCarModel();
  const auto starts = checking.OfType(RaceMessageType::CrossedStartingLine);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].message.get_reactionTime(), car.ReactionTime);
  EXPECT_EQ(starts[0].message.get_carID(), car.CarID);
  const auto finishes = checking.OfType(RaceMessageType::CrossedFinishLine);
  ASSERT_EQ(finishes.size(), 1u);
  const RaceData& finish = finishes[0].message;
  // Compared without a tolerance: the finish message has to carry the model's own values, not
  // rounded or recomputed ones.
  EXPECT_EQ(finish.get_elapsedTime(), car.ElapsedTime);
  EXPECT_EQ(finish.get_reactionTime(), car.ReactionTime);
  EXPECT_EQ(finish.get_trapSpeed(), car.TrapSpeed);
  EXPECT_EQ(finish.get_sixtyFeetTime(), car.SixtyFeetTime);
  EXPECT_GT(finish.get_mph(), 100.0);
  EXPECT_GT(car.ElapsedTime, 11.0);
  EXPECT_LT(car.ElapsedTime, 14.0);
}

TEST_F(LiveRaceTest, ThePlayersFoulGoesToTheOpponentAndEndsTheRaceWithBothTimesZero) {
  MakeLiveRace();
  race->StartRaceEngine();
  race->StartRaceCountdown();
  // At count 2 the green has not come yet, so letting go of the brake is a false start.
  ASSERT_TRUE(RunUntil([&] { return race->stagingCounter == 2; }));
  // The message, the end of the race and the completion all happen inside this call; no frame runs
  // before the checks.
  race->BrakeUp();
  const auto fouls = sender.OfType(RaceMessageType::Fouled);
  ASSERT_EQ(fouls.size(), 1u);
  EXPECT_EQ(fouls[0].message.get_carID(), PlayerCarID());
  EXPECT_EQ(fouls[0].target, kOpponentID);
  EXPECT_TRUE(race->raceOver);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(race->PlayerCarModel()->ElapsedTime, 0.0);
}

TEST_F(LiveRaceTest, AnOwnerThatLetsGoOfTheRaceWhenAFoulEndsItLeavesTheFoulMessageIntact) {
  MakeLiveRace();
  RaceControlsView* hud = MakeHud(race.get());
  race->SetRaceControlsView(hud);
  // Makes the fixture drop its pointer to the race as soon as the race reports completion, in the
  // middle of the race's own foul handling.
  releaseOnCompletion = true;
  // Watches the race without keeping it alive, so the test can tell afterwards whether it was
  // really destroyed.
  std::weak_ptr<ZorvexPlayableRace> weak = race;
  race->StartRaceEngine();
  race->StartRaceCountdown();
  ASSERT_TRUE(RunUntil([&] { return race->stagingCounter == 3; }));
  race->StopRaceEngineWithFade(false);  // only the test holds the race now
  // The race loses its last owner while its own code is still on the call stack. From here on race
  // must not be dereferenced; the checks use only the counter, the weak pointer and the sender,
  // which outlive it.
  hud->BtnLaunchDown();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(weak.expired());
  ASSERT_EQ(sender.OfType(RaceMessageType::Fouled).size(), 1u);
}

TEST_F(LiveRaceTest, TheOpponentNeverMovesBackWhateverItsUpdatesPredict) {
  MakeLiveRace();
  ASSERT_TRUE(RunToGreen(*race));
  OpponentStarts(0.3);
  EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Racing);
  EXPECT_EQ(race->OpponentCarModel()->ReactionTime, 0.3);
  double last = 0.0;
  bool moved = false;
  int frames = 0;
  // Sensible, then much slower, then impossible estimates.
  const double estimates[][2] = {{12.0, 11.8}, {12.1, 0.0}, {25.0, 24.0}, {1.0, 0.5},
                                 {11.5, 11.4}, {40.0, 0.0}, {12.5, 12.4}};
  size_t next = 0;
  // The condition doubles as a check on every frame: it compares the distance with that of the
  // previous call before it decides whether to stop. Standing still is allowed, going back is not.
  ASSERT_TRUE(RunUntil([&] {
    const double distance = race->OpponentCarModel()->State.Distance;
    EXPECT_GE(distance, last) << "frame " << frames;
    moved = moved || distance > 0.0;
    last = distance;
    // The seven estimates go out at calls 40, 80 and so on up to 280; after that next has reached
    // the end of the table and nothing more is sent.
    if (++frames % 40 == 0 && next < std::size(estimates)) {
      OpponentUpdates(estimates[next][0], estimates[next][1]);
      next += 1;
    }
    return race->timeSinceGreenLight > 9.0;
  }));
  // A car that never left the line would pass the checks above without proving anything.
  EXPECT_TRUE(moved);
  // The same rule for the positions handed to the scene, not just for the model's distance.
  // Starting at 1 makes an empty list or a single entry pass.
  for (size_t i = 1; i < liveScene.positions.size(); ++i) {
    EXPECT_GE(liveScene.positions[i].first, liveScene.positions[i - 1].first) << i;
  }
}

TEST_F(LiveRaceTest, AnUpdateWithoutABestTimeUsesThePredictedTimeForBoth) {
  MakeLiveRace();
  // The helper takes 0.2 s off the last best time. Before any update that time is 0, so the answer
  // is -0.2, which other tests use as the sign that no update was accepted.
  EXPECT_DOUBLE_EQ(race->LiveRacingHelper().OpponentBestPossibleTimeFromLastUpdate(), -0.2);
  ASSERT_TRUE(RunToGreen(*race));
  OpponentStarts(0.25);
  OpponentUpdates(12.5, 0.0);
  // With no best time the predicted 12.5 takes its place: 12.5 - 0.2 = 12.3.
  EXPECT_DOUBLE_EQ(race->LiveRacingHelper().OpponentBestPossibleTimeFromLastUpdate(), 12.3);
  OpponentUpdates(12.5, 11.9);
  // Now a best time is given, so it counts and the prediction does not: 11.9 - 0.2 = 11.7.
  EXPECT_DOUBLE_EQ(race->LiveRacingHelper().OpponentBestPossibleTimeFromLastUpdate(), 11.7);
  // Below 0.0001 counts as none.
  OpponentUpdates(13.0, 0.00005);
  // The missing best time falls back to this update's own prediction, 13.0 - 0.2 = 12.8, and not
  // to the 11.9 of the update before.
  EXPECT_DOUBLE_EQ(race->LiveRacingHelper().OpponentBestPossibleTimeFromLastUpdate(), 12.8);
}

TEST_F(LiveRaceTest, PlayerFirstCutsToTheFinishAtOnceAndTheOpponentsFinishEndsTheRace) {
  MakeLiveRace();
  ASSERT_TRUE(StateIs<InitialZorvexState>());
  ASSERT_TRUE(RunToGreen(*race));
  OpponentStarts(0.4);
  // A predicted total of 16.0 s lies beyond the player's finish, so the opponent is still on the
  // road when the cinematic starts.
  OpponentUpdates(16.0, 15.5);
  ASSERT_TRUE(DriveUntil([&] { return PlayerFinished(); }));
  EXPECT_TRUE(StateIs<FinishAndResolveZorvexState>());
  EXPECT_EQ(liveScene.finishDirections, 1);
  EXPECT_NE(race->OpponentCarModel()->LineState, RaceCarLineState::Finished);
  // The cinematic ends; the player waits for the opponent under the popup.
  RunSeconds(2.0);
  // The end of the cinematic alone must not end the race: the opponent's result is still open, so
  // the popup stays up and the completion is held back.
  EXPECT_TRUE(race->finishCameraComplete);
  EXPECT_FALSE(race->raceOver);
  EXPECT_TRUE(race->raceActivityView);
  EXPECT_NE(views.log.back().find(std::string(ZorvexPlayableRace::kWaitingForOpponentKey)),
            std::string::npos)
      << views.log.back();
  // This one message brings the missing result, so the race ends and the popup goes inside the
  // call, without another frame.
  OpponentFinishes(0.4, 15.2);
  EXPECT_TRUE(race->raceOver);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(race->raceActivityView);
  EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Finished);
  // 15.6 is the opponent's reaction of 0.4 s plus its 15.2 s run. The player's sum is smaller, so
  // the car that finished first on screen also has the better total.
  EXPECT_LT(race->PlayerCarModel()->ReactionTime + race->PlayerCarModel()->ElapsedTime, 15.6);
  // Still one: the opponent's later finish must not start a second cinematic.
  EXPECT_EQ(liveScene.finishDirections, 1);
}

TEST_F(LiveRaceTest, OpponentFirstWaitsForThePlayersFinishBeforeTheCinematic) {
  MakeLiveRace();
  ASSERT_TRUE(RunToGreen(*race));
  OpponentStarts(0.2);
  RunSeconds(1.0);
  // The message alone finishes the opponent, whatever the clock says: it reports a run of 9.5 s
  // although only about one second has passed since the green.
  OpponentFinishes(0.2, 9.5);
  EXPECT_TRUE(StateIs<OpponentIsFinishedZorvexState>());
  EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Finished);
  // The cinematic belongs to the player's crossing, so with only the opponent home nothing is
  // directed and the race goes on.
  EXPECT_EQ(liveScene.finishDirections, 0);
  EXPECT_FALSE(race->raceOver);
  ASSERT_TRUE(DriveUntil([&] { return PlayerFinished(); }));
  EXPECT_TRUE(StateIs<FinishAndResolveZorvexState>());
  EXPECT_EQ(liveScene.finishDirections, 1);
  // No further message from the opponent is needed, since its result is already in; the race
  // completes once the finish camera is done.
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 600));
  EXPECT_TRUE(race->finishCameraComplete);
  EXPECT_EQ(race->OpponentCarModel()->ReactionTime, 0.2);
}

TEST_F(LiveRaceTest, AnOpponentsFoulAfterTheGreenEndsTheRaceAtOnce) {
  MakeLiveRace();
  RaceControlsView* hud = MakeHud(race.get());
  race->SetRaceControlsView(hud);
  // Has to exist before the foul arrives, or the notification would go uncounted.
  NotificationCounter fouls(SomeoneFouledNotification);
  ASSERT_TRUE(RunToGreen(*race));
  RunSeconds(0.5);
  OpponentFouls();
  EXPECT_EQ(fouls.count, 1);
  {
    const GameObject* indicator = hud->layout.opponentFouledIndicator.Get();
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(indicator->activeSelf());
  }
  EXPECT_TRUE(race->raceOver);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Fouled);
  // A foul leaves both cars without a run time, also the player who did nothing wrong.
  EXPECT_EQ(race->PlayerCarModel()->ElapsedTime, 0.0);
  EXPECT_EQ(race->OpponentCarModel()->ElapsedTime, 0.0);
}

TEST_F(LiveRaceTest, AnOpponentsFoulBeforeTheGreenEndsTheRaceWhenTheGreenComes) {
  MakeLiveRace();
  race->StartRaceEngine();
  race->StartRaceCountdown();
  ASSERT_TRUE(RunUntil([&] { return race->stagingCounter == 2; }));
  OpponentFouls();
  // Before the green the foul is only remembered. The race ends when the green comes, as the
  // checks below show.
  EXPECT_FALSE(race->raceOver);
  EXPECT_EQ(completions, 0);
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 600));
  // The time is optional, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(race->greenLightTime);
  EXPECT_EQ(race->CurrentState(), RaceState::Racing);
  // The completion may trail the green by one step of 1/30 s at most.
  EXPECT_NEAR(*completedAt - *race->greenLightTime, 0.0, 1.0 / 30.0 + 1e-9);
}

TEST_F(LiveRaceTest, AnOpponentWhoStopsSendingIsEndedByTheTimeLimit) {
  MakeLiveRace();
  NotificationCounter slow(NeverRanOrRanSuperSlowNotification);
  ASSERT_TRUE(RunToGreen(*race));
  const double green = *race->greenLightTime;
  OpponentStarts(0.3);
  OpponentUpdates(14.0, 13.0);
  // The condition is the completion and not the player's finish, because the player is home long
  // before the limit and then waits. The cap of 2400 frames has to outlast the 30 s limit.
  ASSERT_TRUE(DriveUntil([&] { return completions > 0; }, 60 * 40));
  EXPECT_EQ(slow.count, 1);
  // The limit counts from the green light, not from the opponent's start or its last message; the
  // tolerance is one step of 1/30 s.
  EXPECT_NEAR(*completedAt - green, 30.0, 1.0 / 30.0 + 1e-9);
}

// Messages the race must not act on: each leaves the opponent where it was.
TEST_F(LiveRaceTest, MessagesForAnotherCarOrFromAnotherSenderOrNotFiniteChangeNothing) {
  MakeLiveRace();
  ASSERT_TRUE(RunToGreen(*race));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // One row describes one message. The value a fills both the reaction time and the predicted
  // total, b both the run time and the best total, so a row can put a bad number into whichever
  // field its type uses.
  struct Case {
    const char* name;
    int carID;  // 0: the opponent's
    // An empty string stands for the player's own id, which is read from the link when the row
    // runs.
    const char* sender;
    RaceMessageType type;
    double a, b;
  };
  const Case cases[] = {
      {"the player's own car", -1, kOpponentID, RaceMessageType::Fouled, 0, 0},
      {"an unknown car", 99, kOpponentID, RaceMessageType::Fouled, 0, 0},
      {"a third party", 0, "someone-else", RaceMessageType::Fouled, 0, 0},
      {"the player's own id", 0, "", RaceMessageType::Fouled, 0, 0},
      {"a reaction time that is not finite", 0, kOpponentID,
       RaceMessageType::CrossedStartingLine, nan, 0},
      {"an estimate that is not finite", 0, kOpponentID, RaceMessageType::Update, inf, 12.0},
      {"a finish time that is not finite", 0, kOpponentID, RaceMessageType::CrossedFinishLine,
       0.3, -inf},
      {"type 5", 0, kOpponentID, RaceMessageType::StagingPing, 0, 0},
      {"type 9", 0, kOpponentID, static_cast<RaceMessageType>(9), 0, 0},
  };
  // All rows share one race, so a message that did slip through would also upset the checks of the
  // rows after it. The trace names the row at fault.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaceData m;
    m.set_messageType(c.type);
    // 0 and -1 are placeholders for the opponent's and the player's car; another number, such as
    // 99, is sent as it is.
    m.set_carID(c.carID == 0 ? OpponentCarID() : c.carID == -1 ? PlayerCarID() : c.carID);
    m.set_reactionTime(c.a);
    m.set_expectedTotalTime(c.a);
    m.set_elapsedTime(c.b);
    m.set_potentialTotalTime(c.b);
    FromOpponent(m, std::string(c.sender).empty() ? link->MyUserID : c.sender);
    // A few steps give an effect that is not immediate the chance to show.
    RunSeconds(0.1);
    EXPECT_FALSE(race->raceOver);
    EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Staged);
    EXPECT_EQ(race->PlayerCarModel()->LineState, RaceCarLineState::Staged);
    EXPECT_EQ(race->OpponentCarModel()->ReactionTime, 0.0);
    // Still the value from before any update, so no estimate was taken over either.
    EXPECT_DOUBLE_EQ(race->LiveRacingHelper().OpponentBestPossibleTimeFromLastUpdate(), -0.2);
  }
  EXPECT_EQ(completions, 0);
}

TEST_F(LiveRaceTest, MessagesAfterTheRaceEndedAreDropped) {
  MakeLiveRace();
  ASSERT_TRUE(RunToGreen(*race));
  OpponentFouls();
  ASSERT_TRUE(race->raceOver);
  // These three would each change the opponent if accepted: its line state, its estimate and its
  // result. The foul has to remain its final state, with no second completion.
  OpponentStarts(0.3);
  OpponentUpdates(12.0, 11.0);
  OpponentFinishes(0.3, 11.0);
  EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Fouled);
  EXPECT_EQ(race->OpponentCarModel()->ReactionTime, 0.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(LiveRaceTest, ThePlayerIsCarTwoWhenChallenged) {
  // With false the player is the challenged side and the human opponent takes car one.
  MakeLiveRace(false);
  EXPECT_EQ(race->RaceCar1()->CarKind, RaceCarKind::HumanOpponent);
  // Compares the pointers, so both names must lead to the same model and not to equal copies.
  EXPECT_EQ(race->PlayerCarModel(), race->RaceCar2());
  EXPECT_EQ(race->RaceType(), 0);
  ASSERT_TRUE(RunToGreen(*race));
  OpponentStarts(0.3);
  // The opponent's messages have to reach car one here; a fixed link between the opponent and car
  // two would fail.
  EXPECT_EQ(race->RaceCar1()->LineState, RaceCarLineState::Racing);
}

// ---- The waiting variant, driven directly ---------------------------------------------------

class LiveRaceWaitingTest : public LiveRaceTest {
 protected:
  // The player finishes against an opponent that started and whose best estimate is `best`.
  void FinishPlayerAgainst(double best) {
    MakeLiveRace();
    ASSERT_TRUE(RunToGreen(*race));
    OpponentStarts(0.3);
    // The prediction comes first and the best time second: a best of 11.0 is sent as 11.3 and
    // 11.0.
    OpponentUpdates(best + 0.3, best);
    ASSERT_TRUE(DriveUntil([&] { return PlayerFinished(); }));
    // The player's finish leads to this state, so the tests below set the waiting state by hand.
    ASSERT_TRUE(StateIs<FinishAndResolveZorvexState>());
  }
};

TEST_F(LiveRaceWaitingTest, PollTimerSkipsToTheFinishThreeSecondsAfterTheOpponentsBestTime) {
  FinishPlayerAgainst(11.0);  // 10.8 counted: the opponent could still have won
  ASSERT_TRUE(race->OpponentStillHasAChanceOfWinning());
  // Created after the player's own finish, so it counts only the camera start that the skip
  // causes.
  NotificationCounter starts(FinishLineCameraStartNotification);
  race->SetZorvexState(std::make_shared<PlayerIsFinishedWaitingForOpponentZorvexState>(*race));
  ASSERT_TRUE(StateIs<PlayerIsFinishedWaitingForOpponentZorvexState>());
  EXPECT_EQ(liveScene.waitingDirections, 1);
  EXPECT_TRUE(race->PollTimer());
  EXPECT_TRUE(race->raceActivityView);
  const double fadesBefore = sounds.fades.size();
  EXPECT_GE(fadesBefore, 1u);
  // The poll fires every 500 ms and skips once the race time is beyond 10.8 + 3 s.
  ASSERT_TRUE(RunUntil([&] { return StateIs<SkipFinishAndResolveZorvexState>(); }, 60 * 10));
  EXPECT_GT(race->RaceTimeSinceGreenLight(), 13.8);
  // The poll can just miss the limit and come back 500 ms later, and its firing is seen one step
  // late at most: 13.8 + 0.5 + 1/30.
  EXPECT_LT(race->RaceTimeSinceGreenLight(), 13.8 + 0.5 + 1.0 / 30.0);
  EXPECT_FALSE(race->PollTimer());
  // No finish message came from the opponent; the skip itself marks it as finished.
  EXPECT_EQ(race->OpponentCarModel()->LineState, RaceCarLineState::Finished);
  EXPECT_EQ(starts.count, 1);
  EXPECT_EQ(liveScene.afterFinishCamOperators, 1);
  EXPECT_FALSE(race->raceActivityView);
  // The skipped drive-by's camera ends the race.
  NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraCompleteNotification);
  // No frame runs after the post, so the race ends inside the notification call.
  EXPECT_TRUE(race->raceOver);
  EXPECT_EQ(completions, 1);
}

TEST_F(LiveRaceWaitingTest, TheOpponentsFinishEndsTheWaitAndThePollTimer) {
  FinishPlayerAgainst(11.0);
  race->SetZorvexState(std::make_shared<PlayerIsFinishedWaitingForOpponentZorvexState>(*race));
  // Long enough for one 500 ms poll, which must neither skip nor stop the timer while the limit of
  // 13.8 s is still ahead.
  RunSeconds(0.6);
  ASSERT_TRUE(race->PollTimer());
  OpponentFinishes(0.3, 13.0);
  EXPECT_TRUE(StateIs<FinishAndResolveZorvexState>());
  EXPECT_FALSE(race->PollTimer());
}

TEST_F(LiveRaceWaitingTest, AnOpponentWithoutAChanceIsOvertakenAtTheLine) {
  FinishPlayerAgainst(30.0);  // far slower than the player
  EXPECT_FALSE(race->OpponentStillHasAChanceOfWinning());
  race->OpponentCarModel()->State.Distance = 1400.0;  // drawn ahead all the same
  race->SetZorvexState(std::make_shared<PlayerIsFinishedWaitingForOpponentZorvexState>(*race));
  EXPECT_TRUE(StateIs<FinishAndResolveZorvexState>());
  // The player is placed 0.5 ahead of wherever the opponent stands, 1400 + 0.5, so that the
  // picture agrees with the result.
  EXPECT_DOUBLE_EQ(race->PlayerCarModel()->State.Distance, 1400.5);
  // The waiting state hands over at once, and no poll may be left running behind it.
  EXPECT_FALSE(race->PollTimer());
}

TEST_F(LiveRaceWaitingTest, WithoutAnEstimateTheOpponentStillHasAChance) {
  MakeLiveRace();
  // Asked right after set-up, without any estimate, the answer is yes: an opponent nobody has
  // heard from is not written off.
  EXPECT_TRUE(race->OpponentStillHasAChanceOfWinning());
}

TEST_F(LiveRaceWaitingTest, TheWaitingPopupIsNotShownOnceTheRaceIsOver) {
  MakeLiveRace();
  ASSERT_TRUE(RunToGreen(*race));
  OpponentFouls();
  ASSERT_TRUE(race->raceOver);
  // The count is taken after the foul, so only the late call is measured.
  const int shown = views.Shown();
  race->ShowActivityViewWithMessage("late");
  EXPECT_EQ(views.Shown(), shown);
  EXPECT_FALSE(race->raceActivityView);
}

// ---- Staging ---------------------------------------------------------------------------------

class RaceStagingTest : public LiveRaceTest {
 protected:
  void SetUp() override {
    MakeLiveRace();
    // The callback records the outcome and then cleans up the helper, which stops the timer and
    // further staged messages. It can use the helper member because it runs only after the
    // assignment is done.
    helper = std::make_shared<RaceStagingHelper>(link, race->PlayerCarModel(), [this](bool out) {
      outcomes.push_back(out);
      outcomeAt = engine.UtcNow();
      helper->CleanUp();
    });
    // The link does not own its handler; the helper member of this fixture keeps it alive.
    link->LiveRacingStagingMessageHandler = helper;
  }
  void Staged(const std::string& from = kOpponentID) {
    RaceData m;
    m.set_messageType(RaceMessageType::Staged);
    FromOpponent(m, from);
  }
  std::shared_ptr<RaceStagingHelper> helper;
  // One entry for each callback: false when the opponent staged, true when the helper gave up
  // waiting.
  std::vector<bool> outcomes;
  std::optional<double> outcomeAt;
};

TEST_F(RaceStagingTest, ThePingGoesToThePlayersOwnIdAndTheStagedMessageCompletesTheHandshake) {
  helper->sendStagedMessage();
  ASSERT_EQ(sender.sent.size(), 1u);
  const SentMessage& ping = sender.sent[0];
  // The ping travels as a dictionary and not as RaceData, so its presence is checked before it is
  // read.
  ASSERT_TRUE(ping.dictionary);
  EXPECT_EQ(ping.target, link->MyUserID);
  EXPECT_EQ(ping.raceID, kRaceID);
  EXPECT_EQ((*ping.dictionary)[std::string(RaceMessageKeys::MessageType)], 5);
  EXPECT_TRUE(helper->BailoutTimer());
  RunSeconds(1.0);
  // The ping's echo from the player's own id and a stranger's staged message do nothing.
  Staged(link->MyUserID);
  Staged("someone-else");
  EXPECT_TRUE(outcomes.empty());
  Staged();
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_FALSE(helper->BailoutTimer());
  // Longer than the 5 s bail-out, so a timer that survived the handshake would add a second
  // outcome.
  RunSeconds(6.0);
  Staged();
  EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(RaceStagingTest, AnOpponentWhoNeverStagesIsGivenUpAfterMinRaceFinishTimePlusOneSecond) {
  const double start = engine.UtcNow();
  helper->sendStagedMessage();
  // The setting in seconds plus one, in milliseconds: 5000 means a setting of 4.
  EXPECT_EQ(RaceStagingHelper::BailoutDelayMs(), 5000);
  RunSeconds(4.9);
  EXPECT_TRUE(outcomes.empty());
  ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 60));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_NEAR(*outcomeAt - start, 5.0, 1.0 / 60.0 + 1e-9);
  // A staged message after giving up comes too late and must not add a second outcome.
  Staged();
  RunSeconds(6.0);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(RaceStagingTest, AHelperLetGoInsideItsCallbackIsNotTouchedAgain) {
  // Destroys the helper from inside its own callback. The reset has to remain the last statement,
  // since stagedCallback, which holds this lambda, goes with the helper.
  helper->stagedCallback = [this](bool out) {
    outcomes.push_back(out);
    helper.reset();
  };
  helper->sendStagedMessage();
  ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 60 * 10));
  EXPECT_FALSE(helper);
  Staged();  // the link holds it weakly: gone, so a breadcrumb only
  RunSeconds(1.0);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(RaceStagingTest, ABailOutSettingBeyondATimersRangeIsClamped) {
  StaticDataManager::SharedInstance().GameSettings().MinRaceFinishTime =
      std::numeric_limits<int32_t>::max();
  // One second more, in milliseconds, would be far beyond 32 bits, so the delay stops at the
  // largest value.
  EXPECT_EQ(RaceStagingHelper::BailoutDelayMs(), std::numeric_limits<int32_t>::max());
  StaticDataManager::SharedInstance().GameSettings().MinRaceFinishTime = -5;
  // -5 + 1 gives -4000 ms, which is raised to 0.
  EXPECT_EQ(RaceStagingHelper::BailoutDelayMs(), 0);
}

}  // namespace
}  // namespace live_race_test
