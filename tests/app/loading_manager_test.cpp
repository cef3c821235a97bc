// The loading manager: the chain it builds, the download counter, and the reload.
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/loading/loading_slots.h"
#include "ui/alerts/juv_alert_view.h"
#include "engine/localization.h"
#include "foundation/notification_center.h"
#include "net/juv_network_constants.h"
#include "tests/app/loading_fixture.h"

namespace loadingtest {
namespace {

// These eight steps come before the sounds and the four of kTail after them, which gives the fixed
// 12 that the totals below add to the number of missing files.
const std::vector<std::string> kHead = {"Init",         "ClearCache", "StaticData",   "User",
                                        "Localization", "Precalculate", "Block",     "StartDownload"};
const std::vector<std::string> kTail = {"Block", "Block", "ClaimPendingRace", "Finalize"};

// The result is compared element by element with the queue, so missingSounds must keep the order
// of AllSoundNames. With one missing file the list has 8 + 1 + 4 = 13 entries.
std::vector<std::string> Expected(const std::vector<std::string>& missingSounds) {
  std::vector<std::string> steps = kHead;
  for (const auto& name : missingSounds) steps.push_back("LoadSound(" + name + ")");
  steps.insert(steps.end(), kTail.begin(), kTail.end());
  return steps;
}

TEST_F(LoadingTest, ChainHasOneSoundStepPerMissingFileAfterTheDownloads) {
  struct Case {
    const char* label;
    std::vector<std::string> stored;
  };
  const std::vector<std::string> all = AllSoundNames();
  // An ASSERT, because the cases below index up to all[12]; with fewer names the test has to stop
  // here.
  ASSERT_EQ(all.size(), 13u);
  // Traced through the sum below: with none stored 13 are missing and the total is 12 + 13 = 25,
  // with three stored 10 are missing and it is 22, with all stored it is 12.
  for (const Case& c : {Case{"none stored", {}}, Case{"some stored", {all[0], all[5], all[12]}},
                        Case{"all stored", all}}) {
    SCOPED_TRACE(c.label);
    for (const auto& name : c.stored) StoreSound(name);
    std::vector<std::string> missing;
    for (const auto& name : all) {
      if (std::find(c.stored.begin(), c.stored.end(), name) == c.stored.end()) missing.push_back(name);
    }
    // The chain is started by the notification, so the manager's observation is covered too. From
    // the second pass on, the previous chain is still set here, and the exact totals show that a
    // new start does not append to it.
    NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::StartAppLoadNotification);
    ASSERT_TRUE(manager.GameLoadingProcess);
    EXPECT_EQ(manager.GameLoadingProcess->Manager().totalCount(), static_cast<int32_t>(12 + missing.size()));
    EXPECT_EQ(Queued(), Expected(missing));
    // Outside the building of a chain the sound layer adds nothing.
    EXPECT_EQ(JUVSoundManager::SharedInstance()->PreloadStreamSounds(true, nullptr), static_cast<int>(missing.size()));
    EXPECT_EQ(manager.GameLoadingProcess->Manager().totalCount(), static_cast<int32_t>(12 + missing.size()));
    // Each case starts from an empty sound folder; files left over from the one before would make
    // its missing list wrong.
    std::filesystem::remove_all(dataFolder / "Sounds");
  }
}

TEST_F(LoadingTest, ChainRunsToItsEndAndSwitchesTheProgressBarOnAndOff) {
  // With each sound stored the chain has no LoadSound step, so its end is at exactly 12 completed
  // steps.
  for (const auto& name : AllSoundNames()) StoreSound(name);
  manager.StartAppLoad();
  // This copy of the pointer keeps the finished chain readable even if the manager lets go of its
  // own.
  const auto chain = manager.GameLoadingProcess;
  // Two steps wait for an answer from outside, Init and User. Each is answered once it is the
  // current step; the rest run through by themselves.
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
  AnswerInit(nlohmann::ordered_json::object());
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "User"; }));
  SignIn("U1");
  ASSERT_TRUE(RunUntil([&] { return chain->Manager().completedCount() == 12; }));
  // The whole history is compared, so a repeated switch would fail as well as a missing one.
  EXPECT_EQ(screen.progressSwitches, (std::vector<bool>{true, false}));
}

TEST_F(LoadingTest, DownloadCounterShowsTheTextAloneWithoutRequiredAssets) {
  Localization::Set(std::string(LoadingTexts::DownloadingKey), "Downloading");
  // A required count of zero drops the bracketed part altogether, so the label never reads "(0 /
  // 0)".
  manager.requiredStartAssetCount = 0;
  manager.ShowRequiredStartAssetDownloadCount();
  EXPECT_EQ(screen.StepLabel(), "Downloading");
  manager.requiredStartAssetCount = 3;
  manager.downloadedStartAssetCount = 0;
  manager.ShowRequiredStartAssetDownloadCount();
  EXPECT_EQ(screen.StepLabel(), "Downloading (0 / 3)");
  // The label is read after these two calls without another ShowRequiredStartAssetDownloadCount,
  // so finishing an asset must both raise the count and rewrite the label.
  manager.RequiredAssetDidFinishDownloading();
  manager.RequiredAssetDidFinishDownloading();
  EXPECT_EQ(screen.StepLabel(), "Downloading (2 / 3)");
  // Without a loading screen nothing is written (and nothing breaks).
  manager.loadingController = nullptr;
  manager.RequiredAssetDidFinishDownloading();
  // The count goes from 2 to 3 although there is no label to write it to: counting does not depend
  // on the screen.
  EXPECT_EQ(manager.downloadedStartAssetCount, 3);
}

