// The start-up chain against the game-server double, in process: the double serves the sample
// static data, the packed sample bundles under the engine-asset address, the streamed sounds and
// the splash images; a test scripts its replies per path. Helpers wait for the double's answers
// (the virtual clock can outrun them), answer the reload alert and restart the chain.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "devserver/dev_server.h"
#include "engine/player_prefs.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "player/player_store_services.h"
#include "scene/props/race_scene_props.h"
#include "tests/app/loading_fixture.h"
#include "tests/net/net_test_support.h"
#include "tests/player/player_test_support.h"
#include "tests/support/double_settings.h"

namespace loadingtest {

class LoadingDoubleTest : public LoadingTest {
 protected:
  // `languagePackages`: the folder of language zips the double serves (none by default).
  explicit LoadingDoubleTest(const std::filesystem::path& languagePackages = {}) {
    playertest::RegisterReplyClasses();
    testsupport::ShareSigningSettings();
    // The start bundles' track names the race-scene props, as the client registers them at start.
    RegisterSceneProps();
    JUVNetworkProcessManager::Instance().DefaultQueue();
    devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dataFolder);
    options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
    options.bundleDir = VELOCARE_SAMPLE_BUNDLE_DIR;
    options.languagePackages = languagePackages;
    server = std::make_unique<devserver::DevServer>(options);
    const auto error = server->Start();
    EXPECT_FALSE(error) << *error;
    EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    PlayerPrefs::SetFloat(std::string(LoadingTexts::ContentVersionKey), LoadingTexts::CurrentContentVersion);
  }
  // The engine-asset address of a start bundle, below the double's base.
  static std::string BundlePath(std::string_view name) { return "files/bundles/4.6/iOS/" + std::string(name); }
  static std::string SoundPath(std::string_view name) { return "files/sounds/" + std::string(name) + ".ogg"; }

  size_t Count(std::string_view path) const {
    size_t n = 0;
    for (const auto& request : server->Requests()) n += request.path == path;
    return n;
  }
  // The current chain has run all its children.
  bool Finished() const {
    if (!manager.GameLoadingProcess) return false;
    const SerialProcessManager& steps = manager.GameLoadingProcess->Manager();
    return steps.completedCount() == steps.totalCount();
  }
  // Runs frames until the condition holds, pausing `pace` after each, so that the virtual clock
  // does not outrun the double's answers (and the requests' resend timers).
  bool RunLong(const std::function<bool()>& done, std::chrono::milliseconds pace = std::chrono::milliseconds(1)) {
    return engine.RunUntil(
        [&] {
          if (done()) return true;
          std::this_thread::sleep_for(pace);
          return false;
        },
        400'000);
  }

  // The chain from a reload's loading screen: the screen's announcement starts it; without one
  // in this world the test announces it.
  void AnnounceLoadingScreen() {
    engine.RunFrames(2);
    manager.loadingController = &screen;
    if (!manager.GameLoadingProcess) {
      NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::StartAppLoadNotification);
    }
  }

  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  playertest::RecordingNeighbours neighbours;
  PlayerStoreServices services;
  std::unique_ptr<devserver::DevServer> server;
};

}  // namespace loadingtest
