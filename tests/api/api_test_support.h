// Shared pieces of the server operation tests: a recording player store and loading label, the
// recording network services, a notification counter, and fixtures with a running engine whose
// base address points at the game-server double (its record of each request is the oracle) or,
// for what the double does not do, at a loopback server of the test's own (tests/support).
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/socket/vc_socket_constants.h"
#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "devserver/dev_server.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/notification_center.h"
#include "model/device_info.h"
#include "model/extra_login_info.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/player_services.h"
#include "model/team.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_manager.h"
#include "net/vc_system_settings.h"
#include "tests/net/net_test_support.h"
#include "tests/support/double_settings.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace apitest {

using Json = nlohmann::ordered_json;

// A player store that keeps a real player and records what the operations asked of it.
class RecordingStore : public VCPlayerStoreService {
 public:
  std::shared_ptr<User> user;
  std::shared_ptr<ExtraLoginInfo> info;
  std::shared_ptr<DeviceInfo> device;
  std::shared_ptr<DeviceInfo> deviceAfterInitialise;
  std::vector<std::string> calls;
  int32_t pointsWhenRushed = -1;

  std::shared_ptr<User> SignedInUser() override { return user; }
  std::shared_ptr<ExtraLoginInfo> LoginInfo() override { return info; }
  std::shared_ptr<DeviceInfo> GetDeviceInfo() override { return device; }
  std::optional<Error> InitializeDeviceInfo() override {
    calls.push_back("InitializeDeviceInfo");
    device = deviceAfterInitialise;
    return std::nullopt;
  }
  // The double's log-in reply: {user: {userID, cars}, extraLoginInfo: {...}, sessionKey}.
  std::optional<Error> ParseServerResponseObject(const Json& reply) override {
    calls.push_back("ParseServerResponseObject");
    if (!reply.is_object() || !reply.contains("user")) return std::nullopt;
    // The same player signing in again keeps the record, with the cars of the reply.
    const std::string userId = reply.value("/user/userID"_json_pointer, std::string());
    if (!user || user->UserID != userId) user = std::make_shared<User>();
    user->UserID = userId;
    user->Cars.clear();
    AddCars(reply.value("/user/cars"_json_pointer, Json::array()));
    info = std::make_shared<ExtraLoginInfo>();
    info->TotalCarsAtLogin = reply.value("/extraLoginInfo/totalCarsAtLogin"_json_pointer, 0);
    info->LoginUserCarPageSize =
        reply.value("/extraLoginInfo/loginUserCarPageSize"_json_pointer, 0);
    if (reply.contains("sessionKey") && reply["sessionKey"].is_string()) {
      JUVNetworkProcessManager::Instance().SessionKey = reply["sessionKey"].get<std::string>();
    }
    return std::nullopt;
  }
  void ParseLoadUserCarAdditionalPage(const Json& reply) override {
    calls.push_back("ParseLoadUserCarAdditionalPage");
    if (reply.is_object() && reply.contains("cars")) AddCars(reply["cars"]);
  }
  std::optional<Error> ParseRestoreResponseObject(const Json&) override {
    calls.push_back("ParseRestoreResponseObject");
    return std::nullopt;
  }
  void UpdateIgnoredList() override { calls.push_back("UpdateIgnoredList"); }
  void StartUserCarEngineRepair(const std::shared_ptr<UserCar>& car) override {
    calls.push_back("StartUserCarEngineRepair " + std::to_string(car->UserCarID));
  }
  void RushRepairsForUserCar(const std::shared_ptr<UserCar>& car) override {
    calls.push_back("RushRepairsForUserCar " + std::to_string(car->UserCarID));
    pointsWhenRushed = user ? user->Points() : -1;
  }

  void SetTeam(const std::shared_ptr<Team>& team) override {
    calls.push_back("SetTeam " + (team ? team->TeamID.value_or("") : std::string("none")));
  }
  void SetMemberRankID(int32_t rank) override {
    calls.push_back("SetMemberRankID " + std::to_string(rank));
  }
  void IgnoreUserID(const std::string& userId) override { calls.push_back("IgnoreUserID " + userId); }
  void UnIgnoreUserID(const std::string& userId) override {
    calls.push_back("UnIgnoreUserID " + userId);
  }

  void AddCars(const Json& cars) {
    if (!user || !cars.is_array()) return;
    for (const Json& car : cars) {
      auto userCar = std::make_shared<UserCar>();
      userCar->UserCarID = car.value("userCarID", 0);
      user->Cars.push_back(std::move(userCar));
    }
  }
};

// The model layer's view of the same player (team creation reads it there).
class ModelPlayerStore : public PlayerStoreService {
 public:
  explicit ModelPlayerStore(RecordingStore& store) : store_(store) {}
  std::shared_ptr<User> SignedInUser() override { return store_.user; }

 private:
  RecordingStore& store_;
};

class RecordingChat : public VCChatService {
 public:
  std::vector<std::string> removed;
  void RemoveConversation(const std::string& key) override { removed.push_back(key); }
};

class RecordingLabel : public VCLoadingLabelService {
 public:
  std::vector<std::string> texts;
  void SetLoadingStatusText(const std::string& text) override { texts.push_back(text); }
};

