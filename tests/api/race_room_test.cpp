// The race room and live challenge actions against the game-server double: the challenge payload
// and its car values, the target, the RPC-only codes, the debug unique id, the pending-race claim
// (applied, refused for a two-pink-slip race, none for another code), the completed-race action
// table with its signature, the room values and chat, and live race data relayed through the
// double to and from other players, where a forged sender never reaches the link.
#include <gtest/gtest.h>

#include <regex>
#include <span>

#include "api/socket/vc_live_race_socket_sender.h"
#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "engine/settings.h"
#include "foundation/notification_center.h"
#include "model/ss_race.h"
#include "net/juv_network_services.h"
#include "net/juv_network_socket_services.h"
#include "net/vc_system_settings.h"
#include "race/live_racing_communications_helper.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"
#include "records/record_codec.h"
#include "staticdata/static_data_manager.h"
#include "tests/api/socket_catalogue_fixture.h"
#include "tests/devserver/raw_client.h"
#include "tests/support/race_test_car.h"

namespace sockcat {
namespace {

using SocketMessages::RaceMessageType;

// Stands in for the challenge manager and keeps what the socket code reports to it: error texts,
// claimed races and the link to the opponent. It decides nothing itself, so a test can check
// exactly what was handed over.
class Manager : public LiveRaceChallengeService {
 public:
  std::vector<std::string> errors;
  std::vector<std::shared_ptr<SSRace>> claims;
  std::shared_ptr<::LiveRacingCommunicationsHelper> link;
  // The leading colons are needed because the method has the same name as the class and would hide
  // it here.
  std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper() override {
    return link;
  }
  void SetLiveRacingCommunicationsHelper(
      std::shared_ptr<::LiveRacingCommunicationsHelper> value) override {
    link = std::move(value);
  }
  void raceChallengeErrorEncountered(const std::string& text) override { errors.push_back(text); }
  // Keeps the race only; the car that comes with it is ignored.
  void HandleClaim(const std::shared_ptr<SSRace>& race, const std::shared_ptr<UserCar>&) override {
    claims.push_back(race);
  }
};

// Shows nothing and keeps each alert with its buttons, so a test can run a button's action as if
// the player had pressed it.
class Alerts : public JUVNetworkSocketServices {
 public:
  struct Alert {
    std::string title, message;
    std::vector<AlertButton> buttons;
  };
  std::vector<Alert> alerts;
  void ShowAlert(const std::string& title, const std::string& message,
                 std::vector<AlertButton> buttons) override {
    alerts.push_back({title, message, std::move(buttons)});
  }
};

class HttpPlayer : public JUVNetworkServices {
 public:
  std::optional<std::string> id;
  std::optional<std::string> CurrentUserID() override { return id; }
};

// Both values start empty, which stands for no event; a test sets them before it asks for event
// points.
class TurfWar : public VCSocketTurfWarService {
 public:
  std::optional<int32_t> type, event;
  std::optional<int32_t> LiveEventType() override { return type; }
  std::optional<int32_t> CurrentEventIDOfTypeZero() override { return event; }
};

// Counts from its construction on, so it has to exist before the step that posts the notification.
class NotificationCounter : public NotificationObserver {
 public:
  explicit NotificationCounter(std::string_view name) {
    NSNotificationCenter::DefaultCenter().AddObserver(
        this, name, NSNotificationCenter::Handler::Of<&NotificationCounter::Seen>(this));
  }
  void Seen(const NSNotification&) { ++count; }
  int count = 0;
};

// Takes both the racing and the staging messages into one list, so a test sees their order across
// the two interfaces as well as their number. The times and speeds are dropped.
class Receiver : public LiveRacingMessageReceiverProtocol,
                 public LiveRacingStagingMessageHandlerProtocol {
 public:
  std::vector<std::string> calls;
  void ReceivedCrossedStartingLineMessageForCarID(int carID, double) override {
    calls.push_back("start " + std::to_string(carID));
  }
  void ReceivedUpdateMessageForCarID(int carID, double, double, double) override {
    calls.push_back("update " + std::to_string(carID));
  }
  void ReceivedFouledMessageForCarID(int carID) override {
    calls.push_back("fouled " + std::to_string(carID));
  }
  void ReceivedCrossedFinishLineMessageForCarID(int carID, double, double) override {
    calls.push_back("finish " + std::to_string(carID));
  }
  void ReceivedStagedMessage() override { calls.push_back("staged"); }
};

// The player runs the real socket code and the real live race sender against the double; the
// services around them are replaced by the small recorders above. JoinRoom comes first in a test
// that needs the race socket, and FramesOf then shows what the double received under an action
// number.
class RaceRoomTest : public SocketCatalogueTest {
 protected:
  // The members declared below are ready by the time this body runs, so it can use http and
  // strings although they come later in the class.
  RaceRoomTest() {
    http.id = userId;
    RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
        race_test::StreetCarInputs(), strings.get());
    model = std::make_unique<PlayerRaceCarModel>(data, strings);
    model->CarID = 101;
    // Values that are easy to recognise in the completed-race payload, where they appear as sft
    // and ts. Both are exact in binary and can be compared for equality.
    model->SixtyFeetTime = 1.75;
    model->TrapSpeed = 112.5;
  }

