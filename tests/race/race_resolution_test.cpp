// The resolvers: the winner rules as one table, the computer race's millisecond tie-break and
// room report, the watched race's record, and the live race's timeline on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "race/race_resolution.h"
#include "race/race_resolver_computer_race.h"
#include "race/race_resolver_live_race.h"
#include "race/race_resolver_watched_race.h"
#include "staticdata/catalogue_interruption.h"
#include "tests/race/race_loop_fixture.h"
#include "tests/race/race_resolution_fixture.h"

namespace {

using race_results_test::FakePlayableRace;
using race_results_test::PlayerChallengesOther;
using namespace race_resolution_test;
using LS = RaceCarLineState;

// An ordered comparison with NaN is false, so the two table rows that use it show that car 2 wins
// when the totals can't be ranked, whichever tie rule is passed.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The rows are filled by position, so the field order here must match the initialisers in the
// table. Elapsed time comes before reaction time for both cars.
struct WinnerCase {
  const char* name;
  LS s1;
  double et1, rt1;
  LS s2;
  double et2, rt2;
  // The tie rule handed to the helper: 1 gives equal totals to car 1, while 2 gives them to car 2,
  // and so does 0.
  int tieWinner;
  // The car number the helper should return, with 0 for no winner.
  int expected;
};

// What counts is elapsed plus reaction time. In the fourth row car 1 has the better elapsed time
// but loses, since 11.9 + 0.6 = 12.5 is more than 12.0 + 0.4 = 12.4. The tie rows reach 12.5 on
// both sides by different splits. Line states come first: a foul or an unfinished run decides
// before the times are looked at.
TEST(RaceResolveHelperTest, WinnerRulesTable) {
  const WinnerCase cases[] = {
      {"both fouled", LS::Fouled, 0, 0, LS::Fouled, 0, 0, 1, 0},
      {"car 1 fouled", LS::Fouled, 0, 0, LS::Finished, 12, 0.5, 1, 2},
      {"car 2 fouled", LS::Finished, 12, 0.5, LS::Fouled, 0, 0, 2, 1},
      {"faster total wins", LS::Finished, 11.9, 0.6, LS::Finished, 12.0, 0.4, 1, 2},
      {"faster total wins, other tie rule", LS::Finished, 11.9, 0.6, LS::Finished, 12, 0.4, 2, 2},
      {"equal totals to car 1 (computer)", LS::Finished, 12, 0.5, LS::Finished, 12.1, 0.4, 1, 1},
      {"equal totals to car 2 (live)", LS::Finished, 12, 0.5, LS::Finished, 12.25, 0.25, 2, 2},
      {"equal totals, any other rule", LS::Finished, 12, 0.5, LS::Finished, 12.25, 0.25, 0, 2},
      {"NaN total gives car 2 (rule 1)", LS::Finished, NaN, 0.5, LS::Finished, 12, 0.5, 1, 2},
      {"NaN total gives car 2 (rule 2)", LS::Finished, 11, 0.5, LS::Finished, NaN, 0.5, 2, 2},
      {"only car 1 finished", LS::Finished, 14, 0.5, LS::Racing, 9000, 0.1, 1, 1},
      {"only car 2 finished", LS::Staged, 9000, 0, LS::Finished, 14, 0.5, 1, 2},
      {"neither finished", LS::Racing, 9000, 0.2, LS::Staged, 9000, 0, 1, 0},
  };
  for (const auto& c : cases) {
    // The helper takes the line states as integers, hence the casts. The tie rule goes last, and
    // the row's name is printed on failure because the loop gives no other hint which row broke.
    EXPECT_EQ(RaceResolveHelper::GetCarNumberOfWinnerWithCar1State(static_cast<int>(c.s1), c.et1,
                                                                   c.rt1, static_cast<int>(c.s2),
                                                                   c.et2, c.rt2, c.tieWinner),
              c.expected)
        << c.name;
  }
}

// A foul by either car wipes the elapsed and 60 ft times of both. Without a foul, a car that
// hasn't finished gets 9000 in place of its running time, so 7.0 while still racing loses to a
// finished 13.0, and the 60 ft times stay as they were.
TEST(RaceResolveHelperTest, FoulsZeroBothTimesAndUnfinishedCarsGetTheDidNotFinishTime) {
  struct Case {
    const char* name;
    LS s1, s2;
    double et1, et2, expectEt1, expectEt2, expectSf;
    bool w1, w2;
  };
  const Case cases[] = {
      {"foul zeroes both", LS::Fouled, LS::Finished, 3.0, 12.0, 0, 0, 0, false, true},
      {"both fouled: no winner", LS::Fouled, LS::Fouled, 3.0, 4.0, 0, 0, 0, false, false},
      {"did not finish loses", LS::Racing, LS::Finished, 7.0, 13.0, 9000, 13.0, 1.8, false, true},
      {"two unfinished: no winner", LS::Racing, LS::Staged, 7.0, 0, 9000, 9000, 1.8, false, false},
  };
  for (const auto& c : cases) {
    RaceCarModel a, b;
    a.LineState = c.s1;
    b.LineState = c.s2;
    a.ElapsedTime = c.et1;
    b.ElapsedTime = c.et2;
    // Both cars start with the same nonzero 60 ft time, so a single expected value per row covers
    // the pair: 0 after a foul, 1.8 otherwise.
    a.SixtyFeetTime = b.SixtyFeetTime = 1.8;
    // Both flags start set, so the rows without a winner prove that SetWinningCar clears old flags
    // and doesn't just set the new one.
    a.Winner = b.Winner = true;
    // The times are rewritten first and the winner is picked from the rewritten values, in the
    // order a resolver would need. In the first row both times are already 0 when the winner is
    // chosen, and car 2 still wins through its line state.
    RaceResolveHelper::SetRaceTimesForFoulsAndDNF(a, b);
    RaceResolveHelper::SetWinningCar(a, b, 1);
    EXPECT_EQ(a.ElapsedTime, c.expectEt1) << c.name;
    EXPECT_EQ(b.ElapsedTime, c.expectEt2) << c.name;
    EXPECT_EQ(a.SixtyFeetTime, c.expectSf) << c.name;
    EXPECT_EQ(b.SixtyFeetTime, c.expectSf) << c.name;
    EXPECT_EQ(a.Winner, c.w1) << c.name;
    EXPECT_EQ(b.Winner, c.w2) << c.name;
  }
}

// ---- Computer race ------------------------------------------------------------------------------

struct Outcome {
  // Counts the calls instead of keeping a flag, so that a second callback for the same race shows
  // up as 2.
  int calls = 0;
  RaceResolutionStatus status = RaceResolutionStatus::Unresolved;
  Json parameters;
  std::shared_ptr<SSRace> record;
  // The lambda holds a pointer to this Outcome, so the object must outlive the resolver's use of
  // the callback. Assigning a new Outcome to the same variable resets the values and keeps the
  // pointer valid.
  RaceResolvedCallback Callback() {
    return [this](RaceResolutionStatus s, const Json& p, std::shared_ptr<SSRace> r) {
      calls += 1;
      status = s;
      parameters = p;
      record = std::move(r);
    };
  }
};

// Car 1 is the player and car 2 the opponent. Whatever isn't passed here keeps the fixture's
// default, such as no nitrous and no wheel slip.
std::shared_ptr<FakePlayableRace> Race(LS s1, double et1, double rt1, LS s2, double et2,
                                       double rt2) {
  auto race = std::make_shared<FakePlayableRace>();
  race->player.LineState = s1;
  race->player.ElapsedTime = et1;
  race->player.ReactionTime = rt1;
  race->opponent.LineState = s2;
  race->opponent.ElapsedTime = et2;
  race->opponent.ReactionTime = rt2;
  return race;
}

// Outside a room the computer race is settled during the ResolveRace call itself: the callback has
// already run once when the call returns, with the caller's own record and null parameters.
TEST(RaceResolverComputerRaceTest, DecidesOnTheDeviceWithTheMillisecondTieBreak) {
  struct Case {
    const char* name;
    LS s1;
    double et1, rt1;
    LS s2;
    double et2, rt2;
    bool car1Wins;
    double expectEt1, expectEt2;
    const char* winner;
  };
  // Row two ties at 12.0 (11.5 + 0.5 and 11.75 + 0.25): the player wins and the opponent's time
  // goes up to 11.751. In row three 12.0004 and 12.0001 share a millisecond, so the slower player
  // gets 0.001 added and shows 11.5014. A foul leaves both times at 0 without that extra
  // millisecond, and in the last row both cars get 9000.
  const Case cases[] = {
      {"faster player", LS::Finished, 11.5, 0.3, LS::Finished, 12.0, 0.3, true, 11.5, 12.0,
       "u-player"},
      {"equal totals: player wins, opponent +1 ms", LS::Finished, 11.5, 0.5, LS::Finished, 11.75,
       0.25, true, 11.5, 11.751, "u-player"},
      {"same millisecond, opponent faster: player +1 ms", LS::Finished, 11.5004, 0.5, LS::Finished,
       11.5001, 0.5, false, 11.5014, 11.5001, "u-other"},
      {"fouled player: zero times, no tie-break", LS::Fouled, 2.0, 0.0, LS::Finished, 12.0, 0.4,
       false, 0.0, 0.0, "u-other"},
      {"no winner still names the challenged user", LS::Racing, 20, 0.4, LS::Staged, 0, 0, false,
       9000, 9000, "u-other"},
  };
  for (const auto& c : cases) {
    // A new world for each row, so that its list of reports starts empty for the check at the end
    // of the loop.
    ResolutionWorld world;
    auto race = Race(c.s1, c.et1, c.rt1, c.s2, c.et2, c.rt2);
    auto record = std::make_shared<SSRace>(PlayerChallengesOther());
    auto resolver = std::make_shared<RaceResolverComputerRace>();
    Outcome outcome;
    resolver->ResolveRace(race, outcome.Callback(), record, RaceLocationType::Campaign, 0, 0);
    EXPECT_EQ(outcome.calls, 1) << c.name;
    EXPECT_EQ(outcome.status, RaceResolutionStatus::ResolvedOnDevice) << c.name;
    EXPECT_EQ(outcome.record, record) << c.name;
    EXPECT_TRUE(outcome.parameters.is_null()) << c.name;
    EXPECT_EQ(race->player.Winner, c.car1Wins) << c.name;
    // The row with a staged opponent has no winning car, so both Winner flags are false there,
    // although the record still names the challenged user as winner.
    EXPECT_EQ(race->opponent.Winner, c.car1Wins ? false : c.s2 != LS::Staged) << c.name;
    // A tolerance is needed because the added millisecond isn't exact in binary floating point.
    EXPECT_NEAR(race->player.ElapsedTime, c.expectEt1, 1e-12) << c.name;
    EXPECT_NEAR(race->opponent.ElapsedTime, c.expectEt2, 1e-12) << c.name;
    EXPECT_EQ(record->Winner, c.winner) << c.name;
    // The record must name two different users, also in the row where neither car won.
    EXPECT_NE(record->Loser, record->Winner) << c.name;
    EXPECT_TRUE(world.sender.aiReports.empty()) << c.name;
  }
}

// The player is the challenger here, so the race's nitrous flag ends up on the challenger's side
// of the record. The race reports no slip, yet a traction loss already in the record has to
// survive: flags are added and not overwritten with false.
TEST(RaceResolverComputerRaceTest, NitrousAndTractionLossMarkTheChallengerAndAreNeverCleared) {
  ResolutionWorld world;
  auto race = Race(LS::Finished, 11.5, 0.3, LS::Finished, 12, 0.3);
  race->nitrous = true;
  auto record = std::make_shared<SSRace>(PlayerChallengesOther());
  record->ChallengerHadTractionLoss = true;
  auto resolver = std::make_shared<RaceResolverComputerRace>();
  Outcome outcome;
  resolver->ResolveRace(race, outcome.Callback(), record, RaceLocationType::DriversChallenge, 0, 0);
  EXPECT_TRUE(record->ChallengerUsedNOS);
  EXPECT_TRUE(record->ChallengerHadTractionLoss);
  EXPECT_FALSE(record->ChallengedUsedNOS);
}

TEST(RaceResolverComputerRaceTest,
     RoomReportShowsTheSpinnerAfterFiveSecondsAndAddsTheStreetCredit) {
  ResolutionWorld world;
  auto race = Race(LS::Finished, 11.5, 0.3, LS::Finished, 12, 0.3);
  race->slipped = true;
  auto record = std::make_shared<SSRace>(PlayerChallengesOther());
  auto resolver = std::make_shared<RaceResolverComputerRace>();
  Outcome outcome;
  // The last two arguments are the number of spectators and then the room type, 3 and 7 here, as
  // the report's fields below confirm.
  resolver->ResolveRace(race, outcome.Callback(), record, RaceLocationType::Room, 3, 7);
  ASSERT_EQ(world.sender.aiReports.size(), 1u);
  EXPECT_EQ(world.sender.aiReports[0].RoomType, 7);
  EXPECT_EQ(world.sender.aiReports[0].NumSpectators, 3);
  // In a room the callback waits for the server's answer to the report, so nothing has been
  // resolved yet.
  EXPECT_EQ(outcome.calls, 0);
  // The two steps bracket the delay: nothing at 4.9 s, the spinner at 5.1 s.
  world.RunSeconds(4.9);
  EXPECT_EQ(world.views.Count("spinner"), 0);
  world.RunSeconds(0.2);
  EXPECT_EQ(world.views.Count("spinner"), 1);

  // The reply takes the spinner down, books its number as street credit and then resolves the
  // race. This path hands a null record to the callback, while the caller's own record has been
  // filled in from the device's result.
  world.sender.aiSuccess(42);
  EXPECT_EQ(world.views.Count("hide spinner"), 1);
  EXPECT_EQ(world.manager.streetCredits, std::vector<int32_t>{42});
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.status, RaceResolutionStatus::ResolvedByServerReply);
  EXPECT_EQ(outcome.record, nullptr);
  EXPECT_TRUE(record->ChallengerHadTractionLoss);
  EXPECT_EQ(record->Winner, "u-player");
}

