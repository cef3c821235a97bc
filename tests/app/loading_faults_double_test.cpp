// The start-up chain against the game-server double, with nothing stored beforehand: the start
// bundles and the missing streamed sounds come from the double; every fault the double is
// scripted to make ends in the reload alert (an unanswered request in the transport's own alert),
// whose button or Back restarts the chain at step one, and the next chain runs clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/loading/loading_finish_slots.h"
#include "app/splash/vc_splash_screen_manager.h"
#include "app/unity/unity_comm_manager.h"
#include "devserver/protocol_texts.h"
#include "engine/settings.h"
#include "foundation/image_suffix_extension.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "ui/widgets/ui_event_button.h"
#include "tests/app/loading_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"

namespace loadingtest {
namespace {

using Json = nlohmann::ordered_json;

const std::vector<std::string> kStartBundles = {"car_1", "car_4", "track_NoCity"};
constexpr std::string_view kBackgroundBundle = "wheel_4002";

class LoadingFaultsTest : public LoadingDoubleTest {
 protected:
  LoadingFaultsTest() {
    UnityCommManager::SharedInstance().backgroundStreamStarted = false;
    counter.count = &appLoaded;
    NSNotificationCenter::DefaultCenter().AddObserver<&Counter::Hit>(&counter, LoadingTexts::AppLoadedNotification);
    InstallSplashScreenSlots();
  }
  ~LoadingFaultsTest() override {
    NSNotificationCenter::DefaultCenter().RemoveObserver(&counter);
    LoadingFinishSlotsOf() = LoadingFinishSlots{};
    VCSplashScreenManager::LoadedTextures().clear();
    VCGameOneSecondNotifier::StopNotifier();
  }
  void StoreAllSoundsBut(const std::vector<std::string>& missing) {
    std::filesystem::remove_all(dataFolder / "Sounds");
    for (const auto& name : AllSoundNames()) {
      if (std::find(missing.begin(), missing.end(), name) == missing.end()) StoreSound(name);
    }
  }
  static std::vector<std::string> ExpectedChain(const std::vector<std::string>& missingSounds) {
    std::vector<std::string> steps = {"Init",         "ClearCache",   "StaticData", "User",
                                      "Localization", "Precalculate", "Block",      "StartDownload"};
    for (const auto& name : missingSounds) steps.push_back("LoadSound(" + name + ")");
    for (const char* tail : {"Block", "Block", "ClaimPendingRace", "Finalize"}) steps.emplace_back(tail);
    return steps;
  }
  // Runs the chain to its end, the first real screen asked for; `before`: the loads announced
  // before this chain (default: now).
  void ExpectChainFinishes(int before = -1) {
    if (before < 0) before = appLoaded;
    ASSERT_TRUE(RunLong([&] { return Finished() || !Alerts().empty() || !network.alerts.empty(); }));
    ASSERT_TRUE(Finished()) << "stopped in " << CurrentStep() << " with " << Alerts().size() << " alerts, "
                            << network.alerts.size() << " transport alerts; " << LastLogLines();
    EXPECT_EQ(appLoaded, before + 1);
    EXPECT_EQ(NavigationCommander::SharedInstance().CurrentScene(), UnityScenes::kGarage);
    EXPECT_FALSE(manager.IsReloading);
  }
  std::string LastLogLines() const {
    std::string text;
    for (const auto& r : server->Requests()) text += " " + r.path;
    const auto crumbs = logCapture.breadcrumbs();
    for (size_t i = crumbs.size() > 12 ? crumbs.size() - 12 : 0; i < crumbs.size(); ++i) text += "\n  " + crumbs[i];
    return text;
  }
  // Presses the reload alert's button (or Back): the reload restarts the chain at step one.
  void ReloadFromTheAlert(bool back) {
    ASSERT_FALSE(Alerts().empty());
    if (back) {
      NavigationCommander::SharedInstance().PopToPreviousMenu();
    } else {
      EXPECT_TRUE(testsupport::TapWidget(engine, Alerts().back()->CancelButton));
    }
    EXPECT_TRUE(manager.IsReloading);
    EXPECT_FALSE(manager.GameLoadingProcess && manager.GameLoadingProcess->Manager().completedCount() > 0);
    AnnounceLoadingScreen();
    ASSERT_TRUE(manager.GameLoadingProcess);
    EXPECT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
    EXPECT_TRUE(manager.IsReloading);
  }
  static Json LogInExtras(const Json& extras) { return Json{{"extraLoginInfo", extras}}; }
  std::string SplashImage(std::string_view name) const { return server->BaseUrl() + "files/news/" + std::string(name); }
  size_t CountBelow(std::string_view prefix) const {
    size_t n = 0;
    for (const auto& request : server->Requests()) n += request.path.rfind(prefix, 0) == 0;
    return n;
  }

