// The later start-up steps: the download counter, the start downloads and splash images, the
// streamed sound downloads against a loopback host, the pending-race retries and the final
// set-up with its three first screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/loading/loading_finish_slots.h"
#include "app/loading/loading_finish_texts.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_texts.h"
#include "engine/localization.h"
#include "foundation/asset_download_status.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "net/juv_network_constants.h"
#include "player/session_data_manager.h"
#include "tests/app/loading_fixture.h"
#include "tests/support/http_server.h"
#include "tests/staticdata/store_fixture.h"
#include "app/unity/unity_bridge_install.h"
#include "staticdata/static_data_library_manager.h"

namespace loadingtest {
namespace {

// Hooks two counters into the default notification center, so a test can check how often a reload
// was asked for and how often the load was announced. The later steps take their outside calls
// from LoadingFinishSlotsOf(), which a test fills with lambdas before it starts a step.
class FinishStepsTest : public LoadingTest {
 protected:
  FinishStepsTest() {
    reloadCounter.count = &reloads;
    NSNotificationCenter::DefaultCenter().AddObserver<&Counter::Hit>(&reloadCounter,
                                                                     JUVNetworkConstants::ReloadAppNotification);
    appLoaded.count = &loadedPosts;
    NSNotificationCenter::DefaultCenter().AddObserver<&Counter::Hit>(&appLoaded, LoadingTexts::AppLoadedNotification);
    Localization::Set(std::string(LoadingTexts::DownloadingKey), "Downloading");
  }
  // The slots and the notification center live longer than a case. Slots left filled would call
  // lambdas whose captured locals are gone, and observers left registered would point into this
  // destroyed fixture.
  ~FinishStepsTest() override {
    LoadingFinishSlotsOf() = LoadingFinishSlots{};
    VCGameOneSecondNotifier::StopNotifier();
    NSNotificationCenter::DefaultCenter().RemoveObserver(&reloadCounter);
    NSNotificationCenter::DefaultCenter().RemoveObserver(&appLoaded);
  }
  // Passes the shared manager first, then the step's own arguments, and starts the step outside
  // any chain. The caller owns the returned step. No frame runs in here, so a test that checks
  // Done() straight afterwards also proves that the step completed inside Start().
  template <class Step, class... Args>
  std::shared_ptr<Step> Run(Args&&... args) {
    auto step = std::make_shared<Step>(manager, std::forward<Args>(args)...);
    step->Start();
    return step;
  }
  // True for completion alone: a step that was aborted or is still waiting gives false, which the
  // abort cases rely on.
  static bool Done(AbstractProcess& step) { return step.ProcessProgressable().CurrentState().IsComplete(); }

