/*
 * Sends reports to a loopback HTTP server and checks which ones arrive, on what path, and with
 * what headers and body. The fixture points the server setting at its own server and installs a
 * player whose user id the cases change. Posted follows the reports with a marker and waits for a
 * running total, so a caller must pass the exact number sent since its last call. The error
 * logger's case waits on the server directly and then runs frames until the logger's game object
 * is gone. The message logger's list of listeners is checked without a server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/json_helper.h"
#include "net/juv_network_error_logger.h"
#include "net/juv_network_services.h"
#include "net/network_message_logger.h"
#include "net/network_report_texts.h"
#include "net/web_debug_calls_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/support/http_server.h"
#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::HttpServer;

// Supplies the signed-in player's id from a plain field; an empty one means nobody is signed in.
class Player : public JUVNetworkServices {
 public:
  std::optional<std::string> CurrentUserID() override { return userID; }
  std::optional<std::string> userID;
};

class NetworkLoggingTest : public ::testing::Test {
 protected:
  // The server member is built before this body runs, so its address is known here. The destructor
  // clears the setting while the server still exists.
  NetworkLoggingTest() { Settings::Set(NetworkReportTexts::ServerURLSetting, server.Url("")); }
  ~NetworkLoggingTest() override { Settings::Unset(NetworkReportTexts::ServerURLSetting); }

  static WebDebugCallsManager& reports() { return WebDebugCallsManager::SharedInstance(); }
  static GameSettings& settings() { return StaticDataManager::SharedInstance().GameSettings(); }

  // Waits for the `count` reports posted since the last call, and for a marker report posted
  // after them, so that a report that should not have gone would most likely have arrived too.
  // The reports, in arrival order, without the marker.
  std::vector<HttpServer::Request> Posted(size_t count) {
    reports().SendReloadLogGameCenterID("marker", "marker");
    // The total counts markers too. Posted(0) followed by Posted(2) waits for 1 and then 4
    // requests: two reports and two markers.
    expected += count + 1;
    EXPECT_TRUE(server.WaitForRequests(expected));
    std::vector<HttpServer::Request> posted;
    for (const HttpServer::Request& request : server.requests()) {
      // The server keeps its earlier requests, so the result holds the reports of previous calls
      // as well. A case's own report must not contain the marker's text, or it would be left out
      // here.
      if (request.body.find("marker") == std::string::npos) posted.push_back(request);
    }
    return posted;
  }
  // The report body inside the one-member wrapper.
  static Json Unwrapped(const HttpServer::Request& request) {
    // The payload is JSON text held in a JSON string, so it takes two parses to reach the body.
    const Json outer = Json::parse(request.body);
    EXPECT_EQ(outer.size(), 1u);
    const Json& inner = outer.at(std::string(NetworkReportTexts::PayloadKey));
    EXPECT_TRUE(inner.is_string());
    return Json::parse(inner.get<std::string>());
  }

  Engine engine;
  HttpServer server;
  Player player;
  // Declared after the player so that it is undone before the player is destroyed.
  SlotInstallation<JUVNetworkServices> installed = JUVNetworkServices::InstallScoped(player);
  size_t expected = 0;
};

TEST_F(NetworkLoggingTest, DebugAndExceptionLogsFollowTheirSwitchesAndTheSignedInPlayer) {
  const Json log = {{"race", 7}, {"et", 11.25}};
  // The number of reports left by earlier rounds, which Posted returns again: 0 in the first
  // round, 2 in the second.
  size_t seen = 0;
  struct Case {
    const char* name;
    // Pointers to members let one loop body drive both switches and both send methods.
    bool GameSettings::*setting;
    void (WebDebugCallsManager::*send)(const Json&);
    std::string_view path;
  };
  for (const Case& c :
       {Case{"debug log", &GameSettings::DebugRaceLog, &WebDebugCallsManager::SendDebugLog,
             NetworkReportTexts::DebugLogPath},
        Case{"exception log", &GameSettings::DebugClientExceptionLog,
             &WebDebugCallsManager::SendClientExceptionLog, NetworkReportTexts::ClientErrorPath}}) {
    SCOPED_TRACE(c.name);
    player.userID = "u42";
    settings().*c.setting = false;
    (reports().*c.send)(log);
    EXPECT_EQ(Posted(0).size(), seen);

    settings().*c.setting = true;
    // A missing player does not hold the report back; it only leaves the userID member out.
    player.userID.reset();
    (reports().*c.send)(log);
    player.userID = "u42";
    (reports().*c.send)(log);
    auto posted = Posted(2);
    ASSERT_EQ(posted.size(), seen + 2);
    posted.erase(posted.begin(), posted.begin() + static_cast<std::ptrdiff_t>(seen));
    seen += 2;
    // Both went to the same path: the one without a user id was sent first.
    std::stable_sort(posted.begin(), posted.end(), [](const auto& a, const auto& b) {
      // The body without a user id is the shorter one, so it comes first whichever way the two
      // posts arrived.
      return a.body.size() < b.body.size();
    });
    for (const auto& request : posted) {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.target, c.path);
    }
    EXPECT_EQ(Unwrapped(posted[0]), (Json{{"log", log}}));
    EXPECT_EQ(Unwrapped(posted[1]), (Json{{"userID", "u42"}, {"log", log}}));
    // The settings belong to a shared manager and outlive this case, so the switch is turned off
    // again.
    settings().*c.setting = false;
  }
}

TEST_F(NetworkLoggingTest, AReportIsOneMemberWhoseTextIsTheBodysJsonWithTheReportHeaders) {
  player.userID = "u1";
  reports().SendDQLogRaceID("fouled twice", "race-9");
  const auto posted = Posted(1);
  ASSERT_EQ(posted.size(), 1u);
  const HttpServer::Request& request = posted[0];
  EXPECT_EQ(request.target, NetworkReportTexts::DQLogPath);
  // The text member holds the compact JSON text of the body, members in order.
  EXPECT_EQ(Json::parse(request.body)["payload"],
            R"({"userID":"u1","log":"fouled twice","raceID":"race-9"})");
  // The length is that of the whole wrapped body as received, not of the text inside it.
  EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));
  EXPECT_EQ(request.Header(std::string(NetworkReportTexts::ReportHeaderName)),
            std::string(NetworkReportTexts::ReportHeaderValue));

  // The reload log names the user it is given, whoever is signed in.
  reports().SendReloadLogGameCenterID("u7", "G:123");
  const auto reload = Posted(1);
  ASSERT_EQ(reload.size(), 2u);
  // The result also holds the first report, and arrival order is not assumed, so the reload log is
  // picked out by its path.
  const auto& second = reload[0].target == NetworkReportTexts::DQLogPath ? reload[1] : reload[0];
  EXPECT_EQ(second.target, NetworkReportTexts::ReloadLogPath);
  EXPECT_EQ(Unwrapped(second), (Json{{"userID", "u7"}, {"gameCenterID", "G:123"}}));
}

TEST_F(NetworkLoggingTest, ANullBodyPostsNothingAndAPlainHttpServerAwayFromLoopbackGetsNothing) {
  reports().SendRequestDictionaryToPost(WebDebugCallsManager::ReportAddress("/x"), nullptr);
  EXPECT_TRUE(Posted(0).empty());

  testsupport::LogCapture log;
  Settings::Set(NetworkReportTexts::ServerURLSetting, "http://reports.velocare.invalid");
  reports().SendReloadLogGameCenterID("u1", "g");
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Warnings()[0].find("velocare.invalid"), std::string::npos);  // never logged
  // The loopback address must be back before Posted is called, because its marker goes to the
  // address in this setting.
  Settings::Set(NetworkReportTexts::ServerURLSetting, server.Url(""));
  EXPECT_TRUE(Posted(0).empty());
}

TEST_F(NetworkLoggingTest, TheErrorLoggerPostsItsBodyUnwrappedAndThenGoes) {
  Settings::Set(NetworkReportTexts::ClientVersionSetting, "2.0.1");
  player.userID = "u5";
  GameObject* object = GameObject::Create("JUVNetworkErrorLogger");
  // The handle turns false once the object is gone, so it can be tested when the raw pointer may
  // no longer be used.
  const Handle<GameObject> alive = object->handle();
  object->AddComponent<JUVNetworkErrorLogger>()->MakeRequest({{"code", -3}, {"url", "/sync"}});
  ASSERT_TRUE(server.WaitForRequests(1));
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.target, NetworkReportTexts::ClientErrorPath);
  // Here the log is a nested object rather than text, and the client version from the settings is
  // added.
  EXPECT_EQ(Json::parse(request.body),
            (Json{{"userID", "u5"}, {"log", {{"code", -3}, {"url", "/sync"}}}, {"version", "2.0.1"}}));
  EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));

  // The post completes in real time, so the limit uses the steady clock while the frames advance
  // game time by zero. The limit keeps a post that never completes from hanging the case.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (alive && std::chrono::steady_clock::now() < end) {
    engine.RunFrame(0.0);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_FALSE(alive);  // gone once the post completed

  // No player, and an address it may not post to: it goes at once.
  player.userID.reset();
  Settings::Set(NetworkReportTexts::ServerURLSetting, "http://reports.velocare.invalid");
  GameObject* refused = GameObject::Create("JUVNetworkErrorLogger");
  const Handle<GameObject> refusedAlive = refused->handle();
  refused->AddComponent<JUVNetworkErrorLogger>()->MakeRequest({{"code", 1}});
  // One frame is enough here, as there is no post to wait for.
  engine.RunFrame(0.0);
  EXPECT_FALSE(refusedAlive);
  Settings::Unset(NetworkReportTexts::ClientVersionSetting);
}

TEST(NetworkMessageLoggerTest, AListenerRegisteredTwiceMustBeUnregisteredTwice) {
  NetworkMessageLogger& logger = NetworkMessageLogger::SharedInstance();
  NetworkMessageLoggerDelegate overlay;
  // A null listener is not added, so the count stays at 0.
  logger.RegisterDelegate(nullptr);
  EXPECT_EQ(logger.ListenerCount(), 0u);
  logger.RegisterDelegate(&overlay);
  logger.RegisterDelegate(&overlay);
  logger.LoggingEnabled = true;
  logger.LogSocketMessageIsSending(R"({"sessionKey":"secret"})", false);
  // Each call removes one of the two entries, so the count goes from 2 to 1 and then to 0.
  logger.UnRegisterDelegate(&overlay);
  EXPECT_EQ(logger.ListenerCount(), 1u);
  logger.UnRegisterDelegate(&overlay);
  EXPECT_EQ(logger.ListenerCount(), 0u);
  logger.UnRegisterDelegate(&overlay);  // not there: nothing happens
  EXPECT_EQ(logger.ListenerCount(), 0u);
}

}  // namespace