  struct Counter : NotificationObserver {
    int* count = nullptr;
    void Hit() { ++*count; }
  } counter;
  int appLoaded = 0;
};

// The double's sound list is the client's.
TEST_F(LoadingFaultsTest, TheDoubleServesTheClientsThirteenStreamedSounds) {
  std::vector<std::string> served(devserver::texts::paths::kStreamSoundNames.begin(),
                                  devserver::texts::paths::kStreamSoundNames.end());
  EXPECT_EQ(served, AllSoundNames());
}

// With all, some or none of the sounds stored, and one stored after the chain was built: one
// sound step per file missing at building, in order; the double is asked for the files still
// missing when their step runs, and for the start bundles the first time only.
TEST_F(LoadingFaultsTest, ChainFetchesTheBundlesAndMissingSoundsAndOpensHome) {
  struct Case {
    const char* label;
    std::vector<std::string> missing;
    std::vector<std::string> storedAfterBuilding;
  };
  const auto all = AllSoundNames();
  for (const Case& c : {Case{"none stored", all, {}}, Case{"some stored", {all[0], all[6], all[12]}, {}},
                        Case{"all stored", {}, {}}, Case{"one stored after building", {all[3], all[4]}, {all[4]}}}) {
    SCOPED_TRACE(c.label);
    StoreAllSoundsBut(c.missing);
    std::vector<size_t> soundsBefore;
    for (const auto& name : all) soundsBefore.push_back(Count(SoundPath(name)));
    manager.StartAppLoad();
    EXPECT_EQ(Queued(), ExpectedChain(c.missing));
    for (const auto& name : c.storedAfterBuilding) StoreSound(name);
    ExpectChainFinishes();
    for (size_t i = 0; i < all.size(); ++i) {
      const bool fetched = std::find(c.missing.begin(), c.missing.end(), all[i]) != c.missing.end() &&
                           std::find(c.storedAfterBuilding.begin(), c.storedAfterBuilding.end(), all[i]) ==
                               c.storedAfterBuilding.end();
      EXPECT_EQ(Count(SoundPath(all[i])) - soundsBefore[i], fetched ? 1u : 0u) << all[i];
      EXPECT_TRUE(std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(all[i]))) << all[i];
    }
    for (const auto& bundle : kStartBundles) EXPECT_EQ(Count(BundlePath(bundle)), 1u) << bundle;
  }
  // The background stream was queued by the first chain only.
  ASSERT_TRUE(RunLong([&] { return Count(BundlePath(kBackgroundBundle)) >= 1; }));
  engine.RunFor(2.0);
  EXPECT_EQ(Count(BundlePath(kBackgroundBundle)), 1u);
  EXPECT_TRUE(Alerts().empty());
  EXPECT_TRUE(network.alerts.empty());
}

// A sound the double does not have, whose connection it drops, or that it leaves unanswered
// past the transfer time-out, is only logged: the chain goes on and stores nothing for it.
TEST_F(LoadingFaultsTest, AMissingDroppedOrStalledSoundOnlyLogs) {
  const auto all = AllSoundNames();
  const std::vector<std::string> faulty = {all[1], all[2], all[3]};
  devserver::ScriptedReply missing;
  missing.httpStatus = 404;
  devserver::ScriptedReply dropped;
  dropped.hangUp = true;
  devserver::ScriptedReply stalled;
  stalled.delay = std::chrono::seconds(20);
  Settings::Set("web.timeout_seconds", "1");
  server->Script(SoundPath(faulty[0]), missing);
  server->Script(SoundPath(faulty[1]), dropped);
  server->Script(SoundPath(faulty[2]), stalled);
  StoreAllSoundsBut(faulty);
  manager.StartAppLoad();
  ExpectChainFinishes();
  Settings::Set("web.timeout_seconds", "30");
  for (const auto& name : faulty) {
    EXPECT_GE(Count(SoundPath(name)), 1u) << name;
    EXPECT_FALSE(std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(name))) << name;
    bool logged = false;
    for (const auto& line : logCapture.Warnings()) logged |= line.find(name) != std::string::npos;
    EXPECT_TRUE(logged) << name;
  }
  EXPECT_TRUE(Alerts().empty());
}