// When the report fails, the race falls back to the device's result. The player's 12.8 against
// 12.3 makes the opponent the winner, and the callback gets the caller's record instead of null.
TEST(RaceResolverComputerRaceTest, AFailedRoomReportResolvesOnTheDeviceWithoutStreetCredit) {
  ResolutionWorld world;
  auto race = Race(LS::Finished, 12.5, 0.3, LS::Finished, 12, 0.3);
  auto record = std::make_shared<SSRace>(PlayerChallengesOther());
  auto resolver = std::make_shared<RaceResolverComputerRace>();
  Outcome outcome;
  resolver->ResolveRace(race, outcome.Callback(), record, RaceLocationType::Room, 0, 1);
  // Six seconds pass the five-second delay, so the spinner is up and the failure has something to
  // hide.
  world.RunSeconds(6);
  world.sender.aiFailure(Error("RaceFinishAI", 500, "down"));
  EXPECT_EQ(world.views.Count("hide spinner"), 1);
  EXPECT_TRUE(world.manager.streetCredits.empty());
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.status, RaceResolutionStatus::ResolvedOnDevice);
  EXPECT_EQ(outcome.record, record);
  EXPECT_EQ(record->Winner, "u-other");
  // A late success of the same report changes nothing.
  world.sender.aiSuccess(9);
  // Still one call: the race was resolved by the failure, and a reply after that must not run the
  // callback again.
  EXPECT_EQ(outcome.calls, 1);
}

