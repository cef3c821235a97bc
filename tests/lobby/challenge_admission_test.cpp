// The idle state's admission of the player's challenge and of an incoming one, against the real
// player store, the engine bridge's car cache and bundle queue (sample catalogue), a lobby
// stand-in and the refusal records the game-server double receives; the idle state's entry.
#include <gtest/gtest.h>

#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_manager.h"
#include "engine/settings.h"
#include "net/vc_system_settings.h"
#include "player/session_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "race/race_results.h"
#include "staticdata/static_data_manager.h"
#include "tests/lobby/challenge_double_fixture.h"
#include "tests/support/http_server.h"
#include "ui/navigation_commander.h"

namespace lobbytest {
namespace {

// Drives the manager's state queue frame by frame: a test arranges the player, lobby or cache,
// proposes a state through Admitted, then reads the refusal reports back from the loopback server.
// Those reports pile up over a whole test, so expected counts are running totals.
class AdmissionTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    LoadSamplePackage();
    // The developer reports go to a loopback server of the test's own, which keeps their bodies.
    StaticDataManager::SharedInstance().GameSettings().DebugRaceLog = true;
    Settings::Set(VCSystemSettings::ServerURLSetting, reports.Url(""));
    assets = engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
    // Downloads are held so that a bundle asked for during a test can still be found in the prep
    // queue.
    assets->PauseDownloading(true);
    Cached(true);
    lobby.subview = RaceChallengeLobby::kSubviewMultiplayerOrResults;
    manager().SetRaceLobbyView(&lobby);
  }
  // The flag lives on a shared singleton, so a test that stops halfway would otherwise leave it
  // set for the next one.
  void TearDown() override { NavigationCommander::SharedInstance().IsJoiningRaceRoom = false; }

  // Steers the car cache check through one session-wide flag; no bundle is loaded to make a car
  // count as cached.
  static void Cached(bool cached) {
    SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = cached;
  }
  // Queues the state on a fresh idle state and answers whether it was installed (without its
  // entry actions, which would move the challenge on).
  bool Admitted(std::shared_ptr<State> proposed) {
    // A new idle state for each call keeps the outcome of an earlier proposal from influencing
    // this one.
    manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
    State::QueueState(proposed);
    // The background flag is what holds back the entry actions. It must be up before the frame
    // that takes the queued state and down again afterwards, so later frames run normally.
    manager().inBackground = true;
    engine.RunFrame(0.0);
    manager().inBackground = false;
    // Compares identity, not class: after a refusal the installed state is some other object than
    // the one proposed.
    return manager().raceChallengeState() == proposed.get();
  }
  std::shared_ptr<State> Issue(bool skip = false) {
    auto state = std::make_shared<JUVRaceChallengeIssueChallengeState>();
    state->Race = Race("c-1");
    state->SkipStatusCheck = skip;
    return state;
  }
  // An incoming challenge from the opponent, whose car is catalogue car 1 on wheel 4001.
  std::shared_ptr<State> Incoming(bool withChallenger = true) {
    auto state = std::make_shared<JUVRaceChallengeRecievedNewChallengeState>();
    Json fields = {
        {SSRace::kChallengeUserIDKey, kOpponent},
        {SSRace::kChallengeUserNickNameKey, "Ludo"},
        {SSRace::kBeingChallengedUserIDKey, userId},
        {SSRace::kChallengeSSUserCarKey,
         {{"userCarID", 501}, {"carID", 1}, {"wheelID", 4001}, {"userCarParts", Json::array()}}}};
    // The two challenger fields become JSON null while the car stays in place, so the refusal can
    // be put down to the missing challenger and not to the car.
    if (!withChallenger) {
      fields[SSRace::kChallengeUserIDKey] = nullptr;
      fields[SSRace::kChallengeUserNickNameKey] = nullptr;
    }
    state->Race = Race("c-in", fields);
    return state;
  }
  void Presence(SSUserPresence presence) { me->SetPresence(presence); }

