// Race-room joins against the game-server double: the room list, the race socket, its log-in and
// the lobby pushed over the race scene by class name; the failure rows; a cancel after the room
// list; reconnections of the race socket; the turf-war swap; and late replies reaching a helper
// that was cleaned up or destroyed. The lobby is the real overlay, made by class name from its
// screen row; a second player is the test's own socket client.
#include <gtest/gtest.h>

#include "api/vc_web_race_requests.h"
#include "app/loading/loading_screens.h"
#include "app/unity/scene_load_configs.h"
#include "app/unity/unity_comm_manager.h"
#include "model/unity_asset.h"
#include "scene/tracks/race_track.h"
#include "ui/screens/unity_scene_bridge.h"
#include "foundation/error_message_manager.h"
#include "foundation/game_timer.h"
#include "engine/localization.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_screens.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/room/race_room_info.h"
#include "lobby/states/race_lobby_states.h"
#include "model/extra_login_info.h"
#include "net/juv_network_race_socket_reconnecting_notification_handler.h"
#include "net/juv_network_socket_manager.h"
#include "tests/app/screen_root_support.h"
#include "tests/devserver/raw_client.h"
#include "tests/lobby/challenge_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace lobbytest {
namespace {

using JoinType = JoinRaceChatHelper::JoinRaceChatType;
using H = JoinRaceChatHelper;

// The notifications of a join, by name in order.
struct Heard : NotificationObserver {
  Heard() {
    auto& center = NSNotificationCenter::DefaultCenter();
    for (std::string_view name :
         {H::EnterChatRoomReplyNotification, H::EnterChatRoomFailedNotification,
          H::RefreshRaceChatRoomUsersNotification, H::RaceLobbySwapStartNotification,
          H::SwapRaceRoomCompleteNotification, H::SwapRaceRoomTimeoutNotification,
          VCSocketHandlerNotifications::MultiplayerBannedNotification}) {
      center.AddObserver<&Heard::Got>(this, name);
    }
  }
  ~Heard() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
  void Got(const NSNotification& n) {
    names.push_back(n.Name);
    if (n.Name == H::SwapRaceRoomCompleteNotification) {
      joiningAtSwapComplete = NavigationCommander::SharedInstance().IsJoiningRaceRoom;
    }
    if (n.Name == H::EnterChatRoomReplyNotification) lastReply = n.UserInfo;
  }
  size_t Count(std::string_view name) const {
    return static_cast<size_t>(std::count(names.begin(), names.end(), std::string(name)));
  }
  std::vector<std::string> names;
  Json lastReply;
  bool joiningAtSwapComplete = false;
};

// The live turf-war event as the race log-in reads it.
struct TurfWarEvent : VCTurfWarLoginSource {
  std::optional<int32_t> CurrentTurfWarEventID() override { return 7; }
  std::optional<int32_t> CurrentEventLegID() override { return 2; }
  std::optional<int32_t> FirstCityID() override { return 1; }
};

// The scene requests, with whether the turf-war load configuration came along.
struct SceneRequests : UnitySceneBridge {
  void LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) override {
    loads.emplace_back(scene, dynamic_cast<const WorldMapTurfWarLoadConfig*>(config) != nullptr);
  }
  void ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config) override {
    LoadUnityScene(scene, config);
  }
  std::vector<std::pair<UnityScene, bool>> loads;
};

class JoinRaceRoomTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    apptest::MakeScreenStackRoot();
    RegisterLoadingScreens();
    RegisterRaceLobbyScreens();
    auto info = std::make_shared<ExtraLoginInfo>();
    info->LicenseInfoComplete = true;
    store().ExtraLoginInfo = info;
    nav().IsJoiningRaceRoom = false;
    manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static std::shared_ptr<JUVNetworkSocket> RaceSocketNow() {
    return JUVNetworkSocketManager::Instance().GetSocket(VCSocketRequestSupport::RaceSocket());
  }
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
  // The lobbies on the main stack, made by the lobby's class name, over scene 30.
  static std::vector<RaceLobbyView*> PushedLobbies() {
    std::vector<RaceLobbyView*> lobbies;
    if (!nav().MainStack()) return lobbies;
    for (const NavigationItem& item : nav().MainStack()->items()) {
      auto* lobby = dynamic_cast<RaceLobbyView*>(item.OverlayView.Get());
      if (lobby && NavigationCommander::IsScreen(lobby, NavigationCommander::kRaceLobbyViewClassName) &&
          item.Scene == 30) {
        lobbies.push_back(lobby);
      }
    }
    return lobbies;
  }
  // The race log-ins the double recorded: their first data dictionary.
  std::vector<Json> RaceLogins() const {
    std::vector<Json> out;
    for (const auto& frame : FramesOf(51)) {
      if (frame.data.is_array() && !frame.data.empty()) out.push_back(frame.data[0]);
    }
    return out;
  }
  // Joins any room and waits for the lobby and for the double to have only the join's race
  // connection (the one it replaced may still be closing).
  void JoinAnyRoom(JoinRaceChatHelper& helper) {
    helper.JoinRaceChatAndGotoRaceLobby();
    ASSERT_TRUE(Pump([&] { return !PushedLobbies().empty(); }));
    ASSERT_TRUE(OneRaceConnection());
  }
  // Waits until the double holds exactly one race connection of the player: a frame pushed or a
  // drop then reaches the client's current socket only.
  bool OneRaceConnection() {
    return Pump([&] { return server->SocketConnections(userId, "race") == 1; });
  }

  // Another player, signed in through the double's log-in, on a raw race connection that logs in
  // to the room of that key; the log-in reply's data.
  struct Racer {
    std::string userId;
    std::unique_ptr<rawclient::WsClient> ws = std::make_unique<rawclient::WsClient>();
  };
  Json JoinAsRacer(Racer& racer, const std::string& device, const std::string& roomKey) {
    const auto signedIn = rawclient::Post(server->port(), "user/login", Json{{"deviceID", device}});
    EXPECT_EQ(signedIn.ErrorCode(), 0);
    racer.userId = signedIn.payload["user"]["userID"].get<std::string>();
    const std::string sessionKey = signedIn.payload["sessionKey"].get<std::string>();
    EXPECT_TRUE(racer.ws->Connect(server->port(), "race?userID=" + racer.userId));
    const std::string stamp = "1798761601000";
    const Json login{{"userID", racer.userId},
                     {"token", rawclient::LoginToken(rawclient::Shared::FromSettings(), stamp,
                                                     racer.userId, sessionKey)},
                     {"timeStamp", stamp},
                     {"roomID", roomKey}};
    racer.ws->SendText(
        rawclient::TextFrame(51, 3, Json::array({login}), sessionKey, true, racer.userId));
    const auto reply = racer.ws->Read();
    EXPECT_TRUE(reply);
    return reply ? reply->Frame()["data"][0]["data"] : Json();
  }
  size_t DoubleLogCount(std::string_view text) const {
    size_t count = 0;
    for (const std::string& line : server->LogLines()) {
      if (line.find(text) != std::string::npos) ++count;
    }
    return count;
  }
  bool DoubleLogged(std::string_view text) const { return DoubleLogCount(text) > 0; }
  // Runs frames until a request sent now has its answer, so that every reply sent before it
  // has been delivered too.
  void SettleRequests() {
    bool done = false;
    VCWebRaceRequests::GetChatRoom([&](const Json&) { done = true; },
                                   [&](const Error&) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
  }

  Heard heard;
};

