// The socket catalogue's fixture: an engine on the virtual clock, the game-server double on a free
// loopback port with one player and its session key, a signed-in player (with a current car whose
// race values the test sets), and recording stand-ins for the challenge manager, the session's
// team list and the chat store. The pump runs zero-length frames while network traffic comes in,
// so virtual time moves only when a test moves it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api/socket/vc_socket_services.h"
#include "devserver/dev_server.h"
#include "engine/engine.h"
#include "foundation/unity_timer.h"
#include "model/friend.h"
#include "model/live_race_car_data_source.h"
#include "model/player_services.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_web_socket.h"
#include "staticdata/static_data_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/socket_teardown.h"
#include "tests/support/temp_dir.h"

namespace sockcat {

using Json = nlohmann::ordered_json;

class PlayerStore : public PlayerStoreService {
 public:
  std::shared_ptr<User> user;
  std::shared_ptr<User> SignedInUser() override { return user; }
};

class Challenge : public VCSocketChallengeService {
 public:
  std::optional<std::string> room;
  bool turfWar = false;
  std::shared_ptr<SSUser> currentUser;
  int clears = 0;
  std::optional<std::string> RoomID() override { return room; }
  void ClearRoomID() override {
    ++clears;
    room.reset();
  }
  bool IsTurfWarRoom() override { return turfWar; }
  std::shared_ptr<SSUser> ChallengeCurrentUser() override { return currentUser; }
};

class Session : public VCSocketSessionService {
 public:
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<SSUser>> added;
  void UpdateTeamMembersList(const std::shared_ptr<SSUser>& member) override {
    calls.push_back("update " + member->UserID.value_or(""));
    added.push_back(member);
  }
  void RemoveTeamMemberByID(const std::string& userId) override {
    calls.push_back("remove " + userId);
  }
  std::vector<std::shared_ptr<SSUserCar>> selfCars;
  void SelfUserCarUpdated(const std::shared_ptr<SSUserCar>& car) override {
    selfCars.push_back(car);
  }
};

class Chat : public VCSocketChatService {
 public:
  std::vector<VCSocketChatLine> lines;
  double GetMainServerTimeStamp() override { return 1798761600.25; }
  void AddChatMessage(const VCSocketChatLine& line) override { lines.push_back(line); }
};

// Race values of the current car, as the race engine would give them.
class CarData : public LiveRaceCarDataSource {
 public:
  RaceCarData data;
  std::optional<LiveRaceCarData> RaceCarDataForUserCar(const UserCar&) override {
    return LiveRaceCarData{data, nullptr};
  }
};

// The double's clock: the wall clock plus what the test moved it by, or one that stands still
// from the start and moves only when the test moves it (for a test that times the game's frame
// timers on the double's clock, which a loaded machine's wall clock would move under it).
enum class ServerClock { Wall, Still };

class SocketCatalogueTest : public ::testing::Test {
 protected:
  SocketCatalogueTest() : SocketCatalogueTest(ServerClock::Wall) {}
  explicit SocketCatalogueTest(ServerClock clock) {
    UnityTimer::SharedInstance();
    auto& settings = StaticDataManager::SharedInstance().GameSettings();
    settings.ConnectionTimeoutSocket = 5;
    settings.ConnectionRetriesSocket = 2;
    settings.ReconnectMaxAttempts = 2;
    settings.ReconnectAttemptInterval = 5;
    carData->data.StockWeight = 3000.0;
    carData->data.WeightIncrease = 0.0625;  // x 1000 = 62.5 exactly
    carData->data.HpIncrease = 2.0625;
    carData->data.BoostHPIncrease = -0.0625;
    LiveRaceCarDataSource::Register(carData);

    devserver::DevServerOptions options;
    options.port = 0;
    options.database = dir.path() / "state.sqlite";
    options.logToStderr = false;
    options.sessionClock = clock == ServerClock::Still;
    server = std::make_unique<devserver::DevServer>(options);
    startError = server->Start();
    if (!startError) {
      server->WithState([&](devserver::StateStore& state) {
        userId = state.CreatePlayer("device-sockcat", 1000, 100).userId;
        state.SetSessionKey(userId, sessionKey);
      });
    }
    JUVNetworkProcessManager::Instance().SessionKey = sessionKey;

    auto player = std::make_shared<User>();
    player->UserID = userId;
    player->SetUsername("Mara");
    player->ImgVersion = 6;
    player->StreetCredits = 420;
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 31;
    car->CarID = 1;
    player->Cars.push_back(car);
    player->CurrentUserCarID = 31;
    store.user = player;
  }