class RecordingSales : public VCSalesService {
 public:
  std::vector<Json> processed;
  void ProcessSales(const Json& sales) override { processed.push_back(sales); }
};

class FixedDeviceFacts : public VCDeviceFactsService {
 public:
  int32_t reachability = 1;
  std::string culture = "de-AT";
  int32_t offsetMinutes = 330;
  int32_t InternetReachability() override { return reachability; }
  std::string CultureName() override { return culture; }
  int32_t UtcOffsetMinutes() override { return offsetMinutes; }
};

// Counts the notifications of the given names and keeps the last user info of each.
class NotificationLog : public NotificationObserver {
 public:
  explicit NotificationLog(const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
      NSNotificationCenter::DefaultCenter().AddObserver(
          this, name, NSNotificationCenter::Handler::Of<&NotificationLog::Seen>(this));
    }
  }
  void Seen(const NSNotification& notification) {
    ++counts[notification.Name];
    userInfo[notification.Name] = notification.UserInfo;
    order.push_back(notification.Name);
    if (const Json* value = std::any_cast<Json>(&notification.ExtraInfo)) {
      extraInfo[notification.Name] = *value;
    }
  }
  int Count(std::string_view name) const {
    const auto it = counts.find(std::string(name));
    return it == counts.end() ? 0 : it->second;
  }
  std::map<std::string, int> counts;
  std::map<std::string, Json> userInfo;
  std::map<std::string, Json> extraInfo;
  std::vector<std::string> order;
};

// A running engine, the recording services installed, a signed-in player "player-1" with car 7.
class ApiTest : public ::testing::Test {
 protected:
  ApiTest() {
    // Frames wait for the loopback peers' answers (HTTP and socket RPCs), so that frame limits
    // and the virtual clock's time-outs count no transfer time.
    testsupport::PaceFrames(engine, [] {
      return static_cast<long long>(JUVNetworkSocketManager::Instance().AwaitingReplyCount());
    });
    // What start-up registers: the classes the mapped replies may name.
    RegisterOwnedModelClasses();
    RegisterPlayerModelClasses();
    RegisterTeamModelClasses();
    auto& manager = JUVNetworkProcessManager::Instance();
    manager.DefaultQueue();
    manager.LastSyncSeq = 0;
    manager.SessionKey.reset();
    services.userID = "player-1";
    store.user = std::make_shared<User>();
    store.user->UserID = "player-1";
    car = std::make_shared<UserCar>();
    car->UserCarID = 7;
    store.user->Cars.push_back(car);
    store.info = std::make_shared<ExtraLoginInfo>();
    store.device = std::make_shared<DeviceInfo>();
    store.device->UnityDeviceID = "engine-dev";
    store.device->IOSDeviceID = "device-1";
    store.device->UserID = "player-1";
  }

  void PointAt(const std::string& base) {
    ASSERT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(base)) << base;
  }

  Engine engine;
  nettest::RecordingServices services;
  RecordingStore store;
  RecordingLabel label;
  RecordingSales sales;
  FixedDeviceFacts facts;
  std::shared_ptr<UserCar> car;
  SlotInstallation<JUVNetworkServices> installedServices =
      JUVNetworkServices::InstallScoped(services);
  SlotInstallation<VCPlayerStoreService> installedStore =
      ServiceSlot<VCPlayerStoreService>::InstallScoped(store);
  SlotInstallation<VCLoadingLabelService> installedLabel =
      ServiceSlot<VCLoadingLabelService>::InstallScoped(label);
  SlotInstallation<VCSalesService> installedSales = ServiceSlot<VCSalesService>::InstallScoped(sales);
  SlotInstallation<VCDeviceFactsService> installedFacts =
      ServiceSlot<VCDeviceFactsService>::InstallScoped(facts);
  ModelPlayerStore modelStore{store};
  RecordingChat chat;
  SlotInstallation<PlayerStoreService> installedModelStore =
      ServiceSlot<PlayerStoreService>::InstallScoped(modelStore);
  SlotInstallation<VCChatService> installedChat = ServiceSlot<VCChatService>::InstallScoped(chat);
};

// The same, pointed at a loopback server of the test's own that signs its replies.
class LoopbackApiTest : public ApiTest {
 protected:
  LoopbackApiTest() { PointAt(server.Url("/")); }
  void Reply(const std::string& payload) {
    server.SetReply({200, nettest::SignedBody({.payload = payload}), {}});
  }
  void ReplyError(int code) { server.SetReply({200, nettest::SignedBody({.errorCode = code}), {}}); }
  // Runs frames until `count` requests have arrived and the default queue is idle, or an alert
  // waits for the player.
  void Settle(size_t count = 1) {
    auto* queue = JUVNetworkProcessManager::Instance().DefaultQueue();
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          return !services.alerts.empty() ||
                 (server.requestCount() >= count && queue->OperationCount() == 0 &&
                  queue->ProcessingCount() == 0);
        },
        400'000));
  }

  testsupport::HttpServer server;
};

using testsupport::ShareSigningSettings;