  void SetUp() override {
    // The base has to run first, because the server address is read from the double on the next
    // line.
    SocketCatalogueTest::SetUp();
    ASSERT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
  }

  // The player's race socket, logged in to the room the challenge manager keeps.
  void JoinRoom(const std::string& room = "r-1") {
    OpenReady("RaceSocket", "race");
    // The login call below is given no room, so the room has to be in place before it.
    challenge.room = room;
    bool in = false;
    VCSocketRequests::CreateLoginToRaceSocketRequest(
        std::nullopt, true, false, nullptr, [&](const Json&) { in = true; }, nullptr);
    // The flag is set by the reply, so on return the player is logged in and not merely connected.
    ASSERT_TRUE(Pump([&] { return in; }));
  }

  // Another player of the double, on a raw race connection in a room.
  struct Other {
    std::string userId;
    std::string sessionKey;
    // Held by pointer so that the struct can be returned by value with its connection open.
    std::unique_ptr<rawclient::WsClient> ws = std::make_unique<rawclient::WsClient>();
  };
  Other JoinAsOther(const std::string& device, const std::string& room = "r-1") {
    Other other;
    other.sessionKey = "fedcba9876543210fedcba9876543210";
    // The login token is made from this session key, so the double has to know the key before the
    // login arrives.
    server->WithState([&](devserver::StateStore& state) {
      other.userId = state.CreatePlayer(device, 0, 0).userId;
      state.SetSessionKey(other.userId, other.sessionKey);
    });
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(other.ws->Connect(server->port(), "race?userID=" + other.userId));
    const auto shared = rawclient::Shared::FromSettings();
    // The same stamp goes into the token and next to it in the login, so the two must not be set
    // apart.
    const std::string stamp = "1798761601000";
    Json login{{"userID", other.userId},
               {"token", rawclient::LoginToken(shared, stamp, other.userId, other.sessionKey)},
               {"timeStamp", stamp},
               {"roomID", room}};
    other.ws->SendText(
        rawclient::TextFrame(51, 1, Json::array({login}), other.sessionKey, true, other.userId));
    // Waiting for the first message back keeps the test from going on before the double has dealt
    // with the login.
    EXPECT_TRUE(other.ws->Read());
    return other;
  }

  // The increases are sixteenths, which are exact in binary, so times 1000 they give true halves
  // and show the rounding: 2.0625 becomes 2062.5 and then 2063, and -0.0625 becomes -62.5 and then
  // -63.
  static std::shared_ptr<SSUserCar> Car(int32_t userCarID, double weightIncrease) {
    auto car = std::make_shared<SSUserCar>();
    car->CarID = 1;
    car->UserCarID = userCarID;
    RaceCarData data;
    data.StockWeight = 3000.0;
    data.WeightIncrease = weightIncrease;
    data.HpIncrease = 2.0625;
    data.BoostHPIncrease = -0.0625;
    car->RaceCarData = data;
    return car;
  }

