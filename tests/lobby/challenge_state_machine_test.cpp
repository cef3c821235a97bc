// The challenge state machine without a server: every current state against every proposed class
// with the same race, another race, no race, a race without an id and the update flag, through
// real operations on the manager's queue, checked against the transition table written out below;
// the time-outs on the virtual clock; installation order and the chain of states queued in Enter.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "model/ss_race.h"

namespace {

using State = JUVRaceChallengeAbstractState;
using Maker = std::function<std::shared_ptr<State>()>;

template <class T>
std::pair<std::string, Maker> Entry() {
  return {std::string(T::kClassName), [] { return std::make_shared<T>(); }};
}

// Every state class by its short name (the common prefix and suffix dropped).
const std::vector<std::pair<std::string, Maker>>& AllClasses() {
  // The pairs hold full class names; callers shorten them with Short before looking in Table. A
  // class added here also needs a row in Table, and the count of 25 in the total checked by the
  // first test has to follow.
  static const std::vector<std::pair<std::string, Maker>> all = {
      Entry<JUVRaceChallengeNotRacingState>(),
      Entry<JUVRaceChallengeIssueChallengeState>(),
      Entry<JUVRaceChallengeRecievedNewChallengeState>(),
      Entry<JUVRaceChallengeAcceptRaceState>(),
      Entry<JUVRaceChallengeReceivedChallengeAcceptState>(),
      Entry<JUVRaceChallengeReceivedChallengeRejectedState>(),
      Entry<JUVRaceChallengeIssueRaiseBetState>(),
      Entry<JUVRaceChallengeBetIsToOpponentState>(),
      Entry<JUVRaceChallengeReceivedBetState>(),
      Entry<JUVRaceChallengeBetIsToMeState>(),
      Entry<JUVRaceChallengeIssueCallBetState>(),
      Entry<JUVRaceChallengeIssueCallBetResponseReceivedState>(),
      Entry<JUVRaceChallengeReceivedCallState>(),
      Entry<JUVRaceChallengeCallToMe>(),
      Entry<JUVRaceChallengeStagingState>(),
      Entry<JUVRaceChallengeRacingState>(),
      Entry<JUVRaceChallengeIssueChickenOutState>(),
      Entry<JUVRaceChallengeReceivedChickenOutState>(),
      Entry<JUVRaceChallengeReceivedChickenOutResultsState>(),
      Entry<JUVRaceChallengeReceivedRaceClaimedState>(),
      Entry<JUVRaceChallengeReceivedCancelState>(),
      Entry<JUVRaceChallengeTimeOutState>(),
      Entry<JUVRaceChallengeIssueChallengeTimeOutState>(),
      Entry<JUVRaceChallengeReceivedTimeOutState>(),
      Entry<JUVRaceChallengeErrorState>(),
  };
  return all;
}

// Cuts the first 16 characters without looking at them, so the name must begin with the common
// prefix. JUVRaceChallengeBetIsToMeState becomes BetIsToMe, while JUVRaceChallengeCallToMe, which
// has no suffix, becomes CallToMe.
std::string Short(std::string name) {
  name.erase(0, std::string("JUVRaceChallenge").size());
  if (name.ends_with("State")) name.erase(name.size() - 5);
  return name;
}

enum class Check { Strict, Lenient, Inverted, UpdateTolerant };

// One row of the transition table: time-out, race check, accepted classes, whether any update is
// accepted, and the classes accepted before the race check.
struct Row {
  bool hasTimeOut;
  // Compared for every row, even where hasTimeOut is false; the constructor's value is then still
  // 35, 0 or -1.
  double duration;
  Check check;
  std::set<std::string> accepts;
  // An update still has to pass the race check first; this flag only stands in for the list of
  // accepted classes.
  bool acceptsUpdate = false;
  // These are admitted whatever race the proposal carries: IssueChallenge takes
  // IssueChallengeTimeOut even for another race.
  std::set<std::string> beforeCheck = {};
};

// Keys are spelled as Short returns them, including RecievedNewChallenge. NotRacing has no row,
// and at() throws for an unknown key, so both tests that read the table pass over that state
// before the lookup.
const std::map<std::string, Row>& Table() {
  static const std::map<std::string, Row> table = {
      {"IssueChallenge",
       {true,
        30,
        Check::Strict,
        {"ReceivedBet", "ReceivedChallengeAccept", "ReceivedChickenOut", "TimeOut", "ReceivedCall",
         "ReceivedChallengeRejected", "Error"},
        false,
        {"IssueChallengeTimeOut"}}},
      {"RecievedNewChallenge",
       {false, 35, Check::Strict, {"AcceptRace", "ReceivedTimeOut", "Error"}}},
      {"AcceptRace",
       {true,
        30,
        Check::Strict,
        {"IssueRaiseBet", "IssueCallBet", "IssueChickenOut", "ReceivedCall"}}},
      {"BetIsToMe",
       {true,
        30,
        Check::Strict,
        {"IssueRaiseBet", "IssueCallBet", "IssueChickenOut", "ReceivedCall"}}},
      {"ReceivedChallengeAccept",
       {false, -1, Check::Strict, {"BetIsToOpponent", "ReceivedBet", "ReceivedCall"}}},
      {"ReceivedChallengeRejected", {false, 35, Check::Strict, {"NotRacing"}}},
      {"IssueRaiseBet",
       {false,
        35,
        Check::Strict,
        {"BetIsToOpponent", "ReceivedRaceClaimed", "ReceivedBet", "ReceivedCall",
         "ReceivedChickenOut", "Error"}}},
      {"BetIsToOpponent",
       {true,
        35,
        Check::Strict,
        {"ReceivedBet", "ReceivedCall", "ReceivedChickenOut", "TimeOut", "ReceivedRaceClaimed",
         "Error"}}},
      {"ReceivedBet", {true, 30, Check::Strict, {"BetIsToMe"}}},
      {"IssueCallBet",
       {false,
        35,
        Check::Lenient,
        {"NotRacing", "ReceivedTimeOut", "ReceivedRaceClaimed", "Error",
         "IssueCallBetResponseReceived"}}},
      {"IssueCallBetResponseReceived",
       {false,
        35,
        Check::Lenient,
        {"IssueCallBet", "NotRacing", "ReceivedTimeOut", "ReceivedRaceClaimed", "Error",
         "Staging"}}},
      {"ReceivedCall", {true, 30, Check::Strict, {"CallToMe"}}},
      {"CallToMe", {false, 35, Check::Lenient, {"Staging", "NotRacing"}}},
      {"Staging",
       {false,
        35,
        Check::Lenient,
        {"TimeOut", "Racing", "ReceivedChickenOutResults", "NotRacing"}}},
      {"Racing", {false, 35, Check::Lenient, {"NotRacing"}}},
      {"IssueChickenOut", {false, 35, Check::Strict, {"ReceivedChickenOutResults", "NotRacing"}}},
      {"ReceivedChickenOut", {false, 35, Check::Strict, {"NotRacing"}}},
      {"ReceivedChickenOutResults", {false, 35, Check::Strict, {"NotRacing"}}},
      {"ReceivedRaceClaimed", {false, 35, Check::Strict, {"NotRacing"}}},
      {"ReceivedCancel", {false, 35, Check::Strict, {"NotRacing"}}},
      {"TimeOut", {false, 0, Check::UpdateTolerant, {"NotRacing", "Racing"}, true}},
      {"IssueChallengeTimeOut", {false, 0, Check::Inverted, {"NotRacing"}, true}},
      {"ReceivedTimeOut", {false, 35, Check::Strict, {"NotRacing"}, true}},
      {"Error", {false, 35, Check::Strict, {"NotRacing"}, true}},
  };
  return table;
}

std::shared_ptr<SSRace> RaceWithID(std::optional<std::string> id) {
  auto race = std::make_shared<SSRace>();
  race->ClientRaceID = std::move(id);
  return race;
}

// How the proposed state's race relates to the current one.
struct Variant {
  const char* name;
  // A function, so each proposal gets a race object of its own: "same race" means an equal id, not
  // the same pointer.
  std::function<std::shared_ptr<SSRace>()> race;
  bool update;
};

// Restates the race check independently of the state classes. The current race is dereferenced and
// must not be null.
bool RacePasses(Check check, const std::shared_ptr<SSRace>& current,
                const std::shared_ptr<SSRace>& proposed, bool update) {
  // A proposal without a race passes under each kind of check, Inverted included.
  if (!proposed) return true;
  // The ids are optionals: c-1 differs from an empty id, and two empty ids would be equal.
  const bool same = current->ClientRaceID == proposed->ClientRaceID;
  switch (check) {
    case Check::Strict:
      return same;
    case Check::Lenient:
      // An id missing on either side counts as a match, so c-1 against no id passes here but fails
      // under Strict.
      return same || !current->ClientRaceID || !proposed->ClientRaceID;
    case Check::Inverted:
      // Passes c-2 and also a race without id against c-1; only the same id is turned away.
      return !same;
    case Check::UpdateTolerant:
      // For TimeOut, a proposal for c-2 passes only with the update flag; since that row also
      // accepts any update, each class is then admitted.
      return same || update;
  }
  return false;
}

class ChallengeStateMachineTest : public ::testing::Test {
 protected:
  // The manager outlives the tests, so the state left by the previous one is dropped. The engine
  // member is already constructed when this body runs.
  ChallengeStateMachineTest() { manager().SetRaceChallengeState(nullptr); }
  static RaceChallengeManager& manager() { return RaceChallengeManager::SharedInstance(); }
  // One frame of the manager's component (queue drained, then the current state stepped).
  void Frame(double seconds = 0.0) { engine.RunFrame(seconds); }
  // The table and the time-out check alone: states installed without their entry and exit
  // actions (the manager's background install), each state's clock started when it is installed.
  void InstallBare(const std::shared_ptr<State>& state) {
    manager().inBackground = true;
    manager().SetRaceChallengeState(state);
    manager().inBackground = false;
    // Time-outs are measured from here, so the clock is set at the install and not when the state
    // object was made. A null state only clears the manager.
    if (state) state->StartTime = State::Now();
  }
  // The frame runs in the background too, so a successor accepted in it is installed without its
  // entry, which could otherwise queue further states and move the machine past the one under
  // test.
  void FrameBare(double seconds = 0.0) {
    manager().inBackground = true;
    Frame(seconds);
    manager().inBackground = false;
  }
  std::string Current() const {
    const State* state = manager().raceChallengeState();
    return state ? Short(std::string(state->ClassName())) : "none";
  }
  // Half-second frames without the fixed-step cap's warning.
  static EngineOptions Options() {
    EngineOptions options;
    options.maxFixedStepsPerFrame = 20;
    return options;
  }
  Engine engine{Options()};
};

TEST_F(ChallengeStateMachineTest, EveryStateAcceptsExactlyWhatItsRowNames) {
  const std::vector<Variant> variants = {
      {"same race", [] { return RaceWithID("c-1"); }, false},
      {"another race", [] { return RaceWithID("c-2"); }, false},
      {"no race", [] { return std::shared_ptr<SSRace>(); }, false},
      {"a race without id", [] { return RaceWithID(std::nullopt); }, false},
      {"another race, update", [] { return RaceWithID("c-2"); }, true},
  };
  int checked = 0;
  for (const auto& [currentName, makeCurrent] : AllClasses()) {
    const std::string current = Short(currentName);
    if (current == "NotRacing") continue;  // its admission rules have a test of their own
    const Row& row = Table().at(current);
    for (const auto& [proposedName, makeProposed] : AllClasses()) {
      const std::string proposed = Short(proposedName);
      for (const Variant& variant : variants) {
        SCOPED_TRACE(current + " <- " + proposed + " (" + variant.name + ")");
        // The current state and the manager share one race, c-1, so only the proposal's class,
        // race and update flag vary. Race, state and proposal are rebuilt for each combination,
        // and none of them carries over from the one before.
        const auto race = RaceWithID("c-1");
        manager().SetChallengeCurrentRace(race);
        auto state = makeCurrent();
        state->Race = race;
        InstallBare(state);
        auto next = makeProposed();
        next->Race = variant.race();
        next->IsTimeOutUpdate = variant.update;
        State::QueueState(next);
        // The frame has zero length: it runs the queued operation without moving the clock, so no
        // time-out of the current state can fire.
        FrameBare();
        bool accepted = row.beforeCheck.contains(proposed);
        if (!accepted && RacePasses(row.check, race, next->Race, variant.update)) {
          accepted = row.accepts.contains(proposed) || (row.acceptsUpdate && variant.update);
        }
        // Compared by pointer, since a proposal may have the class of the current state and a name
        // could not tell them apart.
        EXPECT_EQ(manager().raceChallengeState() == next.get(), accepted);
        if (!accepted) {
          EXPECT_EQ(manager().raceChallengeState(), state.get());
        }
        ++checked;
      }
    }
  }
  // 24 current states, 25 proposed classes and 5 variants make 3000 checks; a loop that passed
  // over some would show here.
  EXPECT_EQ(checked, 24 * 25 * 5);
}

TEST_F(ChallengeStateMachineTest, IssueChallengeAdmitsAnotherIssueOnlyWithTheSkipFlag) {
  const auto race = RaceWithID("c-1");
  manager().SetChallengeCurrentRace(race);
  for (const bool skip : {false, true}) {
    auto current = std::make_shared<JUVRaceChallengeIssueChallengeState>();
    current->Race = race;
    InstallBare(current);
    // Queue returns the state it has queued, and the operation runs only in the next frame, so the
    // flag can still be set after queueing.
    State::Queue<JUVRaceChallengeIssueChallengeState>(race)->SkipStatusCheck = skip;
    FrameBare();
    EXPECT_EQ(manager().raceChallengeState() != current.get(), skip);
  }
}

TEST_F(ChallengeStateMachineTest, ConstructorsSetTheTimeOutsOfTheTable) {
  for (const auto& [name, make] : AllClasses()) {
    const std::string shortName = Short(name);
    const auto state = make();
    EXPECT_EQ(std::string(state->ClassName()), name);
    if (shortName == "NotRacing") {
      EXPECT_FALSE(state->HasTimeOut);
      continue;
    }
    const Row& row = Table().at(shortName);
    EXPECT_EQ(state->HasTimeOut, row.hasTimeOut) << shortName;
    EXPECT_DOUBLE_EQ(state->TimeOutDuration, row.duration) << shortName;
  }
}

// A state's time-out fires once, on the first frame strictly past the duration; its successor is
// installed by the next frame's drain.
TEST_F(ChallengeStateMachineTest, TimeOutsFireOnceOnTheFirstFramePastTheirDuration) {
  struct Case {
    std::function<std::shared_ptr<State>()> make;
    double seconds;
    std::string successor;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_shared<JUVRaceChallengeIssueChallengeState>(); }, 30,
       "IssueChallengeTimeOut"},
      {[] { return std::make_shared<JUVRaceChallengeAcceptRaceState>(); }, 30, "IssueChickenOut"},
      {[] { return std::make_shared<JUVRaceChallengeBetIsToMeState>(); }, 30, "IssueChickenOut"},
      {[] { return std::make_shared<JUVRaceChallengeBetIsToOpponentState>(); }, 35, "TimeOut"},
  };
  for (const Case& c : cases) {
    const auto race = RaceWithID("c-1");
    manager().SetChallengeCurrentRace(race);
    auto state = c.make();
    state->Race = race;
    InstallBare(state);
    SCOPED_TRACE(std::string(state->ClassName()));
    // Frames of 0.5 s reach the duration exactly: not yet past it.
    const int frames = static_cast<int>(c.seconds / 0.5);
    for (int i = 0; i < frames; ++i) FrameBare(0.5);
    EXPECT_FALSE(state->TimeOutExecuted);
    EXPECT_EQ(manager().operationQueue.OperationCount(), 0);
    // The first frame past the duration, at 30.5 or 35.5 s. The queue is drained before the state
    // is stepped, so the successor queued by this step waits there and the count is 1.
    FrameBare(0.5);
    EXPECT_TRUE(state->TimeOutExecuted);
    EXPECT_EQ(manager().operationQueue.OperationCount(), 1);
    FrameBare(0.0);
    EXPECT_EQ(Current(), c.successor);
  }
}