// No ResolutionWorld is built here, just the player info. The report can't be sent, so the
// fallback runs inside ResolveRace, without any clock being advanced.
TEST(RaceResolverComputerRaceTest, WithoutAServerTheRoomReportFailsAtOnce) {
  race_results_test::RecordingPlayerInfo player;
  // The returned handle keeps the double installed until the end of the test. It is declared after
  // the player and so is destroyed first, which means the slot never points to a dead object.
  auto slot = ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(player);
  Engine engine;
  auto race = Race(LS::Finished, 11.5, 0.3, LS::Finished, 12, 0.3);
  auto record = std::make_shared<SSRace>(PlayerChallengesOther());
  auto resolver = std::make_shared<RaceResolverComputerRace>();
  Outcome outcome;
  resolver->ResolveRace(race, outcome.Callback(), record, RaceLocationType::Room, 0, 1);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.status, RaceResolutionStatus::ResolvedOnDevice);
}

// ---- Watched race -------------------------------------------------------------------------------

TEST(RaceResolverSpectatorRaceTest, TheRecordNamesTheWinnerWhoGetsTheRealTimes) {
  struct Case {
    const char* name;
    // An empty value stands for a record that doesn't name that user. A single name is enough, as
    // the other side follows from it.
    std::optional<std::string> winner, loser;
    bool challengerWon;
    const char* expectWinner;
    // Null means that the record must still have no loser afterwards.
    const char* expectLoser;
  };
  // Rows three and four name just the loser, and the winner is the other user. With neither name
  // the challenger counts as the winner, and the loser stays empty instead of being filled with
  // the challenged user.
  const Case cases[] = {
      {"winner is the challenger", "u-player", std::nullopt, true, "u-player", "u-other"},
      {"winner is the challenged", "u-other", std::nullopt, false, "u-other", "u-player"},
      {"loser is the challenger", std::nullopt, "u-player", false, "u-other", "u-player"},
      {"loser is the challenged", std::nullopt, "u-other", true, "u-player", "u-other"},
      {"neither: the challenger won", std::nullopt, std::nullopt, true, "u-player", nullptr},
  };
  for (const auto& c : cases) {
    // The cars start with times of 1, which appear nowhere in the record, so a time that wasn't
    // copied is noticed.
    auto race = Race(LS::Finished, 1, 1, LS::Finished, 1, 1);
    auto record = std::make_shared<SSRace>(PlayerChallengesOther());
    record->Winner = c.winner;
    record->Loser = c.loser;
    // Eight different values, so that mixing up sides, elapsed with reaction times, or real with
    // simulated times gives a wrong number.
    record->ChallengeET = 11.1;
    record->ChallengeRT = 0.11;
    record->ChallengeSimulatedET = 12.2;
    record->ChallengeSimulatedRT = 0.22;
    record->BeingChallengedET = 13.3;
    record->BeingChallengedRT = 0.33;
    record->BeingChallengedSimulatedET = 14.4;
    record->BeingChallengedSimulatedRT = 0.44;
    RaceResolverSpectatorRace resolver;
    Outcome outcome;
    // This resolver takes the race by reference and finishes within the call, so it can live on
    // the stack.
    resolver.ResolveRace(*race, outcome.Callback(), record);
    EXPECT_EQ(outcome.calls, 1) << c.name;
    EXPECT_EQ(outcome.status, RaceResolutionStatus::ResolvedOnDevice) << c.name;
    EXPECT_EQ(outcome.record, nullptr) << c.name;
    EXPECT_EQ(race->player.Winner, c.challengerWon) << c.name;
    EXPECT_EQ(race->opponent.Winner, !c.challengerWon) << c.name;
    EXPECT_EQ(record->Winner, c.expectWinner) << c.name;
    if (c.expectLoser) {
      EXPECT_EQ(record->Loser, c.expectLoser) << c.name;
    } else {
      EXPECT_FALSE(record->Loser.has_value()) << c.name;
    }
    // The winner gets the real times and the loser the simulated ones. If the challenger won, the
    // cars show 11.1 and 14.4; if not, they show 12.2 and 13.3.
    EXPECT_EQ(race->player.ElapsedTime, c.challengerWon ? 11.1 : 12.2) << c.name;
    EXPECT_EQ(race->player.ReactionTime, c.challengerWon ? 0.11 : 0.22) << c.name;
    EXPECT_EQ(race->opponent.ElapsedTime, c.challengerWon ? 14.4 : 13.3) << c.name;
    EXPECT_EQ(race->opponent.ReactionTime, c.challengerWon ? 0.44 : 0.33) << c.name;
  }
}