// The content version below the current one, or none, clears the bundle cache (the bundles are
// fetched again); at or above it keeps them. The current version is stored either way.
TEST_F(LoadingFaultsTest, ContentVersionDecidesWhetherTheBundlesAreFetchedAgain) {
  StoreAllSoundsBut({});
  manager.StartAppLoad();
  ExpectChainFinishes();
  struct Case {
    const char* label;
    std::optional<float> stored;
    bool fetchedAgain;
  };
  for (const Case& c : {Case{"below", 4.6f, true}, Case{"at", LoadingTexts::CurrentContentVersion, false},
                        Case{"above", 5.0f, false}, Case{"absent", std::nullopt, true}}) {
    SCOPED_TRACE(c.label);
    if (c.stored) {
      PlayerPrefs::SetFloat(std::string(LoadingTexts::ContentVersionKey), *c.stored);
    } else {
      PlayerPrefs::DeleteKey(std::string(LoadingTexts::ContentVersionKey));
    }
    const size_t before = Count(BundlePath("car_1"));
    manager.StartAppLoad();
    ExpectChainFinishes();
    EXPECT_EQ(Count(BundlePath("car_1")) - before, c.fetchedAgain ? 1u : 0u);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(std::string(LoadingTexts::ContentVersionKey), 0.0f),
                    c.stored && *c.stored > LoadingTexts::CurrentContentVersion ? *c.stored
                                                                                 : LoadingTexts::CurrentContentVersion);
  }
}

