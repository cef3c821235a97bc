// Resynchronising the challenge from a race record: the remaining time-out from the record's
// stamp and the room clock offset, what is queued by the state before the current one, and the
// claim error 159 from the game-server double that carries the race.
#include <gtest/gtest.h>

#include "api/vc_web_race_requests.h"
#include "engine/engine.h"
#include "foundation/game_timer.h"
#include "tests/lobby/challenge_double_fixture.h"

namespace lobbytest {
namespace {

// Whole seconds and below the int32_t limit of 2147483647, so a time near it passes through the
// cast in Stamp without losing a fraction or overflowing.
constexpr double kNow = 1798761600.0;

class ResyncTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    engine.SetUtcNowOverride([] { return kNow; });
    // The manager is shared by the tests, and the time-out test leaves its last offset, -30,
    // behind; the other two count on zero.
    manager().raceServerClockOffset = 0;
  }
  // Installs `previous`, then a recorder over it: the recorder's previous state is `previous`.
  // Only the previous state's class counts: it is installed without its entry actions.
  std::shared_ptr<ProposalRecorder> After(std::shared_ptr<State> previous) {
    InstallWithoutEntry(std::move(previous));
    return RecordProposals();
  }
  int32_t Stamp(double secondsFromNow) const {
    return static_cast<int32_t>(GameTimer::SharedInstance().GetTime() + secondsFromNow);
  }
  // Class (without the common prefix and suffix), update flag and duration of each queued state.
  static std::vector<std::string> Queued() {
    // Listing also empties the queue: a second call for the same record would return nothing.
    std::vector<std::string> out;
    for (const auto& op : manager().operationQueue.Operations()) {
      // A reference cast throws std::bad_cast when anything but a state change is queued, so a
      // foreign operation fails the test instead of missing from the list.
      const auto& s = *dynamic_cast<const JUVRaceChallengeStateChangeOperation&>(*op).State;
      std::string text(s.ClassName());
      // The common prefix JUVRaceChallenge is 16 characters long. JUVRaceChallengeRacingState has
      // 27, so substr(16, 27 - 16 - 5) gives Racing; a name without the suffix, such as
      // JUVRaceChallengeCallToMe, keeps all that follows the prefix.
      text = text.substr(16, text.size() - 16 - (text.ends_with("State") ? 5 : 0));
      if (s.IsTimeOutUpdate) text += " TU";
      out.push_back(text + " " + std::to_string(s.TimeOutDuration));
    }
    manager().operationQueue.CancelAllOperations();
    return out;
  }
};

TEST_F(ResyncTest, TheRemainingTimeOutComesFromTheStampAndTheRoomClockOffset) {
  struct Case {
    double offset, stampFromNow;
    double timeOut;
  };
  // The expected values follow 35 - (offset - stampFromNow), held between 5 and 35. Offset 100
  // with a stamp 90 s ahead counts as 10 s elapsed and leaves 25; a stamp 40 s old would leave -5
  // and is raised to 5; a stamp 10 s in the future would leave 45 and is cut to 35.
  const std::vector<Case> cases = {
      {0, -40, 5}, {0, -10, 25}, {0, 10, 35}, {0, 0, 35}, {100, 90, 25}, {-30, -40, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + ", stamp " +
                 std::to_string(c.stampFromNow));
    manager().raceServerClockOffset = c.offset;
    After(std::make_shared<JUVRaceChallengeBetIsToMeState>());
    const auto race = Race("c-1", {{SSRace::kLastActionTimeKey, Stamp(c.stampFromNow)},
                                   {SSRace::kCurrentBettorKey, userId}});
    ASSERT_TRUE(manager().handleChallengeRaceUpdateFromRace(race));
    const auto& ops = manager().operationQueue.Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_DOUBLE_EQ(
        dynamic_cast<const JUVRaceChallengeStateChangeOperation&>(*ops[0]).State->TimeOutDuration,
        c.timeOut);
    EXPECT_TRUE(manager().dropStaleMessages);
    manager().operationQueue.CancelAllOperations();
  }
}