  // A race between the player and u-other; the player challenges or is challenged.
  SSRace Race(bool playerChallenges) const {
    SSRace race;
    race.RaceID = "R-1";
    race.ClientRaceID = "c-1";
    auto me = std::make_shared<SSUser>();
    me->UserID = userId;
    auto other = std::make_shared<SSUser>();
    other->UserID = "u-other";
    race.ChallengeUser = playerChallenges ? me : other;
    race.BeingChallengedUser = playerChallenges ? other : me;
    // Car 31 belongs to the challenger and 77 to the challenged side, whichever of them the player
    // is. Their weight increases differ, so a payload shows whose values it carries.
    race.ChallengeSSUserCar = Car(31, 0.0625);
    race.BeingChallengedSSUserCar = Car(77, 0.5);
    return race;
  }

  // Returns null when no challenge was sent. A test that reads keys from it waits for the frame
  // first.
  Json LastChallengePayload() {
    const auto frames = FramesOf(48);
    return frames.empty() ? Json() : frames.back().data[0];
  }

  Manager manager;
  // Each slot is declared after the service it installs, so it is destroyed before that service
  // and does not outlast it. Keep this order when adding another.
  SlotInstallation<LiveRaceChallengeService> managerSlot =
      ServiceSlot<LiveRaceChallengeService>::InstallScoped(manager);
  VCLiveRaceSocketSender sender;
  SlotInstallation<LiveRaceSocketSender> senderSlot =
      ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender);
  Alerts alerts;
  SlotInstallation<JUVNetworkSocketServices> alertsSlot =
      JUVNetworkSocketServices::InstallScoped(alerts);
  HttpPlayer http;
  SlotInstallation<JUVNetworkServices> httpSlot = JUVNetworkServices::InstallScoped(http);
  TurfWar turfWar;
  SlotInstallation<VCSocketTurfWarService> turfWarSlot =
      ServiceSlot<VCSocketTurfWarService>::InstallScoped(turfWar);
  std::shared_ptr<CheatDetectionStrings> strings = std::make_shared<CheatDetectionStrings>();
  // A pointer because the model is built in the constructor body, once its car data has been
  // computed.
  std::unique_ptr<PlayerRaceCarModel> model;
};

TEST_F(RaceRoomTest, AChallengeCarriesTheChallengersCarValuesAndTheReplysSyncSequence) {
  JoinRoom();
  Json reply;
  VCSocketRequests::SendRaceChallengeRPCMessage(
      SSRaceMessageCode::Challenge, Race(true), [&](const Json& data) { reply = data; }, nullptr);
  // The reply is null until the success callback assigns it, so this waits for the answer and not
  // just for the frame to leave.
  ASSERT_TRUE(Pump([&] { return !reply.is_null(); }));
  const auto frame = FramesOf(48).at(0);
  EXPECT_EQ(PayloadKeys(frame), (std::vector<std::string>{"userID", "roomID", "targetUserID",
                                                          "race", "messageCode", "flag"}));
  const Json& payload = frame.data[0];
  EXPECT_EQ(payload["roomID"], "r-1");
  EXPECT_EQ(payload["targetUserID"], "u-other");
  EXPECT_EQ(payload["messageCode"], 0);
  EXPECT_EQ(payload["flag"], false);
  const Json& challenger = payload["race"][SSRace::kChallengeSSUserCarKey];
  EXPECT_EQ(challenger["weight"], 3000063);  // 3000.0625 x 1000, halves away from zero
  EXPECT_EQ(challenger["hpIncrease"], 2063);
  EXPECT_EQ(challenger["boostHPIncrease"], -63);
  // Only the sender's own car gets the race values; the opponent's car travels without them.
  EXPECT_FALSE(payload["race"][SSRace::kBeingChallengedSSUserCarKey].contains("weight"));
  // The sequence is taken from the last element of the reply. The check above zero rules out that
  // both sides are equal only because neither was set.
  EXPECT_EQ(JUVNetworkProcessManager::Instance().LastSyncSeq,
            reply.back()["syncSequence"].get<int64_t>());
  EXPECT_GT(JUVNetworkProcessManager::Instance().LastSyncSeq, 0);
  EXPECT_TRUE(manager.errors.empty());
}