  ~SocketCatalogueTest() override {
    testsupport::CloseSocketsAndForgetHandlers(engine);
  }

  void SetUp() override { ASSERT_FALSE(startError) << *startError; }

  User& player() { return *store.user; }
  void AddFriend(const std::string& id) {
    auto entry = std::make_shared<Friend>();
    entry->FriendID = id;
    player().Friends.push_back(entry);
  }

  // The last crash-report custom value of the key; empty when none was set.
  std::string LastCustomData(const std::string& key) const {
    const auto data = log.customData();
    for (auto it = data.rbegin(); it != data.rend(); ++it) {
      if (it->first == key) return it->second;
    }
    return "";
  }

  static JUVNetworkSocketManager& manager() { return JUVNetworkSocketManager::Instance(); }

  bool Pump(const std::function<bool()>& condition, double wallSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int64_t>(wallSeconds * 1000));
    while (true) {
      engine.RunFrame(0.0);
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Opens a socket on the double (path "socket" main, "race" race) as the given user.
  std::shared_ptr<JUVNetworkSocket> Open(const std::string& name, const std::string& path,
                                         JUVNetworkSocketConnectHandler onConnect,
                                         std::optional<std::string> asUser = std::nullopt) {
    const std::string url =
        "ws://127.0.0.1:" + std::to_string(server->port()) + "/" + path + "?userID=";
    manager().CreateAndOpenSocket(name, asUser ? asUser : std::optional<std::string>(userId), false,
                                  {url}, std::move(onConnect),
                                  SocketServerAction::CommandAcknowledgement, nullptr);
    return manager().GetSocket(name);
  }

  // Opens the socket and waits until it is ready and the double has taken the connection on, so
  // that a frame the test pushes next reaches it.
  std::shared_ptr<JUVNetworkSocket> OpenReady(const std::string& name, const std::string& path,
                                              std::optional<std::string> asUser = std::nullopt) {
    const std::string user = asUser.value_or(userId);
    const std::string hubName = path == "race" ? "race" : "main";
    auto socket = Open(name, path, {}, std::move(asUser));
    EXPECT_TRUE(Pump([&] {
      return socket->State() == JUVNetworkSocketState::Ready &&
             server->SocketConnections(user, hubName) > 0;
    }));
    return socket;
  }

  std::vector<devserver::RecordedFrame> FramesOf(int action) const {
    std::vector<devserver::RecordedFrame> out;
    for (auto& frame : server->Frames()) {
      if (frame.action == action) out.push_back(frame);
    }
    return out;
  }
  // Waits (pumping the engine) until the double has recorded `count` frames of the action.
  bool WaitForFrames(int action, size_t count = 1) {
    return Pump([&] { return FramesOf(action).size() >= count; });
  }

  testsupport::LogCapture log;
  testsupport::TempDir dir;
  Engine engine;
  std::shared_ptr<CarData> carData = std::make_shared<CarData>();
  std::unique_ptr<devserver::DevServer> server;
  std::optional<std::string> startError;
  std::string userId;
  std::string sessionKey = "0123456789abcdef0123456789abcdef";
  PlayerStore store;
  Challenge challenge;
  Session session;
  Chat chat;
  SlotInstallation<PlayerStoreService> storeSlot =
      ServiceSlot<PlayerStoreService>::InstallScoped(store);
  SlotInstallation<VCSocketChallengeService> challengeSlot =
      ServiceSlot<VCSocketChallengeService>::InstallScoped(challenge);
  SlotInstallation<VCSocketSessionService> sessionSlot =
      ServiceSlot<VCSocketSessionService>::InstallScoped(session);
  SlotInstallation<VCSocketChatService> chatSlot =
      ServiceSlot<VCSocketChatService>::InstallScoped(chat);
};

// The keys of a recorded text frame's first data dictionary, in order.
inline std::vector<std::string> PayloadKeys(const devserver::RecordedFrame& frame) {
  std::vector<std::string> keys;
  if (frame.data.is_array() && !frame.data.empty() && frame.data[0].is_object()) {
    for (const auto& item : frame.data[0].items()) keys.push_back(item.key());
  }
  return keys;
}

}  // namespace sockcat
