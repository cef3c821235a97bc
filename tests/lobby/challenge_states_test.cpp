// Scripted challenge runs against the game-server double: the player's challenge, the challenge he
// receives, raises, pink slips and calls, staging and its bail-out, a computer opponent, the
// time-outs, the refusals of an incoming challenge, and the ending states' claims, sends, lobby
// states, notifications and resets; and a challenge of the double's scripted opponent from issue
// to racing and through its back-out and time-out endings, against the double's ledger. After
// each step the test reads the state class, the player's coins, the race's stakes and the
// action-48 frames the double received.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "api/socket/vc_live_race_socket_sender.h"
#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_requests.h"
#include "car/assets/asset_manager.h"
#include "devserver/scripted_challenger.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "player/session_data_manager.h"
#include "race/live_racing_communications_helper.h"
#include "race/race_manager.h"
#include "race/race_staging_helper.h"
#include "staticdata/static_data_manager.h"
#include "tests/lobby/challenge_double_fixture.h"
#include "tests/support/live_race_client.h"
#include "tests/support/race_player_script.h"
#include "tests/support/race_test_car.h"
#include "tests/support/temp_dir.h"

namespace lobbytest {
namespace {

// Counts the posts of the notifications the ending states post.
class EndingPosts : public NotificationObserver {
 public:
  EndingPosts() {
    auto& center = NSNotificationCenter::DefaultCenter();
    for (const std::string_view name :
         {RaceLobbyManager::RaceChallengeTimedOutNotification,
          RaceLobbyManager::RaceChallengeCancelledNotification,
          RaceLobbyManager::RaceChallengeErrorNotification,
          RaceLobbyManager::RaceChallengeStartedNotification,
          RaceLobbyManager::ResultInProgressNotification,
          RaceChallengeNotifications::RaceChallengeResponseChallengeAcceptedNotification,
          RaceChallengeNotifications::RaceChallengeResponseChallengeRejectedNotification,
          RaceChallengeNotifications::RaceChallengeIssueChallengeStateExitNotification}) {
      center.AddObserver<&EndingPosts::On>(this, name);
    }
  }
  void On(const NSNotification& n) {
    names.push_back(n.Name);
    if (const auto* text = std::any_cast<std::string>(&n.ExtraInfo)) objects.push_back(*text);
  }
  int Count(std::string_view name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), std::string(name)));
  }
  std::vector<std::string> names;
  std::vector<std::string> objects;
};

class ChallengeStatesTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    LoadSamplePackage();
    engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
    SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = true;
    manager().raceRoomKey = "room-1";
    // The race socket logs in to the room, so that the double answers its challenge RPCs.
    bool in = false;
    VCSocketRequests::CreateLoginToRaceSocketRequest(
        std::nullopt, true, false, nullptr, [&](const Json&) { in = true; }, nullptr);
    ASSERT_TRUE(Until([&] { return in; }));
    lobby.subview = RaceChallengeLobby::kSubviewMultiplayerOrResults;
    manager().SetRaceLobbyView(&lobby);
    player().SetCoins(5000);
    opponent = std::make_shared<SSUser>();
    opponent->UserID = kOpponent;
    opponent->NickName = "Ludo";
  }

  std::string StateName() const {
    const State* state = manager().raceChallengeState();
    return state ? std::string(state->ClassName()) : std::string();
  }
  void Frame(double seconds = 0.0) { engine.RunFrame(seconds); }
  bool UntilState(std::string_view name) {
    return Until([&] { return StateName() == name; });
  }

  // The challenge messages (action 48) the double received: {code, race record}.
  std::vector<std::pair<int, Json>> Sent() const {
    std::vector<std::pair<int, Json>> out;
    for (const auto& frame : FramesOf(48)) {
      if (!frame.data.is_array() || frame.data.empty() || !frame.data[0].is_object()) continue;
      const Json& payload = frame.data[0];
      out.emplace_back(payload.value(VCSocketKeys::MessageCode, -1),
                       payload.value(VCSocketKeys::RaceRecord, Json::object()));
    }
    return out;
  }
  bool UntilSent(size_t count) {
    return Until([&] { return Sent().size() >= count; });
  }

  // The player challenges the opponent (a computer racer when `ai`); returns the race.
  std::shared_ptr<SSRace> IssueChallenge(bool ai = false) {
    auto race = Race("placeholder");
    opponent->Ai = ai;
    race->BeingChallengedUser = opponent;
    race->ChallengeSSUserCar = SSUserCar::SsUserCarForUserCar(*player().Cars.front());
    manager().issueRaceChallenge(race, false);
    Frame();
    return race;
  }
  // The opponent's copy of the current race with the fields changed.
  Json Echo(Json fields) const {
    const auto current = manager().challengeCurrentRace();
    Json record = RaceRecord(current ? current->ClientRaceID.value_or("") : "none");
    record.update(fields);
    return record;
  }

  // A challenge from the opponent to the player with an opening call.
  Json IncomingRecord(int32_t call) const {
    Json record = RaceRecord("c-in");
    record.update({{SSRace::kChallengeUserIDKey, kOpponent},
                   {SSRace::kChallengeUserNickNameKey, "Ludo"},
                   {SSRace::kBeingChallengedUserIDKey, userId},
                   {SSRace::kBeingChallengedUserNickNameKey, "Mara"},
                   {SSRace::kRaceIDKey, "r-in"},
                   {SSRace::kCallAmountKey, call},
                   {SSRace::kBettingPoolAmountKey, 0},
                   {SSRace::kChallengeSSUserCarKey,
                    {{"userCarID", 501}, {"carID", 1}, {"wheelID", 4001},
                     {"userCarParts", Json::array()}}}});
    return record;
  }

  // The double's stored record of a settled race, which its claim answers.
  void StoreSettled(const std::string& raceId, Json fields) {
    Json record = RaceRecord("c-settled", std::move(fields));
    record[SSRace::kRaceIDKey] = raceId;
    server->WithState([&](devserver::StateStore& state) {
      state.StoreRace(raceId, userId, kOpponent, record.dump(), 0.0);
    });
  }
  void ScriptClaim(int errorCode, std::optional<Json> payload = std::nullopt) {
    devserver::ScriptedReply reply;
    reply.errorCode = errorCode;
    reply.payload = std::move(payload);
    reply.once = true;
    server->Script("race/claim", reply);
  }
  // Installs the ending state over a current race (with a server id unless none is given).
  void Enter(std::shared_ptr<State> state, std::optional<std::string> raceId) {
    auto race = Race("c-end", raceId ? Json{{SSRace::kRaceIDKey, *raceId}} : Json::object());
    race->BeingChallengedUser = opponent;
    manager().SetChallengeCurrentRace(race);
    state->Race = race;
    manager().SetRaceChallengeState(std::move(state));
  }

  FakeLobby lobby;
  std::shared_ptr<SSUser> opponent;
  EndingPosts posts;
};