// News splash screens of the log-in reply: the download step waits for the last image, or 10 s
// when one hangs; names that are not plain file names are neither counted nor requested.
TEST_F(LoadingFaultsTest, SplashImagesAreAwaitedUntilTheLastOrTenSeconds) {
  for (bool oneHangs : {false, true}) {
    SCOPED_TRACE(oneHangs ? "one hangs" : "all arrive");
    StoreAllSoundsBut({});
    const std::string tag = oneHangs ? "b" : "a";
    Json screens = Json::array();
    for (int i = 1; i <= 3; ++i) {
      screens.push_back({{"type", "News"}, {"image", SplashImage("splash_" + tag + std::to_string(i))}, {"imgVersion", 1}});
    }
    // A path, and an address without the file marker (the whole address would be the name).
    screens.push_back({{"type", "News"}, {"image", SplashImage("splash/../../state")}, {"imgVersion", 1}});
    screens.push_back({{"type", "News"}, {"image", server->BaseUrl() + "files/other/news"}, {"imgVersion", 1}});
    devserver::ScriptedReply logIn;
    logIn.payloadPatch = LogInExtras({{"splashScreens", screens}});
    server->Script("user/login", logIn);
    if (oneHangs) {
      devserver::ScriptedReply slow;
      slow.delay = std::chrono::milliseconds(60'000);
      server->Script("files/news/splash_b3" + ImageSuffixExtension::GetImageSuffix(true), slow);
    }
    VCSplashScreenManager::LoadedTextures().clear();
    const size_t splashBefore = CountBelow("files/news/");
    const int loadedBefore = appLoaded;
    manager.StartAppLoad();
    // Slower frames while the images come: the 10 s are virtual.
    const auto pace = std::chrono::milliseconds(5);
    // The images are asked for once the download step runs: its 10 s count from then at the
    // earliest.
    double stepStart = 0.0;
    if (oneHangs) {
      ASSERT_TRUE(RunLong([&] { return CurrentStep() == "StartDownload"; }, pace));
      stepStart = engine.time();
    }
    ASSERT_TRUE(RunLong([&] { return CountBelow("files/news/") - splashBefore == 3; }, pace));
    ASSERT_TRUE(RunLong([&] { return VCSplashScreenManager::LoadedTextures().size() == (oneHangs ? 2u : 3u); }, pace));
    if (oneHangs) {
      // A slow machine may have spent most of the 10 s waiting for the double; the step is
      // checked only while it is surely still waiting.
      const double waited = engine.time() - stepStart;
      if (waited < 9.5) {
        engine.RunFor(9.5 - waited);
        EXPECT_EQ(CurrentStep(), "StartDownload");
      }
      engine.RunFor(3.0);
    }
    ExpectChainFinishes(loadedBefore);
    EXPECT_EQ(VCSplashScreenManager::LoadedTextures().size(), oneHangs ? 2u : 3u);
    EXPECT_EQ(CountBelow("files/news/") - splashBefore, 3u);
    EXPECT_EQ(CountBelow("files/other/"), 0u);
    server->ClearScripts();
  }
}

// A pending race the double refuses to finish is claimed again every 5 s, without limit and
// without an alert; a reload then runs a clean chain.
TEST_F(LoadingFaultsTest, AFailingPendingRaceClaimRetriesEveryFiveSeconds) {
  StoreAllSoundsBut({});
  devserver::ScriptedReply logIn;
  logIn.payloadPatch = Json{{"user", {{"pendingRaceID", "R1"}}}};
  server->Script("user/login", logIn);
  devserver::ScriptedReply refused;
  refused.errorCode = 5;
  server->Script("race/finish", refused);
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return Count("race/finish") >= 1; }));
  for (size_t claims = 2; claims <= 6; ++claims) {
    ASSERT_TRUE(RunLong([&] { return Count("race/finish") >= claims; })) << claims;
    EXPECT_EQ(CurrentStep(), "ClaimPendingRace");
  }
  EXPECT_TRUE(Alerts().empty());
  server->ClearScripts();
  NSNotificationCenter::DefaultCenter().PostNotification(JUVNetworkConstants::ReloadAppNotification);
  AnnounceLoadingScreen();
  ExpectChainFinishes();
}

// ---- Faults that end in the reload alert ----

// How a fault ends: in the step's reload alert (left with its button or with Back), or in the
// transport's Retry/Restart alert of a request that retries or restarts on failure, whose
// Restart gives the request up and reloads.
enum class Ending { StepButton, StepBack, Transport };

struct Fault {
  const char* label;
  std::string path;
  devserver::ScriptedReply reply;
  std::string step;  // where the chain stops
  Ending ending;
  // An unanswered request: the transport resends it first. It does so with the game settings
  // of the static data, so the fault comes in the start after a clean one.
  bool resends = false;
  bool patchLocalisation = false;
};

devserver::ScriptedReply Status(int status) {
  devserver::ScriptedReply r;
  r.httpStatus = status;
  return r;
}
devserver::ScriptedReply Payload(Json payload, bool patch) {
  devserver::ScriptedReply r;
  (patch ? r.payloadPatch : r.payload) = std::move(payload);
  return r;
}
devserver::ScriptedReply NoAnswer() {
  devserver::ScriptedReply r;
  r.delay = std::chrono::minutes(10);
  return r;
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.label; }

class LoadingFaultTest : public LoadingFaultsTest, public testing::WithParamInterface<Fault> {};

