// A log-in of the sample player through the game-server double with the real player store
// installed: the reply fills the store, the car pages follow until every car is in, then the
// two notifications and the ignore list, as the double's record of requests shows.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "devserver/dev_server.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "engine/settings.h"
#include "model/device_info.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_mission.h"
#include "foundation/unity_timer.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_web_socket.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "player/player_store_services.h"
#include "player/user_data_manager.h"
#include "tests/net/net_test_support.h"
#include "tests/player/player_test_support.h"
#include "tests/support/double_settings.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/report_capture.h"
#include "tests/support/socket_teardown.h"
#include "tests/support/temp_dir.h"

namespace {

using playertest::Json;
namespace N = VCWebNotifications;

Json SampleRecord() {
  std::ifstream in(std::string(VELOCARE_SOURCE_DIR) + "/data/sample/player/login.json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// Counts the log-in's notifications in the order they are posted.
class Notes : public NotificationObserver {
 public:
  Notes() {
    for (std::string_view name : {N::UserContentLoadingFinished, N::UserDataReceivedSuccess,
                                  N::UserDataReceivedFailure}) {
      NSNotificationCenter::DefaultCenter().AddObserver(
          this, name, NSNotificationCenter::Handler::Of<&Notes::Seen>(this));
    }
  }
  void Seen(const NSNotification& note) { order.push_back(note.Name); }
  std::vector<std::string> order;
};

class LoginDoubleTest : public ::testing::Test {
 protected:
  LoginDoubleTest() {
    // The shared player store an earlier case filled would already hold a device identity.
    UserDataManager::OnApplicationQuit();
    // Frames wait for the double's HTTP answers, so that frame limits count no transfer time (the
    // socket tests run frames of no length while they wait on the socket).
    testsupport::PaceFrames(engine);
    playertest::RegisterReplyClasses();
    testsupport::ShareSigningSettings();
    JUVNetworkProcessManager::Instance().DefaultQueue();
    devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dir.path());
    server = std::make_unique<devserver::DevServer>(options);
    const auto error = server->Start();
    EXPECT_FALSE(error) << *error;
    EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
  }
  // A log-in fills the shared player store (the device identity with it), which outlives the case.
  ~LoginDoubleTest() override {
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    UserDataManager::OnApplicationQuit();
  }

  // The double's player behind the sample record, with `cars` cars and a session key of its own.
  std::string SamplePlayerWithCars(int cars) {
    std::string userId;
    server->WithState([&](devserver::StateStore& state) {
      userId = state.CreatePlayer("sample-device", 12000, 40).userId;
      state.SetSessionKey(userId, kSessionKey);
      for (int i = 0; i < cars; ++i) state.AddCar(userId, 1 + i % 5, 1);
    });
    return userId;
  }

  std::vector<devserver::RecordedRequest> Record(const std::string& path) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      if (request.path == path) out.push_back(request);
    }
    return out;
  }

  static constexpr const char* kSessionKey = "5a3f0c9e1b2d4e6f8a7c6b5d4e3f2a1b";
  testsupport::TempDir dir;
  Engine engine;
  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  playertest::RecordingNeighbours neighbours;
  PlayerStoreServices services;
  std::unique_ptr<devserver::DevServer> server;
  Notes notes;
};

TEST_F(LoginDoubleTest, TheSamplePlayerPagesUntilEveryCarIsInThenNotifiesAndAsksForTheIgnoreList) {
  // Seven cars: the two of the sample record and five more in three pages of two.
  const std::string userId = SamplePlayerWithCars(7);
  Json record = SampleRecord();
  record["userID"] = userId;
  record["missions"].push_back(Json{{"__type", "UserMission"}, {"missionID", 107}});
  server->Script("user/login",
                 {.payload = Json{{"users", Json::array({record})},
                                  {"extraLoginInfo",
                                   Json{{"__type", "ExtraLoginInfo"},
                                        {"totalCarsAtLogin", 7},
                                        {"loginUserCarPageSize", 2},
                                        {"sessionKey", kSessionKey}}}},
                  .once = true});
  server->Script("friends/ignore_list", {.payload = Json::array({"u-77", "u-78"})});
  testsupport::ReportCapture reports;

  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  UserDataManager& store = UserDataManager::SharedInstance();
  ASSERT_TRUE(engine.RunUntil([&] { return store.IgnoreList().size() == 2; }, 400'000));

  EXPECT_EQ(notes.order, (std::vector<std::string>{"UserContentLoadingFinishedNotification",
                                                   "UserDataReceivedSuccessNotification"}));
  const std::shared_ptr<User> user = store.SignedInUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->UserID, userId);
  EXPECT_EQ(user->Username(), "Mara Quist");
  ASSERT_EQ(user->Cars.size(), 7u);
  EXPECT_EQ(user->Cars[0]->UserCarID, 9101);
  EXPECT_EQ(user->Cars[1]->UserCarID, 9102);
  // The paged cars are added through the player's rules, which make the player their owner.
  for (size_t i = 2; i < user->Cars.size(); ++i) EXPECT_EQ(user->Cars[i]->User.lock(), user);
  EXPECT_EQ(user->Missions.size(), 1u);
  EXPECT_EQ(user->GetMysteryBoxOpenedCount(3), 2);
  EXPECT_EQ(store.IgnoreList(), (std::vector<std::string>{"u-77", "u-78"}));
  EXPECT_EQ(JUVNetworkProcessManager::Instance().SessionKey, kSessionKey);

  // The pages asked for, in order, with the session the log-in gave.
  const auto pages = Record("user/cars");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].payload["carCount"], 2);
  EXPECT_EQ(pages[1].payload["carCount"], 4);
  EXPECT_EQ(pages[2].payload["carCount"], 6);
  for (const auto& page : pages) EXPECT_EQ(page.sessionKey, kSessionKey);
  const auto requests = server->Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().path, "friends/ignore_list");
  EXPECT_EQ(requests.back().payload["userID"], userId);

  // The device identity was made for this device and now names the player, in the file.
  ASSERT_TRUE(store.DeviceInfo);
  const Json stored = Json::parse(PlayerPrefs::GetString(DeviceInfo::kPreferenceKey));
  EXPECT_EQ(stored["UserID"], userId);
  const auto login = Record("user/login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].payload["deviceID"], stored["IOSDeviceID"]);
  EXPECT_EQ(login[0].payload["userID"], "new-player");

  // The services below answer from the store.
  EXPECT_EQ(ServiceSlot<PlayerService>::Get().Coins(), 12000);
  EXPECT_EQ(ServiceSlot<OwnedPlayerService>::Get().Cars().size(), 7u);
  EXPECT_EQ(ServiceSlot<PlayerStoreService>::Get().SignedInUser(), user);
  bool named = false;
  for (const auto& [key, value] : reports.customData()) {
    named = named || (key == "Username" && value == "Mara Quist");
  }
  EXPECT_TRUE(named);
}