TEST_F(JoinRaceRoomTest, AnyRoomJoinReachesTheLobbyAndASecondPlayerSeesThePlayerInTheRoom) {
  JoinRaceChatHelper helper;
  helper.JoinRaceChatAndGotoRaceLobby();
  EXPECT_TRUE(nav().IsJoiningRaceRoom);
  ASSERT_NE(helper.JoinActivityView(), nullptr);
  ASSERT_TRUE(Pump([&] { return !PushedLobbies().empty(); }));

  ASSERT_EQ(Record("race/chat_room").size(), 1u);
  const auto logins = RaceLogins();
  ASSERT_FALSE(logins.empty());
  EXPECT_EQ(logins.back()["userID"], userId);
  EXPECT_FALSE(logins.back().contains("requestedRoomID"));
  auto socket = RaceSocketNow();
  ASSERT_TRUE(socket);
  EXPECT_EQ(socket->SocketURLs,
            std::vector<std::string>{"ws://127.0.0.1:" + std::to_string(server->port()) +
                                     "/race?userID="});
  EXPECT_EQ(socket->UserID, std::nullopt) << "the player's own id follows the address";
  EXPECT_EQ(FramesOf(51).back().userId, userId);
  EXPECT_TRUE(socket->MonitorLatency());

  // The room the double put the player in.
  EXPECT_EQ(manager().raceRoomKey, "room-1");
  ASSERT_TRUE(manager().raceRoomInfo());
  EXPECT_EQ(manager().raceRoomInfo()->RoomID, "id-room-1");
  EXPECT_EQ(manager().raceRoomInfo()->RoomName, "Beginners");
  EXPECT_TRUE(manager().raceRoomInfo()->IsNoobRoom());
  EXPECT_FALSE(manager().InTurfWarRoom);
  const double offset = heard.lastReply[H::kServerTimeKey].get<double>() - GameTimer::SharedInstance().GetTime();
  EXPECT_NEAR(manager().raceServerClockOffset, offset, 1.0);
  EXPECT_EQ(heard.lastReply[H::kRoomInfoKey][H::kRoomIDKey], "id-room-1");
  EXPECT_EQ(heard.lastReply[H::kFirstTimeKey], false);
  ASSERT_EQ(heard.lastReply[H::kUsersKey].size(), 1u);
  EXPECT_EQ(heard.lastReply[H::kUsersKey][0]["userID"], userId);

  EXPECT_FALSE(nav().IsJoiningRaceRoom);
  EXPECT_FALSE(helper.WaitingForRoom());
  EXPECT_EQ(helper.JoinActivityView(), nullptr);
  const auto lobbies = PushedLobbies();
  ASSERT_EQ(lobbies.size(), 1u);
  EXPECT_TRUE(lobbies[0]->LobbyManager());
  EXPECT_EQ(static_cast<IJUVNetworkSocketReconnectingNotificationDelegate*>(
                lobbies[0]->reconnectingHandler.get()),
            socket->ReconnectingDelegate.get());
  EXPECT_EQ(manager().raceLobbyView(), static_cast<RaceChallengeLobby*>(lobbies[0]));
  EXPECT_EQ(heard.Count(H::EnterChatRoomReplyNotification), 1u);

  // A second player, signed in through the double's log-in, joins the same room.
  Racer other;
  const Json data = JoinAsRacer(other, "device-second-player", *manager().raceRoomKey);
  EXPECT_EQ(data[H::kRoomIDKey], "id-room-1");
  ASSERT_EQ(data[H::kUsersKey].size(), 2u);
  EXPECT_EQ(data[H::kUsersKey][0]["userID"], userId);
  EXPECT_EQ(data[H::kUsersKey][1]["userID"], other.userId);
}