// ---- Challenge and bet runs ------------------------------------------------------------------

TEST_F(ChallengeStatesTest, ChallengingAPersonRunsThroughBetsAndCallToRacing) {
  const auto race = IssueChallenge();
  ASSERT_EQ(StateName(), "JUVRaceChallengeIssueChallengeState");
  ASSERT_TRUE(race->ClientRaceID);
  EXPECT_EQ(race->ClientRaceID->size(), 36u);
  EXPECT_EQ(manager().challengeCurrentRace(), race);
  EXPECT_EQ(manager().challengeCurrentOpponent, opponent);
  EXPECT_EQ(race->RoomID, "room-1");
  EXPECT_EQ(race->CurrentBettor, kOpponent);
  EXPECT_EQ(posts.Count(RaceLobbyManager::ResultInProgressNotification), 1);
  ASSERT_TRUE(lobby.manager.raceManager);
  ASSERT_TRUE(UntilSent(1));
  EXPECT_EQ(Sent()[0].first, 0);
  EXPECT_EQ(Sent()[0].second.value(SSRace::kBettingPoolAmountKey, -1), 0);
  // The double names the race in its reply; the opponent's messages carry that id.
  ASSERT_TRUE(Until([&] { return race->RaceID.has_value(); }));
  const std::string raceID = *race->RaceID;

  ASSERT_TRUE(PushChallenge(1, Echo({{SSRace::kRaceIDKey, raceID}})));
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToOpponentState"));
  EXPECT_EQ(manager().challengeCurrentRace()->RaceID, raceID);
  EXPECT_EQ(posts.Count(RaceChallengeNotifications::RaceChallengeIssueChallengeStateExitNotification),
            1);

  // The opponent raises: pot 400, call 200 for the player.
  ASSERT_TRUE(PushChallenge(4, Echo({{SSRace::kRaceIDKey, raceID},
                                     {SSRace::kBettingPoolAmountKey, 400},
                                     {SSRace::kCallAmountKey, 200},
                                     {SSRace::kRaiseAmountKey, 200}})));
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToMeState"));
  auto current = manager().challengeCurrentRace();
  EXPECT_EQ(current->BettingPoolAmount, 400);
  EXPECT_EQ(current->CallAmount, 200);
  EXPECT_EQ(current->CurrentBettor, userId);

  manager().raceChallengeCallBet();
  Frame();
  EXPECT_EQ(player().Coins(), 4800);
  EXPECT_EQ(current->BettingPoolAmount, 600);
  ASSERT_TRUE(UntilSent(2));
  EXPECT_EQ(Sent()[1].first, 5);
  EXPECT_EQ(Sent()[1].second.value(SSRace::kBettingPoolAmountKey, -1), 400)
      << "the message carries the record before the local payment";
  ASSERT_TRUE(UntilState("JUVRaceChallengeIssueCallBetResponseReceivedState"));

  // The lobby stages the race; the staged message goes out at 1000 ms, not before.
  State::Queue<JUVRaceChallengeStagingState>(current);
  Frame();
  ASSERT_EQ(StateName(), "JUVRaceChallengeStagingState");
  auto* staging = static_cast<JUVRaceChallengeStagingState*>(manager().raceChallengeState());
  Frame(0.999);
  EXPECT_FALSE(staging->stagingHelper);
  Frame(0.002);
  ASSERT_TRUE(staging->stagingHelper);
  const auto link = manager().LiveRacingCommunicationsHelper();
  ASSERT_TRUE(link);
  EXPECT_EQ(link->LiveRacingStagingMessageHandler.lock(), staging->stagingHelper);
  // The opponent's staged message arrives: Racing.
  staging->stagingHelper->ReceivedStagedMessage();
  Frame();
  EXPECT_EQ(StateName(), "JUVRaceChallengeRacingState");
}

TEST_F(ChallengeStatesTest, BeingChallengedWithAnOpeningStakePaysItAndAccepts) {
  ASSERT_TRUE(PushChallenge(0, IncomingRecord(300)));
  ASSERT_TRUE(UntilState("JUVRaceChallengeRecievedNewChallengeState"));
  auto race = manager().challengeCurrentRace();
  EXPECT_EQ(player().Coins(), 4700);
  EXPECT_EQ(race->BettingPoolAmount, 300);
  EXPECT_EQ(race->CallAmount, 0);
  EXPECT_EQ(me->Presence(), SSUserPresence::InChallenge);
  EXPECT_EQ(posts.Count(RaceLobbyManager::RaceChallengeStartedNotification), 1);
  ASSERT_TRUE(UntilSent(1));
  EXPECT_EQ(Sent()[0].first, 1);
  EXPECT_EQ(Sent()[0].second.value(SSRace::kCallAmountKey, -1), 300);
  // The accept's reply moves the player to his own move.
  ASSERT_TRUE(UntilState("JUVRaceChallengeAcceptRaceState"));
  EXPECT_EQ(race->CurrentBettor, userId);

  // A pink slip from the player, then the opponent calls it: two cars at stake.
  manager().raceChallengeRaiseBet(-1);
  Frame();
  EXPECT_EQ(race->PinkSlipCount, 1);
  EXPECT_EQ(race->RaiseAmount, 0);
  EXPECT_EQ(race->CurrentBettor, kOpponent);
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToOpponentState"));
  Json called = IncomingRecord(0);
  called.update({{SSRace::kPinkSlipCountKey, 2}, {SSRace::kBettingPoolAmountKey, 300}});
  ASSERT_TRUE(PushChallenge(5, called));
  ASSERT_TRUE(UntilState("JUVRaceChallengeCallToMe"));
  EXPECT_EQ(race->PinkSlipCount, 2);
  EXPECT_EQ(player().Coins(), 4700);
}