TEST_P(LoadingFaultTest, EndsInTheReloadAlertAndTheNextChainRunsClean) {
  const Fault& fault = GetParam();
  StoreAllSoundsBut({});
  if (fault.resends) {
    manager.StartAppLoad();
    ExpectChainFinishes();
  }
  server->Script(fault.path, fault.reply);
  if (fault.patchLocalisation) {
    // A new language file at an address the double does not have.
    server->Script("server/time", Payload({{"localizationVersion", 7},
                                           {"localizationFileURL", server->BaseUrl() + "files/missing/"}},
                                          true));
  }
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return !Alerts().empty() || !network.alerts.empty(); }));
  EXPECT_EQ(CurrentStep(), fault.step);
  engine.RunFrames(20);
  EXPECT_EQ(CurrentStep(), fault.step) << "the failed step holds";
  server->ClearScripts();
  if (fault.ending == Ending::Transport) {
    ASSERT_FALSE(network.alerts.empty());
    if (fault.resends) {
      EXPECT_GE(Count(fault.path), 2u) << "the transport resends before it gives up";
    }
    const JUVNetworkAlert alert = network.alerts.back();
    // Restart is the last button.
    ASSERT_FALSE(alert.buttons.empty()) << alert.message;
    network.Press(alert.buttons.size() - 1);
    network.alerts.clear();
    EXPECT_TRUE(manager.IsReloading);
    engine.RunFrames(1);
    EXPECT_TRUE(Alerts().empty()) << "the reload hides the step's alert";
    AnnounceLoadingScreen();
    EXPECT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
  } else {
    ASSERT_TRUE(network.alerts.empty()) << network.alerts.back().message;
    ReloadFromTheAlert(fault.ending == Ending::StepBack);
  }
  ExpectChainFinishes();
  EXPECT_TRUE(Alerts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LoadingFaultTest,
    testing::Values(
        Fault{"NoServerTimeAnswer", "server/time", NoAnswer(), "Init", Ending::Transport, true},
        Fault{"StaticData404", "files/static/static_data.zip", Status(404), "StaticData", Ending::Transport},
        Fault{"LogInReplyUnreadable", "user/login", Payload({{"user", "not a player"}}, false), "User",
              Ending::StepBack},
        Fault{"LogInWithoutUserID", "user/login", Payload({{"user", {{"userID", ""}}}}, true), "User",
              Ending::StepButton},
        Fault{"Localisation404", "files/missing", Status(404), "Localization", Ending::Transport, false, true},
        Fault{"StartBundle404", "files/bundles/4.6/iOS/car_4", Status(404), "StartDownload", Ending::StepBack}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.label); });

// ---- A reload while each step waits on the double ----

struct HeldStep {
  const char* label;
  std::string step;
  std::string path;  // the request the step waits on, answered late
  std::vector<std::string> missingSounds;
  bool pendingRace = false;
};

void PrintTo(const HeldStep& held, std::ostream* out) { *out << held.label; }

class LoadingReloadTest : public LoadingFaultsTest, public testing::WithParamInterface<HeldStep> {};

TEST_P(LoadingReloadTest, ReloadAbortsTheStepAndTheNextChainRunsClean) {
  const HeldStep& held = GetParam();
  StoreAllSoundsBut(held.missingSounds);
  devserver::ScriptedReply slow;
  slow.delay = std::chrono::milliseconds(1500);
  slow.once = true;
  server->Script(held.path, slow);
  if (held.pendingRace) server->Script("user/login", Payload({{"user", {{"pendingRaceID", "R1"}}}}, true));
  manager.StartAppLoad();
  ASSERT_TRUE(RunLong([&] { return CurrentStep() == held.step && Count(held.path) >= 1; }));
  const auto running = manager.GameLoadingProcess->Manager().runningProcesses().front();
  server->ClearScripts();
  NSNotificationCenter::DefaultCenter().PostNotification(JUVNetworkConstants::ReloadAppNotification);
  EXPECT_TRUE(running->IsAborted());
  if (const auto* observer = dynamic_cast<const NotificationObserver*>(running.get())) {
    EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(observer));
  }
  EXPECT_TRUE(manager.IsReloading);
  AnnounceLoadingScreen();
  EXPECT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
  ExpectChainFinishes();
  EXPECT_FALSE(running->ProcessProgressable().CurrentState().IsComplete());
  EXPECT_EQ(appLoaded, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoadingReloadTest,
    testing::Values(HeldStep{"Init", "Init", "server/time", {}},
                    HeldStep{"StaticData", "StaticData", "files/static/static_data.zip", {}},
                    HeldStep{"User", "User", "user/login", {}},
                    HeldStep{"StartDownload", "StartDownload", "files/bundles/4.6/iOS/car_1", {}},
                    HeldStep{"LoadSound", "LoadSound(win)", "files/sounds/win.ogg", {"win"}},
                    HeldStep{"ClaimPendingRace", "ClaimPendingRace", "race/finish", {}, true}),
    [](const testing::TestParamInfo<HeldStep>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace loadingtest