// Each failure row: the alert's text, the failure notification, the flag cleared, the spinner
// gone, no lobby.
TEST_F(JoinRaceRoomTest, EachFailureRowEndsTheJoinWithItsAlert) {
  struct Row {
    const char* name;
    std::function<void()> script;
    std::string message;
  };
  const auto loginRefused = [this](int code) {
    return [this, code] {
      devserver::ScriptedReply reply;
      reply.errorCode = code;
      reply.once = true;
      server->Script("socket/51", reply);
    };
  };
  const Row rows[] = {
      {"room list failed",
       [this] {
         devserver::ScriptedReply reply;
         reply.httpStatus = 500;
         reply.once = true;
         server->Script("race/chat_room", reply);
       },
       Localization::Get(H::kCannotConnectKey)},
      {"ineligible car", loginRefused(412), Localization::Get(H::kIneligibleCarKey)},
      {"maintenance", loginRefused(800),
       ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(800).Title},
      {"other refusal", loginRefused(699), Localization::Get(H::kCannotConnectKey)},
      {"reply of the wrong type",
       [this] {
         devserver::ScriptedReply reply;
         reply.payloadPatch = Json{{"roomType", "beginners"}};
         reply.once = true;
         server->Script("socket/51", reply);
       },
       Localization::Get(H::kCannotConnectKey)},
      {"mixed room list",
       [this] {
         devserver::ScriptedReply reply;
         reply.payload = Json::array(
             {Json{{"address", "ws://127.0.0.1:" + std::to_string(server->port()) + "/race?userID="}},
              5});
         reply.once = true;
         server->Script("race/chat_room", reply);
       },
       Localization::Get(H::kCannotConnectKey)},
      {"address not ws",
       [this] {
         devserver::ScriptedReply reply;
         reply.payload = Json::array({Json{{"address", "http://127.0.0.1:9/race"}}});
         reply.once = true;
         server->Script("race/chat_room", reply);
       },
       Localization::Get(H::kCannotConnectKey)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.script();
    const size_t failedBefore = heard.Count(H::EnterChatRoomFailedNotification);
    const size_t alertsBefore = Alerts().size();
    JoinRaceChatHelper helper;
    helper.JoinRaceChatAndGotoRaceLobby();
    ASSERT_TRUE(Pump([&] { return heard.Count(H::EnterChatRoomFailedNotification) > failedBefore; }));
    ASSERT_EQ(Alerts().size(), alertsBefore + 1);
    EXPECT_EQ(Alerts().back()->Message, row.message);
    EXPECT_FALSE(nav().IsJoiningRaceRoom);
    EXPECT_EQ(helper.JoinActivityView(), nullptr);
    EXPECT_TRUE(PushedLobbies().empty());
    EXPECT_EQ(heard.Count(H::EnterChatRoomReplyNotification), 0u);
  }
}

// The no-rooms alert's retry joins any room, whatever the failed join was for.
TEST_F(JoinRaceRoomTest, NoRoomsRetryJoinsAnyRoom) {
  devserver::ScriptedReply empty;
  empty.payload = Json::array();
  empty.once = true;
  server->Script("race/chat_room", empty);
  JoinRaceChatHelper helper;
  helper.JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinType::UserRoom, "");
  ASSERT_TRUE(Pump([&] { return !Alerts().empty(); }));
  EXPECT_EQ(Alerts().back()->Message, Localization::Get(H::kNoRoomsKey));
  EXPECT_TRUE(nav().IsJoiningRaceRoom);
  ASSERT_TRUE(Alerts().back()->OnSubmitAction);
  Alerts().back()->OnSubmitAction(true);
  ASSERT_TRUE(Pump([&] { return !PushedLobbies().empty(); }));
  EXPECT_EQ(RaceSocketNow()->UserID, std::nullopt);
}

// Dismissed after the room list: the socket still opens and logs in, the reply is ignored and
// nothing is pushed or posted.
TEST_F(JoinRaceRoomTest, CancelAfterTheRoomListIgnoresTheLogInReply) {
  JoinRaceChatHelper helper;
  helper.JoinRaceChatAndGotoRaceLobby();
  ASSERT_TRUE(Pump([&] {
    auto socket = RaceSocketNow();
    return socket && socket->SocketURLs.size() == 1 &&
           socket->SocketURLs[0].find("/race?userID=") != std::string::npos &&
           socket->UserID == std::nullopt;
  }));
  helper.UserDismissedJoinActivityView();
  EXPECT_TRUE(helper.SocketConnectCancelled());
  EXPECT_FALSE(nav().IsJoiningRaceRoom);
  ASSERT_TRUE(WaitForFrames(51));
  ASSERT_TRUE(server->WaitForLogLine("race room room-1: " + userId + " joined"));
  SettleRequests();
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.0);
  EXPECT_FALSE(manager().raceRoomKey) << "the reply was not stored";
  EXPECT_EQ(manager().raceLobbyView(), nullptr);
  EXPECT_TRUE(PushedLobbies().empty());
  EXPECT_TRUE(heard.names.empty());
}

// A dropped race connection reconnects: a new log-in, the reply and refresh notifications, no
// second lobby; the same goes on after the helper that opened the socket is gone.
TEST_F(JoinRaceRoomTest, ReconnectionLogsInAgainWithoutASecondLobby) {
  auto helper = std::make_unique<JoinRaceChatHelper>();
  ASSERT_NO_FATAL_FAILURE(JoinAnyRoom(*helper));
  const size_t logins = RaceLogins().size();
  ASSERT_EQ(server->DropConnections(userId, "race"), 1);
  ASSERT_TRUE(Pump([&] { return heard.Count(H::RefreshRaceChatRoomUsersNotification) == 1; }));
  EXPECT_EQ(RaceLogins().size(), logins + 1);
  EXPECT_EQ(RaceLogins().back()["roomID"], "room-1") << "the kept room key goes back";
  EXPECT_EQ(heard.Count(H::EnterChatRoomReplyNotification), 2u);
  EXPECT_EQ(PushedLobbies().size(), 1u);

  helper.reset();
  ASSERT_EQ(server->DropConnections(userId, "race"), 1);
  ASSERT_TRUE(Pump([&] { return heard.Count(H::RefreshRaceChatRoomUsersNotification) == 2; }));
  EXPECT_EQ(heard.Count(H::EnterChatRoomReplyNotification), 3u);
  EXPECT_EQ(PushedLobbies().size(), 1u);
  EXPECT_EQ(manager().raceRoomKey, "room-1");
}