TEST_F(ChallengeStatesTest, ARaiseOverAPendingCallPaysBothAndSendsTheRecordBeforeIt) {
  // A challenge the double did not open: its stakes are the test's to script.
  ASSERT_TRUE(PushChallenge(0, IncomingRecord(0)));
  ASSERT_TRUE(UntilState("JUVRaceChallengeAcceptRaceState"));
  manager().raceChallengeRaiseBet(0);
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToOpponentState"));
  Json bet = IncomingRecord(0);
  bet.update({{SSRace::kBettingPoolAmountKey, 1000}, {SSRace::kCallAmountKey, 200}});
  ASSERT_TRUE(PushChallenge(4, bet));
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToMeState"));
  manager().raceChallengeRaiseBet(500);
  Frame();
  const auto current = manager().challengeCurrentRace();
  EXPECT_EQ(player().Coins(), 4300);
  EXPECT_EQ(current->BettingPoolAmount, 1700);
  EXPECT_EQ(current->CallAmount, 0);
  EXPECT_EQ(current->RaiseAmount, 500);
  EXPECT_EQ(current->CurrentBettor, kOpponent);
  ASSERT_TRUE(UntilSent(3));
  const Json sent = Sent()[2].second;
  EXPECT_EQ(Sent()[2].first, 4);
  EXPECT_EQ(sent.value(SSRace::kBettingPoolAmountKey, -1), 1000);
  EXPECT_EQ(sent.value(SSRace::kCallAmountKey, -1), 200);
  EXPECT_EQ(sent.value(SSRace::kRaiseAmountKey, -1), 500);
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToOpponentState"));
}

TEST_F(ChallengeStatesTest, AComputerOpponentAcceptsOnTheFirstFrameAfterOneSecondWithoutMessage) {
  IssueChallenge(true);
  ASSERT_EQ(StateName(), "JUVRaceChallengeIssueChallengeState");
  auto* issued = static_cast<JUVRaceChallengeIssueChallengeState*>(manager().raceChallengeState());
  EXPECT_TRUE(issued->aiOpponent);
  Frame(1.0);
  EXPECT_EQ(StateName(), "JUVRaceChallengeIssueChallengeState") << "not past 1 s yet";
  // One frame well past the challenge's own 30 s: the accept is queued and no time-out counted.
  Frame(31.0);
  EXPECT_FALSE(issued->TimeOutExecuted);
  Frame();
  EXPECT_EQ(StateName(), "JUVRaceChallengeBetIsToOpponentState");
  Pump([] { return false; }, 0.2);
  EXPECT_TRUE(Sent().empty()) << "a computer racer gets no challenge message";
}

// ---- Time-outs and refusals --------------------------------------------------------------------

TEST_F(ChallengeStatesTest, EachWaitingStateTimesOutOnceIntoItsSuccessor) {
  struct Row {
    const char* name;
    std::function<std::shared_ptr<State>()> make;
    double seconds;
    const char* successor;
  };
  const std::vector<Row> rows = {
      {"IssueChallenge", [] { return std::make_shared<JUVRaceChallengeIssueChallengeState>(); },
       30.0, "JUVRaceChallengeIssueChallengeTimeOutState"},
      {"AcceptRace", [] { return std::make_shared<JUVRaceChallengeAcceptRaceState>(); }, 30.0,
       "JUVRaceChallengeIssueChickenOutState"},
      {"BetIsToMe", [] { return std::make_shared<JUVRaceChallengeBetIsToMeState>(); }, 30.0,
       "JUVRaceChallengeIssueChickenOutState"},
      {"BetIsToOpponent", [] { return std::make_shared<JUVRaceChallengeBetIsToOpponentState>(); },
       35.0, "JUVRaceChallengeTimeOutState"},
  };
  for (const Row& row : rows) {
    auto state = row.make();
    state->Race = Race("c-wait");
    state->Race->BeingChallengedUser = opponent;
    state->Race->ChallengeSSUserCar = SSUserCar::SsUserCarForUserCar(*player().Cars.front());
    manager().SetChallengeCurrentRace(state->Race);
    auto* raw = state.get();
    manager().SetRaceChallengeState(state);
    Frame(row.seconds - 0.001);
    EXPECT_FALSE(raw->TimeOutExecuted) << "not past the duration";
    auto recorder = std::make_shared<ProposalRecorder>();
    Frame(0.002);
    EXPECT_TRUE(raw->TimeOutExecuted);
    EXPECT_EQ(StateName(), raw->ClassName());
    // The successor was queued once: a recorder installed now sees it alone.
    manager().SetRaceChallengeState(recorder);
    Frame(5.0);
    ASSERT_EQ(recorder->Names().size(), 1u);
    EXPECT_EQ(recorder->Names()[0], row.successor);
  }
}

TEST_F(ChallengeStatesTest, AnIncomingChallengeThePlayerCannotTakeIsRejectedBack) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"busy", [&] { me->SetPresence(SSUserPresence::Busy); }},
      {"car not cached",
       [] { SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = false; }},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    me->SetPresence(SSUserPresence::Online);
    SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete = true;
    manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
    c.arrange();
    ASSERT_TRUE(PushChallenge(0, IncomingRecord(100)));
    ASSERT_TRUE(UntilSent(++sent));
    EXPECT_EQ(Sent().back().first, 2) << "answered with Reject";
    EXPECT_EQ(StateName(), "JUVRaceChallengeNotRacingState");
    EXPECT_EQ(player().Coins(), 5000);
  }
}