// The mirror of the challenge: the player is now on the challenged side, so the target is the
// challenger and the values go on the other car. Its weight is 3000 + 0.5, times 1000 = 3000500.
TEST_F(RaceRoomTest, AnAcceptWhileChallengedGoesToTheChallengerWithTheChallengedCarsValues) {
  JoinRoom();
  bool done = false;
  VCSocketRequests::SendRaceChallengeRPCMessage(
      SSRaceMessageCode::Accept, Race(false), [&](const Json&) { done = true; }, nullptr);
  ASSERT_TRUE(Pump([&] { return done; }));
  const Json payload = LastChallengePayload();
  EXPECT_EQ(payload["targetUserID"], "u-other");  // the challenger
  EXPECT_EQ(payload["messageCode"], 1);
  EXPECT_EQ(payload["race"][SSRace::kBeingChallengedSSUserCarKey]["weight"], 3000500);
  EXPECT_FALSE(payload["race"][SSRace::kChallengeSSUserCarKey].contains("weight"));
}

TEST_F(RaceRoomTest, ARejectIsRefusedAsAnRpcAndSentPlainOtherwiseAndNothingGoesWithoutARoom) {
  JoinRoom();
  // The refusal shows as an error text at the manager. The same code goes out below through the
  // plain call, so it is the RPC form that is refused and not the code itself.
  VCSocketRequests::SendRaceChallengeRPCMessage(SSRaceMessageCode::Reject, Race(false), nullptr,
                                                nullptr);
  EXPECT_EQ(manager.errors, (std::vector<std::string>{VCSocketTexts::ChallengeCodeNotRPC}));
  VCSocketRequests::SendRaceChallengeMessage(SSRaceMessageCode::Reject, Race(false), nullptr);
  ASSERT_TRUE(WaitForFrames(48));
  const auto frames = FramesOf(48);
  ASSERT_EQ(frames.size(), 1u) << "the refused RPC sent nothing";
  EXPECT_EQ(frames[0].data[0]["messageCode"], 2);
  // The marker for an RPC belongs to the frame and not to its payload, so it is looked for among
  // the frame's keys.
  EXPECT_EQ(std::count(frames[0].keys.begin(), frames[0].keys.end(), "isRPC"), 0);

  challenge.room.reset();
  VCSocketRequests::SendRaceChallengeMessage(SSRaceMessageCode::Bet, Race(true), nullptr);
  VCSocketRequests::SendRaceChallengeRPCMessage(SSRaceMessageCode::Challenge, Race(true), nullptr,
                                                nullptr);
  // One error from the refused reject and one from each of the two calls without a room.
  EXPECT_EQ(manager.errors.size(), 3u);
  EXPECT_EQ(manager.errors[1], VCSocketTexts::NoRoomForChallenge);
  // A race without its challenger's car values reaches the error path instead of the socket.
  challenge.room = "r-1";
  SSRace bare = Race(true);
  // Race builds new cars on each call, so removing the values here affects no other race.
  bare.ChallengeSSUserCar->RaceCarData.reset();
  VCSocketRequests::SendRaceChallengeRPCMessage(SSRaceMessageCode::Challenge, bare, nullptr,
                                                nullptr);
  EXPECT_EQ(manager.errors.back(), VCSocketTexts::ChallengeCarWithoutRaceData);
  engine.RunFrames(3);
  // Still just the reject; the frames run before this give a wrongly queued challenge time to
  // arrive.
  EXPECT_EQ(FramesOf(48).size(), 1u);
}