// The same, pointed at the game-server double, started on a free port with its state in a
// temporary folder.
class DoubleApiTest : public ApiTest {
 protected:
  void StartDouble(bool moveOnce = false) {
    ShareSigningSettings();
    devserver::DevServerOptions options;
    options.port = 0;
    options.database = dir.path() / "state.sqlite";
    options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
    options.languagePackages = VELOCARE_SAMPLE_LANGUAGES_DIR;
    options.logToStderr = false;
    options.moveBaseAddressOnce = moveOnce;
    server = std::make_unique<devserver::DevServer>(options);
    const auto error = server->Start();
    ASSERT_FALSE(error) << *error;
    PointAt(server->BaseUrl());
  }

  // Signs in through the log-in operation as the double's player of this device, who holds
  // `coins` and `points` and one car (catalogue car 1), which becomes `car`.
  void SignIn(int64_t coins, int64_t points) {
    server->WithState([&](devserver::StateStore& state) {
      const devserver::PlayerRow player =
          state.CreatePlayer(store.device->IOSDeviceID.value_or(""), coins, points);
      state.SetCurrentCar(player.userId, state.AddCar(player.userId, 1, 1));
    });
    store.user.reset();
    services.userID.reset();
    store.device->UserID.reset();
    NotificationLog notes({VCWebNotifications::UserDataReceivedSuccess,
                           VCWebNotifications::UserDataReceivedFailure});
    VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                            std::nullopt, std::nullopt, nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return !notes.order.empty(); }, 400'000));
    ASSERT_EQ(notes.order[0], VCWebNotifications::UserDataReceivedSuccess);
    ASSERT_TRUE(Settle(0));
    ASSERT_TRUE(store.user && store.user->Cars.size() == 1);
    services.userID = store.user->UserID;
    store.device->UserID = store.user->UserID;
    car = store.user->Cars[0];
    store.calls.clear();
    signedIn = server->Requests().size();
  }

  // Runs frames until the double has had `count` requests since the sign-in and the queues are
  // idle (or an alert waits).
  void SettleAt(size_t count) { ASSERT_TRUE(Settle(signedIn + count - 1)); }

  // The payload of the double's `index`th request since the sign-in, and their number.
  Json Sent(size_t index) const { return server->Requests().at(signedIn + index).payload; }
  size_t SentCount() const { return server->Requests().size() - signedIn; }

  // Runs frames until the double has more than `before` requests and every queue is idle, or an
  // alert waits for the player.
  bool Settle(size_t before) {
    auto& manager = JUVNetworkProcessManager::Instance();
    return engine.RunUntil(
        [&] {
          if (server->Requests().size() <= before) return false;
          if (!services.alerts.empty()) return true;
          for (auto* queue : {manager.DefaultQueue(),
                              manager.GetQueue(std::string(JUVNetworkConstants::ParallelRequestQueueName))}) {
            if (queue && (queue->OperationCount() > 0 || queue->ProcessingCount() > 0)) return false;
          }
          return true;
        },
        400'000);
  }

  // The double has rules for friends and the inventory that refuse players and items it does
  // not hold; tests that send made-up ids give those paths the plain answer instead.
  void PlainAnswersForFriendAndInventoryPaths() {
    namespace P = VCWebPaths;
    for (std::string_view path :
         {P::AddFriend, P::RemoveFriend, P::Ignore, P::UnIgnore, P::InventorySlot, P::ClaimCarPart,
          P::ClaimEnginePart, P::ClaimEngineKit, P::ClaimPartPackage, P::ClaimCarWheel,
          P::ClaimCarPiece, P::ClaimPaint, P::SellItem}) {
      Reply(std::string(path), Json::object());
    }
  }

  // A path's reply from now on (until the next one for the path): this payload, or this error.
  void Reply(const std::string& path, Json payload) {
    devserver::ScriptedReply reply;
    reply.payload = std::move(payload);
    server->Script(path, reply);
  }
  void ReplyError(const std::string& path, int code) {
    devserver::ScriptedReply reply;
    reply.errorCode = code;
    server->Script(path, reply);
  }

  // The double's record of the requests to one path, in arrival order.
  std::vector<devserver::RecordedRequest> Record(const std::string& path) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      if (request.path == path) out.push_back(request);
    }
    return out;
  }

  testsupport::TempDir dir;
  std::unique_ptr<devserver::DevServer> server;
  size_t signedIn = 0;  // the double's requests before the sign-in was done
};

// The keys of a dictionary, in order.
inline std::vector<std::string> KeysOf(const Json& dictionary) {
  std::vector<std::string> keys;
  if (dictionary.is_object()) {
    for (const auto& item : dictionary.items()) keys.push_back(item.key());
  }
  return keys;
}

// The payload of a signed request body (null when there is none).
inline Json PayloadOf(const std::string& body) {
  if (body.empty()) return nullptr;
  const Json envelope = Json::parse(body, nullptr, false);
  if (!envelope.is_object() || !envelope.contains("payload")) return nullptr;
  return Json::parse(envelope["payload"].get<std::string>(), nullptr, false);
}

}  // namespace apitest