// A join with a lobby alive puts that lobby back in its idle state; a ban mid-join leaves a
// placeholder lobby (made, not pushed), which the next join drops before pushing its own.
TEST_F(JoinRaceRoomTest, LobbyAliveAndBannedJoins) {
  JoinRaceChatHelper helper;
  ASSERT_NO_FATAL_FAILURE(JoinAnyRoom(helper));
  RaceLobbyView* lobby = PushedLobbies().front();
  helper.JoinRaceChatAndGotoRaceLobby();
  ASSERT_TRUE(Pump([&] { return heard.Count(H::EnterChatRoomReplyNotification) == 2 && !nav().IsJoiningRaceRoom; }));
  EXPECT_EQ(PushedLobbies().size(), 1u);
  EXPECT_TRUE(dynamic_cast<RaceLobbyMPIdleState*>(lobby->RaceLobbyManager()->State()));

  // Banned: the frame arrives while the next join waits for its log-in reply (held back).
  manager().SetRaceLobbyView(nullptr);
  devserver::ScriptedReply held;
  held.hangUp = true;
  held.once = true;
  server->Script("socket/51", held);
  const auto firstSocket = RaceSocketNow();
  JoinRaceChatHelper second;
  second.JoinRaceChatAndGotoRaceLobby();
  ASSERT_TRUE(Pump([&] { return DoubleLogged("held back"); }));
  ASSERT_TRUE(Pump([&] { return RaceSocketNow() != firstSocket; }));
  ASSERT_TRUE(OneRaceConnection());
  const Json banned{{"a", 666}, {"data", Json::array({Json::object()})}, {"id", 0}};
  ASSERT_EQ(server->PushFrame(userId, "race", banned.dump(), false), 1);
  ASSERT_TRUE(Pump([&] { return heard.Count(H::EnterChatRoomFailedNotification) == 1; }));
  EXPECT_FALSE(nav().IsJoiningRaceRoom);
  EXPECT_EQ(second.JoinActivityView(), nullptr);
  auto* placeholder = dynamic_cast<RaceLobbyView*>(manager().raceLobbyView());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(PushedLobbies().size(), 1u) << "the placeholder is not pushed";
  EXPECT_NE(PushedLobbies().front(), placeholder);
  const Handle<RaceLobbyView> left = ObjectMap::HandleOf(placeholder);

  // The next join drops the placeholder (its manager answers nothing any more) and pushes its own.
  JoinRaceChatHelper third;
  third.JoinRaceChatAndGotoRaceLobby();
  ASSERT_TRUE(Pump([&] { return PushedLobbies().size() == 2; }));
  EXPECT_TRUE(PushedLobbies().back()->LobbyManager());
  EXPECT_EQ(manager().raceLobbyView(), static_cast<RaceChallengeLobby*>(PushedLobbies().back()));
  EXPECT_FALSE(left.Get()) << "the placeholder is gone, its manager with it";
}

// The swap as the lobby's slot calls it (the joining helper's own): purge, start notification,
// leave, a log-in leaving the old key, the completion while the flag is still set; then a refused
// leave and a refused log-in end in the time-out notification.
TEST_F(JoinRaceRoomTest, SwapMovesToTheNextRoomAndFailuresTimeOut) {
  JoinRaceChatHelper helper;
  ASSERT_NO_FATAL_FAILURE(JoinAnyRoom(helper));
  const auto slot = [&helper](VCTurfWarLoginSource* turfWarManager) {
    helper.SwapRooms(turfWarManager);
  };
  slot(nullptr);
  EXPECT_TRUE(nav().IsJoiningRaceRoom);
  EXPECT_EQ(heard.Count(H::RaceLobbySwapStartNotification), 1u);
  ASSERT_TRUE(Pump([&] { return heard.Count(H::SwapRaceRoomCompleteNotification) == 1; }));
  EXPECT_TRUE(heard.joiningAtSwapComplete);
  EXPECT_FALSE(nav().IsJoiningRaceRoom);
  ASSERT_FALSE(FramesOf(55).empty());
  EXPECT_EQ(FramesOf(55).back().data[0]["roomID"], "room-1");
  EXPECT_EQ(RaceLogins().back()["requestedRoomID"], "room-1");
  EXPECT_EQ(manager().raceRoomKey, "room-2");
  EXPECT_EQ(manager().raceRoomInfo()->RoomName, "Open 2");
  EXPECT_EQ(PushedLobbies().size(), 1u);

  for (const char* script : {"socket/55", "socket/51"}) {
    SCOPED_TRACE(script);
    devserver::ScriptedReply refused;
    refused.errorCode = 699;
    refused.once = true;
    server->Script(script, refused);
    const size_t timeouts = heard.Count(H::SwapRaceRoomTimeoutNotification);
    slot(nullptr);
    ASSERT_TRUE(Pump([&] { return heard.Count(H::SwapRaceRoomTimeoutNotification) == timeouts + 1; }));
    EXPECT_FALSE(nav().IsJoiningRaceRoom);
    EXPECT_EQ(helper.JoinActivityView(), nullptr);
  }
}