TEST_F(RaceRoomTest, TheUniqueIdGoesOnlyWithTheDebugRaceLog) {
  JoinRoom();
  // Developer reports go to the configured server address.
  Settings::Set(VCSystemSettings::ServerURLSetting,
                "http://127.0.0.1:" + std::to_string(server->port()));
  // A reference to the shared settings, so the flag is switched for the whole process and set back
  // at the end of the test.
  auto& settings = StaticDataManager::SharedInstance().GameSettings();
  settings.DebugRaceLog = false;
  VCSocketRequests::SendRaceChallengeMessage(SSRaceMessageCode::Call, Race(true), nullptr);
  ASSERT_TRUE(WaitForFrames(48, 1));
  EXPECT_FALSE(LastChallengePayload().contains("uniqueID"));
  settings.DebugRaceLog = true;
  VCSocketRequests::SendRaceChallengeMessage(SSRaceMessageCode::Call, Race(true), nullptr);
  ASSERT_TRUE(WaitForFrames(48, 2));
  const Json payload = LastChallengePayload();
  ASSERT_TRUE(payload.contains("uniqueID"));
  // The pattern of a random UUID: the third group starts with the version digit 4 and the fourth
  // with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(payload["uniqueID"].get<std::string>(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                          "[0-9a-f]{12}")));
  EXPECT_EQ(PayloadKeys(FramesOf(48).back()).back(), "uniqueID");
  // Only the second message had its debug record (posted as plain JSON, recorded by path).
  const auto debugRecords = [&] {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      // Looks for a part of the path, so whatever stands before or after it does not matter.
      if (request.path.find("debug/raceLog") != std::string::npos) out.push_back(request);
    }
    return out;
  };
  ASSERT_TRUE(Pump([&] { return !debugRecords().empty(); }));
  // The wait above ends at the first record; these frames give a second one time to appear before
  // the count is checked.
  engine.RunFrames(3);
  const auto records = debugRecords();
  EXPECT_EQ(records.size(), 1u);
  settings.DebugRaceLog = false;
}

TEST_F(RaceRoomTest, ARefusedChallengeClaimsThePendingRaceOrAlertsForATwoPinkSlipRace) {
  JoinRoom();
  // Stores a finished race won by the player and marks it as pending, which makes the double
  // refuse the next challenge. The number of pink slips decides whether the client applies the
  // claim or shows an alert.
  const auto stored = [&](const std::string& id, int32_t pinkSlips) {
    SSRace race = Race(true);
    race.RaceID = id;
    race.PinkSlipCount = pinkSlips;
    race.Winner = userId;
    server->WithState([&](devserver::StateStore& state) {
      state.StoreRace(id, userId, "u-other", race.ObjectToDictionary().dump(), 100);
      state.SetPendingRace(userId, id);
    });
  };
  stored("R-9", 0);
  std::optional<Error> failed;
  VCSocketRequests::SendRaceChallengeRPCMessage(SSRaceMessageCode::Challenge, Race(true), nullptr,
                                                [&](const Error& e) { failed = e; });
  // Waits for the claim and not for the failure, because the race has to be fetched from the
  // double before the manager receives it.
  ASSERT_TRUE(Pump([&] { return !manager.claims.empty(); }));
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->IntValue(), 266);
  // The claimed race is the pending R-9, not R-1, which the refused challenge carried.
  EXPECT_EQ(manager.claims[0]->RaceID, "R-9");
  EXPECT_TRUE(alerts.alerts.empty());

  stored("R-10", 2);
  failed.reset();
  // Sent plain this time, so the handling of a refusal is covered for both ways of sending.
  VCSocketRequests::SendRaceChallengeMessage(SSRaceMessageCode::Challenge, Race(true),
                                             [&](const Error& e) { failed = e; });
  ASSERT_TRUE(Pump([&] { return !alerts.alerts.empty(); }));
  EXPECT_EQ(manager.claims.size(), 1u) << "a two-pink-slip claim is not applied";
  ASSERT_EQ(alerts.alerts[0].buttons.size(), 1u);
  NotificationCounter reloads(JUVNetworkSocketConstants::ReloadAppNotification);
  // The alert itself does not reload the app; running its only button's action posts the
  // notification.
  alerts.alerts[0].buttons[0].action();
  EXPECT_EQ(reloads.count, 1);
}