TEST_F(ResyncTest, ThePreviousStateDecidesWhatIsQueued) {
  using Maker = std::function<std::shared_ptr<State>()>;
  const Maker staging = [] { return std::make_shared<JUVRaceChallengeStagingState>(); };
  const Maker issued = [] { return std::make_shared<JUVRaceChallengeIssueChallengeState>(); };
  const Maker accepted = [] { return std::make_shared<JUVRaceChallengeAcceptRaceState>(); };
  const Maker toOpponent = [] { return std::make_shared<JUVRaceChallengeBetIsToOpponentState>(); };
  const Maker idle = [] { return std::make_shared<JUVRaceChallengeNotRacingState>(); };
  struct Case {
    const char* name;
    Maker previous;
    Json record;
    std::vector<std::string> queued;
  };
  const Json racing = {{SSRace::kStateKey, SSRace::StateRacing}};
  const Json called = {{SSRace::kStateKey, SSRace::StateBetCalled}};
  const Json toMe = {{SSRace::kCurrentBettorKey, userId}};
  const Json toThem = {{SSRace::kCurrentBettorKey, kOpponent}};
  // The records are stamped 10 s ago, which leaves 25 s, and in the bettor rows the last state
  // queued gets that time. The racing and called rows show the durations the constructors set
  // instead: 35 for Racing and BetIsToOpponent, 30 for ReceivedCall, -1 for
  // ReceivedChallengeAccept. An empty list means that the record is not handled.
  const std::vector<Case> cases = {
      {"racing after staging", staging, racing, {"Racing 35.000000"}},
      {"racing otherwise", accepted, racing, {}},
      {"called after issuing",
       issued,
       called,
       {"ReceivedChallengeAccept TU -1.000000", "BetIsToOpponent TU 35.000000",
        "ReceivedCall TU 30.000000"}},
      {"called while betting", toOpponent, called, {"ReceivedCall TU 30.000000"}},
      {"called otherwise", idle, called, {}},
      {"to me after issuing",
       issued,
       toMe,
       {"ReceivedChallengeAccept TU -1.000000", "ReceivedBet 25.000000"}},
      {"to me while betting", accepted, toMe, {"ReceivedBet TU 25.000000"}},
      {"to me otherwise", staging, toMe, {}},
      {"to them after issuing", issued, toThem, {"ReceivedChallengeAccept TU 25.000000"}},
      {"to them while betting", toOpponent, toThem, {"BetIsToOpponent TU 25.000000"}},
      {"to them otherwise", idle, toThem, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    After(c.previous());
    // A separate object with the same id as the record, so the pointer comparison at the end of
    // the loop shows whether the manager kept its race or took over the record.
    const auto current = Race("c-1");
    manager().SetChallengeCurrentRace(current);
    Json extra = c.record;
    extra[SSRace::kLastActionTimeKey] = Stamp(-10);
    const auto record = Race("c-1", extra);
    EXPECT_EQ(manager().handleChallengeRaceUpdateFromRace(record), !c.queued.empty());
    EXPECT_EQ(Queued(), c.queued);
    // In the other rows the handler leaves the current race alone. The row is picked by its text,
    // so renaming it in the table changes which race is expected here.
    const bool adopts = std::string(c.name) == "to them while betting";
    EXPECT_EQ(manager().challengeCurrentRace(), adopts ? record : current);
  }
  EXPECT_FALSE(manager().handleChallengeRaceUpdateFromRace(nullptr));
}

TEST_F(ResyncTest, AClaimRefusedWith159ResynchronisesFromTheRaceItCarries) {
  After(std::make_shared<JUVRaceChallengeBetIsToOpponentState>());
  manager().SetChallengeCurrentRace(Race("c-1"));
  struct Case {
    const char* name;
    int code;
    std::optional<Json> payload;
    bool handled;
  };
  // Only the first row has both code 159 and a payload whose race can be read. A missing race, a
  // string in its place and a count that is not a number leave the error unhandled, and so does
  // code 612 with a race.
  const std::vector<Case> cases = {
      {"159 with the race", 159,
       Json{{"race", RaceRecord("c-1", {{SSRace::kCurrentBettorKey, kOpponent},
                                        {SSRace::kLastActionTimeKey, Stamp(-10)}})}},
       true},
      {"159 without a race", 159, Json{{"other", 1}}, false},
      {"159 with a race of another kind", 159, Json{{"race", "r-1"}}, false},
      {"159 with an unreadable race", 159, Json{{"race", {{SSRace::kPinkSlipCountKey, "two"}}}},
       false},
      {"another code with the race", 612, Json{{"race", RaceRecord("c-1")}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    devserver::ScriptedReply reply;
    reply.errorCode = c.code;
    reply.payload = c.payload;
    reply.once = true;
    server->Script("race/claim", reply);
    // Empty until the error callback has run, which tells a callback still awaited from one whose
    // error was not handled.
    std::optional<bool> handled;
    VCWebRaceRequests::RaceClaim(
        "r-1", false, [](std::shared_ptr<SSRace>, std::shared_ptr<UserCar>) { FAIL(); },
        [&](std::optional<Error> error) {
          // A failed ASSERT leaves just this lambda; handled then stays empty, and the Pump check
          // below ends the test.
          ASSERT_TRUE(error);
          EXPECT_EQ(error->IntValue(), c.code);
          handled = manager().handleClaimError(*error);
        });
    ASSERT_TRUE(Pump([&] { return handled.has_value(); }));
    EXPECT_EQ(*handled, c.handled);
    EXPECT_EQ(Queued().size(), c.handled ? 1u : 0u);
  }
}

}  // namespace
}  // namespace lobbytest