TEST_F(ChallengeStatesTest, LeavingStagingBeforeItsTimerSendsNothingAndABailOutStaysInStaging) {
  auto race = Race("c-stage");
  manager().SetChallengeCurrentRace(race);
  lobby.manager.raceManager = std::make_shared<RaceManager>();
  lobby.manager.raceManager->ReadyToReceiveMessages(kOpponent);
  manager().SetRaceChallengeState(
      std::make_shared<JUVRaceChallengeIssueCallBetResponseReceivedState>());
  State::Queue<JUVRaceChallengeStagingState>(race);
  Frame();
  auto* staging = static_cast<JUVRaceChallengeStagingState*>(manager().raceChallengeState());
  ASSERT_EQ(StateName(), "JUVRaceChallengeStagingState");
  Frame(0.5);
  // The opponent timed out meanwhile: the timer is cancelled.
  auto recorder = std::make_shared<ProposalRecorder>();
  auto kept = manager().raceChallengeStateShared();
  manager().SetRaceChallengeState(recorder);
  Frame(1.0);
  EXPECT_FALSE(staging->stagingHelper) << "no staged message once Staging is left";

  // Again, with the opponent never staging: the race completes as a bail-out, still in Staging.
  manager().SetRaceChallengeState(
      std::make_shared<JUVRaceChallengeIssueCallBetResponseReceivedState>());
  State::Queue<JUVRaceChallengeStagingState>(race);
  Frame();
  ASSERT_EQ(StateName(), "JUVRaceChallengeStagingState");
  Frame(1.01);
  Frame(RaceStagingHelper::BailoutDelayMs() / 1000.0 + 0.01);
  EXPECT_EQ(StateName(), "JUVRaceChallengeStagingState");
  EXPECT_TRUE(lobby.manager.raceManager->stagingBailedOut);
}

// ---- Endings -----------------------------------------------------------------------------------

TEST_F(ChallengeStatesTest, TheEndingTableClaimsSendsAndHandsTheLobbyItsState) {
  struct Row {
    const char* name;
    std::function<std::shared_ptr<State>()> make;
    std::optional<std::string> raceId;
    std::function<void()> arrange;  // the claim's answer
    std::vector<int> sends;         // challenge codes sent
    std::string lobbyState;         // empty: unchanged
    std::string notification;       // empty: none of the ending ones
    bool reset;
    std::string finalState;
  };
  const std::string none;
  auto winner = [&](const std::string& who) {
    return [this, who] { StoreSettled("r-end", {{SSRace::kWinnerKey, who}}); };
  };
  auto noAnswer = [] {};
  auto refused = [this] { ScriptClaim(612); };
  const std::vector<Row> rows = {
      {"TimeOut won", [] { return std::make_shared<JUVRaceChallengeTimeOutState>(); }, "r-end",
       winner(userId), {7}, "", std::string(RaceLobbyManager::RaceChallengeTimedOutNotification),
       true, "JUVRaceChallengeNotRacingState"},
      {"TimeOut lost", [] { return std::make_shared<JUVRaceChallengeTimeOutState>(); }, "r-end",
       winner(kOpponent), {7}, "RaceLobbyMPSelfChickenOutState", none, true,
       "JUVRaceChallengeNotRacingState"},
      {"TimeOut claim failed", [] { return std::make_shared<JUVRaceChallengeTimeOutState>(); },
       "r-end", refused, {7}, "", std::string(RaceLobbyManager::RaceChallengeTimedOutNotification),
       true, "JUVRaceChallengeNotRacingState"},
      {"TimeOut without race id", [] { return std::make_shared<JUVRaceChallengeTimeOutState>(); },
       std::nullopt, noAnswer, {}, "",
       std::string(RaceLobbyManager::RaceChallengeTimedOutNotification), true,
       "JUVRaceChallengeNotRacingState"},
      {"IssueChallengeTimeOut claimed",
       [] { return std::make_shared<JUVRaceChallengeIssueChallengeTimeOutState>(); }, "r-end",
       winner(userId), {7}, "", std::string(RaceLobbyManager::RaceChallengeTimedOutNotification),
       true, "JUVRaceChallengeNotRacingState"},
      {"IssueChallengeTimeOut without race id",
       [] { return std::make_shared<JUVRaceChallengeIssueChallengeTimeOutState>(); }, std::nullopt,
       noAnswer, {}, "", std::string(RaceLobbyManager::RaceChallengeTimedOutNotification), true,
       "JUVRaceChallengeNotRacingState"},
      {"ReceivedTimeOut claimed",
       [] { return std::make_shared<JUVRaceChallengeReceivedTimeOutState>(); }, "r-end",
       winner(userId), {}, "", std::string(RaceLobbyManager::RaceChallengeTimedOutNotification),
       true, "JUVRaceChallengeNotRacingState"},
      {"Error without race id", [] { return std::make_shared<JUVRaceChallengeErrorState>(); },
       std::nullopt, noAnswer, {}, "", std::string(RaceLobbyManager::RaceChallengeErrorNotification),
       true, "JUVRaceChallengeNotRacingState"},
      {"Error claim failed", [] { return std::make_shared<JUVRaceChallengeErrorState>(); }, "r-end",
       refused, {}, "", std::string(RaceLobbyManager::RaceChallengeErrorNotification), true,
       "JUVRaceChallengeNotRacingState"},
      {"ReceivedCancel", [] { return std::make_shared<JUVRaceChallengeReceivedCancelState>(); },
       "r-end", winner(userId), {}, "",
       std::string(RaceLobbyManager::RaceChallengeCancelledNotification), true,
       "JUVRaceChallengeNotRacingState"},
      {"ReceivedRaceClaimed",
       [] { return std::make_shared<JUVRaceChallengeReceivedRaceClaimedState>(); }, "r-end",
       noAnswer, {}, "RaceLobbyMPSelfChickenOutState", none, true,
       "JUVRaceChallengeNotRacingState"},
      {"ReceivedChickenOutResults",
       [] { return std::make_shared<JUVRaceChallengeReceivedChickenOutResultsState>(); }, "r-end",
       noAnswer, {}, "RaceLobbyMPSelfChickenOutState", none, false,
       "JUVRaceChallengeReceivedChickenOutResultsState"},
  };
  for (const Row& row : rows) {
    lobby.manager.SetState(nullptr);
    posts.names.clear();
    const size_t sentBefore = Sent().size();
    const size_t claimsBefore = Record("race/claim").size();
    row.arrange();
    Enter(row.make(), row.raceId);
    if (row.raceId && std::string(row.name).find("Results") == std::string::npos &&
        std::string(row.name) != "ReceivedRaceClaimed") {
      ASSERT_TRUE(WaitForRequests("race/claim", claimsBefore + 1));
    }
    ASSERT_TRUE(UntilState(row.finalState));
    ASSERT_TRUE(UntilSent(sentBefore + row.sends.size()));
    Pump([] { return false; }, 0.05);
    std::vector<int> codes;
    for (size_t i = sentBefore; i < Sent().size(); ++i) codes.push_back(Sent()[i].first);
    EXPECT_EQ(codes, row.sends);
    if (!row.raceId) {
      EXPECT_EQ(Record("race/claim").size(), claimsBefore) << "nothing to claim";
    }
    EXPECT_EQ(lobby.manager.StateClassName(), row.lobbyState);
    for (const std::string_view name : {RaceLobbyManager::RaceChallengeTimedOutNotification,
                                        RaceLobbyManager::RaceChallengeCancelledNotification,
                                        RaceLobbyManager::RaceChallengeErrorNotification}) {
      EXPECT_EQ(posts.Count(name), row.notification == name ? 1 : 0) << name;
    }
    if (row.reset) {
      EXPECT_FALSE(manager().challengeCurrentRace());
    }
  }
}