  struct Counter : NotificationObserver {
    int* count = nullptr;
    void Hit() { ++*count; }
  } reloadCounter, appLoaded;
  // Both counters write through pointers to these fields, so a test may set them back to 0 between
  // passes without registering again.
  int reloads = 0;
  int loadedPosts = 0;
};

TEST_F(FinishStepsTest, CounterAddsSplashImagesAndMissingSounds) {
  const auto all = AllSoundNames();
  for (size_t i = 2; i < all.size(); ++i) StoreSound(all[i]);
  // Gives 3 only when asked without loading. Two sounds are left unstored, so 2 + 3 = 5; a step
  // that asked with load set would get 0 here and arrive at 2.
  LoadingFinishSlotsOf().PreloadSplashScreens = [](bool load, std::function<void()>) { return load ? 0 : 3; };
  auto step = Run<VCUnityLoadingPrecalcualteDownloadRequirementsProcess>();
  EXPECT_TRUE(Done(*step));
  EXPECT_EQ(manager.requiredStartAssetCount, 5);
  EXPECT_EQ(screen.StepLabel(), "Downloading (0 / 5)");

  // Nothing missing: the text alone.
  StoreSound(all[0]);
  StoreSound(all[1]);
  // An unset slot counts as no splash images. With the last two sounds stored as well, the total
  // falls from 5 to 0 and the label loses its "(0 / n)" part.
  LoadingFinishSlotsOf().PreloadSplashScreens = nullptr;
  Run<VCUnityLoadingPrecalcualteDownloadRequirementsProcess>();
  EXPECT_EQ(manager.requiredStartAssetCount, 0);
  EXPECT_EQ(screen.StepLabel(), "Downloading");
}

// No catalogue rows are stored and the splash slots are unset, so the step has to complete by
// itself. The callback counts fetched items and must stay untouched.
TEST_F(FinishStepsTest, StartDownloadsFinishWithoutAnythingToFetch) {
  int perItem = 0;
  auto step = Run<VCUnityLoadingStartDownloadProcess>([&] { ++perItem; });
  ASSERT_TRUE(RunUntil([&] { return Done(*step); }));
  EXPECT_EQ(perItem, 0);
}

// The splash images: the step waits for the last one, or 10 s; later ones are not awaited.
TEST_F(FinishStepsTest, SplashImagesAreAwaitedUntilTheLastOrTenSeconds) {
  std::vector<std::function<void()>> arrive;
  LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  slots.HasSplashScreensAvailable = [] { return true; };
  slots.PreloadSplashScreens = [&](bool load, std::function<void()> loaded) {
    if (!load) return 3;
    // The one callback is kept three times; each later call stands for one image that has arrived.
    for (int i = 0; i < 3; ++i) arrive.push_back(loaded);
    return 3;
  };
  for (bool allArrive : {true, false}) {
    SCOPED_TRACE(allArrive ? "all three arrive" : "one never arrives");
    // Without this, the second pass would find the three callbacks of the first step still here,
    // end its wait at once and report arrivals to the wrong step.
    arrive.clear();
    int perItem = 0;
    auto step = Run<VCUnityLoadingStartDownloadProcess>([&] { ++perItem; });
    ASSERT_TRUE(RunUntil([&] { return arrive.size() == 3; }));
    arrive[0]();
    arrive[1]();
    EXPECT_FALSE(Done(*step));
    EXPECT_EQ(step->PendingSplashImages(), 1);
    if (allArrive) {
      arrive[2]();
      EXPECT_TRUE(Done(*step));
      EXPECT_EQ(perItem, 3);
      // The time-out is gone with the last image: nothing completes twice.
      engine.RunFor(11.0);
    } else {
      // 9.5 s stays below the 10 s limit and the further 1.0 s passes it, at 10.5 s. The gap on
      // both sides leaves room for the few frames already spent waiting for the preload call.
      engine.RunFor(9.5);
      EXPECT_FALSE(Done(*step));
      engine.RunFor(1.0);
      EXPECT_TRUE(Done(*step));
      arrive[2]();  // late: stored by the splash layer, no longer counted
      // Two images came in time. The third call came after the step had completed and must not
      // raise the count to 3.
      EXPECT_EQ(perItem, 2);
    }
  }
}

// A start bundle the server does not have (404) ends in the content alert; its button reloads.
TEST_F(FinishStepsTest, StartBundle404ShowsTheReloadAlertAndItsButtonReloads) {
  Localization::Set(std::string(LoadingTexts::ContentFailureKey), "Content failed");
  testsupport::HttpServer server;
  server.SetReply({404, "missing", {}, false, false});
  SessionDataManager::SharedInstance().unityAssetBaseURLString = server.Url("/bundles/");
  MiniDataTypes::MiniUnityAsset row;
  row.set_unity_asset_id(1);
  row.set_filename("garage_environment_a");
  row.set_type("environment");
  row.set_background_load(false);
  row.set_asset_version(1);
  // The row goes to the local store first and is then read into the libraries, which gives the
  // step one start bundle to fetch. Populating returns a value on failure, hence the check for
  // none.
  storefixture::WriteStore(std::vector<MiniDataTypes::MiniUnityAsset>{row});
  ASSERT_FALSE(StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value());
  SlotInstallation<AssetServices> cachedUrls = InstallUnityCommManagerAssetServices();

  auto step = Run<VCUnityLoadingStartDownloadProcess>(nullptr);
  ASSERT_TRUE(RunUntil([&] { return !Alerts().empty(); }));
  EXPECT_EQ(Alerts()[0]->Message, "Content failed");
  // A lower bound, so the test does not fix how many times the bundle is tried before the alert
  // opens.
  EXPECT_GE(server.requestCount(), 1u);
  // The bundle manager's later success no longer reaches the step.
  ASSERT_TRUE(RunUntil([&] { return !AssetManager::prepRunnerActive(); }));
  engine.RunFrames(5);
  EXPECT_FALSE(Done(*step));
  EXPECT_EQ(Alerts().size(), 1u);
  // Closing the alert is what posts the reload notification. Until then the step stays open, so a
  // chain would not move on past the missing bundle.
  Alerts()[0]->ClosePopup();
  EXPECT_EQ(reloads, 1);
}

// Adds a loopback host that serves as the asset base address, and picks the first sound name as
// the one to download. Tests set the reply before starting the step.
class SoundDownloadTest : public FinishStepsTest {
 protected:
  // The body runs after all members are built, so the server already has its address although it
  // is declared below.
  SoundDownloadTest() { SessionDataManager::SharedInstance().assetBaseURLString = server.Url("/assets/"); }
  std::string name = AllSoundNames().front();
  testsupport::HttpServer server;
};

TEST_F(SoundDownloadTest, DownloadStoresTheFileCountsItAndReportsProgress) {
  server.SetReply({200, std::string(20000, 'o'), {}, false, false});
  struct Progress : NotificationObserver {
    std::vector<AssetDownloadStatus> seen;
    // The cast throws if the notification carries another type, so this also checks what the
    // progress notification delivers.
    void Got(const NSNotification& n) { seen.push_back(std::any_cast<AssetDownloadStatus>(n.ExtraInfo)); }
  } progress;
  // Registered before the step starts, so that the first report is not missed; its address is
  // compared below.
  NSNotificationCenter::DefaultCenter().AddObserver<&Progress::Got>(&progress, UnityAssetDownloadProgressNotification);
  int stored = 0;
  auto step = Run<VCUnityLoadingLoadSound>(name, [&] { ++stored; });
  ASSERT_TRUE(RunUntil([&] { return Done(*step); }));
  NSNotificationCenter::DefaultCenter().RemoveObserver(&progress);
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/assets/sounds/" + name + ".ogg");
  EXPECT_EQ(stored, 1);
  std::ifstream in(JUVSoundManager::StreamSoundFilePath(name), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).size(), 20000u);
  ASSERT_FALSE(progress.seen.empty());
  EXPECT_EQ(progress.seen.front().url, server.Url("/assets/sounds/" + name + ".ogg"));
}

TEST_F(SoundDownloadTest, FailedDownloadOnlyLogsAndStoresNothing) {
  // Two ways to fail: an error status with a body, and status 200 with an empty body and the
  // reply's fourth field set. In both the step must still complete, so one lost sound does not
  // hold up the chain.
  for (const auto& reply : {testsupport::HttpServer::Reply{404, "missing", {}, false, false},
                            testsupport::HttpServer::Reply{200, "", {}, true}}) {
    SCOPED_TRACE(reply.status);
    server.SetReply(reply);
    int stored = 0;
    auto step = Run<VCUnityLoadingLoadSound>(name, [&] { ++stored; });
    ASSERT_TRUE(RunUntil([&] { return Done(*step); }));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(name)));
    bool logged = false;
    for (const auto& line : logCapture.Warnings()) logged |= line.find("Streamed sound download failed") != std::string::npos;
    EXPECT_TRUE(logged);
  }
  // Unlike a missing start bundle, a missing sound must not lead to a reload.
  EXPECT_EQ(reloads, 0);
}