// The race connection drops while the swap's log-in waits for its answer: the reconnection's own
// log-in puts the player back in a room, the swap ends as a failed one and clears the flag, and
// the lobby does what a failed swap asks: it goes home, and its leave reaches the double. The
// reconnection pushes no second lobby.
TEST_F(JoinRaceRoomTest, ReconnectDuringASwapLeavesNothingStuck) {
  JoinRaceChatHelper helper;
  ASSERT_NO_FATAL_FAILURE(JoinAnyRoom(helper));
  devserver::ScriptedReply held;
  held.hangUp = true;
  held.once = true;
  server->Script("socket/51", held);
  helper.SwapRooms(nullptr);
  ASSERT_TRUE(Pump([&] { return DoubleLogged("held back"); }));
  ASSERT_EQ(DoubleLogCount("left by " + userId), 1u) << "the swap's leave";
  ASSERT_EQ(server->DropConnections(userId, "race"), 1);
  ASSERT_TRUE(Pump([&] { return heard.Count(H::SwapRaceRoomTimeoutNotification) == 1; }));
  ASSERT_TRUE(Pump([&] { return heard.Count(H::RefreshRaceChatRoomUsersNotification) == 1; }));
  EXPECT_EQ(heard.Count(H::SwapRaceRoomCompleteNotification), 0u);
  EXPECT_FALSE(nav().IsJoiningRaceRoom);
  EXPECT_EQ(helper.JoinActivityView(), nullptr);
  EXPECT_TRUE(PushedLobbies().empty()) << "home, and no second lobby";
  EXPECT_EQ(manager().raceLobbyView(), nullptr);

  // The way home leaves the room the reconnection logged back in to; the swap's log-in, lost
  // with the old connection, is never sent again.
  ASSERT_TRUE(Pump([&] { return DoubleLogCount("left by " + userId) == 2; })) << "the way home's leave";
  const size_t logins = RaceLogins().size();
  engine.RunFor(12.0);
  SettleRequests();
  EXPECT_EQ(RaceLogins().size(), logins);
  EXPECT_EQ(DoubleLogCount("left by " + userId), 2u);
}

// A user-room join goes to the friend's server and room: the socket address ends with the
// friend's load-balancer id and the log-in carries the friend's room key.
TEST_F(JoinRaceRoomTest, UserRoomJoinFollowsTheFriend) {
  Racer other;
  JoinAsRacer(other, "device-friend", "room-5");
  auto friendUser = std::make_shared<SSUser>();
  friendUser->UserID = other.userId;
  SessionDataManager::SharedInstance().UpdateFriendsList(friendUser);
  SessionDataManager::SharedInstance()
      .UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
          "room-5", 1, "", other.userId, other.userId);

  JoinRaceChatHelper helper;
  helper.JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinType::UserRoom, other.userId);
  ASSERT_TRUE(Pump([&] { return !PushedLobbies().empty(); }));
  // The connection's address named the friend's load-balancer id.
  EXPECT_EQ(RaceSocketNow()->UserID, other.userId);
  EXPECT_EQ(FramesOf(51).back().userId, other.userId);
  EXPECT_EQ(RaceLogins().back()["roomID"], "room-5");
  EXPECT_EQ(RaceLogins().back()["lbUserID"], other.userId);
  EXPECT_EQ(manager().raceRoomKey, "room-5");
  ASSERT_EQ(heard.lastReply[H::kUsersKey].size(), 2u);
  EXPECT_EQ(heard.lastReply[H::kUsersKey][1]["userID"], userId);
  // The next test's double hands out the same ids.
  SessionDataManager::SharedInstance().RemoveFriendByID(other.userId);
}

