/*
 * Boots the app inside a test engine and checks what start-up leaves behind. Doubles in the shared
 * start-up slots push their names onto one trace and return addresses from one array, so a test
 * can check both the order of creation and which manager ended up where. Slots have to be filled
 * before the boot helper runs, and a test that wants one empty clears it between the two. The rest
 * covers opened links, a table of local notifications relayed through the notification center, and
 * the first screen opened once its scene reports loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/on_unity_ready.h"
#include "app/startup_slots.h"
#include "engine/backup_exclusion.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/screen_sleep.h"
#include "foundation/notification_center.h"
#include "tests/support/report_capture.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"

namespace {

using json = nlohmann::ordered_json;

// Shared by the doubles and the assertions. The BootTest constructor empties it, so entries from
// an earlier test do not count.
std::vector<std::string> g_trace;
// Only the addresses matter, the values are never read. Indexes 0 to 10 are taken, one for each
// manager double, so an address identifies the slot it came from.
int g_managers[16];

// A slot double that records its call and returns a manager address.
StartupSlots::Manager Double(const char* name, int index) {
  // Captures the name as a pointer, so the text must outlive the slot; the callers pass string
  // literals.
  return [name, index]() -> const void* {
    g_trace.emplace_back(name);
    return &g_managers[index];
  };
}

// Overwrites the slots in the global Startup(), so changes to single slots belong after this call.
// OpenURL is not among those set here.
void FillEverySlot() {
  StartupSlots& slots = Startup();
  // Writes the received lref into the trace entry, which lets a test see that the link reference
  // reached the slot: "ref-9" gives "JUVLoadingManager(ref-9)".
  slots.LoadingManager = [](const std::string& lref) -> const void* {
    g_trace.push_back("JUVLoadingManager(" + lref + ")");
    return &g_managers[0];
  };
  slots.StartAnalyticsSession = [] { g_trace.emplace_back("KontagentHelper"); };
  slots.LanguageSelection = Double("JUVLanguageSelection", 1);
  slots.NotificationCommander = Double("NotificationCommander", 2);
  // Returns the manager together with player details; the last text, "Ria", is what the boot test
  // expects as the username in the crash data.
  slots.UserDataManager = [] {
    g_trace.emplace_back("UserDataManager");
    return StartupPlayer{&g_managers[3], "u-77", "Ria"};
  };
  slots.SessionDataManager = Double("SessionDataManager", 4);
  slots.StaticDataManager = Double("StaticDataManager", 5);
  slots.TutorialManager = Double("TutorialManager", 6);
  slots.RaceChallengeManager = Double("RaceChallengeManager", 7);
  slots.TwitterServicesManager = Double("TwitterServicesManager", 8);
  slots.GCMManager = Double("GCMManager", 9);
  slots.RegisterSocketResponseHandlers = [] { g_trace.emplace_back("VCSocketResponseHandlers"); };
  slots.RegisterProtoSocketResponseHandlers = [] {
    g_trace.emplace_back("VCSocketResponseHandlersProto");
  };
  slots.FacebookServicesManager = Double("FacebookServicesManager", 10);
  slots.ShowFirstScene = [] { g_trace.emplace_back("scene 1"); };
}

class BootTest : public ::testing::Test {
 protected:
  BootTest() {
    EngineOptions options;
    // Steps of a hundredth of a second are fine enough to look just before and just after the
    // half-second delay.
    options.virtualFrameSeconds = 0.01;
    engine = std::make_unique<Engine>(options);
    g_trace.clear();
    // The UI tree the screen stack finds by name.
    GameObject* ui = GameObject::Create(NavigationCommander::kUIRootName);
    for (const char* child : {NavigationCommander::kCameraChildName, NavigationCommander::kMenuRootChildName}) {
      GameObject::Create(child)->transform()->SetParent(ui->transform(), false);
    }
  }
  // Adds the boot component and runs one frame. The tests read the trace directly afterwards, so
  // the whole sequence up to the first scene must be finished by then.
  void Boot() {
    GameObject::Create("boot")->AddComponent<OnUnityReady>();
    engine->RunFrame();
  }
  std::unique_ptr<Engine> engine;
  testsupport::ReportCapture capture;
};

TEST_F(BootTest, CreatesTheManagersInOrderThroughTheirSlots) {
  FillEverySlot();
  AppDelegate::APP_DELEGATE().LRef = "ref-9";
  Boot();
  // Compares the whole list, so a missing, extra or swapped call fails. FacebookServicesManager is
  // filled but absent here, because its creation is delayed.
  EXPECT_EQ(g_trace, (std::vector<std::string>{
                         "JUVLoadingManager(ref-9)", "KontagentHelper", "JUVLanguageSelection",
                         "NotificationCommander", "UserDataManager", "SessionDataManager",
                         "StaticDataManager", "TutorialManager", "RaceChallengeManager",
                         "TwitterServicesManager", "GCMManager", "VCSocketResponseHandlers",
                         "VCSocketResponseHandlersProto", "scene 1"}));
  const AppDelegateDelegate& delegate = AppDelegate::APP_DELEGATE();
  EXPECT_EQ(delegate.userDataManager, &g_managers[3]);
  EXPECT_EQ(delegate.gcmManager, &g_managers[9]);
  EXPECT_NE(delegate.errorPlatform, nullptr);
  EXPECT_NE(delegate.localStorageUtil, nullptr);
  // Order counts here too: the boot component's entry comes first, then the username taken from
  // the player slot.
  EXPECT_EQ(capture.customData(),
            (std::vector<std::pair<std::string, std::string>>{
                {std::string(OnUnityReady::kCrashDataKey), std::string(OnUnityReady::kCrashDataValue)},
                {std::string(AppDelegateDelegate::kUsernameCustomDataKey), "Ria"}}));
  EXPECT_TRUE(capture.reports().empty());
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  const std::string data = DataFolder::PersistentDataPath();
  EXPECT_EQ(iPhone::NoBackupFlags(),
            (std::vector<std::string>{data, data + std::string(OnUnityReady::kNoBackupSubPath)}));
}

TEST_F(BootTest, MakesTheFacebookServicesOnlyAfterHalfASecond) {
  FillEverySlot();
  Boot();
  // Still short of half a second, even with the frame Boot has run; the next 0.04 brings the total
  // to at least 0.52.
  engine->RunFor(0.48);
  EXPECT_EQ(AppDelegate::APP_DELEGATE().facebookServicesManager, nullptr);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "FacebookServicesManager"), 0);
  engine->RunFor(0.04);
  EXPECT_EQ(AppDelegate::APP_DELEGATE().facebookServicesManager, &g_managers[10]);
  // A further second shows that the delayed creation does not repeat.
  engine->RunFor(1.0);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "FacebookServicesManager"), 1);
}

TEST_F(BootTest, EmptySlotsAreSkippedAndNamedInOneError) {
  FillEverySlot();
  Startup().SessionDataManager = nullptr;
  // A slot that is filled but returns null is reported just like an empty one.
  Startup().TutorialManager = [] { return static_cast<const void*>(nullptr); };
  Startup().RegisterProtoSocketResponseHandlers = nullptr;
  Boot();
  const auto messages = capture.messages();
  // Stops the test here if the count is wrong, since messages[0] is read next. Three failed slots
  // give one message, with the names joined in boot order.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("SessionDataManager, TutorialManager, VCSocketResponseHandlersProto"),
            std::string::npos)
      << messages[0];
  EXPECT_EQ(g_trace.back(), "scene 1");  // boot went on
}

TEST_F(BootTest, AnOpenedLinkGoesToTheDeepLinkSlot) {
  std::vector<std::string> links;
  Startup().OpenURL = [&](const std::string& url) { links.push_back(url); };
  // Runs without Boot, so forwarding a link does not depend on start-up having happened.
  EXPECT_TRUE(AppDelegate::APP_DELEGATE().OpenURL("velocare://race/7"));
  EXPECT_EQ(links, (std::vector<std::string>{"velocare://race/7"}));
}

// Hears the relayed notification.
class Relay : public NotificationObserver {
 public:
  Relay() { NSNotificationCenter::DefaultCenter().AddObserver<&Relay::On>(this, "GarageJobDone"); }
  void On(const NSNotification& n) {
    ++posts;
    userInfo = n.UserInfo;
    // The pointer form of any_cast yields null instead of throwing when ExtraInfo is empty or
    // holds another type, so extra then stays "".
    if (const auto* text = std::any_cast<std::string>(&n.ExtraInfo)) extra = *text;
  }
  int posts = 0;
  // Starts as JSON null, which is why the rows without a post expect nullptr.
  json userInfo;
  std::string extra;
};

// A post needs a non-empty identifier, a name that is text, and either an object or a dictionary
// payload. The object arrives as ExtraInfo, the payload as UserInfo.
TEST(LocalNotificationRelay, PostsOnlyANamedNotificationWithItsObjectOrDictionary) {
  const std::string name(AppDelegateDelegate::kNotificationNameKey);
  const std::string object(AppDelegateDelegate::kNotificationObjectKey);
  const std::string payload(AppDelegateDelegate::kNotificationPayloadKey);
  struct Case {
    const char* what;
    LocalNotification notification;
    int posts;
    json userInfo;
    std::string extra;
  };
  // The JSON library turns a braced list of pairs that start with a string into an object, so
  // {{"car", 4}} is a dictionary while "car" is plain text and gets refused.
  const Case cases[] = {
      {"no user info", {"n1", nullptr}, 0, nullptr, ""},
      {"no identifier", {"", {{name, "GarageJobDone"}, {object, "car-1"}}}, 0, nullptr, ""},
      {"no name", {"n1", {{object, "car-1"}}}, 0, nullptr, ""},
      {"a name that is no text", {"n1", {{name, 5}, {object, "car-1"}}}, 0, nullptr, ""},
      {"name and object", {"n1", {{name, "GarageJobDone"}, {object, "car-1"}}}, 1, nullptr,
       "car-1"},
      {"name and payload", {"n1", {{name, "GarageJobDone"}, {payload, {{"car", 4}}}}}, 1,
       {{"car", 4}}, ""},
      {"payload no dictionary", {"n1", {{name, "GarageJobDone"}, {payload, "car"}}}, 0, nullptr,
       ""},
      {"name alone", {"n1", {{name, "GarageJobDone"}}}, 0, nullptr, ""},
  };
  for (const Case& c : cases) {
    // A new observer for each row starts with zero posts and no leftover data.
    Relay relay;
    AppDelegate::APP_DELEGATE().ApplicationDidReceiveLocalNotification(c.notification);
    EXPECT_EQ(relay.posts, c.posts) << c.what;
    EXPECT_EQ(relay.userInfo, c.userInfo) << c.what;
    EXPECT_EQ(relay.extra, c.extra) << c.what;
  }
}

}  // namespace

namespace {

// Serves for both controller names, so the test tells the screens apart by class name alone.
struct FirstScreen : JUVBaseController {
  COMPONENT_CLONE(FirstScreen)
};

TEST_F(BootTest, AsksForSceneOneAndOpensTheFirstScreenOnce) {
  for (const char* name : {AppDelegateUI::kLoadingControllerClassName, AppDelegateUI::kNotSupportedControllerClassName}) {
    // The registry is shared, so a row may already exist; it is then left as it is.
    if (!ScreenRegistry::SharedInstance().IsRegistered(name)) {
      ScreenRegistry::SharedInstance().AddRow(name, std::string("BootTest/") + name,
                                              [](GameObject& root) { root.AddComponent<FirstScreen>(); });
    }
  }
  FillEverySlot();
  // With this slot empty, boot takes the delegate's own path, which asks the scene bridge for
  // scene 1.
  Startup().ShowFirstScene = nullptr;
  // Stacks and bridge record are shared as well, and the checks below expect exactly one request
  // and one open screen.
  NavigationCommander::SharedInstance().ResetStacks();
  UnitySceneBridge::Get().ClearRecord();
  Boot();
  EXPECT_EQ(UnitySceneBridge::Get().requests(), std::vector<std::string>{"load:1"});
  AppDelegateDelegate& delegate = AppDelegate::APP_DELEGATE();
  EXPECT_NE(delegate.NavigationController.Get(), nullptr);
  ASSERT_NE(delegate.NavigationBar.Get(), nullptr);
  EXPECT_FALSE(delegate.NavigationBar->gameObject()->activeSelf());
  EXPECT_TRUE(delegate.NavigationController->NavigationBarHidden);
  // Requesting the scene opens nothing yet; the screen waits for the loaded notification.
  EXPECT_EQ(NavigationCommander::SharedInstance().CurrentControllerClassName(), "");
  NSNotificationCenter::DefaultCenter().PostNotification(UnitySceneBridge::kUnitySceneLoadedNotification);
  // The second post must have no effect, so the stack count stays at 1.
  NSNotificationCenter::DefaultCenter().PostNotification(UnitySceneBridge::kUnitySceneLoadedNotification);
  EXPECT_EQ(NavigationCommander::SharedInstance().CurrentControllerClassName(), "LoadingController");
  EXPECT_EQ(NavigationCommander::SharedInstance().MainStack()->Count(), 1) << "opened once";
  EXPECT_FALSE(delegate.ShouldDisplayNavigationBar());

  ScreenQueries::Get().IsDeviceTypeiPod4 = [] { return true; };
  // Asking for the first scene again makes the next loaded notification open a screen once more,
  // this time the one chosen by the device query.
  delegate.ShowFirstScene();
  NSNotificationCenter::DefaultCenter().PostNotification(UnitySceneBridge::kUnitySceneLoadedNotification);
  EXPECT_EQ(NavigationCommander::SharedInstance().CurrentControllerClassName(), "NotSupportedController");
  // The query and the stacks outlive this test, so both are put back.
  ScreenQueries::Get().IsDeviceTypeiPod4 = nullptr;
  NavigationCommander::SharedInstance().ResetStacks();
}

}  // namespace