TEST_F(LoginDoubleTest, TheDoublesOwnLogInReplyIsInstalledAndAReplyThatCannotBeReadFailsTheLogIn) {
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  UserDataManager& store = UserDataManager::SharedInstance();
  ASSERT_TRUE(engine.RunUntil([&] { return !notes.order.empty(); }, 400'000));
  EXPECT_EQ(notes.order.back(), "UserDataReceivedSuccessNotification");
  ASSERT_TRUE(store.SignedInUser());
  EXPECT_EQ(store.SignedInUser()->Cars.size(), 1u);
  // The session key comes from the extras of the double's reply.
  const auto key = JUVNetworkProcessManager::Instance().SessionKey;
  ASSERT_TRUE(key);
  EXPECT_EQ(key->size(), 32u);

  // A second log-in whose record names no known class: the log-in's failure, the player kept.
  notes.order.clear();
  const auto player = store.SignedInUser();
  server->Script("user/login",
                 {.payload = Json{{"users", Json::array({Json{{"__type", "Nobody"}}})}}, .once = true});
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return !notes.order.empty(); }, 400'000));
  EXPECT_EQ(notes.order, (std::vector<std::string>{"UserDataReceivedFailureNotification"}));
  EXPECT_EQ(store.SignedInUser(), player);
  EXPECT_TRUE(network.alerts.empty());
}

TEST_F(LoginDoubleTest, AnUnreadableStoredIdentityFailsTheLogInBeforeAnythingIsSent) {
  const std::string broken = "{\"UserID\": ";
  PlayerPrefs::SetString(DeviceInfo::kPreferenceKey, broken);
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  engine.RunFrames(5);
  EXPECT_EQ(notes.order, (std::vector<std::string>{"UserDataReceivedFailureNotification"}));
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_EQ(PlayerPrefs::GetString(DeviceInfo::kPreferenceKey), broken);
}

// The whole log-in: the double's reply fills the player store, the address reply the session
// store, whose main socket logs in with the log-in's session key and sends the connect-time
// requests.
class LoginToMainSocketTest : public LoginDoubleTest {
 protected:
  LoginToMainSocketTest() {
    UnityTimer::SharedInstance();
    GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
    settings.ConnectionTimeoutSocket = 5;
    settings.ConnectionRetriesSocket = 2;
    settings.ReconnectMaxAttempts = 2;
    settings.ReconnectAttemptInterval = 5;
  }
  ~LoginToMainSocketTest() override {
    testsupport::CloseSocketsAndForgetHandlers(engine);
  }
  // Runs frames of no length while the sockets' threads work, up to a wall-clock limit.
  bool Pump(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      engine.RunFrame(0.0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  SessionDataManager session;
};

TEST_F(LoginToMainSocketTest, ALogInFillsBothStoresAndOpensTheMainSocketWithItsRequests) {
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  ASSERT_TRUE(Pump([&] { return !notes.order.empty(); }));
  ASSERT_EQ(notes.order.back(), "UserDataReceivedSuccessNotification");
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
  ASSERT_TRUE(user);
  network.userID = user->UserID;

  VCWebRequests::GetSocketServerAddresses();
  ASSERT_TRUE(Pump([&] { return !session.SocketServerAddresses().empty(); }));
  EXPECT_EQ(session.SocketServerAddresses(),
            std::vector<std::string>{"ws://127.0.0.1:" + std::to_string(server->port()) +
                                     "/socket?userID="});
  ASSERT_TRUE(Pump([&] { return server->Frames().size() >= 5; }));
  std::vector<int> actions;
  for (const auto& frame : server->Frames()) {
    actions.push_back(frame.action);
    EXPECT_EQ(frame.userId, user->UserID);
  }
  EXPECT_EQ(actions, (std::vector<int>{1, 74, 17, 76, 13}));
  // The socket log-in's token was made with the session key of the log-in reply.
  for (const auto& line : server->LogLines()) {
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
  }
  const auto socket = JUVNetworkSocketManager::Instance().GetSocket(
      std::string(JUVNetworkSocketConstants::MainSocketName));
  ASSERT_TRUE(socket);
  EXPECT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
}

}  // namespace