TEST_F(SoundDownloadTest, FileStoredSinceTheChainWasBuiltIsNotFetchedAgain) {
  // The chain is built with the file missing; it arrives before its step runs.
  manager.StartAppLoad();
  // Pins the position before it is used: index 8 is the ninth queued child. If the chain's order
  // changes, the test stops here instead of starting some other step.
  ASSERT_EQ(Queued()[8], "LoadSound(" + name + ")");
  StoreSound(name);
  // The list and the step are copied out before the chain is dropped, so the step outlives it and
  // can be started by hand.
  auto steps = manager.GameLoadingProcess->Manager().queuedProcesses();
  auto step = steps[8];
  manager.GameLoadingProcess->Abort();
  manager.GameLoadingProcess = nullptr;
  step->Start();
  EXPECT_TRUE(Done(*step));
  // Shows that the file is looked up when the step starts, and not just when the chain is built.
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(SoundDownloadTest, AbortDuringTheDownloadDropsItWithoutStoring) {
  server.SetReply({200, "ogg", {}, false, true});
  int stored = 0;
  auto step = Run<VCUnityLoadingLoadSound>(name, [&] { ++stored; });
  // Makes sure the request has reached the host, so the abort falls in the middle of the download
  // and not before it.
  ASSERT_TRUE(server.WaitForRequests(1));
  step->Abort();
  server.ReleaseHeld();
  // The held answer is let go only after the abort; this second gives a late completion time to
  // show up as a count or a file.
  engine.RunFor(1.0);
  EXPECT_EQ(stored, 0);
  EXPECT_FALSE(std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(name)));
}