TEST_F(ChallengeStatesTest, AClaimAnsweredWith159StopsTheTimeOutForTheRaceItCarries) {
  auto state = std::make_shared<JUVRaceChallengeTimeOutState>();
  // The time-out came from BetIsToOpponent; the server says the race is still the opponent's.
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeBetIsToOpponentState>());
  ScriptClaim(159, Json{{"race", RaceRecord("c-end", {{SSRace::kRaceIDKey, "r-end"},
                                                       {SSRace::kCurrentBettorKey, kOpponent}})}});
  auto race = Race("c-end", {{SSRace::kRaceIDKey, "r-end"}});
  manager().SetChallengeCurrentRace(race);
  State::Queue<JUVRaceChallengeTimeOutState>(race);
  ASSERT_TRUE(WaitForRequests("race/claim"));
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToOpponentState"));
  EXPECT_TRUE(manager().raceChallengeState()->IsTimeOutUpdate);
  Pump([] { return false; }, 0.05);
  EXPECT_TRUE(Sent().empty()) << "no time-out message";
  EXPECT_EQ(posts.Count(RaceLobbyManager::RaceChallengeTimedOutNotification), 0);
  (void)state;
}

TEST_F(ChallengeStatesTest, TheServersClaimSetsTheCoinsItCarriesAndOnlyThose) {
  struct Case {
    const char* name;
    Json message;
    int32_t coins;
  };
  const std::vector<Case> cases = {
      {"with coins", {{"coins", 1234}}, 1234},
      {"without coins", {{"other", 1}}, 5000},
      {"coins of another type", {{"coins", "many"}}, 5000},
      {"coins beyond an int", {{"coins", int64_t{1} << 40}}, 5000},
  };
  for (const Case& c : cases) {
    player().SetCoins(5000);
    auto claimed = std::make_shared<JUVRaceChallengeReceivedRaceClaimedState>();
    claimed->Message = c.message;
    Enter(claimed, "r-end");
    Frame();
    EXPECT_EQ(player().Coins(), c.coins);
    EXPECT_EQ(StateName(), "JUVRaceChallengeNotRacingState");
  }
}

TEST_F(ChallengeStatesTest, AnErrorPostsItsTextAndFreesThePlayersChallengePresence) {
  auto error = std::make_shared<JUVRaceChallengeErrorState>();
  error->ErrorInfo = "socket gone";
  manager().SetChallengeCurrentRace(nullptr);
  manager().SetRaceChallengeState(error);
  Frame();
  EXPECT_EQ(posts.objects, std::vector<std::string>{"socket gone"});
  EXPECT_EQ(me->Presence(), SSUserPresence::OnlineDelayed);
  EXPECT_EQ(StateName(), "JUVRaceChallengeNotRacingState");
}

TEST_F(ChallengeStatesTest, AnOpponentBackingOutIsClaimedUnlessThereIsNothingToClaim) {
  struct Case {
    const char* name;
    std::optional<std::string> raceId;
    bool computer;
    bool claims;
    std::string lobbyState;
    std::string challengeState;  // once the lobby has had its say
  };
  // Without a claim the lobby returns to the room at once, through to the idle room, and resets
  // the challenge.
  const std::vector<Case> cases = {
      {"a person's race", "r-end", false, true, "RaceLobbyMPOpponentChickenOutState",
       "JUVRaceChallengeReceivedChickenOutState"},
      {"a computer racer", "r-end", true, false, "RaceLobbyMPIdleState", "JUVRaceChallengeNotRacingState"},
      {"no race id", std::nullopt, false, false, "RaceLobbyMPIdleState", "JUVRaceChallengeNotRacingState"},
  };
  for (const Case& c : cases) {
    lobby.manager.SetState(nullptr);
    StoreSettled("r-end", {{SSRace::kWinnerKey, userId}, {SSRace::kBettingPoolAmountKey, 800}});
    player().SetCoins(5000);
    const size_t claimsBefore = Record("race/claim").size();
    opponent->Ai = c.computer;
    Enter(std::make_shared<JUVRaceChallengeReceivedChickenOutState>(), c.raceId);
    if (c.claims) {
      EXPECT_EQ(lobby.manager.StateClassName(), "") << "the lobby waits for the claim";
      ASSERT_TRUE(WaitForRequests("race/claim", claimsBefore + 1));
      ASSERT_TRUE(Until([&] { return lobby.manager.StateClassName() == c.lobbyState; }));
      EXPECT_EQ(player().Coins(), 5800) << "the claimed pot is the player's";
    } else {
      EXPECT_EQ(lobby.manager.StateClassName(), c.lobbyState);
      Pump([] { return false; }, 0.05);
      EXPECT_EQ(Record("race/claim").size(), claimsBefore);
    }
    EXPECT_EQ(StateName(), c.challengeState);
  }
}

TEST_F(ChallengeStatesTest, AFailedAcceptEndsTheReceivedChallengeInError) {
  devserver::ScriptedReply reply;
  reply.errorCode = 700;
  reply.once = true;
  server->Script("socket/48", reply);
  ASSERT_TRUE(PushChallenge(0, IncomingRecord(0)));
  ASSERT_TRUE(UntilState("JUVRaceChallengeRecievedNewChallengeState"));
  ASSERT_TRUE(UntilState("JUVRaceChallengeNotRacingState"));
  EXPECT_EQ(posts.Count(RaceLobbyManager::RaceChallengeErrorNotification), 1);
}