// ---- Live race ----------------------------------------------------------------------------------

class LiveResolverTest : public ::testing::Test, public ResolutionWorld {
 protected:
  // Builds a new race, record and resolver, so a test can call this several times in a loop. With
  // the default times the totals are 11.8 and 12.3, which makes the player the provisional winner.
  // A true bailedOut takes the path for a race given up while staging.
  void Start(bool bailedOut, LS s1 = LS::Finished, double et1 = 11.5, LS s2 = LS::Finished,
             double et2 = 12.0) {
    race = Race(s1, et1, 0.3, s2, et2, 0.3);
    race->perfectLaunch = true;
    race->shifts = 4;
    race->fps = 58.5;
    record = std::make_shared<SSRace>(PlayerChallengesOther());
    resolver = std::make_shared<RaceResolverLiveRace>();
    resolver->ResolveRaceRace(race, outcome.Callback(), record, bailedOut);
  }
  // The server's record of the race as the race-finish reply carries it.
  std::shared_ptr<SSRace> ServerRecord(const char* winner) {
    // These times differ both from the race's own and from those in ServerSays, so a check can
    // tell which source a value came from: the player's elapsed time is 11.5 locally, 11.45 in the
    // message and 11.4 here.
    auto r = std::make_shared<SSRace>(PlayerChallengesOther());
    // A null winner leaves the field empty, as needed for a tie or a race that both lose.
    if (winner) r->Winner = winner;
    r->ChallengeET = 11.4;
    r->ChallengeRT = 0.21;
    r->BeingChallengedET = 12.2;
    r->BeingChallengedRT = 0.31;
    r->BeingChallengedTS = 109.5;
    r->BeingChallengedSF = 1.9;
    r->ChallengeTS = 115.0;
    r->ChallengeSF = 1.7;
    return r;
  }
  void ServerSays(RaceResultsStatus status, bool playerFouled = false,
                  bool opponentFouled = false) {
    // For each car the reaction time comes before the elapsed time, the reverse of Race above. The
    // player's pair is first, then the opponent's.
    resolver->ReceivedRaceResult(status, 0.25, 11.45, 0.35, 12.05, playerFouled, opponentFouled,
                                 true, false, false);
  }
  // The first two timers count as running while the resolver still holds them. The disconnect
  // timer may stay held after it ended, so its deleted mark is checked as well.
  bool TimersRun() const {
    return static_cast<bool>(resolver->RaceResultsTimer()) ||
           static_cast<bool>(resolver->WaitingForOpponentDisplayTimer()) ||
           (resolver->SocketDisconnectWaitTimer() &&
            !resolver->SocketDisconnectWaitTimer()->IsDeleted());
  }