TEST_F(FinishStepsTest, WithoutAPendingRaceTheClaimStepCompletes) {
  auto step = Run<VCUnityLoadingClaimPendingRaceProcess>();
  EXPECT_TRUE(Done(*step));
}

TEST_F(FinishStepsTest, FailedClaimRetriesEveryFiveSecondsWithOneRetryPending) {
  Localization::Set(std::string(LoadingFinishTexts::PendingRaceRetryKey), "Retrying");
  // An address nobody answers: every claim fails.
  auto user = std::make_shared<User>();
  user->UserID = "U1";
  user->PendingRaceID = "R9";
  UserDataManager::SharedInstance().SetUser(user);
  auto step = Run<VCUnityLoadingClaimPendingRaceProcess>();
  EXPECT_FALSE(Done(*step));
  // The failure handler is called directly, twice in a row, so the test need not wait for the
  // network. The second call must join the pending retry.
  step->ClaimPendingRaceFailure(std::nullopt);
  step->ClaimPendingRaceFailure(std::nullopt);
  EXPECT_TRUE(step->RetryPending());
  EXPECT_EQ(screen.StepLabel(), "Retrying");
  // Taken with one retry already pending. A third failure must not add a timer; the check is "at
  // most" because other timers may run out during the two frames.
  const size_t timers = UnityTimer::SharedInstance()->timerCount();
  step->ClaimPendingRaceFailure(std::nullopt);
  engine.RunFrames(2);
  EXPECT_LE(UnityTimer::SharedInstance()->timerCount(), timers);
  // Aborting cancels the retry without completing the step.
  step->Abort();
  EXPECT_FALSE(step->RetryPending());
  EXPECT_FALSE(Done(*step));
}

