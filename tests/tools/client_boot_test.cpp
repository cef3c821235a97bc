// The client's composition root boots against the game-server double: registration, then the
// first scene's OnUnityReady object, on the engine's virtual clock, through the loading chain to
// the home state; and a second start on the same data folder gets there too. Each start runs in
// a process of its own (as two starts of the client would), forked before any thread exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "api/socket/vc_socket_constants.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_screens.h"
#include "app/loading/loading_texts.h"
#include "app/on_unity_ready.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "devserver/dev_server.h"
#include "engine/caching.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/settings.h"
#include "foundation/notification_center.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/vc_system_settings.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "tests/car/assets_fixture.h"
#include "tests/support/double_settings.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tools/velocare/startup_registration.h"
#include "tools/velocare/static_data_start.h"
#include "ui/navbar/nav_bar_states.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"

namespace {

namespace fs = std::filesystem;

struct Counter : NotificationObserver {
  int count = 0;
  void Hit() { ++count; }
};

// One part of the home state, as the test reports it.
struct Check {
  const char* what;
  bool held;
};

std::vector<Check> HomeChecks(const devserver::DevServer& server, int appLoadedPosts) {
  JUVLoadingManager& manager = JUVLoadingManager::SharedInstance();
  const bool chainDone = manager.GameLoadingProcess &&
                         manager.GameLoadingProcess->ProcessProgressable().CurrentState().IsComplete();
  NavigationItemList* stack = NavigationCommander::SharedInstance().MainStack();
  const NavigationItem* item = stack && stack->Count() == 1 ? &(*stack)[0] : nullptr;
  const bool homeItem = item && item->IsSceneItem() && item->Scene == UnityScenes::kGarage &&
                        dynamic_cast<HomeView*>(item->OverlayView.Get()) != nullptr;
  auto* bar = dynamic_cast<NavigationBarUpgraded*>(AppDelegateUI::Current().NavigationBar.Get());
  const bool playerBar = bar && bar->gameObject()->activeSelf() &&
                         std::dynamic_pointer_cast<NavBarUserState>(bar->CurrentState) != nullptr;
  const auto socket = JUVNetworkSocketManager::Instance().GetSocket(
      std::string(JUVNetworkSocketConstants::MainSocketName));
  // Ready: the socket's queue finished its connect-time requests, the log-in RPC answered.
  const bool socketReady = socket && socket->State() == JUVNetworkSocketState::Ready;
  std::vector<int> actions;
  for (const auto& frame : server.Frames()) {
    if (frame.socket == "main") actions.push_back(frame.action);
  }
  auto sent = [&](SocketServerAction action) {
    return std::find(actions.begin(), actions.end(), static_cast<int>(action)) != actions.end();
  };
  namespace A = VCSocketActions;
  const bool fiveSent = sent(A::UserLogin) && sent(A::JoinTeamChatRoom) && sent(A::GetFriendList) &&
                        sent(A::TeammateList) && sent(A::UserStatusUpdate);
  // The requests after log-in name the signed-in player.
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  bool namesPlayer = false;
  for (const auto& request : server.Requests()) {
    if (request.path != "socket/addresses" || !request.payload.is_object()) continue;
    const auto id = request.payload.find("userID");
    namesPlayer = user && !user->UserID.empty() && id != request.payload.end() && *id == user->UserID;
  }
  return {{"AppLoadedNotification posted", appLoadedPosts > 0},
          {"the socket-address request names the signed-in player", namesPlayer},
          {"IsReloading false", !manager.IsReloading},
          {"the loading chain completed", chainDone},
          {"the main stack holds one scene-2 item with a HomeView", homeItem},
          {"the top bar shows the player state", playerBar},
          {"the main socket is ready (log-in RPC answered)", socketReady},
          {"the five connect-time requests reached the double", fiveSent}};
}

bool AllHeld(const std::vector<Check>& checks) {
  return std::all_of(checks.begin(), checks.end(), [](const Check& c) { return c.held; });
}

// One start of the client on the process's data folder against a double whose state is in the
// server folder.
// Prints every check and the errors logged, adds the signed-in player's id to the players file,
// and answers the process's exit code (0: home reached).
int StartClientToHome(const fs::path& serverFolder, const fs::path& players) {
  Debug::SetConsoleEnabled(false);
  testsupport::LogCapture log;
  Settings::Set("static_data.package", VELOCARE_SAMPLE_PACKAGE);
  // The envelope salt and keys of the configuration defaults, which the double signs with.
  testsupport::ShareSigningSettings();
  devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(serverFolder);
  options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
  options.bundleDir = VELOCARE_SAMPLE_BUNDLE_DIR;
  devserver::DevServer server(options);
  if (const auto error = server.Start()) {
    std::fprintf(stderr, "the double did not start: %s\n", error->c_str());
    return 3;
  }
  // The client's own configuration defaults, with the double's address.
  Settings::Set(VCSystemSettings::ServerURLSetting, server.BaseUrl());
  VCSystemSettings::SharedInstance().SetServerURL(server.BaseUrl());
  // The double does not serve the start bundles under the engine address yet: the sample
  // catalogue's start bundles are put in the engine cache (at this start's address), and the
  // content version is current so the cache is kept.
  PlayerPrefs::SetFloat(std::string(LoadingTexts::ContentVersionKey), LoadingTexts::CurrentContentVersion);
  const std::string bundles = server.BaseUrl() + "files/bundles/4.6/iOS/";
  for (const auto& [name, sample] : {std::pair{"car_1", "car_1"}, std::pair{"car_4", "car_1"},
                                     std::pair{"track_quarter_mile", "race_track"}}) {
    Caching::Store(bundles + name + "?v=1", 1, assetstest::SampleBundle(sample));
  }

  // As the client starts: the package unpacked and loaded, then the engine, the registration
  // and the first scene's object.
  if (!LoadStaticDataAtStart()) return 4;
  Engine engine;
  RegisterStartupSlots();
  // The loading screens, as the composition root is to install them.
  RegisterLoadingScreens();
  Counter appLoaded, ticks, overlayDismissed;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&Counter::Hit>(&appLoaded, LoadingTexts::AppLoadedNotification);
  center.AddObserver<&Counter::Hit>(&ticks, VCGameOneSecondNotifier::OneSecondTickNotification);
  center.AddObserver<&Counter::Hit>(&overlayDismissed, SceneStepTexts::UnityOverlayDismissedNotification);
  GameObject::Create("OnUnityReady")->AddComponent<OnUnityReady>();

  // About a thousand frames a second, so that the virtual clock does not outrun the double's
  // answers; the frame limit is only a safety net.
  auto runUntil = [&](const std::function<bool()>& done, int64_t frames) {
    return engine.RunUntil(
        [&] {
          if (done()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        frames);
  };
  runUntil([&] { return AllHeld(HomeChecks(server, appLoaded.count)); }, 60'000);
  const int ticksAtHome = ticks.count;
  runUntil([&] { return ticks.count >= ticksAtHome + 2; }, 20'000);
  std::vector<Check> checks = HomeChecks(server, appLoaded.count);
  checks.push_back({"the one-second tick runs", ticks.count >= ticksAtHome + 2 && ticksAtHome >= 1});
  // The keep-alive ping goes out on the main socket, which stays ready.
  auto pinged = [&] {
    for (const auto& frame : server.Frames()) {
      if (frame.socket == "main" && frame.action == static_cast<int>(SocketServerAction::Ping)) return true;
    }
    return false;
  };
  runUntil(pinged, 20'000);
  engine.RunFrames(30);
  const auto mainSocket = JUVNetworkSocketManager::Instance().GetSocket(
      std::string(JUVNetworkSocketConstants::MainSocketName));
  checks.push_back({"the keep-alive ping went out and the main socket stays ready",
                    pinged() && mainSocket && mainSocket->State() == JUVNetworkSocketState::Ready});

  // Beside the home state: the garage's own engine request.
  runUntil([&] { return overlayDismissed.count > 0; }, 20'000);
  GameObject* slot0 = GameObject::Find(std::string(UnityTexts::CarSpriteObjectNames[0]));
  CarSprite* car = slot0 ? slot0->GetComponent<CarSprite>() : nullptr;
  std::fprintf(stderr, "scene-2 request: scene %d, car in slot 0 %s, loading overlay %s\n",
               static_cast<int>(UnityCommManager::SharedInstance().CurrentUnityScene),
               car && car->IsCarLoaded() ? "loaded" : "not loaded",
               overlayDismissed.count > 0 ? "dismissed" : "still up");

  for (const std::string& error : log.Errors()) std::fprintf(stderr, "logged: %s\n", error.c_str());
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  std::ofstream(players, std::ios::app) << (user ? user->UserID : std::string("(none)")) << "\n";
  bool home = true;
  for (const Check& check : checks) {
    std::fprintf(stderr, "%s: %s\n", check.held ? "held" : "MISSING", check.what);
    home = home && check.held;
  }
  std::fprintf(stderr, home ? "home reached\n" : "home not reached\n");
  std::fflush(stderr);
  server.Stop();
  return home ? 0 : 1;
}

TEST(ClientBootTest, BootsToTheHomeStateAndAgainOnTheSameDataFolder) {
  GTEST_FLAG_SET(death_test_style, "fast");
  testsupport::TempDir serverFolder;
  const fs::path players = serverFolder.path() / "players.txt";
  for (const char* start : {"first start", "second start"}) {
    SCOPED_TRACE(start);
    EXPECT_EXIT(_exit(StartClientToHome(serverFolder.path(), players)), testing::ExitedWithCode(0), "home reached\n");
  }
  // The second start signed in as the player the first one made (its stored identity).
  std::ifstream in(players);
  std::string first, second;
  in >> first >> second;
  EXPECT_NE(first, "(none)");
  EXPECT_EQ(first, second);
}

}  // namespace
