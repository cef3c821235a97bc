// A fixture for the player store's car and team operations against the game-server double: the
// sample catalogue loaded, the store's slots and the car builder installed, a signed-in player
// whose requests go to the double, and the sync actions the double recorded, in order.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devserver/dev_server.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/slot_installation.h"
#include "model/team.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "player/car_builder.h"
#include "player/player_store_services.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/net/net_test_support.h"
#include "tests/player/player_test_support.h"
#include "tests/support/double_settings.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/hex.h"
#include "tests/support/temp_dir.h"

namespace playertest {

class StoreOnDoubleTest : public ::testing::Test {
 protected:
  StoreOnDoubleTest() {
    // Frames wait for the loopback double's answers, so that frame limits and the virtual clock's
    // time-outs count no transfer time.
    testsupport::PaceFrames(engine);
    RegisterReplyClasses();
    RegisterTeamModelClasses();
    testsupport::ShareSigningSettings();
    JUVNetworkProcessManager::Instance().DefaultQueue();
    FreshStaticData();
    std::ifstream file(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_FALSE(StaticDataPackage::PopulateAllLibraries(StaticDataLibraryManager::SharedInstance(),
                                                         testsupport::Bytes(bytes.str()))
                     .has_value());
    EXPECT_FALSE(StaticDataManager::SharedInstance().ConfigureGameSettings().has_value());
    devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dir.path());
    server = std::make_unique<devserver::DevServer>(options);
    const auto error = server->Start();
    EXPECT_FALSE(error) << *error;
    EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    server->WithState([&](devserver::StateStore& state) {
      userId = state.CreatePlayer("cars-device", 5000, 40).userId;
      state.SetSessionKey(userId, kSessionKey);
    });
    JUVNetworkProcessManager::Instance().SessionKey = std::string(kSessionKey);
  }
  ~StoreOnDoubleTest() override {
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    UserDataManager::OnApplicationQuit();
    FreshStaticData();
  }

  // Installs a player of the double's id with these cars (and that team id).
  std::shared_ptr<User> SignIn(std::vector<std::shared_ptr<UserCar>> cars = {},
                               std::optional<std::string> teamId = std::nullopt) {
    auto user = std::make_shared<User>();
    user->UserID = userId;
    if (teamId) user->SetTeamID(teamId);
    network.userID = userId;
    user->Cars = std::move(cars);
    for (const auto& car : user->Cars) car->User = user;
    store().SetUser(user);
    return user;
  }

  UserDataManager& store() { return UserDataManager::SharedInstance(); }

  // The requests of the path that reached the double.
  std::vector<devserver::RecordedRequest> Record(const std::string& path) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      if (request.path == path) out.push_back(request);
    }
    return out;
  }

  // The sync actions the double received, in order, with their data. A request the transport
  // sent again after its time-out (a slow machine) is counted once.
  std::vector<Json> SyncEntries() const {
    std::vector<Json> entries;
    Json previous;
    for (const auto& request : Record("sync")) {
      if (!request.payload.is_object() || !request.payload.contains("syncActions")) continue;
      if (request.payload == previous) continue;
      previous = request.payload;
      for (const auto& entry : request.payload["syncActions"]) entries.push_back(entry);
    }
    return entries;
  }
  std::vector<std::string> SyncActions() const {
    std::vector<std::string> names;
    for (const auto& entry : SyncEntries()) names.push_back(entry.value("action", ""));
    return names;
  }
  // Runs frames until the double has received `count` requests of the path.
  // Runs frames until the condition holds, about a thousand a second, so that the virtual clock
  // does not outrun the double's answers (and the requests' resend timers) on a fast build.
  bool RunUntilAnswered(const std::function<bool()>& done) {
    return engine.RunUntil(
        [&] {
          if (done()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        400'000);
  }
  bool WaitForRequests(const std::string& path, size_t count) {
    return RunUntilAnswered([&] { return Record(path).size() >= count; });
  }

  // Runs frames until the double has received `count` sync actions (one request may carry
  // several).
  bool WaitForSyncActions(size_t count) {
    return RunUntilAnswered([&] { return SyncEntries().size() >= count; });
  }

  static constexpr const char* kSessionKey = "5a3f0c9e1b2d4e6f8a7c6b5d4e3f2a1b";
  testsupport::TempDir dir;
  Engine engine;
  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  RecordingNeighbours neighbours;
  PlayerStoreServices services;
  CarBuilderServices carBuilder;
  std::unique_ptr<devserver::DevServer> server;
  std::string userId;
};

}  // namespace playertest
