// The application delegate pair. AppDelegate holds process-wide application state and makes
// its AppDelegateDelegate, which boots the game once: it creates the long-lived managers in a
// fixed order (through the start-up slots), registers the socket handlers, makes the Facebook
// services 500 ms later, and relays opened links and delivered local notifications. Both live
// for the whole run. Main thread only.
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/local_notification.h"
#include "foundation/unity_timer.h"
#include "ui/screens/app_delegate_ui.h"

class ErrorPlatform;
class LocalStorageUtil;

// The user-interface half (navigation controller, top bar, overlay slot, display switches, the
// top-bar flag and the first screens) is the base class.
class AppDelegateDelegate : public AppDelegateUI {
 public:
  AppDelegateDelegate() { InstallAsCurrent(); }
  // Fixed texts.
  static constexpr std::string_view kUsernameCustomDataKey = "Username";
  static constexpr std::string_view kNotificationNameKey = "NotificationName";
  static constexpr std::string_view kNotificationObjectKey = "NotificationObject";
  static constexpr std::string_view kNotificationPayloadKey = "NotificationPayload";
  static constexpr int kFacebookInitDelayMs = 500;

  // Runs boot; options are not read. Returns true.
  bool DidFinishLaunchingWithOptions(const std::map<std::string, std::any>* options);
  // Asks for the first engine scene (the start-up slot may stand in for it).
  void OnUnityReady();
  void DoFBInit();
  // Hands the link to the deep-link handler; true.
  bool OpenURL(const std::string& url);
  void ApplicationDidReceiveLocalNotification(const LocalNotification& notification);

  static std::string ApplicationDocumentsDirectory() { return ""; }

  // Managers made at boot (null until made, or when their slot is empty).
  const void* languageSelection = nullptr;
  const void* notificationCommander = nullptr;
  const void* sessionDataManager = nullptr;
  const void* userDataManager = nullptr;
  const void* staticDataManager = nullptr;
  const void* tutorialManager = nullptr;
  const void* raceChallengeManager = nullptr;
  const void* facebookServicesManager = nullptr;
  const void* twitterServicesManager = nullptr;
  const void* gcmManager = nullptr;
  LocalStorageUtil* localStorageUtil = nullptr;
  ErrorPlatform* errorPlatform = nullptr;
  const void* loadingManager = nullptr;

  // The referral reference handed to the loading manager at boot.
  std::string LRef;

 private:
  UnityTimerToken facebookTimer_;
};

class AppDelegate {
 public:
  // The one instance, made with its delegate on first use.
  static AppDelegate& UNITY_APP_DELEGATE();
  static AppDelegateDelegate& APP_DELEGATE() { return UNITY_APP_DELEGATE().delegate_; }
  static std::string ApplicationDocumentsDirectory() { return ""; }

  // Forwarded to the delegate.
  void AddUnityOverlay(UIView* view) { delegate_.AddUnityOverlay(view); }
  void AddUnityOverlay(UIView* view, bool flag) { delegate_.AddUnityOverlay(view, flag); }
  void RemoveUnityOverlay(bool flag = true) { delegate_.RemoveUnityOverlay(flag); }
  void DisplayUnityController() { delegate_.DisplayUnityController(); }
  void DisplayNavigationControllerWithViewControllers(const std::vector<JUVBaseController*>& controllers) {
    delegate_.DisplayNavigationControllerWithViewControllers(controllers);
  }
  UIView* OverlayView() const { return delegate_.get_OverlayView(); }

  std::map<std::string, std::any> ManagedObjectContext;
  std::map<std::string, std::any> ManagedObjectModel;
  bool ShouldSupportPortrait = false;
  bool PauseFunctionEnabled = false;
  bool IsUnityPaused = false;

 private:
  AppDelegate() = default;
  AppDelegateDelegate delegate_;
};