// A step that holds and counts its aborts.
class HeldStep : public LoadingStep {
 public:
  using LoadingStep::LoadingStep;
  // The observation exists so that the test can see it disappear on abort; its name is never
  // posted. The hold keeps the step running, as nothing here completes it.
  void Process() override {
    NSNotificationCenter::DefaultCenter().AddObserver<&HeldStep::Never>(this, "NeverPosted");
    HoldForCompletion();
  }
  void Never() {}
};

TEST_F(LoadingTest, ReloadAbortsTheRunningStepDropsTheChainAndRestartsFromStepOne) {
  // Both counters are compared with exactly 1 after the reload, so a hook that is called twice
  // fails too.
  int turfWarToBackground = 0;
  int hints = 0;
  LoadingSlotsOf().TurfWarIsReady = [] { return true; };
  LoadingSlotsOf().TurfWarToBackground = [&] { ++turfWarToBackground; };
  LoadingSlotsOf().ResetHintsManager = [&] { ++hints; };
  // Set to true first, so that the false after the reload is a change the reload made.
  AppDelegate::UNITY_APP_DELEGATE().PauseFunctionEnabled = true;
  manager.StartAppLoad();
  auto held = std::make_shared<HeldStep>(manager);
  // Run the held step as the chain's next child, before the others.
  auto chain = std::make_shared<EmptyParentProcess>();
  // The held step is the sole child of this chain, which then takes the place of the one
  // StartAppLoad built.
  chain->AddChildProcess(held);
  manager.GameLoadingProcess = chain;
  chain->Start();
  ASSERT_TRUE(RunUntil([&] { return held->IsHeld(); }));
  // The weak pointer and the reset leave the manager's reference as the one the test knows of. If
  // the weak pointer has expired after the reload, nothing else kept the dropped chain alive.
  std::weak_ptr<EmptyParentProcess> weakChain = chain;
  chain.reset();

  bool popupsHidden = false;
  struct Observer : NotificationObserver {
    bool* flag;
    void Hidden() { *flag = true; }
  } observer;
  observer.flag = &popupsHidden;
  NSNotificationCenter::DefaultCenter().AddObserver<&Observer::Hidden>(&observer, JUVAlertView::kHidePopupsNotification);

  NSNotificationCenter::DefaultCenter().PostNotification(JUVNetworkConstants::ReloadAppNotification,
                                                         nlohmann::ordered_json{{"ignored", 1}});
  EXPECT_TRUE(held->IsAborted());
  // The test still owns the step through held, so its destructor has not run: the abort itself
  // removed the observation.
  EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(held.get()));
  EXPECT_FALSE(manager.GameLoadingProcess);
  EXPECT_TRUE(weakChain.expired());
  EXPECT_TRUE(manager.IsReloading);
  EXPECT_TRUE(popupsHidden);
  EXPECT_EQ(turfWarToBackground, 1);
  EXPECT_EQ(hints, 1);
  EXPECT_FALSE(AppDelegate::UNITY_APP_DELEGATE().PauseFunctionEnabled);

  // The new loading screen announces itself: a new chain from step 1.
  manager.loadingController = &screen;
  NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::StartAppLoadNotification);
  ASSERT_TRUE(manager.GameLoadingProcess);
  EXPECT_EQ(Queued().front(), "Init");
  // The flag outlives the start of the new chain; building one does not reset it.
  EXPECT_TRUE(manager.IsReloading);
}

TEST_F(LoadingTest, ReloadWithoutAChainAndWithAnotherAccount) {
  // The start value "unset" tells a log call with an empty user from no call at all.
  std::string sentUser = "unset", sentService;
  LoadingSlotsOf().SendReloadLog = [&](const std::string& user, const std::string& service) {
    sentUser = user;
    sentService = service;
  };
  ASSERT_FALSE(manager.GameLoadingProcess);
  manager.ReloadAppWithUserID("U2", "G:2", ThirdPartyLoginType::GameCenter);
  // The log receives the empty user, not "U2"; the new account's ID goes to ReloadingUserID.
  EXPECT_EQ(sentUser, "");
  EXPECT_EQ(sentService, "G:2");
  EXPECT_EQ(manager.ReloadingUserID, "U2");
  EXPECT_EQ(manager.ReloadingGameServicesID, "G:2");
  EXPECT_EQ(manager.ReloadingIDType, ThirdPartyLoginType::GameCenter);
  EXPECT_TRUE(manager.IsReloading);
  // This clears the service ID and its type but leaves the user ID, as the last check shows.
  manager.ClearReloadGameServicesInfo();
  EXPECT_EQ(manager.ReloadingGameServicesID, "");
  EXPECT_EQ(manager.ReloadingIDType, ThirdPartyLoginType::None);
  EXPECT_EQ(manager.ReloadingUserID, "U2");
}

}  // namespace
}  // namespace loadingtest