TEST_F(FinishStepsTest, FinalSetUpOpensHomeAndEndsTheReload) {
  manager.IsReloading = true;
  manager.ReloadingGameServicesID = "G1";
  manager.ReloadingUserID = "U1";
  auto step = Run<VCUnityLoadingFinalizeProcess>();
  EXPECT_TRUE(Done(*step));
  EXPECT_FALSE(manager.IsReloading);
  EXPECT_EQ(loadedPosts, 1);
  EXPECT_TRUE(VCGameOneSecondNotifier::IsRunning());
  EXPECT_EQ(manager.loadingController, nullptr);
  EXPECT_TRUE(manager.ReloadingGameServicesID.empty());
  // The final step clears the game services ID but keeps the user ID of the reload.
  EXPECT_EQ(manager.ReloadingUserID, "U1");
  EXPECT_TRUE(UnityCommManager::SharedInstance().backgroundStreamStarted);
}

TEST_F(FinishStepsTest, FinalSetUpOpensTheDealershipForAnAwardedCar) {
  int dealership = 0;
  // Returning true tells the step that the dealership was opened as the first screen; it then
  // completes without waiting for a notification.
  LoadingFinishSlotsOf().LoadDealershipForAwardedCar = [&] {
    ++dealership;
    return true;
  };
  auto step = Run<VCUnityLoadingFinalizeProcess>();
  EXPECT_TRUE(Done(*step));
  EXPECT_EQ(dealership, 1);
}

TEST_F(FinishStepsTest, TutorialStartCompletesWhenItsLoadingOverlayIsDismissed) {
  int started = 0;
  LoadingFinishSlotsOf().TutorialIsActive = [] { return true; };
  LoadingFinishSlotsOf().StartTutorial = [&] { ++started; };
  manager.IsReloading = true;
  auto step = Run<VCUnityLoadingFinalizeProcess>();
  EXPECT_EQ(started, 1);
  engine.RunFrames(5);
  EXPECT_FALSE(Done(*step));
  // The reload flag is cleared on completion, not when the tutorial starts, so it must still be
  // set while the overlay is up.
  EXPECT_TRUE(manager.IsReloading);
  NSNotificationCenter::DefaultCenter().PostNotification(SceneStepTexts::UnityOverlayDismissedNotification);
  EXPECT_TRUE(Done(*step));
  EXPECT_FALSE(manager.IsReloading);
}

}  // namespace
}  // namespace loadingtest

namespace loadingtest {
namespace {

// The whole chain with two sounds missing: both are fetched from the loopback host and counted,
// the chain reaches AppLoadedNotification and asks for the home screen's scene.
TEST_F(SoundDownloadTest, ChainDownloadsTheMissingSoundsAndOpensHome) {
  const auto all = AllSoundNames();
  for (size_t i = 2; i < all.size(); ++i) StoreSound(all[i]);
  server.SetReply({200, "ogg", {}, false, false});
  // The manager is shared between cases, so downloads counted by an earlier one would spoil the
  // final comparison with 2.
  manager.downloadedStartAssetCount = 0;
  manager.StartAppLoad();
  // Held separately so that its completion can still be read if the manager lets go of the chain.
  const auto chain = manager.GameLoadingProcess;
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
  AnswerInit(nlohmann::ordered_json{{"assetBaseURL", server.Url("/assets/")}});
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "User"; }));
  SignIn("U1");
  // The load is announced before the chain itself is complete, hence two waits, one after the
  // other.
  ASSERT_TRUE(RunUntil([&] { return loadedPosts == 1; }));
  ASSERT_TRUE(RunUntil([&] { return chain->ProcessProgressable().CurrentState().IsComplete(); }));
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_TRUE(std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(all[0])));
  EXPECT_TRUE(std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(all[1])));
  EXPECT_EQ(manager.requiredStartAssetCount, 2);
  EXPECT_EQ(manager.downloadedStartAssetCount, 2);
  EXPECT_FALSE(manager.IsReloading);
  EXPECT_EQ(manager.loadingController, nullptr);
  EXPECT_EQ(NavigationCommander::SharedInstance().CurrentScene(), UnityScenes::kGarage);
}

}  // namespace
}  // namespace loadingtest