  std::shared_ptr<FakePlayableRace> race;
  std::shared_ptr<SSRace> record;
  std::shared_ptr<RaceResolverLiveRace> resolver;
  // Start binds the callback to this one object. Tests that loop reset it by assignment and don't
  // replace it.
  Outcome outcome;
};

// The whole course when the server stays silent: the result is sent at 0 s, the spinner comes at 1
// s, a resend marked as timed out at 6 s, the race finish is requested at 16 s, and the reload
// alert follows at 26 s. The callback is never run on this path.
TEST_F(LiveResolverTest, NormalFinishTimeline) {
  Start(false);
  EXPECT_EQ(resolver->ResultTimeoutSeconds(), 6);
  ASSERT_EQ(sender.completed.size(), 1u);
  EXPECT_FALSE(sender.completed[0].timedOut);
  EXPECT_TRUE(sender.completed[0].won);  // the provisional winner
  EXPECT_EQ(sender.completed[0].raceID, "race-1");
  EXPECT_EQ(resolver->HashedParameters()["timedOut"], false);

  // Runs well past the last step at 26 s, so a repeated resend, request or alert would be counted
  // too. The times logged by the doubles are then compared with a small tolerance.
  RunSeconds(40);
  ASSERT_EQ(views.Count("spinner"), 1);
  EXPECT_NEAR(views.log[0].at, 1.0, 0.02);
  ASSERT_EQ(sender.completed.size(), 2u);
  EXPECT_TRUE(sender.completed[1].timedOut);
  EXPECT_NEAR(sender.completed[1].at, 6.0, 0.02);
  // The timed-out resend's parameters are not kept.
  EXPECT_EQ(resolver->HashedParameters()["timedOut"], false);
  ASSERT_EQ(manager.finishes.size(), 1u);
  EXPECT_NEAR(manager.finishes[0].at, 16.0, 0.02);
  EXPECT_TRUE(manager.finishes[0].retryOrRestart);
  EXPECT_FALSE(manager.finishes[0].force);
  // This request carries no failure handler, so an error can't end the wait; the alert ten seconds
  // later does.
  EXPECT_FALSE(manager.finishes[0].hasFailure);
  EXPECT_EQ(sender.cancels, 1);
  ASSERT_EQ(views.Count("alert"), 1);
  EXPECT_NEAR(views.log.back().at, 26.0, 0.02);
  EXPECT_EQ(views.Count("hide spinner"), 1);
  EXPECT_FALSE(views.alertFirstButton.has_value());
  // After the alert no timer may be left behind to fire again.
  EXPECT_FALSE(TimersRun());
  EXPECT_EQ(outcome.calls, 0);

  // The alert's button reloads the app.
  race_loop_test::NotificationCounter reloads(CatalogueInterruptionTexts::ReloadNotification);
  views.alertButton(true);
  EXPECT_EQ(reloads.count, 1);
}

