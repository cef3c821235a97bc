// The first five start-up steps, driven by the notifications the server operations post: the
// init reply into the session store, the content cache, the static data, the log-in paths and
// the language file, with the failure alerts and their reload.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/loading/loading_slots.h"
#include "engine/caching.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_timer.h"
#include "foundation/local_storage_util.h"
#include "model/device_info.h"
#include "net/juv_network_constants.h"
#include "platform/adx_tracking.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/widgets/ui_event_button.h"
#include "tests/app/loading_fixture.h"
#include "tests/engine/ui/tap_widget.h"

namespace loadingtest {
namespace {

using Json = nlohmann::ordered_json;

// Drives real chains step by step. The reload counter observes the reload notification next to the
// manager, so a test can tell how often an alert asked for a reload.
class StepsTest : public LoadingTest {
 protected:
  StepsTest() {
    // Storing each sound keeps LoadSound steps out of the chains, so a full run ends at 12
    // completed steps.
    for (const auto& name : AllSoundNames()) StoreSound(name);
    // The pointer has to be set before the observer is registered, because Reloaded dereferences
    // it without a check.
    reloadCounter.count = &reloads;
    NSNotificationCenter::DefaultCenter().AddObserver<&ReloadCounter::Reloaded>(
        &reloadCounter, JUVNetworkConstants::ReloadAppNotification);
  }
  // Starts a chain and runs it to the step of that name.
  void RunTo(const std::string& step) {
    // Each call builds a new chain, so a test can call this again for a second start. An ASSERT
    // that fails in here ends this helper but not the test that called it.
    manager.StartAppLoad();
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
    if (step == "Init") return;
    // The reply comes from initReply, so a test that needs other values sets it before the call. A
    // test that wants to answer by itself stops at "Init".
    AnswerInit(initReply);
    // A step that finishes without waiting may never be seen as the current one, so "User", which
    // holds for the sign-in, ends the wait as well.
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == step || CurrentStep() == "User"; }));
    if (step == "User") return;
    SignIn("U1");
    // The language step holds only while it downloads.
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == step || Completed() >= 5; }));
  }
  // Needs a running chain: after a reload GameLoadingProcess is empty until the next start.
  int32_t Completed() const { return manager.GameLoadingProcess->Manager().completedCount(); }
  struct ReloadCounter : NotificationObserver {
    int* count = nullptr;
    void Reloaded() { ++*count; }
  } reloadCounter;
  int reloads = 0;
  Json initReply = Json::object();
};

TEST_F(StepsTest, InitReplyFillsTheSessionStoreInItsFormsAndDefaults) {
  RunTo("Init");
  // Answered here and not through RunTo, so that the store can be read right after the reply.
  AnswerInit(Json{{"requiredFreeSpaceMB", 120},
                  {"staticDataURL", "http://127.0.0.1:1/static.zip"},
                  {"assetBaseURL", "http://a/"},
                  {"userAssetBaseURL", "http://u/"},
                  {"unityAssetBaseURL", "http://e/"},
                  {"localizationVersion", 7},
                  {"localizationFileURL", "http://l/English.zip"},
                  {"localizationValidThrough", 1700000000},
                  {"lowMemoryOverride", true}});
  const SessionDataManager& session = SessionDataManager::SharedInstance();
  // The reply holds the integer 120 and the store a float; the conversion must keep the value.
  EXPECT_EQ(session.requiredAvailableSpaceMB, 120.0f);
  EXPECT_EQ(session.allFileURLString, "http://127.0.0.1:1/static.zip");
  EXPECT_EQ(session.assetBaseURLString, "http://a/");
  EXPECT_EQ(session.userAssetBaseURLString, "http://u/");
  // This base address gets "4.6/iOS/" appended, while the other two are stored as they came.
  EXPECT_EQ(session.unityAssetBaseURLString, "http://e/4.6/iOS/");
  EXPECT_EQ(session.localeVersion, 7);
  EXPECT_EQ(session.locFileURL, "http://l/English.zip");
  EXPECT_EQ(session.localeValidThrough, 1700000000.0);
  EXPECT_TRUE(DeviceTargetingUtil::DeviceHasLowMemory());
  // No static data is loaded, the reply names a version: the package must be fetched.
  EXPECT_EQ(manager.StaticDataFileURL, "");
  EXPECT_EQ(AdXTracking::RecordedCalls().front().method, "reportAppOpen");

  // Absent fields: no localisation version (-1, its two fields not read), empty addresses.
  manager.StaticDataFileURL.clear();
  // A second start with a sparse reply. The values of the first one are still in the shared store,
  // so the checks below show that absent fields overwrite them with defaults. The reference
  // session sees the change, as it refers to the same object.
  RunTo("Init");
  AnswerInit(Json{{"localizationFileURL", "http://l/ignored.zip"}});
  // Without a version the file address in the reply is not read either, which is why locFileURL is
  // empty although the reply names one.
  EXPECT_EQ(session.localeVersion, -1);
  EXPECT_EQ(session.locFileURL, "");
  EXPECT_EQ(session.assetBaseURLString, "");
  // The suffix is appended to an empty base too.
  EXPECT_EQ(session.unityAssetBaseURLString, "4.6/iOS/");
  EXPECT_EQ(session.requiredAvailableSpaceMB, 0.0f);
}