namespace loadingtest {
namespace {

// A reload while each later step holds aborts it (no late completion, no retry, no write) and
// starts a clean chain from step one.
TEST_F(SoundDownloadTest, ReloadDuringEachLaterStepStartsACleanChain) {
  const auto all = AllSoundNames();
  for (size_t i = 1; i < all.size(); ++i) StoreSound(all[i]);
  server.SetReply({200, "ogg", {}, false, true});  // sound downloads are held
  std::vector<std::function<void()>> splashArrivals;
  LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  for (const std::string& step : std::vector<std::string>{"StartDownload", "LoadSound(" + all[0] + ")", "ClaimPendingRace", "Finalize"}) {
    SCOPED_TRACE(step);
    splashArrivals.clear();
    // Each pass starts with empty slots; otherwise the splash fake of the first pass would hold
    // the later ones at StartDownload.
    slots = LoadingFinishSlots{};
    if (step == "StartDownload") {
      slots.HasSplashScreensAvailable = [] { return true; };
      // Announces one image but only keeps its callback, so the step goes on waiting. The call
      // that merely counts (load false) adds no callback.
      slots.PreloadSplashScreens = [&](bool load, std::function<void()> loaded) {
        if (load) splashArrivals.push_back(loaded);
        return 1;
      };
    }
    if (step == "Finalize") slots.TutorialIsActive = [] { return true; };
    const bool soundStep = step.starts_with("LoadSound");
    // Only the sound step's run has the (held) download.
    if (soundStep) {
      // The first pass has stored this file, so it must be removed for the chain to download it.
      std::filesystem::remove(JUVSoundManager::StreamSoundFilePath(all[0]));
    } else {
      StoreSound(all[0]);
    }
    manager.StartAppLoad();
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
    AnswerInit(nlohmann::ordered_json{{"assetBaseURL", server.Url("/assets/")}});
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "User"; }));
    auto user = std::make_shared<User>();
    user->UserID = "U1";
    if (step == "ClaimPendingRace") user->PendingRaceID = "R1";
    UserDataManager::SharedInstance().SetUser(user);
    NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::UserDataReceivedSuccess);
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == step; }));
    // Kept past the reload, so the aborted step can be checked after the next chain has replaced
    // its own.
    const auto running = manager.GameLoadingProcess->Manager().runningProcesses().front();
    // The final step announces the load before it waits for the tutorial's overlay.
    const int loadedBefore = loadedPosts;
    EXPECT_EQ(loadedBefore, step == "Finalize" ? 1 : 0);
    NSNotificationCenter::DefaultCenter().PostNotification(JUVNetworkConstants::ReloadAppNotification);
    EXPECT_TRUE(running->IsAborted());
    EXPECT_TRUE(manager.IsReloading);
    // The reload's own loading screen starts the next chain; here the test does.
    manager.loadingController = &screen;
    manager.StartAppLoad();
    for (const auto& arrive : splashArrivals) arrive();
    NSNotificationCenter::DefaultCenter().PostNotification(SceneStepTexts::UnityOverlayDismissedNotification);
    server.ReleaseHeld();
    // Longer than the claim's five-second retry delay, so a retry that survived the abort would
    // fire within this time, as would the late splash, overlay and download answers sent just
    // before.
    engine.RunFor(6.0);
    EXPECT_FALSE(running->ProcessProgressable().CurrentState().IsComplete());
    // The new chain has had no server-time reply, so it must still be at its first step. Any other
    // step would mean that a late answer from the old chain had moved it on.
    EXPECT_EQ(CurrentStep(), "Init");
    EXPECT_EQ(loadedPosts, loadedBefore);
    loadedPosts = 0;
    if (soundStep) {
      EXPECT_FALSE(std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(all[0])));
    }
    // Ends the second chain and clears the flag, so the next pass builds its own chain and its
    // check that the reload sets the flag still means something.
    manager.GameLoadingProcess->Abort();
    manager.GameLoadingProcess = nullptr;
    manager.IsReloading = false;
  }
}

}  // namespace
}  // namespace loadingtest