TEST_F(RaceRoomTest, AnotherRefusalCodeRunsNoClaim) {
  JoinRoom();
  devserver::ScriptedReply refusal;
  refusal.errorCode = 265;
  // The refusal names a race just as a claimable one might, so it is the code 265, and not a
  // missing race id, that keeps the claim from running.
  refusal.payload = Json{{"raceID", "R-9"}};
  server->Script("socket/48", refusal);
  std::optional<Error> failed;
  VCSocketRequests::SendRaceChallengeRPCMessage(SSRaceMessageCode::Challenge, Race(true), nullptr,
                                                [&](const Error& e) { failed = e; });
  ASSERT_TRUE(Pump([&] { return failed.has_value(); }));
  EXPECT_EQ(failed->IntValue(), 265);
  engine.RunFrames(5);
  // The manager's list alone would miss a claim that was sent but not applied, so the requests are
  // checked as well.
  for (const auto& request : server->Requests()) EXPECT_NE(request.path, "race/claim");
  EXPECT_TRUE(manager.claims.empty());
  EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(RaceRoomTest, TheCompletedRaceGoesUnderItsActionSignedAndTheDoubleRecordsIt) {
  JoinRoom();
  struct Case {
    bool won, afterTimeOut;
    int action;
    const char* race;
  };
  // The action is 30, plus 1 for a loss, plus 2 after a time-out: a loss after a time-out gives 30
  // + 1 + 2 = 33.
  const Case cases[] = {{true, false, 30, "R-30"},
                        {false, false, 31, "R-31"},
                        {true, true, 32, "R-32"},
                        {false, true, 33, "R-33"}};
  for (const auto& c : cases) {
    // The call returns the payload it sent, and below this is compared with what the double
    // received.
    const Json payload = VCSocketRequests::SendCompletedRaceChallenge(
        c.won, c.afterTimeOut, c.race, 0.25, 11.5, 0.5, 12.0, false, 1, 0, *model);
    ASSERT_TRUE(WaitForFrames(c.action)) << c.action;
    const auto frame = FramesOf(c.action).at(0);
    EXPECT_EQ(
        PayloadKeys(frame),
        (std::vector<std::string>{"userID", "raceID", "playerRT", "et", "opponentRT", "opponentET",
                                  "roomID", "playerFouled", "sft", "ts", "slipped", "usedNOS"}));
    EXPECT_EQ(frame.data[0], payload);
    EXPECT_EQ(payload["sft"], 1.75);
    EXPECT_EQ(payload["ts"], 112.5);
    EXPECT_EQ(payload["slipped"], 1);
    EXPECT_EQ(payload["usedNOS"], 0);
    // The signature is a key of the frame beside the payload, which is why it is missing from the
    // list of payload keys above.
    ASSERT_NE(std::find(frame.keys.begin(), frame.keys.end(), "h"), frame.keys.end());
  }
  // A frame can be seen before its race is stored, so this waits for all four. That also keeps the
  // index into cases below within range.
  ASSERT_TRUE(server->WaitFor([&](const auto&, const auto&) {
    size_t n = 0;
    server->WithState(
        [&](devserver::StateStore& state) { n = state.CompletedRaces(userId).size(); });
    return n == 4;
  }));
  std::vector<devserver::StateStore::CompletedRace> races;
  server->WithState([&](devserver::StateStore& state) { races = state.CompletedRaces(userId); });
  // The races are compared by position, so the double must have kept them in the order they were
  // sent.
  for (size_t i = 0; i < races.size(); ++i) {
    EXPECT_EQ(races[i].action, cases[i].action);
    EXPECT_EQ(races[i].raceId, cases[i].race);
  }
}

TEST_F(RaceRoomTest, TheRoomValuesAndTheRoomChat) {
  JoinRoom();
  VCSocketRequests::UpdateCurrentStreetCredits(77);
  ASSERT_TRUE(WaitForFrames(26));
  EXPECT_EQ(FramesOf(26)[0].data[0], (Json{{"userID", userId}, {"streetCredits", 77}}));

  turfWar.type = 1;
  turfWar.event = 12;
  VCSocketRequests::UpdateEventPointsForOpponent("u-other");  // an event of type 1: nothing
  turfWar.type = 0;
  VCSocketRequests::UpdateEventPointsForOpponent("");
  ASSERT_TRUE(WaitForFrames(27));
  // One frame from two calls: the event of type 1 sent nothing. The empty opponent id of the
  // second call goes out as the number 0, not as an empty string.
  EXPECT_EQ(FramesOf(27).size(), 1u);
  EXPECT_EQ(FramesOf(27)[0].data[0], (Json{{"targetUserID", 0}, {"turfWarEventID", 12}}));

  VCSocketRequests::ChatRoomInfoRequest();
  ASSERT_TRUE(WaitForFrames(591));
  EXPECT_EQ(FramesOf(591)[0].data, Json::array({Json::object()}));

  VCSocketRequests::UpdateRaceRoomCurrentCar();
  ASSERT_TRUE(WaitForFrames(12));
  EXPECT_EQ(PayloadKeys(FramesOf(12)[0]), (std::vector<std::string>{"userID", "car"}));
  EXPECT_EQ(FramesOf(12)[0].data[0]["car"]["userCarID"], 31);
  // The race values are added for a challenge; a plain change of car goes without them.
  EXPECT_FALSE(FramesOf(12)[0].data[0]["car"].contains("weight"));
  ASSERT_EQ(session.selfCars.size(), 1u);
  EXPECT_EQ(session.selfCars[0]->UserCarID, 31);

  NotificationCounter posted(VCSocketTexts::RaceChatRoomMessageNotification);
  VCSocketRequests::SendRaceChatRoomMessage("see you at the line");
  ASSERT_TRUE(WaitForFrames(56));
  EXPECT_EQ(FramesOf(56)[0].data[0], (Json{{"userID", userId},
                                           {"roomID", "r-1"},
                                           {"subject", "raceRoom"},
                                           {"username", "Mara"},
                                           {"message", "see you at the line"}}));
  // The player's own message is added to the local chat once, and the notification is posted once
  // for it.
  ASSERT_EQ(chat.lines.size(), 1u);
  EXPECT_EQ(chat.lines[0].conversationID, VCSocketTexts::RaceRoomConversationID);
  EXPECT_EQ(chat.lines[0].timeStamp, 1798761600.25);
  EXPECT_EQ(chat.lines[0].imageVersion, 6);
  EXPECT_EQ(posted.count, 1);
}

TEST_F(RaceRoomTest, RaceDataTravelsSignedThroughTheDoubleAndAForgedSenderNeverReachesTheLink) {
  JoinRoom();
  Other opponent = JoinAsOther("device-opponent");
  Other third = JoinAsOther("device-third");
  // Text and binary frames have separate handlers, and this test receives both kinds: race data in
  // binary and the staging message as text.
  VCSocketResponseHandlers::RegisterAllSocketResponseHandlers();
  VCSocketResponseHandlersProto::RegisterAllSocketResponseHandlers();
  auto link = std::make_shared<LiveRacingCommunicationsHelper>(opponent.userId);
  // The race id is part of the signature, so it has to be set before the first send.
  link->RaceID = "R-1";
  // One object takes both roles, so racing and staging calls end up in the same list.
  auto receiver = std::make_shared<Receiver>();
  link->LiveRacingMessageReceiver = receiver;
  link->LiveRacingStagingMessageHandler = receiver;
  manager.SetLiveRacingCommunicationsHelper(link);

  // Out: the opponent hears the foul under the player's id with the link's signature.
  ASSERT_TRUE(link->SendFouledMessage(101, *model));
  ASSERT_TRUE(WaitForFrames(36));
  // The room's notices of the third player's arrival come first, as text.
  auto heard = opponent.ws->Read();
  while (heard && !heard->binary) heard = opponent.ws->Read();
  ASSERT_TRUE(heard && heard->binary);
  SocketMessages::SocketMessageHeader header;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(heard->bytes.data());
  ASSERT_TRUE(
      records::ReadRecord(std::span<const std::uint8_t>(bytes, heard->bytes.size()), header));
  EXPECT_EQ(header.get_u(), userId);
  // The message is rebuilt with the same type and car, since the hash covers its content along
  // with the race id and the sender's id.
  SocketMessages::SocketMessageRaceData fouled;
  fouled.set_messageType(RaceMessageType::Fouled);
  fouled.set_carID(101);
  EXPECT_EQ(header.get_h(),
            RaceCheatPreventionHelper::MD5HashCar(*model, "R-1", userId, fouled, true));
  // The session key the sender writes into its header is not passed on to the opponent.
  EXPECT_TRUE(header.get_sk().empty());

  // In: a third player writing the opponent's id is named by the double and filtered out.
  const auto raceData = [&](const Other& from, const std::string& claimed, RaceMessageType type) {
    SocketMessages::SocketMessageRaceData message;
    message.set_messageType(type);
    message.set_carID(202);
    std::string payload;
    records::WriteRecord(message, payload);
    SocketMessages::SocketMessageHeader out;
    out.set_a(36);
    out.set_tid(userId);
    // The id the sender claims, which may differ from the owner of the connection; the session key
    // below is always that of the connection's real player.
    out.set_u(claimed);
    out.set_sk(from.sessionKey);
    out.set_data(records::Bytes(payload.begin(), payload.end()));
    std::string frame;
    records::WriteRecord(out, frame);
    from.ws->SendBinary(frame);
  };
  // The two messages differ in type, so the list shows which came through: start 202 would be the
  // third player's and update 202 the opponent's.
  raceData(third, opponent.userId, RaceMessageType::CrossedStartingLine);
  raceData(opponent, opponent.userId, RaceMessageType::Update);
  ASSERT_TRUE(Pump([&] { return !receiver->calls.empty(); }));
  // The messages come over different connections and may arrive in either order, so a few more
  // frames pass before the list is checked.
  engine.RunFrames(3);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"update 202"}));

  // Staging: the ping's echo is the player's own and is dropped; the double stages both once the
  // opponent has pinged too.
  ASSERT_TRUE(link->SendStagingPing(*model));
  // The staging ping goes as text and not in binary. Waiting until the double has it makes sure
  // the player pings before the opponent does.
  ASSERT_TRUE(Pump([&] {
    for (const auto& frame : FramesOf(36)) {
      if (!frame.binary && frame.userId == userId) return true;
    }
    return false;
  }));
  opponent.ws->SendText(rawclient::TextFrame(36, 4,
                                             Json::array({Json{{"raceData", Json{{"mt", 5}}},
                                                               {"targetUserID", opponent.userId},
                                                               {"roomID", "r-1"},
                                                               {"userID", opponent.userId}}}),
                                             opponent.sessionKey, false, ""));
  ASSERT_TRUE(Pump([&] { return receiver->calls.size() == 2; }));
  EXPECT_EQ(receiver->calls.back(), "staged");
  // More frames show that staging is reported once and that the player's own ping adds no call.
  engine.RunFrames(3);
  EXPECT_EQ(receiver->calls.size(), 2u);
}

}  // namespace
}  // namespace sockcat