TEST_F(StepsTest, StaticDataIsReplacedOnAVersionChangeOrTheForceFlagOnly) {
  // With the current version reading as "", a reply of "" or none means no change and leaves the
  // address empty. "abc" differs and stores it, and the force flag stores it without a version.
  struct Case {
    const char* label;
    Json reply;
    bool replaced;
  };
  // Nothing is loaded: the current version reads as empty.
  for (const Case& c : {Case{"same version", Json{{"staticDataURL", "http://s/p.zip"}, {"staticDataVersion", ""}}, false},
                        Case{"absent version", Json{{"staticDataURL", "http://s/p.zip"}}, false},
                        Case{"other version", Json{{"staticDataURL", "http://s/p.zip"}, {"staticDataVersion", "abc"}}, true},
                        Case{"forced", Json{{"staticDataURL", "http://s/p.zip"}, {"forceStaticDataReload", true}}, true}}) {
    SCOPED_TRACE(c.label);
    // The address outlives a chain. Without this the "forced" case would pass on the value the
    // case before it left behind.
    manager.StaticDataFileURL.clear();
    RunTo("Init");
    AnswerInit(c.reply);
    EXPECT_EQ(manager.StaticDataFileURL, c.replaced ? "http://s/p.zip" : "");
  }
}

TEST_F(StepsTest, AWrongDeviceClockShowsTheClockAlertAndTheChainGoesOn) {
  RunTo("Init");
  // A server time the clock cannot take.
  AnswerInit(Json{{"serverTime", "not a time"}});
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0]->Title, "Clock");
  // The step completed all the same.
  EXPECT_EQ(Completed(), 1);
  // The button of the clock alert asks for a reload, although the chain has already moved past
  // Init.
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->CancelButton));
  EXPECT_EQ(reloads, 1);
}

TEST_F(StepsTest, ContentCacheIsClearedBelowTheCurrentVersionOnly) {
  struct Case {
    const char* label;
    std::optional<float> stored;
    bool cleared;
  };
  // The limit is 4.61 and the comparison is strict: 4.6 lies below it and is cleared, 4.61 itself
  // and 5.0 are not. An absent value counts as older.
  for (const Case& c : {Case{"absent", std::nullopt, true}, Case{"4.6", 4.6f, true}, Case{"4.61", 4.61f, false},
                        Case{"5.0", 5.0f, false}}) {
    SCOPED_TRACE(c.label);
    // Removes what the previous case left, so that "absent" really is absent and the others start
    // from their own value.
    PlayerPrefs::DeleteKey(std::string(LoadingTexts::ContentVersionKey));
    if (c.stored) PlayerPrefs::SetFloat(std::string(LoadingTexts::ContentVersionKey), *c.stored);
    // The step is run by itself, without a chain. It finishes inside Start, so no frames are
    // needed before the checks.
    auto step = std::make_shared<VCUnityLoadingClearAssetBundleCache>(manager);
    step->Start();
    EXPECT_FALSE(step->IsHeld());
    // After a clearing the stored version is raised to 4.61, so the next start does not clear
    // again; a newer value such as 5.0 is not lowered.
    EXPECT_EQ(PlayerPrefs::GetFloat(std::string(LoadingTexts::ContentVersionKey)),
              c.cleared ? 4.61f : *c.stored);
  }
}