  // The refusal reasons the report server received (each report is its own post, so their
  // arrival order is not the order sent).
  std::vector<std::string> Reasons() {
    // The condition is never true, so the engine runs for its full allowance and posts still under
    // way can arrive. Every call pays this wait, also inside a Pump condition.
    engine.RunUntil([] { return false; }, 50);
    std::vector<std::string> reasons;
    for (const auto& request : reports.requests()) {
      // With exceptions turned off, a body that is not JSON parses to a discarded value, which
      // fails the object test and is skipped.
      const Json wrapped = Json::parse(request.body, nullptr, false);
      if (!wrapped.is_object() || !wrapped.contains("payload")) continue;
      // The payload is JSON text held in a string, so it needs a second parse before the log can
      // be read.
      const Json body = Json::parse(wrapped["payload"].get<std::string>(), nullptr, false);
      if (!body.is_object() || !body.contains("log")) continue;
      const Json& log = body["log"];
      if (log.value("reportType", "") == "RaceChallengeAdmissionRefused") {
        reasons.push_back(log.value("proposedState", "") + ": " + log.value("reason", ""));
      }
    }
    return reasons;
  }

  bool Received(const std::string& reason) {
    const auto reasons = Reasons();
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
  }

  testsupport::HttpServer reports;
  AssetManager* assets = nullptr;
  // The manager works through a pointer to this member, so a test can change the panel after
  // registering it.
  FakeLobby lobby;
};

TEST_F(AdmissionTest, ThePlayersChallengeNeedsAFreePlayerOrTheSkipFlag) {
  struct Case {
    SSUserPresence presence;
    bool skip, admitted;
  };
  // Busy appears with and without the skip flag to show that the flag alone turns a refusal into
  // an admission.
  const std::vector<Case> cases = {
      {SSUserPresence::Online, false, true}, {SSUserPresence::OnlineDelayed, false, true},
      {SSUserPresence::Busy, false, false},  {SSUserPresence::InChallenge, false, false},
      {SSUserPresence::Busy, true, true},    {SSUserPresence::Offline, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.presence));
    Presence(c.presence);
    EXPECT_EQ(Admitted(Issue(c.skip)), c.admitted);
  }
  // Two of the six rows are refused, Busy and InChallenge without the flag. An exact count of two
  // also shows that the admitted rows left no record.
  ASSERT_TRUE(Pump([&] { return Reasons().size() == 2; }));
  EXPECT_EQ(Reasons(),
            std::vector<std::string>(2, "JUVRaceChallengeIssueChallengeState: player not free"));
}

TEST_F(AdmissionTest, AnIncomingChallengeNeedsTheCarAFreePlayerAndTheRightPanel) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool withChallenger;
    bool admitted;
    std::string reason;
  };
  // Each refused row breaks one condition of an otherwise admissible challenge. OnlineDelayed is
  // refused here although it lets the player's own challenge through. The reason is written
  // without the state's name, which the check puts in front.
  const std::vector<Case> cases = {
      {"free, multiplayer panel", [this] {}, true, true, ""},
      {"free, no panel", [this] { lobby.subview = RaceChallengeLobby::kSubviewNone; }, true, true,
       ""},
      {"another panel",
       [this] {
         lobby.subview = 1;
         lobby.subviewName = "RaceLobbyCampaignView";
       },
       true, false, "sub-view RaceLobbyCampaignView"},
      {"busy", [this] { Presence(SSUserPresence::Busy); }, true, false, "presence 2"},
      {"just entered", [this] { Presence(SSUserPresence::OnlineDelayed); }, true, false,
       "presence 3"},
      {"no lobby", [this] { manager().SetRaceLobbyView(nullptr); }, true, false, "no lobby view"},
      {"no challenger", [this] {}, false, false, "no challenger"},
      {"a room change", [this] { NavigationCommander::SharedInstance().IsJoiningRaceRoom = true; },
       true, false, "room change under way"},
      {"a lost pink slip",
       [this] { player().Cars.front()->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(1); },
       true, false, "pink slip lost"},
  };
  size_t refusals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The baseline is restored before arrange runs, or the condition broken by one row would also
    // refuse the rows after it.
    Presence(SSUserPresence::Online);
    lobby.subview = RaceChallengeLobby::kSubviewMultiplayerOrResults;
    manager().SetRaceLobbyView(&lobby);
    player().Cars.front()->LostPinkSlipDate.reset();
    NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
    c.arrange();
    EXPECT_EQ(Admitted(Incoming(c.withChallenger)), c.admitted);
    if (c.admitted) continue;
    ++refusals;
    // Waits for the running total, so this row's report is in before the next row starts; a
    // surplus report would make the count miss and fail the test.
    ASSERT_TRUE(Pump([&] { return Reasons().size() == refusals; }));
    EXPECT_TRUE(Received("JUVRaceChallengeRecievedNewChallengeState: " + c.reason));
  }
  // The last row left the car marked as lost; clearing it leaves the join flag as the one obstacle
  // below.
  player().Cars.front()->LostPinkSlipDate.reset();
  // The join flag refuses the player's own challenge too, whatever the skip flag.
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = true;
  EXPECT_FALSE(Admitted(Issue(true)));
  ASSERT_TRUE(
      Pump([&] { return Received("JUVRaceChallengeIssueChallengeState: room change under way"); }));
  // Any other class is refused without a record.
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
  EXPECT_FALSE(Admitted(std::make_shared<JUVRaceChallengeReceivedBetState>()));
  // Gives a stray report time to arrive before its absence is checked. Seven rows were refused and
  // the join flag added one, so the total must stay at eight.
  engine.RunFor(1.0);
  EXPECT_EQ(Reasons().size(), refusals + 1);
}