TEST_F(ChallengeStatesTest, PeerStakesAreBounded) {
  struct Case {
    const char* name;
    Json fields;
    int32_t pot, call, raise, pinkSlips;
  };
  const std::vector<Case> cases = {
      {"negative amounts",
       {{SSRace::kBettingPoolAmountKey, -50}, {SSRace::kCallAmountKey, -10},
        {SSRace::kRaiseAmountKey, -1}},
       0, 0, 0, 0},
      {"five pink slips", {{SSRace::kPinkSlipCountKey, 5}}, 0, 0, 0, 2},
      {"negative pink slips", {{SSRace::kPinkSlipCountKey, -3}}, 0, 0, 0, 0},
      {"the largest pot", {{SSRace::kBettingPoolAmountKey, INT32_MAX}}, INT32_MAX, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto current = Race("c-peer");
    manager().SetChallengeCurrentRace(current);
    manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeBetIsToOpponentState>());
    ASSERT_TRUE(PushChallenge(4, RaceRecord("c-peer", c.fields)));
    ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToMeState"));
    EXPECT_EQ(current->BettingPoolAmount, c.pot);
    EXPECT_EQ(current->CallAmount, c.call);
    EXPECT_EQ(current->RaiseAmount, c.raise);
    EXPECT_EQ(current->PinkSlipCount, c.pinkSlips);
  }
  // Calling a call as large as an int over the largest pot stops at the limit.
  auto current = manager().challengeCurrentRace();
  current->CallAmount = INT32_MAX;
  manager().raceChallengeCallBet();
  Frame();
  EXPECT_EQ(current->BettingPoolAmount, INT32_MAX);
  EXPECT_TRUE(Logged("pink-slip count of 5"));
}

TEST_F(ChallengeStatesTest, IssuingWithoutALobbyEndsInErrorBeforeAnythingElse) {
  manager().SetRaceLobbyView(nullptr);
  IssueChallenge();
  Frame();
  EXPECT_EQ(StateName(), "JUVRaceChallengeNotRacingState");
  EXPECT_EQ(posts.Count(RaceLobbyManager::ResultInProgressNotification), 0);
  EXPECT_EQ(posts.Count(RaceLobbyManager::RaceChallengeErrorNotification), 1);
  EXPECT_TRUE(Logged("without a race lobby"));
  Pump([] { return false; }, 0.05);
  EXPECT_TRUE(Sent().empty());
}

// ---- Against the double's scripted opponent -----------------------------------------------------

// The player challenges the racer the double seats in the room, whose answers come from its
// script after their delays; the double's ledger and balances are the oracle after each step.
class ScriptedOpponentChallengeTest : public ChallengeStatesTest {
 protected:
  static constexpr const char* kScripted = "scripted-racer";

  void Seat(const std::string& steps) {
    devserver::ScriptedChallenger challenger;
    challenger.steps = std::get<std::vector<devserver::ScriptedChallengeStep>>(
        devserver::ParseScriptedChallengeSteps(steps));
    server->SetScriptedChallenger(challenger);
    opponent->UserID = kScripted;
    opponent->NickName = "Scripted Racer";
    coinsAtStart = DoubleCoins();
  }
  int64_t DoubleCoins() {
    int64_t coins = -1;
    server->WithState([&](devserver::StateStore& state) {
      if (const auto row = state.Player(userId)) coins = row->coins;
    });
    return coins;
  }
  // The ledger's pot and call of the race while it is in play; {-1, -1} once settled.
  std::pair<int64_t, int64_t> Ledger(const std::shared_ptr<SSRace>& race) const {
    const auto inPlay = race && race->RaceID ? server->ChallengeInPlay(*race->RaceID) : std::nullopt;
    if (!inPlay) return {-1, -1};
    return {(*inPlay)[SSRace::kBettingPoolAmountKey].get<int64_t>(),
            (*inPlay)[SSRace::kCallAmountKey].get<int64_t>()};
  }
  // Issues the challenge and follows the scripted accept and raise of 300 to the player's move.
  std::shared_ptr<SSRace> ChallengeToARaiseOf300() {
    const auto race = IssueChallenge();
    EXPECT_EQ(StateName(), "JUVRaceChallengeIssueChallengeState");
    EXPECT_TRUE(UntilState("JUVRaceChallengeBetIsToMeState"));
    const auto current = manager().challengeCurrentRace();
    EXPECT_TRUE(current && current->RaceID);
    if (!current) return race;
    EXPECT_EQ(current->BettingPoolAmount, 300);
    EXPECT_EQ(current->CallAmount, 300);
    EXPECT_EQ(Ledger(current), (std::pair<int64_t, int64_t>{300, 300}));
    return current;
  }
  // The lobby builds the live race of both cars, as its race scene does; the current race, or
  // none (a failure) without a race or the lobby's race manager.
  std::shared_ptr<SSRace> BuildLiveRace(RaceManager::ControlsDelegate controls = {},
                                        RaceManager::ResultsDelegate results = {}) {
    const auto current = manager().challengeCurrentRace();
    if (!current || !current->ChallengeSSUserCar || !lobby.manager.raceManager) {
      ADD_FAILURE() << "no current race with the challenger's car, or no race manager";
      return nullptr;
    }
    current->ChallengeSSUserCar->RaceCarData = race_test::StreetCarData();
    if (!current->BeingChallengedSSUserCar) {
      current->BeingChallengedSSUserCar = std::make_shared<SSUserCar>();
    }
    current->BeingChallengedSSUserCar->RaceCarData = race_test::StreetCarData();
    lobby.manager.raceManager->ConfigureLiveRace(current, std::move(controls), std::move(results), 0, 1);
    return current;
  }
  int64_t coinsAtStart = 0;
  // The race's messages go out on the race socket, as start-up installs them.
  VCLiveRaceSocketSender sender;
  SlotInstallation<LiveRaceSocketSender> senderInstalled =
      ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender);
};