TEST_F(StepsTest, StaticDataStepCompletesWithoutADownloadWhenCurrent) {
  RunTo("User");
  // The disk check found enough space at once; nothing to download: the log-in runs next.
  EXPECT_EQ(CurrentStep(), "User");
  // The three are Init, ClearCache and StaticData; the last one ended without any notification
  // from a download.
  EXPECT_EQ(Completed(), 3);
}

TEST_F(StepsTest, StaticDataFailureShowsTheReloadAlertAndTheStepHolds) {
  Localization::Set(std::string(LoadingTexts::StaticDataFailureKey), "Game data failed");
  manager.StaticDataFileURL = "http://127.0.0.1:9/none.zip";
  // "new" differs from the empty current version, so the step has something to fetch and holds.
  initReply = Json{{"staticDataURL", "http://127.0.0.1:9/none.zip"}, {"staticDataVersion", "new"}};
  manager.StartAppLoad();
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
  AnswerInit(initReply);
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "StaticData"; }));
  // The failure is posted directly, so the outcome does not depend on how the network answers.
  NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::StaticDataReceivedFailure);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0]->Message, "Game data failed");
  // Ten frames give the chain time to move on if the failure had completed the step; it must still
  // be the current one.
  engine.RunFrames(10);
  EXPECT_EQ(CurrentStep(), "StaticData");
  // Back reloads too.
  Alerts()[0]->ClosePopup();
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(manager.IsReloading);
  // The reload drops the chain at once, and no new one exists until a loading screen announces
  // itself.
  EXPECT_FALSE(manager.GameLoadingProcess);
}

TEST_F(StepsTest, LogInWithoutAUserIdEndsInTheReloadAlertWithItsReason) {
  RunTo("User");
  // Keeps the user info of the reload notification, which the counter of the fixture does not look
  // at.
  struct Info : NotificationObserver {
    Json info;
    void Got(const NSNotification& n) { info = n.UserInfo; }
  } seen;
  NSNotificationCenter::DefaultCenter().AddObserver<&Info::Got>(&seen, JUVNetworkConstants::ReloadAppNotification);
  // The log-in succeeds but brings an empty user ID. That counts as a failure: an alert appears
  // and the step does not complete.
  SignIn("");
  ASSERT_EQ(Alerts().size(), 1u);
  engine.RunFrames(10);
  EXPECT_EQ(CurrentStep(), "User");
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->SubmitButton));
  // The reason travels in the notification's user info, and nothing else may be in it, as the
  // whole object is compared.
  EXPECT_EQ(seen.info, (Json{{"reason", "noUserID"}}));
  EXPECT_EQ(reloads, 1);
}

TEST_F(StepsTest, LogInFailureShowsTheAlertAndAReloadStartsAgainFromStepOne) {
  RunTo("User");
  // The test shares ownership of the step, so it can still be asked after the reload has dropped
  // its chain.
  auto step = manager.GameLoadingProcess->Manager().runningProcesses().front();
  NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::UserDataReceivedFailure);
  ASSERT_EQ(Alerts().size(), 1u);
  // The step stops listening as soon as it has failed, before the player answers the alert, so a
  // late reply can no longer reach it.
  EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(dynamic_cast<NotificationObserver*>(step.get())));
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->CancelButton));
  EXPECT_TRUE(step->IsAborted());
  // The new loading screen's announcement: a clean second chain.
  NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::StartAppLoadNotification);
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }));
  AnswerInit(initReply);
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "User"; }));
  SignIn("U1");
  // The second chain reaches all 12 steps, so nothing of the aborted one blocks it.
  ASSERT_TRUE(RunUntil([&] { return manager.GameLoadingProcess->Manager().completedCount() == 12; }));
}

