// The start-up chain against the game-server double: from the server time to the last step,
// and a log-in the double refuses once, which waits on the transport's alert.
#include <gtest/gtest.h>

#include "devserver/dev_server.h"
#include "engine/caching.h"
#include "engine/player_prefs.h"
#include "tests/car/assets_fixture.h"
#include "engine/settings.h"
#include "model/device_info.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "player/player_store_services.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/app/loading_fixture.h"
#include "tests/net/net_test_support.h"
#include "tests/player/player_test_support.h"
#include "tests/support/double_settings.h"
#include "tests/support/socket_teardown.h"

namespace loadingtest {
namespace {

using Json = nlohmann::ordered_json;

class LoadingDoubleTest : public LoadingTest {
 protected:
  LoadingDoubleTest() {
    for (const auto& name : AllSoundNames()) StoreSound(name);
    playertest::RegisterReplyClasses();
    testsupport::ShareSigningSettings();
    JUVNetworkProcessManager::Instance().DefaultQueue();
    devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dataFolder);
    options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
    server = std::make_unique<devserver::DevServer>(options);
    const auto error = server->Start();
    EXPECT_FALSE(error) << *error;
    EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    // The sample catalogue's start bundles are in the engine cache already (the double serves no
    // bundle under the engine address), so the download step has nothing to fetch; the content
    // version is current, so step 2 keeps them.
    PlayerPrefs::SetFloat(std::string(LoadingTexts::ContentVersionKey), LoadingTexts::CurrentContentVersion);
    const std::string bundles = server->BaseUrl() + "files/bundles/4.6/iOS/";
    for (const auto& [name, sample] : {std::pair{"car_1", "car_1"}, std::pair{"car_4", "car_1"},
                                       std::pair{"track_quarter_mile", "race_track"}}) {
      EXPECT_EQ(Caching::Store(bundles + name + "?v=1", 1, assetstest::SampleBundle(sample)), "");
    }
  }
  size_t Count(std::string_view path) const {
    size_t n = 0;
    for (const auto& request : server->Requests()) n += request.path == path;
    return n;
  }
  bool Finished() const {
    return manager.GameLoadingProcess && manager.GameLoadingProcess->Manager().completedCount() == 12;
  }
  bool RunLong(std::function<bool()> done) { return engine.RunUntil(std::move(done), 400'000); }

  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  playertest::RecordingNeighbours neighbours;
  PlayerStoreServices services;
  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(LoadingDoubleTest, AFirstStartRunsTheWholeChainAgainstTheDouble) {
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return Finished(); }));
  // The transport may resend a slow request: at least one each.
  EXPECT_GE(Count("server/time"), 1u);
  EXPECT_GE(Count("files/static/static_data.zip"), 1u);
  EXPECT_GE(Count("user/login"), 1u);
  ASSERT_TRUE(RunLong([&] { return Count("socket/addresses") >= 1; }));
  EXPECT_TRUE(StaticDataLibraryManager::SharedInstance().CurrentStaticDataVersion().has_value());
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  ASSERT_TRUE(user);
  EXPECT_FALSE(user->UserID.empty());
  EXPECT_EQ(SessionDataManager::SharedInstance().unityAssetBaseURLString,
            server->BaseUrl() + "files/bundles/4.6/iOS/");
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(LoadingDoubleTest, ALogInErrorWaitsOnTheTransportAlertAndItsButtonCarriesTheChainOn) {
  devserver::ScriptedReply failing;
  failing.errorCode = 5;
  failing.once = true;
  server->Script("user/login", failing);
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return !network.alerts.empty(); }));
  engine.RunFrames(50);
  EXPECT_EQ(CurrentStep(), "User");
  network.Press(0);
  // The virtual clock can outrun the double's answers on a busy machine, so the transport may
  // time the retried log-in out and ask again: each such alert is answered the same way.
  size_t answered = network.alerts.size();
  ASSERT_TRUE(RunLong([&] {
    if (network.alerts.size() > answered) {
      answered = network.alerts.size();
      network.Press(0);
    }
    return Finished() || !Alerts().empty();
  }));
  if (!Finished()) {
    // The failure reached the step: its alert reloads, and the second chain runs clean.
    Alerts().back()->CancelClicked();
    ASSERT_TRUE(manager.IsReloading);
    NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::StartAppLoadNotification);
    ASSERT_TRUE(RunLong([&] { return Finished(); }));
  }
  EXPECT_GE(Count("user/login"), 2u);
}

}  // namespace
}  // namespace loadingtest
