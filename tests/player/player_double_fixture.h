// The real player store signed in against the game-server double: the socket fixture's engine,
// double and player, plus the HTTP side (base address, signing settings, recording network
// services), the store's slots and recording neighbours. The signed-in player owns car 31 (the
// sample catalogue's car 1). Requests and frames the double recorded are the oracle.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "player/player_store_services.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/api/socket_catalogue_fixture.h"
#include "tests/net/net_test_support.h"
#include "tests/player/player_test_support.h"
#include "tests/staticdata/sample_package_loading.h"
#include "tests/support/double_settings.h"
#include "tests/support/hex.h"

namespace playertest {

class PlayerDoubleTest : public sockcat::SocketCatalogueTest {
 protected:
  PlayerDoubleTest() : PlayerDoubleTest(sockcat::ServerClock::Wall) {}
  explicit PlayerDoubleTest(sockcat::ServerClock clock) : SocketCatalogueTest(clock) {
    RegisterReplyClasses();
    testsupport::ShareSigningSettings();
    JUVNetworkProcessManager::Instance().DefaultQueue();
    // The double is new: the sync sequence starts over, as in a process of its own.
    JUVNetworkProcessManager::Instance().LastSyncSeq = 0;
    if (server && !startError) {
      EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    }
    network.userID = userId;
    store().SetUser(SocketCatalogueTest::store.user);
  }
  // The shared player and session stores and static-data libraries (with their records and game
  // settings) outlive the case.
  ~PlayerDoubleTest() override {
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    UserDataManager::OnApplicationQuit();
    SessionDataManager::OnApplicationQuit();
    FreshStaticData();
  }

  static UserDataManager& store() { return UserDataManager::SharedInstance(); }

  // A second player of the double.
  std::string OtherPlayer(const std::string& device) {
    std::string id;
    server->WithState(
        [&](devserver::StateStore& state) { id = state.CreatePlayer(device, 500, 5).userId; });
    return id;
  }

  std::vector<devserver::RecordedRequest> Record(std::string_view path) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      if (request.path == path) out.push_back(request);
    }
    return out;
  }
  // Pumps until the double has recorded `count` requests of the path, and then until the
  // client has taken the answers (one more short pump of the queue).
  bool WaitForRequests(std::string_view path, size_t count = 1) {
    return Pump([&] { return Record(path).size() >= count; });
  }
  // Pumps until the condition holds.
  bool Until(const std::function<bool()>& condition) { return Pump(condition); }

  // The sync entries the double recorded, as {action, data} in arrival order.
  std::vector<Json> SyncEntries() const {
    std::vector<Json> entries;
    for (const auto& request : Record("sync")) {
      if (!request.payload.is_object() || !request.payload.contains("syncActions")) continue;
      for (const Json& entry : request.payload["syncActions"]) entries.push_back(entry);
    }
    return entries;
  }

  // Whether a warning or error line holds the text.
  bool Logged(std::string_view text) const {
    for (const auto& lines : {log.Warnings(), log.Errors()}) {
      for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
      }
    }
    return false;
  }

  // The sample static-data package, into the shared libraries.
  static void LoadSamplePackage() { storefixture::LoadSamplePackage(); }

  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  RecordingNeighbours neighbours;
  PlayerStoreServices services;
};

}  // namespace playertest