TEST_F(StepsTest, FirstStartAsksThePlayerAndEachChoiceLogsInItsWay) {
  struct Case {
    int32_t type;
    bool sends;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{3, true}, Case{9, false}}) {
    SCOPED_TRACE(c.type);
    LoadingSlots::LoginChosen answer;
    // The slot keeps the callback in place of showing a popup, and the test plays the player by
    // calling it. The lambda refers to this pass's answer, so it must be set anew before each
    // RunTo.
    LoadingSlotsOf().ShowFirstTimeLoginPopup = [&](LoadingSlots::LoginChosen chosen) { answer = chosen; };
    RunTo("User");
    ASSERT_TRUE(answer);
    // The callback takes the chosen type and two IDs. No server reply follows, so the step is
    // still waiting in the check below.
    answer(c.type, "id-1", "id-2");
    EXPECT_EQ(manager.Lref, "app");
    EXPECT_EQ(CurrentStep(), "User");
    // Drops the waiting chain, so that the next choice starts from a fresh one.
    manager.ReloadApp();
  }
}

TEST_F(StepsTest, LocalisationDownloadsOnlyOnANewVersionOrWhileValid) {
  struct Case {
    const char* label;
    Json reply;
    int32_t stored;
    bool downloads;
  };
  // The language selection's four entries, answered from a table here.
  std::map<std::string, int32_t> versions;
  std::vector<std::string> loaded;
  LoadingSlots& slots = LoadingSlotsOf();
  slots.CurrentPlayerLanguage = [] { return std::string("French"); };
  // A language not in the table reads as version 0, because operator[] creates the entry.
  slots.LanguageLocVersion = [&](const std::string& language) { return versions[language]; };
  slots.SetLanguageLocVersion = [&](const std::string& language, int32_t version) { versions[language] = version; };
  slots.LoadLanguageDictionary = [&](const std::string& language) { loaded.push_back(language); };
  // The clock gives microseconds and the reply holds seconds, hence the division by 1e6. The last
  // case adds 600 and so lies ten minutes ahead.
  const double now = static_cast<double>(UnityTimer::NowMicros()) / 1e6;
  for (const Case& c : {Case{"no version, date past", Json::object(), 0, false},
                        Case{"no version, date ahead", Json{{"localizationValidThrough", 0}}, 0, false},
                        Case{"same version", Json{{"localizationVersion", 3}, {"localizationFileURL", "http://l/"}}, 3, false},
                        Case{"new version", Json{{"localizationVersion", 4}, {"localizationFileURL", "http://l/"}}, 3, true},
                        Case{"same version, valid ahead",
                             Json{{"localizationVersion", 3}, {"localizationValidThrough", static_cast<int64_t>(now) + 600}}, 3, true}}) {
    SCOPED_TRACE(c.label);
    versions = {{"French", c.stored}};
    loaded.clear();
    // Cleared in each pass, so that "French" below must have been set by this run of the step.
    Localization::SetLanguage("");
    initReply = c.reply;
    RunTo("Localization");
    // A step that downloads is still the current one here; without a download it has completed and
    // the chain has gone on.
    EXPECT_EQ(CurrentStep() == "Localization", c.downloads);
    if (c.downloads) {
      // The dictionary must not be loaded before the file has arrived; the success notification
      // below triggers it.
      EXPECT_TRUE(loaded.empty());
      NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::LocalizationReceivedSuccess);
      // In the "new version" case the stored number goes from 3 to 4; in the last case it stays 3,
      // though a file was fetched.
      EXPECT_EQ(versions["French"], c.reply["localizationVersion"].get<int32_t>());
    }
    // Whatever the server said, the language is current once the step is done; a known server
    // version is stored and its file loaded.
    EXPECT_EQ(Localization::Language(), "French");
    // "same version" loads the dictionary as well, without a download: a version in the reply is
    // enough for that. The list also shows that it was loaded once and not twice.
    EXPECT_EQ(loaded, c.reply.contains("localizationVersion") ? std::vector<std::string>{"French"}
                                                              : std::vector<std::string>{});
    manager.ReloadApp();
  }
}

TEST_F(StepsTest, LocalisationFailureShowsTheReloadAlert) {
  // The version in this reply gives the step a download to wait for, so the failure below finds it
  // holding.
  initReply = Json{{"localizationVersion", 5}};
  RunTo("Localization");
  NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::LocalizationReceivedFailure);
  ASSERT_EQ(Alerts().size(), 1u);
  // As with the log-in failure, the alert's cancel button leads to the reload; the player cannot
  // dismiss it and go on.
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->CancelButton));
  EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace loadingtest