// A time-out whose successor is refused fires no second time while the state stays current.
class CountingBetIsToOpponent : public JUVRaceChallengeBetIsToOpponentState {
 public:
  int timeOuts = 0;
  // Counts the call and then lets the real time-out queue its proposal, so the refusal happens as
  // it would for the plain state.
  void TimeOut() override {
    ++timeOuts;
    JUVRaceChallengeBetIsToOpponentState::TimeOut();
  }
};

TEST_F(ChallengeStateMachineTest, AFiredTimeOutDoesNotFireAgainWhileTheStateStays) {
  manager().SetChallengeCurrentRace(RaceWithID("c-2"));
  auto state = std::make_shared<CountingBetIsToOpponent>();
  state->Race = RaceWithID("c-1");  // its TimeOut proposal is for another race: refused
  manager().SetRaceChallengeState(state);
  // 200 frames make 100 s, more than twice the 35 s duration, so a time-out that repeated would
  // raise the count.
  for (int i = 0; i < 200; ++i) Frame(0.5);
  EXPECT_EQ(state->timeOuts, 1);
  EXPECT_EQ(manager().raceChallengeState(), state.get());
}

TEST_F(ChallengeStateMachineTest, FlagOnlyTimeOutsNeverAct) {
  for (const auto& make :
       std::vector<Maker>{[] { return std::make_shared<JUVRaceChallengeReceivedBetState>(); },
                          [] { return std::make_shared<JUVRaceChallengeReceivedCallState>(); }}) {
    auto state = make();
    InstallBare(state);
    // 50 s, past the 30 s of both states: the time-out is marked as executed but queues nothing.
    for (int i = 0; i < 100; ++i) FrameBare(0.5);
    EXPECT_TRUE(state->TimeOutExecuted);
    EXPECT_EQ(manager().operationQueue.OperationCount(), 0);
    EXPECT_EQ(manager().raceChallengeState(), state.get());
  }
}