TEST_F(ScriptedOpponentChallengeTest, AChallengeRunsFromIssueThroughItsBetAndTheCallToRacing) {
  Seat("accept@0.1,bet:300@0.1");
  const auto race = ChallengeToARaiseOf300();
  ASSERT_TRUE(race);
  // The player calls: the double books the call against its pot and the player's purse.
  manager().raceChallengeCallBet();
  Frame();
  EXPECT_EQ(player().Coins(), 4700);
  EXPECT_EQ(race->BettingPoolAmount, 600);
  ASSERT_TRUE(UntilState("JUVRaceChallengeIssueCallBetResponseReceivedState"));
  ASSERT_TRUE(Until([&] { return Ledger(race).first == 600; }));
  EXPECT_EQ(Ledger(race).second, 0);
  EXPECT_EQ(DoubleCoins(), coinsAtStart - 300);

  const auto current = BuildLiveRace();
  ASSERT_TRUE(current);

  // Staging: the staged message goes out at 1000 ms and the opponent is staged at once.
  State::Queue<JUVRaceChallengeStagingState>(current);
  Frame();
  ASSERT_EQ(StateName(), "JUVRaceChallengeStagingState");
  Frame(1.001);
  ASSERT_TRUE(UntilState("JUVRaceChallengeRacingState"));
  EXPECT_TRUE(server->WaitForLogLine("staged against the scripted opponent"));
  EXPECT_EQ(Ledger(race), (std::pair<int64_t, int64_t>{600, 0})) << "in play until it is decided";
}

TEST_F(ScriptedOpponentChallengeTest, ItsBackOutIsClaimedWithThePotTheLedgerSettled) {
  Seat("accept@0.1,bet:300@0.1,backout@0.1");
  const auto race = ChallengeToARaiseOf300();
  ASSERT_TRUE(race);
  // The player calls 300 and raises 100; the opponent backs out.
  manager().raceChallengeRaiseBet(100);
  Frame();
  EXPECT_EQ(player().Coins(), 4600);
  EXPECT_EQ(race->BettingPoolAmount, 700);
  ASSERT_TRUE(UntilState("JUVRaceChallengeReceivedChickenOutState"));
  ASSERT_TRUE(WaitForRequests("race/claim", 1));
  ASSERT_TRUE(Until([&] {
    return lobby.manager.StateClassName() == "RaceLobbyMPOpponentChickenOutState";
  }));
  EXPECT_EQ(Ledger(race), (std::pair<int64_t, int64_t>{-1, -1}));
  EXPECT_EQ(DoubleCoins(), coinsAtStart - 400 + 700);
  EXPECT_EQ(player().Coins(), 4600 + 700) << "the claimed pot is the player's";
}

TEST_F(ScriptedOpponentChallengeTest, ItsSilenceTimesOutAndTheClaimSettlesThePotForThePlayer) {
  struct Case {
    const char* name;
    const char* steps;
    double wait;         // the waiting state's time-out
    int64_t pot;         // settled for the player
    int64_t paid;        // by the player
  };
  const Case cases[] = {
      {"silent to the challenge", "silent", 30.01, 0, 0},
      {"silent to the player's raise", "accept@0.1,bet:300@0.1,silent", 35.01, 700, 400},
  };
  for (const Case& c : cases) {
    manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
    lobby.manager.SetState(nullptr);
    posts.names.clear();
    player().SetCoins(5000);
    Seat(c.steps);
    const size_t claimsBefore = Record("race/claim").size();
    std::shared_ptr<SSRace> race;
    if (c.paid > 0) {
      race = ChallengeToARaiseOf300();
      ASSERT_TRUE(race);
      manager().raceChallengeRaiseBet(100);
      ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToOpponentState"));
    } else {
      race = IssueChallenge();
      ASSERT_TRUE(Until([&] { return race->RaceID.has_value(); }));
    }
    ASSERT_TRUE(Until([&] { return Ledger(race).first == c.pot; }));
    Frame(c.wait);
    ASSERT_TRUE(WaitForRequests("race/claim", claimsBefore + 1));
    ASSERT_TRUE(UntilState("JUVRaceChallengeNotRacingState"));
    EXPECT_EQ(posts.Count(RaceLobbyManager::RaceChallengeTimedOutNotification), 1);
    EXPECT_EQ(Ledger(race), (std::pair<int64_t, int64_t>{-1, -1}));
    EXPECT_EQ(DoubleCoins(), coinsAtStart - c.paid + c.pot);
    EXPECT_FALSE(manager().challengeCurrentRace());
  }
}


// ---- Against a second client through the double's relay ----------------------------------------

// The player challenges a second client, the live racer program in a process of its own, signed
// in as another player of the double in the same room. Every challenge message goes through the
// double's relay and ledger: the rival accepts and raises 300, the player calls, both stage and
// race on the real clock, and the double decides the race from both reports and pays the pot.
class RelayedChallengeTest : public ScriptedOpponentChallengeTest {
 protected:
  static constexpr const char* kRivalKey = "00112233445566778899aabbccddeeff";