// After a bail-out no result message is sent. The race finish is forced at 0, 10 and 20 s, asked
// for without force at 30 s, and the alert comes at 40 s. The spinner is up from the start, with
// no one-second delay.
TEST_F(LiveResolverTest, StagingBailOutTimeline) {
  Start(true);
  EXPECT_TRUE(sender.completed.empty());
  RunSeconds(50);
  ASSERT_EQ(manager.finishes.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(manager.finishes[i].at, 10.0 * i, 0.02) << i;
    EXPECT_TRUE(manager.finishes[i].force) << i;
    EXPECT_FALSE(manager.finishes[i].retryOrRestart) << i;
    // The forced attempts carry a failure handler, but its call at the end of the test has no
    // effect: the next attempt is driven by the clock.
    EXPECT_TRUE(manager.finishes[i].hasFailure) << i;
  }
  EXPECT_NEAR(manager.finishes[3].at, 30.0, 0.02);
  EXPECT_FALSE(manager.finishes[3].force);
  EXPECT_TRUE(manager.finishes[3].retryOrRestart);
  EXPECT_EQ(manager.Sent(), 3);  // the fourth finds the finish already sent
  EXPECT_EQ(views.Count("spinner"), 1);
  EXPECT_NEAR(views.log[0].at, 0.0, 0.02);
  ASSERT_EQ(views.Count("alert"), 1);
  EXPECT_NEAR(views.log.back().at, 40.0, 0.02);
  EXPECT_FALSE(TimersRun());
  // The ignored failure of a forced attempt changes nothing.
  manager.finishes[0].failure(Error("RaceFinish", 500, "down"));
  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(LiveResolverTest, AServerOutcomeAtAnyPointStopsEverythingAndResolvesThroughTheRaceFinish) {
  // The moments cover the time before the spinner, the time after it, and at 8 s the time after
  // the timed-out resend.
  for (double at : {0.0, 0.5, 3.0, 8.0}) {
    SCOPED_TRACE(at);
    // The doubles are shared by the four passes, so their logs are emptied before a new resolver
    // is started. Otherwise the counts below would include the previous pass.
    outcome = Outcome();
    manager.finishes.clear();
    views.log.clear();
    sender.completed.clear();
    Start(false);
    RunSeconds(at);
    ServerSays(RaceResultsStatus::Lost);
    EXPECT_FALSE(TimersRun());
    EXPECT_EQ(resolver->ResolutionStatus(), RaceResolutionStatus::ResolvedByServerMessage);
    ASSERT_EQ(manager.finishes.size(), 1u);
    EXPECT_TRUE(manager.finishes[0].retryOrRestart);
    EXPECT_FALSE(manager.finishes[0].force);
    // The confirmation opens its own popup. From 1 s on the waiting spinner has been shown before
    // it, which makes two.
    EXPECT_EQ(views.Count("spinner"), at >= 1.0 ? 2 : 1);
    const size_t sentBefore = sender.completed.size();
    // Longer than the full timeline, so any timer left alive would have resent, requested again or
    // raised the alert by now.
    RunSeconds(60);
    EXPECT_EQ(sender.completed.size(), sentBefore);
    EXPECT_EQ(manager.finishes.size(), 1u);
    EXPECT_EQ(views.Count("alert"), 0);
    EXPECT_EQ(outcome.calls, 0);

    // The message decided the race, but the callback waits for the race-finish reply. The status
    // stays that of the message, and the parameters are those of the first send, not of the
    // timed-out resend.
    manager.finishes[0].success(ServerRecord("u-other"));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.status, RaceResolutionStatus::ResolvedByServerMessage);
    EXPECT_EQ(outcome.parameters["timedOut"], false);
    ASSERT_NE(outcome.record, nullptr);
    EXPECT_EQ(*outcome.record->Winner, "u-other");
    // Each popup opened has been closed, whether there was one or two.
    EXPECT_EQ(views.Count("spinner"), views.Count("hide spinner"));
    EXPECT_TRUE(race->opponent.Winner);
    EXPECT_FALSE(race->player.Winner);
    // Trap speed and 60 ft time are taken from the server's record, since the message has neither.
    // The elapsed and reaction times stay those of the message: 11.45, not the record's 11.4.
    EXPECT_EQ(race->opponent.TrapSpeed, 109.5);
    EXPECT_EQ(race->opponent.SixtyFeetTime, 1.9);
    EXPECT_EQ(race->player.ElapsedTime, 11.45);
    EXPECT_EQ(race->opponent.ReactionTime, 0.35);
  }
}