namespace sockcat {
namespace {

// Each call lacks exactly one thing: the race socket, the target, the data or the player. The last
// call has them all, so the refusals before it cannot come from something else in the setup.
TEST_F(RaceRoomTest, RaceDataIsRefusedWithoutPlayerTargetDataOrRaceSocket) {
  SocketMessages::SocketMessageRaceData message;
  message.set_messageType(RaceMessageType::Fouled);
  const Json data = Json{{"mt", 5}};
  // No race socket yet.
  EXPECT_FALSE(VCSocketRequests::SendGameDataBinary(message, "u-other", "R-1", *model, "sig"));
  EXPECT_FALSE(VCSocketRequests::SendGameData(data, "u-other", "R-1", *model));
  JoinRoom();
  EXPECT_FALSE(VCSocketRequests::SendGameDataBinary(message, "", "R-1", *model, "sig"));
  EXPECT_FALSE(VCSocketRequests::SendGameData(data, "", "R-1", *model));
  EXPECT_FALSE(VCSocketRequests::SendGameData(std::nullopt, "u-other", "R-1", *model));
  // Kept so that the same player can be put back for the final send.
  const auto player = store.user;
  store.user.reset();
  EXPECT_FALSE(VCSocketRequests::SendGameDataBinary(message, "u-other", "R-1", *model, "sig"));
  EXPECT_FALSE(VCSocketRequests::SendGameData(data, "u-other", "R-1", *model));
  store.user = player;
  EXPECT_TRUE(VCSocketRequests::SendGameData(data, "u-other", "R-1", *model));
  ASSERT_TRUE(WaitForFrames(36));
  engine.RunFrames(3);
  const auto frames = FramesOf(36);
  // The refused calls must leave no frame behind, so the false they returned is not the only
  // evidence.
  ASSERT_EQ(frames.size(), 1u) << "only the last send went out";
  EXPECT_EQ(PayloadKeys(frames[0]),
            (std::vector<std::string>{"raceData", "targetUserID", "roomID", "userID"}));
  EXPECT_EQ(frames[0].data[0]["raceData"], data);
  ASSERT_NE(std::find(frames[0].keys.begin(), frames[0].keys.end(), "h"), frames[0].keys.end());
}

}  // namespace
}  // namespace sockcat
