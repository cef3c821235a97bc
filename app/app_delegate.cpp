/*
 * Boots the game by calling the start-up slots one after another and keeping what they return. A
 * slot that is empty or returns null does not stop the boot: the names of the absent managers
 * gather in one list, which is logged at the end. The Facebook services come later from a timer,
 * outside that list. After boot the delegate passes on the first-scene request, opened links and
 * local notifications, the last as posts to the notification center.
 */
#include "app/app_delegate.h"

#include "app/startup_slots.h"
#include "foundation/dictionary_extension.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "foundation/notification_center.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/screens/ui_screens.h"

namespace {

// Treats an empty slot and a slot that returns null alike: the result is null and the name joins
// the missing list.
const void* Make(const StartupSlots::Manager& slot, const char* name,
                 std::vector<std::string>& missing) {
  const void* manager = slot ? slot() : nullptr;
  if (!manager) missing.emplace_back(name);
  return manager;
}

}  // namespace

AppDelegate& AppDelegate::UNITY_APP_DELEGATE() {
  static AppDelegate instance;
  return instance;
}

bool AppDelegateDelegate::DidFinishLaunchingWithOptions(
    const std::map<std::string, std::any>* /*options*/) {
  StartupSlots& slots = Startup();
  std::vector<std::string> missing;

  // LRef is read here, so it has to be set before boot for the loading manager to receive it.
  if (slots.LoadingManager) loadingManager = slots.LoadingManager(LRef);
  if (!loadingManager) missing.emplace_back("JUVLoadingManager");
  if (slots.StartAnalyticsSession) slots.StartAnalyticsSession();

  languageSelection = Make(slots.LanguageSelection, "JUVLanguageSelection", missing);
  notificationCommander = Make(slots.NotificationCommander, "NotificationCommander", missing);
  errorPlatform = &ErrorPlatform::SharedInstance();
  // Without a user data slot the player keeps its default values, and these still go to the error
  // platform below.
  StartupPlayer player;
  if (slots.UserDataManager) player = slots.UserDataManager();
  userDataManager = player.manager;
  if (!userDataManager) missing.emplace_back("UserDataManager");
  errorPlatform->SetUserID(player.userId);
  errorPlatform->AddCustomData(std::string(kUsernameCustomDataKey), player.username);

  sessionDataManager = Make(slots.SessionDataManager, "SessionDataManager", missing);
  staticDataManager = Make(slots.StaticDataManager, "StaticDataManager", missing);
  tutorialManager = Make(slots.TutorialManager, "TutorialManager", missing);
  raceChallengeManager = Make(slots.RaceChallengeManager, "RaceChallengeManager", missing);
  twitterServicesManager = Make(slots.TwitterServicesManager, "TwitterServicesManager", missing);
  localStorageUtil = &LocalStorageUtil::SharedInstance();
  gcmManager = Make(slots.GCMManager, "GCMManager", missing);

  if (slots.RegisterSocketResponseHandlers) {
    slots.RegisterSocketResponseHandlers();
  } else {
    missing.emplace_back("VCSocketResponseHandlers");
  }
  if (slots.RegisterProtoSocketResponseHandlers) {
    slots.RegisterProtoSocketResponseHandlers();
  } else {
    missing.emplace_back("VCSocketResponseHandlersProto");
  }

  // The callback uses this object when the timer fires, after boot has returned. Until then
  // facebookServicesManager stays null, so code that runs during boot cannot count on it.
  facebookTimer_ = UnityTimer::StartTimer([this] { DoFBInit(); }, kFacebookInitDelayMs);

  // Screens and alerts are registered first, so they are in place when CreateUserInterface() runs.
  RegisterUserInterfaceScreens();
  RegisterAlertViews();
  if (!CreateUserInterface()) missing.emplace_back(kSceneControllerName);

  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    JUVLog::Error("AppDelegateDelegate: boot went on without " + names);
  }
  return true;
}

void AppDelegateDelegate::OnUnityReady() {
  if (Startup().ShowFirstScene) {
    Startup().ShowFirstScene();
  } else {
    ShowFirstScene();
  }
}

// The boot's missing list has already been logged by the time the timer calls this, so an absent
// manager gets its own error line.
void AppDelegateDelegate::DoFBInit() {
  const StartupSlots::Manager& slot = Startup().FacebookServicesManager;
  facebookServicesManager = slot ? slot() : nullptr;
  if (!facebookServicesManager) {
    JUVLog::Error("AppDelegateDelegate: no FacebookServicesManager was made");
  }
}

bool AppDelegateDelegate::OpenURL(const std::string& url) {
  if (Startup().OpenURL) {
    Startup().OpenURL(url);
  } else {
    JUVLog::Warning("AppDelegateDelegate: no deep-link handler for an opened link");
  }
  return true;
}

// Posts under the name found in the notification's user info. An object text wins over a payload:
// with both present only the text is sent, and with neither nothing is posted. A notification
// without an identifier or a name is dropped.
void AppDelegateDelegate::ApplicationDidReceiveLocalNotification(
    const LocalNotification& notification) {
  const nlohmann::ordered_json& info = notification.userInfo;
  if (!info.is_object() || notification.identifier.empty()) return;
  const std::optional<std::string> name = DictionaryExtension::GetString(info, kNotificationNameKey);
  if (!name || name->empty()) return;
  const std::optional<std::string> extra =
      DictionaryExtension::GetString(info, kNotificationObjectKey);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  if (extra) {
    center.PostNotificationWithExtraInfo(*name, *extra);
    return;
  }
  const nlohmann::ordered_json payload = DictionaryExtension::Get(info, kNotificationPayloadKey);
  if (payload.is_object()) center.PostNotificationWithDictionary(*name, payload);
}