  void SetUp() override {
    ScriptedOpponentChallengeTest::SetUp();
    if (HasFatalFailure()) return;
    server->WithState([&](devserver::StateStore& state) {
      rival = state.CreatePlayer("device-rival", 1000, 100).userId;
      state.SetSessionKey(rival, kRivalKey);
    });
    opponent->UserID = rival;
    opponent->NickName = "Rival";
    coinsAtStart = DoubleCoins();
  }
  void TearDown() override {
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      child = -1;
    }
    ChallengeStatesTest::TearDown();
  }

  int64_t CoinsOf(const std::string& id) {
    int64_t coins = -1;
    server->WithState([&](devserver::StateStore& state) {
      if (const auto row = state.Player(id)) coins = row->coins;
    });
    return coins;
  }

  // Starts the rival racer: the challenged side, raising `raise` after its accept.
  void StartRival(int raise, double launchDelay) {
    out = (dir.path() / "rival.out").string();
    const std::string command =
        std::string("exec '") + VELOCARE_LIVE_RACER + "' --port " + std::to_string(server->port()) +
        " --user " + rival + " --session-key " + kRivalKey + " --opponent " + userId +
        " --race unused --room room-1 --challenger 0 --manager 1 --accept-raise " +
        std::to_string(raise) + " --launch-delay " + std::to_string(launchDelay) +
        " --shift-rpm 0 --dump '" + (dir.path() / "rival.bytes").string() + "' >'" + out +
        "' 2>'" + out + ".log'";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv),
                          environ),
              0);
  }
  std::string RivalOutput() const {
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string RivalLog() const {
    std::ifstream in(out + ".log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Whether the rival has ended; its wait status is kept.
  bool RivalEnded() {
    if (child <= 0) return true;
    if (::waitpid(child, &childStatus, WNOHANG) != child) return false;
    child = -1;
    return true;
  }

  // Frames on the real clock, as the rival runs its own: each frame moves the virtual clock by the
  // wall time since the last one. False once `seconds` of wall time have passed.
  bool UntilReal(const std::function<bool()>& condition, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (!condition()) {
      const auto now = Clock::now();
      if (now >= deadline) return false;
      Frame(std::chrono::duration<double>(now - last).count());
      last = now;
      if (onFrame) onFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // The results the player's race manager shows.
  class Results : public RaceManagerControlsDelegate, public RaceResultsDelegate {
   public:
    std::optional<RaceResults> results;
    RaceControlsView* ShowControls(RaceControlsDelegate*) override { return nullptr; }
    void HideControls() override {}
    void ShowRaceResults(const RaceResults& r) override { results = r; }
    void ShowRaceResultsPopup(const std::string&, const std::shared_ptr<SSUserCar>&) override {}
  };

  std::string rival;
  testsupport::TempDir dir;
  std::string out;
  pid_t child = -1;
  int childStatus = -1;
  std::function<void()> onFrame;
  // The finish camera's part: its start at once and its end a second later.
  live_client::FinishCinematic cinematic;
  SlotInstallation<RaceSceneDirector> sceneInstalled =
      ServiceSlot<RaceSceneDirector>::InstallScoped(cinematic);
};

TEST_F(RelayedChallengeTest, TwoClientsChallengeBetCallAndRaceAndTheDoublePaysTheWinnerThePot) {
  const int64_t rivalAtStart = CoinsOf(rival);
  StartRival(300, 0.6);
  ASSERT_NO_FATAL_FAILURE();
  // The rival is in the room once it says so.
  ASSERT_TRUE(UntilReal([&] { return RivalOutput().find("joined") != std::string::npos ||
                                     RivalEnded(); }, 30.0))
      << RivalLog();
  ASSERT_NE(RivalOutput().find("joined"), std::string::npos) << RivalLog();
  // The room's users as the lobby keeps them, by which the race records that name only ids are
  // read (the rival's program keeps those its log-in listed).
  SessionDataManager& session = SessionDataManager::SharedInstance();
  session.UserEnterRaceChatRoom(Json{{SSUser::kUserIDKey, userId}, {SSUser::kNickNameKey, "Mara"}});
  session.UserEnterRaceChatRoom(Json{{SSUser::kUserIDKey, rival}, {SSUser::kNickNameKey, "Challenged"}});

  // The challenge, the rival's accept and raise through the relay: the player's move, pot 300,
  // call 300, as the ledger has them; the rival paid its raise.
  const auto race = ChallengeToARaiseOf300();
  ASSERT_FALSE(HasFailure()) << RivalOutput() << RivalLog();
  ASSERT_TRUE(race && race->RaceID);
  EXPECT_EQ(CoinsOf(rival), rivalAtStart - 300);
  EXPECT_EQ(race->ChallengeUserID(), userId);
  EXPECT_EQ(race->BeingChallengedUserID(), rival);
  const std::vector<int> relayed = [&] {
    std::vector<int> codes;
    for (const auto& frame : server->Frames()) {
      if (frame.userId != rival || frame.action != 48 || !frame.data.is_array() ||
          frame.data.empty() || !frame.data[0].is_object()) {
        continue;
      }
      codes.push_back(frame.data[0].value(VCSocketKeys::MessageCode, -1));
    }
    return codes;
  }();
  EXPECT_EQ(relayed, (std::vector<int>{1, 4})) << "the rival's accept and raise went through the double";

  // The player calls: pot 600, nothing owed, both purses 300 down.
  manager().raceChallengeCallBet();
  ASSERT_TRUE(UntilState("JUVRaceChallengeIssueCallBetResponseReceivedState"));
  ASSERT_TRUE(Until([&] { return Ledger(race).first == 600; }));
  EXPECT_EQ(Ledger(race).second, 0);
  EXPECT_EQ(DoubleCoins(), coinsAtStart - 300);
  ASSERT_TRUE(UntilReal([&] { return RivalOutput().find("called race=" + *race->RaceID) !=
                                         std::string::npos || RivalEnded(); }, 30.0))
      << RivalLog();

  // The lobby builds the live race of both cars and stages it; the player drives its script.
  auto shown = std::make_shared<Results>();
  const auto current = BuildLiveRace(shown, shown);
  ASSERT_TRUE(current);
  const auto raceManager = lobby.manager.raceManager;
  auto* playable = dynamic_cast<AbstractPlayableRace*>(raceManager->RaceObject().get());
  ASSERT_TRUE(playable);
  race_test::PlayerScript script;
  script.launchDelay = 0.2;
  race_test::ScriptedPlayer driver(*playable, nullptr, script);
  onFrame = [&] { driver.OnFrame(); };
  State::Queue<JUVRaceChallengeStagingState>(current);
  ASSERT_TRUE(UntilReal([&] { return StateName() == "JUVRaceChallengeRacingState"; }, 30.0))
      << StateName() << "\n" << RivalLog();

  // Both race; the double decides from both reports and settles the pot; each side shows it.
  ASSERT_TRUE(UntilReal([&] { return shown->results.has_value() && RivalEnded(); }, 90.0))
      << StateName() << "\n" << RivalOutput() << RivalLog();
  onFrame = nullptr;
  ASSERT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0)
      << childStatus << "\n" << RivalOutput() << RivalLog();
  ASSERT_TRUE(Until([&] { return Ledger(race).first == -1; }));
  std::vector<devserver::StateStore::CompletedRace> reports;
  server->WithState([&](devserver::StateStore& state) { reports = state.CompletedRaces(rival); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].raceId, *race->RaceID);

  const auto& winner = shown->results->Winner;
  ASSERT_TRUE(winner && winner->UserID);
  const std::string output = RivalOutput();
  EXPECT_NE(output.find("results winner=" + *winner->UserID), std::string::npos)
      << "both sides show the double's decision\n" << output;
  const bool playerWon = *winner->UserID == userId;
  EXPECT_EQ(DoubleCoins(), coinsAtStart - 300 + (playerWon ? 600 : 0));
  EXPECT_EQ(CoinsOf(rival), rivalAtStart - 300 + (playerWon ? 0 : 600));
  ASSERT_TRUE(WaitForRequests("race/finish", 1));
}

}  // namespace
}  // namespace lobbytest
