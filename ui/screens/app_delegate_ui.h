// The user-interface half of the application delegate: the main navigation controller and its
// top bar, the overlay slot (one view shown over the engine scene at a time), the display
// switches the screen stack calls, the top-bar flag, and the screen side of boot (making the
// navigation controller, asking for the first scene and opening the first screen). The app's
// delegate derives from it and installs itself; before that a default instance answers.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "ui/screens/juv_base_controller.h"

// The top bar as the screen stack drives it; the full bar derives from it.
class NavigationBarBase : public UIView {
 public:
  COMPONENT_CLONE(NavigationBarBase)
  // The screen's own state, and the state shown while the modal layer is up (1 = title).
  virtual void SetToNavBarBaseState() { ++baseStateCount; }
  virtual void SetNavBarCurrentState(int state) { currentState = state; }
  int currentState = 0;
  int baseStateCount = 0;
};

class AppDelegateUI : public NotificationObserver {
 public:
  static constexpr const char* kNavigationControllerClassName = "JUVBaseNavigationController";
  static constexpr const char* kSceneControllerName = "SceneController";
  static constexpr const char* kLoadingControllerClassName = "LoadingController";
  static constexpr const char* kNotSupportedControllerClassName = "NotSupportedController";

  AppDelegateUI() = default;
  virtual ~AppDelegateUI();
  AppDelegateUI(const AppDelegateUI&) = delete;
  AppDelegateUI& operator=(const AppDelegateUI&) = delete;

  // The installed delegate, or the default one.
  static AppDelegateUI& Current();

  Handle<JUVBaseNavigationController> NavigationController;
  Handle<NavigationBarBase> NavigationBar;
  Handle<JUVBaseController> sceneController;

  virtual void set_OverlayView(UIView* view) { overlay_ = ObjectMap::HandleOf(view); }
  virtual UIView* get_OverlayView() const { return overlay_.Get(); }

  // Dismisses the queued in-game banners, then AddUnityOverlay(view, true).
  void AddUnityOverlay(UIView* view);
  // Removes the current overlay, then keeps the view (showing it is the caller's business).
  void AddUnityOverlay(UIView* view, bool flag);
  // An overlay's CleanUp and ViewWillDisappear(false) (for screen overlays), then its
  // RemoveFromSuperView(false); the slot is then empty.
  void RemoveUnityOverlay(bool flag = true);

  // Each only dismisses the queued in-game banners.
  void DisplayUnityController();
  void DisplayNavigationController();
  void DisplayNavigationControllerWithViewControllers(const std::vector<JUVBaseController*>& controllers);

  // Shows or hides the top bar's object and keeps the value.
  void SetShouldDisplayNavigationBar(bool show);
  bool ShouldDisplayNavigationBar() const { return shouldDisplayNavigationBar_; }

  // Boot: the navigation controller made by class name with its bar hidden, the top bar taken
  // from it (components, Initialize, hidden) and the scene controller object. False when the
  // scene controller is missing.
  bool CreateUserInterface();
  // Observes the first scene load and asks for scene 1 without the top bar.
  void ShowFirstScene();
  // The first scene is up: stops observing, then opens the loading screen (or, on a device the
  // game does not support, the not-supported screen) without the top bar.
  void UnityCallBackSuccess();

  // Counted dismissals of the queued banners (what the banner queue is told).
  int bannerDismissals = 0;

 protected:
  // Makes this the delegate Current() answers.
  void InstallAsCurrent();

 private:
  void DismissBanners();
  Handle<UIView> overlay_;
  bool shouldDisplayNavigationBar_ = false;
};
