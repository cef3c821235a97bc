// The client's composition root boots against the game-server double: registration, then the
// first scene's OnUnityReady object, on the engine's virtual clock, through the loading chain to
// the home state; and a second start on the same data folder gets there too. Each start runs in
// a process of its own (as two starts of the client would), forked before any thread exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "api/socket/vc_socket_constants.h"
#include "api/vc_web_constants.h"
#include "app/on_unity_ready.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "devserver/dev_server.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "foundation/notification_center.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/vc_system_settings.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "platform/store_kit.h"
#include "player/user_data_manager.h"
#include "race/ai_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "ui/navbar/navigation_bar_services.h"
#include "tests/support/double_settings.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tools/velocare/home_run.h"
#include "tools/velocare/home_state.h"
#include "tools/velocare/startup_registration.h"
#include "tools/velocare/static_data_start.h"

namespace {

namespace fs = std::filesystem;

struct Counter : NotificationObserver {
  int count = 0;
  void Hit() { ++count; }
};

// One part of the home state, as the test reports it.
struct Check {
  std::string what;
  bool held;
};

// The store stand-in's calls made before the player's content was loaded.
struct ContentLoadedWatch : NotificationObserver {
  size_t storeCallsBefore = 0;
  bool seen = false;
  void Loaded() {
    seen = true;
    storeCallsBefore = StoreKitStandIn::RecordedCalls().size();
  }
};

// The real-money store: payments checked and the product list asked for only once the player's
// content (the last car page) is in, for every package; the help button's metadata lists the
// pending purchases.
std::vector<Check> StoreChecks(const ContentLoadedWatch& loaded) {
  const std::vector<std::string> calls = StoreKitStandIn::RecordedCalls();
  const std::string asked =
      "requestProductData " + std::to_string(StaticDataManager::SharedInstance().OrderPackagesAll().size());
  const auto at = std::find(calls.begin(), calls.end(), asked);
  const bool afterContent = loaded.seen && at != calls.end() &&
                            static_cast<size_t>(at - calls.begin()) >= loaded.storeCallsBefore;
  return {{"the store's product list was asked for after the player's content loaded", afterContent},
          {"the help metadata carries the pending purchases",
           NavigationBarServices::Get().SimplePendingTransactionList().is_array()}};
}

// The home state as the client's default run reads it, and beside it what the double saw.
std::vector<Check> HomeChecks(const devserver::DevServer& server, const HomeStateWatcher& watcher) {
  const HomeState state = watcher.Check();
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
  // The team screens' type picker lists the catalogue's team types (the sample has two).
  const auto* teamTypes = StaticDataManager::SharedInstance().TeamTypes();
  return {{"the home state holds (missing: " + state.Missing() + ")", state.AtHome()},
          {"the socket-address request names the signed-in player", namesPlayer},
          {"the five connect-time requests reached the double", fiveSent},
          {"the log-in took the catalogue's team types", teamTypes && teamTypes->size() == 2}};
}

// The computer opponents the client makes once home: a race-room racer on a catalogue car with
// race physics, rated as asked; a drivers'-challenge race of the player against a computer
// racer; a display car built for the computer user, rated by the race model, and removed again;
// and, when the player has a campaign round, the round's opponent car.
std::vector<Check> ComputerOpponentChecks() {
  AIManager& ai = AIManager::SharedInstance();
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const auto current = user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  const double rating = current && current->SpeedRating > 0 ? current->SpeedRating : 12.0;
  const AIUserRecord racer =
      ai.GetSSUserForAIUsername(ai.AINameListMultiplayerRoom().front(), true, rating);
  const std::shared_ptr<SSUserCarAI> racerCar =
      racer.SsUserCar ? ai.SSUserCarAIForRecord(*racer.SsUserCar) : nullptr;
  const bool roomRacer = racerCar && racerCar->CarID != 0 && racerCar->RaceCarData &&
                         racerCar->SpeedRating == rating && racer.Xp >= 10;
  const std::shared_ptr<SSRace> challenge =
      current && racerCar
          ? ai.CreateDriversChallengeAIRaceWithUserSSUserCar(SSUserCar::SsUserCarForUserCar(*current),
                                                             racerCar)
          : nullptr;
  const bool driversChallenge = challenge && challenge->ChallengeUser &&
                                challenge->ChallengeUser->UserID == user->UserID &&
                                challenge->BeingChallengedUser &&
                                challenge->BeingChallengedSSUserCar == racerCar;
  bool displayCar = false;
  if (const auto cars = ai.GetCarsWithinTargetETSafe(rating); !cars.empty()) {
    const std::optional<AICarRecord> shown = ai.PurchaseCarForAIUser(cars.front());
    displayCar = shown && shown->SpeedRating > 0 && shown->CarID == cars.front().CarID;
    if (shown) ai.DeleteUserCarFromAIUser(shown->UserCarID);
    displayCar = displayCar && !ai.SSUserCarAIForRecord(*shown)->RaceCarData;
  }
  std::vector<Check> checks = {
      {"a race-room computer racer has a catalogue car with race physics", roomRacer},
      {"a drivers' challenge pits the player against a computer racer", driversChallenge},
      {"a display car is built for the computer user and removed again", displayCar}};
  if (UserDataManager::SharedInstance().CurrentRound()) {
    checks.push_back({"the campaign round's opponent has its car",
                      ai.CurrentCampaignAIUserCar().has_value()});
  }
  return checks;
}

// The turf-war starts the client announces, with the leg each carried.
struct TurfWarStartWatch : NotificationObserver {
  std::vector<std::shared_ptr<TurfWarEventLeg>> legs;
  void Started(const NSNotification& notification) { legs.push_back(TurfWarNotifications::LegOf(notification)); }
};

// With the sample season's event 11 running: the team manager is in Race and announced the start
// once, with a leg of that event.
std::vector<Check> TurfWarChecks(const TurfWarStartWatch& starts) {
  VCTurfWarManager* manager = VCTurfWarEventStore::SharedInstance().ExistingManager(TurfWarEventType::TurfWar);
  const bool race = manager && dynamic_cast<VCTurfWarStateRace*>(manager->State());
  // The leg that was current when Race began (a slow start may already be in the next one).
  const bool announced = starts.legs.size() == 1 && starts.legs.front() && starts.legs.front()->TurfWarEventID == 11;
  return {{"the turf-war manager runs the season's live event in Race", race},
          {"the turf-war start was announced once with a leg of the event", announced}};
}

bool AllHeld(const std::vector<Check>& checks) {
  return std::all_of(checks.begin(), checks.end(), [](const Check& c) { return c.held; });
}

// One start of the client on the process's data folder against a double whose state is in the
// server folder.
// Prints every check and the errors logged, adds the signed-in player's id to the players file,
// and answers the process's exit code (0: home reached).
// With a turf-war season, the turf-war checks are added.
int StartClientToHome(const fs::path& serverFolder, const fs::path& players,
                      const fs::path& turfWarSeason = {}) {
  Debug::SetConsoleEnabled(false);
  testsupport::LogCapture log;
  Settings::Set("static_data.package", VELOCARE_SAMPLE_PACKAGE);
  // The envelope salt and keys of the configuration defaults, which the double signs with.
  testsupport::ShareSigningSettings();
  devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(serverFolder);
  options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
  options.languagePackages = VELOCARE_SAMPLE_LANGUAGES_DIR;
  options.bundleDir = VELOCARE_SAMPLE_BUNDLE_DIR;
  options.turfWarSeason = turfWarSeason;
  devserver::DevServer server(options);
  if (const auto error = server.Start()) {
    std::fprintf(stderr, "the double did not start: %s\n", error->c_str());
    return 3;
  }
  // The client's own configuration defaults, with the double's address.
  Settings::Set(VCSystemSettings::ServerURLSetting, server.BaseUrl());
  VCSystemSettings::SharedInstance().SetServerURL(server.BaseUrl());
  // As the client starts: the package unpacked and loaded, then the engine, the registration
  // and the first scene's object.
  if (!LoadStaticDataAtStart()) return 4;
  Engine engine;
  RegisterStartupSlots();
  HomeStateWatcher watcher;
  Counter overlayDismissed;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&Counter::Hit>(&overlayDismissed, SceneStepTexts::UnityOverlayDismissedNotification);
  ContentLoadedWatch contentLoaded;
  TurfWarStartWatch turfWarStarts;
  center.AddObserver<&TurfWarStartWatch::Started>(&turfWarStarts, TurfWarNotifications::Started);
  center.AddObserver<&ContentLoadedWatch::Loaded>(&contentLoaded, VCWebNotifications::UserContentLoadingFinished);
  GameObject::Create("OnUnityReady")->AddComponent<OnUnityReady>();

  // Paced as the client's default run paces itself, so that the virtual clock does not outrun
  // the double's answers; the frame limit is only a safety net.
  FramePacer pacer = ClientFramePacer();
  auto runUntil = [&](const std::function<bool()>& done, int64_t frames) {
    return engine.RunUntil(
        [&] {
          if (done()) return true;
          pacer.Pace(engine);
          return false;
        },
        frames);
  };
  runUntil([&] { return AllHeld(HomeChecks(server, watcher)); }, 60'000);
  const int ticksAtHome = watcher.tickCount();
  runUntil([&] { return watcher.tickCount() >= ticksAtHome + 2; }, 20'000);
  std::vector<Check> checks = HomeChecks(server, watcher);
  checks.push_back({"the one-second tick runs on", watcher.tickCount() >= ticksAtHome + 2});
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
  for (Check& check : ComputerOpponentChecks()) checks.push_back(std::move(check));
  for (Check& check : StoreChecks(contentLoaded)) checks.push_back(std::move(check));
  if (!turfWarSeason.empty()) {
    runUntil([&] { return AllHeld(TurfWarChecks(turfWarStarts)); }, 2'000);
    for (Check& check : TurfWarChecks(turfWarStarts)) checks.push_back(std::move(check));
  }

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
    std::fprintf(stderr, "%s: %s\n", check.held ? "held" : "MISSING", check.what.c_str());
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

TEST(ClientBootTest, ASeasonWithARunningEventBootsIntoItsRaceState) {
  GTEST_FLAG_SET(death_test_style, "fast");
  testsupport::TempDir serverFolder;
  const fs::path season = fs::path(VELOCARE_SOURCE_DIR) / "data/sample/turf_war/season.json";
  EXPECT_EXIT(_exit(StartClientToHome(serverFolder.path(), serverFolder.path() / "players.txt", season)),
              testing::ExitedWithCode(0), "home reached\n");
}

}  // namespace