// A turf-war join: the lobby set up for the event, the event in the log-in, the interface off
// for a city with an opening not visited yet, the turf-war load configuration; a swap moves to
// the event's next room.
TEST_F(JoinRaceRoomTest, TurfWarJoinSetsTheLobbyUpForTheEvent) {
  SceneRequests scenes;
  auto installed = UnitySceneBridge::InstallScoped(scenes);
  auto& unity = UnityCommManager::SharedInstance();
  unity.trackSydney = std::make_shared<RaceTrack>();
  unity.trackSydney->SetOpen(std::make_shared<UnityAsset>());
  unity.CurrentTrackCity = 1;
  store().TrackVisited[1] = false;
  TurfWarEvent event;
  JoinRaceChatHelper helper;
  helper.JoinRaceChatAndGotoTurfWarLobby(&event);
  ASSERT_TRUE(Pump([&] { return !PushedLobbies().empty(); }));
  EXPECT_TRUE(manager().InTurfWarRoom);
  EXPECT_EQ(RaceLogins().back()["turfWarEventID"], 7);
  EXPECT_EQ(manager().raceRoomKey, "tw-7-1");
  EXPECT_EQ(manager().raceRoomInfo()->RoomType, 2);
  EXPECT_EQ(PushedLobbies()[0]->TurfWarManager(), &event);
  EXPECT_FALSE(nav().GetUIRoot()->gameObject()->activeSelf()) << "the opening plays without interface";
  ASSERT_FALSE(scenes.loads.empty());
  EXPECT_EQ(scenes.loads.back(), (std::pair<UnityScene, bool>{30, true}));

  // The opening process turns the interface back on.
  nav().GetUIRoot()->gameObject()->SetActive(true);
  helper.SwapRooms(&event);
  ASSERT_TRUE(Pump([&] { return heard.Count(H::SwapRaceRoomCompleteNotification) == 1; }));
  EXPECT_EQ(RaceLogins().back()["requestedRoomID"], "tw-7-1");
  EXPECT_EQ(manager().raceRoomKey, "tw-7-2");
}

// A user-room join without a user id passes the first target check and fails the second, at the
// socket step, after the room list: the not-in-a-room alert and the flag cleared.
TEST_F(JoinRaceRoomTest, UserRoomJoinWithoutAUserIdFailsAtTheSocketStep) {
  JoinRaceChatHelper helper;
  helper.JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(JoinType::UserRoom, "");
  EXPECT_TRUE(nav().IsJoiningRaceRoom);
  ASSERT_TRUE(Pump([&] { return !Alerts().empty(); }));
  EXPECT_EQ(Alerts().back()->Message, Localization::Get(H::kNotInRoomKey));
  EXPECT_EQ(Record("race/chat_room").size(), 1u);
  EXPECT_FALSE(nav().IsJoiningRaceRoom);
  EXPECT_EQ(helper.JoinActivityView(), nullptr);
  EXPECT_TRUE(FramesOf(51).empty());
}

// Late replies: a helper cleaned up or destroyed while its room list or log-in is under way is
// never called; its flag and spinner go with it, and no lobby is pushed.
TEST_F(JoinRaceRoomTest, LateRepliesAfterCleanUpOrDestructionAreSafe) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "cleaned up");
    auto helper = std::make_unique<JoinRaceChatHelper>();
    helper->JoinRaceChatAndGotoRaceLobby();
    const size_t lists = Record("race/chat_room").size();
    EXPECT_TRUE(nav().IsJoiningRaceRoom);
    if (destroy) {
      helper.reset();
    } else {
      helper->CleanUp();
      EXPECT_EQ(helper->JoinActivityView(), nullptr);
    }
    EXPECT_FALSE(nav().IsJoiningRaceRoom);
    ASSERT_TRUE(WaitForRequests("race/chat_room", lists));
    SettleRequests();
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.0);
    EXPECT_TRUE(PushedLobbies().empty());
    EXPECT_TRUE(heard.names.empty());
    EXPECT_FALSE(nav().IsJoiningRaceRoom);
  }
}

}  // namespace
}  // namespace lobbytest