// The first outcome is final. Later ones neither change the winner nor ask for the race finish
// again, and that holds before the confirmation as well as after it.
TEST_F(LiveResolverTest, ARepeatedServerOutcomeOpensNoSecondPopup) {
  Start(false);
  ServerSays(RaceResultsStatus::Won);
  ServerSays(RaceResultsStatus::Lost);
  ServerSays(RaceResultsStatus::Won);
  EXPECT_EQ(manager.finishes.size(), 1u);
  EXPECT_EQ(views.Count("spinner"), 1);
  EXPECT_TRUE(race->player.Winner);
  EXPECT_EQ(record->Winner, "u-player");
  manager.finishes[0].success(ServerRecord("u-player"));
  ServerSays(RaceResultsStatus::Lost);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(race->player.Winner);
}

// Once the race finish has been requested at 16 s, its reply is the one source of the result. A
// message that arrives in between is dropped, so the Lost sent here can't contradict the reply
// that names the player.
TEST_F(LiveResolverTest, AMessageAfterTheRaceFinishWasAskedIsIgnoredAndTheReplyDecides) {
  Start(false);
  RunSeconds(16.1);
  ASSERT_EQ(manager.finishes.size(), 1u);
  EXPECT_TRUE(resolver->FinishRequested());
  ServerSays(RaceResultsStatus::Lost);
  EXPECT_FALSE(resolver->ResultReceived());
  EXPECT_EQ(manager.finishes.size(), 1u);

  auto server = ServerRecord("u-player");
  manager.finishes[0].success(server);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.status, RaceResolutionStatus::ResolvedByServerReply);
  // The callback gets the server's record itself. The resolver's own record is updated separately,
  // as the checks on its winner and loser show.
  EXPECT_EQ(outcome.record, server);
  EXPECT_TRUE(race->player.Winner);
  EXPECT_FALSE(race->opponent.Winner);
  // The server's real times of both sides, the opponent's trap speed and 60 ft time.
  EXPECT_EQ(race->player.ElapsedTime, 11.4);
  EXPECT_EQ(race->player.ReactionTime, 0.21);
  EXPECT_EQ(race->opponent.ElapsedTime, 12.2);
  EXPECT_EQ(race->opponent.ReactionTime, 0.31);
  EXPECT_EQ(race->opponent.TrapSpeed, 109.5);
  EXPECT_EQ(record->Winner, "u-player");
  EXPECT_EQ(record->Loser, "u-other");
  // This goes past 26 s, where the alert would have come without a reply.
  RunSeconds(20);
  EXPECT_EQ(views.Count("alert"), 0);
}