// Records its own Enter and Exit and queues a successor in Enter.
class ChainLink : public JUVRaceChallengeReceivedBetState {
 public:
  // The log is kept by reference and must outlive every call of Enter and Exit. The class name
  // stays that of a received bet, so the transition table treats a link as ReceivedBet.
  ChainLink(std::vector<std::string>& log, std::string name, bool queueNext)
      : log_(log), name_(std::move(name)), queueNext_(queueNext) {}
  void Enter() override {
    JUVRaceChallengeReceivedBetState::Enter();
    // The previous state has to be read during the entry, because the next install cuts this link
    // to it.
    log_.push_back("enter " + name_ + " after " +
                   (PreviousStateClass ? std::string(PreviousStateClass->ClassName()) : "none"));
    if (queueNext_) Queue<JUVRaceChallengeBetIsToMeState>(Race);
  }
  void Exit() override { log_.push_back("exit " + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool queueNext_;
};

TEST_F(ChallengeStateMachineTest, ASuccessorQueuedInEnterIsInstalledInTheSameFrame) {
  std::vector<std::string> log;
  auto idle = std::make_shared<ChainLink>(log, "first", false);
  manager().SetRaceChallengeState(idle);
  // A raise accepts the link (a received bet), whose Enter queues the bet to the player.
  auto start = std::make_shared<JUVRaceChallengeIssueRaiseBetState>();
  // A direct install does not consult the transition table: a received bet accepts only BetIsToMe
  // from the queue, yet the raise replaces it here.
  manager().SetRaceChallengeState(start);
  // Without a current race the raise's own entry asks for the error state: dropped here.
  manager().operationQueue.CancelAllOperations();
  auto link = std::make_shared<ChainLink>(log, "second", true);
  State::QueueState(link);
  // One frame does both steps: the link is installed, its Enter queues BetIsToMe, and the same
  // drain goes on to install that, which logs the link's exit.
  Frame();
  EXPECT_EQ(Current(), "BetIsToMe");
  EXPECT_EQ(log, (std::vector<std::string>{"enter first after none", "exit first",
                                           "enter second after JUVRaceChallengeIssueRaiseBetState",
                                           "exit second"}));
  // Only the current state keeps its previous one.
  ASSERT_TRUE(manager().raceChallengeState()->PreviousStateClass);
  EXPECT_EQ(manager().raceChallengeState()->PreviousStateClass.get(), link.get());
  // The link's own pointer to the raise is gone, so past states do not pile up behind the current
  // one.
  EXPECT_FALSE(link->PreviousStateClass);
}

}  // namespace