TEST_F(AdmissionTest, AChallengerCarNotCachedIsRefusedAndItsBundlesAsked) {
  Cached(false);
  EXPECT_FALSE(Admitted(Incoming()));
  bool asked = false;
  for (const auto& job : AssetManager::prepQueue()) {
    // The question mark closes the file name, so a bundle such as car_10 does not match.
    asked = asked || job->assetUrl().find("car_1?") != std::string::npos;
  }
  EXPECT_TRUE(asked) << "the challenger's car bundle is moved to the front";
  ASSERT_TRUE(Pump([&] { return Reasons().size() == 1; }));
  EXPECT_EQ(Reasons()[0], "JUVRaceChallengeRecievedNewChallengeState: challenger car not cached");
  // Once the car is in, the same challenge is admitted.
  Cached(true);
  EXPECT_TRUE(Admitted(Incoming()));
}

TEST_F(AdmissionTest, EnteringIdleEndsTheChallengeAndFreesThePlayerInTheLobby) {
  int finished = 0;
  struct Watch : NotificationObserver {
    int* count;
    void On() { ++*count; }
  } watch;
  // The pointer has no initial value, so it must be set before a notification can reach the
  // observer.
  watch.count = &finished;
  NSNotificationCenter::DefaultCenter().AddObserver<&Watch::On>(
      &watch, RaceChallengeManager::ResultFinishedNotification);
  VCUserPresenceManager& presence = VCUserPresenceManager::SharedInstance();
  struct Case {
    const char* name;
    std::function<std::shared_ptr<State>()> previous;
    std::shared_ptr<RaceResults> results;
    bool presenceSet;
  };
  // Names a car and the player as loser. These results set the last case apart from the first,
  // which has none and does change the presence.
  auto lostPinkSlip = std::make_shared<RaceResults>();
  lostPinkSlip->SsUserCar = std::make_shared<SSUserCar>();
  lostPinkSlip->Loser = me;
  const std::vector<Case> cases = {
      {"after a challenge", [] { return std::make_shared<JUVRaceChallengeErrorState>(); }, nullptr,
       true},
      {"after a refusal",
       [] { return std::make_shared<JUVRaceChallengeReceivedChallengeRejectedState>(); }, nullptr,
       false},
      {"after a lost pink slip", [] { return std::make_shared<JUVRaceChallengeRacingState>(); },
       lostPinkSlip, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the presence left by the previous case, so an OnlineDelayed seen at the end comes
    // from this entry.
    presence.Reset();
    InstallWithoutEntry(c.previous());
    // The race and both flags are set on purpose, so that finding them cleared afterwards proves
    // the entry did it. The race must be in place before the idle state is queued with it.
    manager().SetChallengeCurrentRace(Race("c-1"));
    manager().OpponentAllIn = true;
    manager().dropStaleMessages = true;
    auto idle = State::Queue<JUVRaceChallengeNotRacingState>(manager().challengeCurrentRace());
    // The results are attached after queueing but before the frame, because the entry actions run
    // in that frame.
    idle->raceResults = c.results;
    const int before = finished;
    engine.RunFrame(0.0);
    EXPECT_EQ(manager().raceChallengeState(), idle.get());
    // The counter runs on across the cases, so the comparison with its earlier value demands
    // exactly one notification per entry.
    EXPECT_EQ(finished, before + 1);
    EXPECT_FALSE(manager().challengeCurrentRace());
    EXPECT_FALSE(manager().OpponentAllIn);
    EXPECT_FALSE(manager().dropStaleMessages);
    EXPECT_EQ(presence.CurrentUserPresence() == SSUserPresence::OnlineDelayed, c.presenceSet);
  }
}

}  // namespace
}  // namespace lobbytest