// A reply without a winner leaves both cars' flags false and the record's winner empty, although
// the local times, 11.8 against 12.3, favour the player.
TEST_F(LiveResolverTest, TheRaceFinishReplyMapsTieAndBothLose) {
  struct Case {
    bool tie, bothLose;
    const char* winner;
    bool tieFlag, bothLoseFlag;
  };
  for (const Case c :
       {Case{true, false, nullptr, true, false}, Case{false, true, nullptr, false, true},
        Case{false, false, "u-other", false, false}}) {
    outcome = Outcome();
    manager.finishes.clear();
    // The bail-out path requests the race finish at once, so the reply can be given without
    // running the clock.
    Start(true);
    auto server = ServerRecord(c.winner);
    server->Tie = c.tie;
    server->BothLose = c.bothLose;
    manager.finishes[0].success(server);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(record->Tie, c.tieFlag);
    EXPECT_EQ(record->BothLose, c.bothLoseFlag);
    EXPECT_EQ(race->player.Winner, false);
    EXPECT_EQ(race->opponent.Winner, c.winner != nullptr);
    EXPECT_EQ(record->Winner.has_value(), c.winner != nullptr);
  }
}

// The message speaks of player and opponent, the record of challenger and challenged. The second
// pass signs in as the challenged user, so the player's foul has to move to the other side of the
// record.
TEST_F(LiveResolverTest, FoulsAndDisqualificationsGoToTheRightSide) {
  for (bool playerIsChallenger : {true, false}) {
    SCOPED_TRACE(playerIsChallenger);
    player.userID = playerIsChallenger ? "u-player" : "u-other";
    outcome = Outcome();
    manager.finishes.clear();
    Start(false);
    // The first two flags are the player's and the opponent's fouls, and the last two their
    // disqualifications. Here the player is fouled and disqualified, the opponent neither.
    resolver->ReceivedRaceResult(RaceResultsStatus::Lost, 0.1, 0, 0.2, 12, true, false, true, true,
                                 false);
    EXPECT_EQ(record->ChallengeFouled, playerIsChallenger);
    EXPECT_EQ(record->BeingChallengedFouled, !playerIsChallenger);
    EXPECT_TRUE(race->player.Disqualified);
    EXPECT_FALSE(race->opponent.Disqualified);
    EXPECT_EQ(record->Winner, playerIsChallenger ? "u-other" : "u-player");
    EXPECT_EQ(record->Loser, player.userID);
  }
}

// With a tie the record gets no winner. If the confirming race finish fails, there is no fallback
// to the device's result as in the computer race: the popup is replaced by the alert and the
// callback isn't run.
TEST_F(LiveResolverTest, AFailedConfirmationShowsTheReloadAlert) {
  Start(false);
  ServerSays(RaceResultsStatus::Tie);
  EXPECT_TRUE(record->Tie);
  EXPECT_FALSE(record->Winner.has_value());
  manager.finishes[0].failure(Error("RaceFinish", 500, "down"));
  EXPECT_EQ(views.Count("hide spinner"), 1);
  EXPECT_EQ(views.Count("alert"), 1);
  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(LiveResolverTest, CleanUpEndsTimersAndPopupAndNoCallbackComesLater) {
  Start(false);
  // At 1.5 s the spinner is showing and the timers are live, so CleanUp has both to end.
  RunSeconds(1.5);
  resolver->CleanUp();
  EXPECT_FALSE(TimersRun());
  EXPECT_EQ(views.Count("hide spinner"), 1);
  RunSeconds(40);
  EXPECT_TRUE(manager.finishes.empty());
  EXPECT_EQ(views.Count("alert"), 0);
  // A reply that reaches a resolver gone meanwhile changes nothing.
  ServerSays(RaceResultsStatus::Won);
  // Drops the test's reference to the resolver while the manager double still holds the reply
  // handler. Calling that handler afterwards must neither crash nor reach the callback.
  resolver.reset();
  manager.finishes[0].success(ServerRecord("u-player"));
  EXPECT_EQ(outcome.calls, 0);
}

}  // namespace
