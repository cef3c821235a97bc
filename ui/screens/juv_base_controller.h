// The base classes of screens opened by class name: JUVBaseController (a full-screen controller
// with two groups of animated controls, the declared parent for Back and the car header bar),
// JUVBaseModalController (presented in the modal window; it holds hints back while it is up),
// JUVBaseNavigationController (the app's main navigation controller), AbstractPopup (alerts,
// spinners and other dialogs that Back closes, newest first), and two components that do
// nothing. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/screens/screen_types.h"
#include "ui/view/ui_view_controller.h"

class JUVBaseController : public UIViewController, public INavigationCommand {
 public:
  COMPONENT_CLONE(JUVBaseController)
  // Names of the two group objects made on load.
  static constexpr const char* kAnimatedControlsGroupName = "AnimatedControlsGroup";
  static constexpr const char* kExtremeAnimatedControlsGroupName = "ExtremeAnimatedControlsGroup";
  // Entry animation: group one comes in from 30 units to the right; both fade in.
  static constexpr float kEntryOffset = 30.0f;
  static constexpr float kEntrySeconds = 0.35f;

  // Controls of the two groups (children of the screen, set on its prefab).
  std::vector<Transform*> AnimatedControls;
  std::vector<Transform*> ExtremeAnimatedControls;
  Handle<GameObject> AnimatedControlsGroup;
  Handle<GameObject> ExtremeAnimatedControlsGroup;
  std::string DependencyClassName;
  NavigationData DependencyData;
  bool PendingPushAnimation = false;
  bool AnimateOnAppear = false;
  bool HasAppeared = false;
  bool IsViewLoaded = false;
  UnityScene DependencySceneName = UnityScenes::kNone;
  bool DependencyShouldDisplayNavigationBar = true;
  // The registry class name this screen was made under (set by the factory).
  std::string ScreenClassName;

  // UIViewController.
  void ViewDidLoad() override;
  void ViewDidAppear(bool animated) override;
  void LoadWithData(const NavigationData& /*data*/) override {}

  // INavigationCommand.
  int TransitionType() override { return kTransitionMain; }
  // The entry animation, or before the first appearance AnimateOnAppear; the screen stack also
  // calls it qualified, so overrides cannot replace it.
  void PerformPop() final;
  void PerformPush() override;
  UnityScene GetDependencySceneName() const override { return DependencySceneName; }
  void SetDependencySceneName(UnityScene scene) override { DependencySceneName = scene; }
  const std::string& GetDependencyClassName() const override { return DependencyClassName; }
  const NavigationData& GetDependencyData() const override { return DependencyData; }
  bool GetDependencyShouldDisplayNavigationBar() const override {
    return DependencyShouldDisplayNavigationBar;
  }
  void SetDependencyShouldDisplayNavigationBar(bool show) override {
    DependencyShouldDisplayNavigationBar = show;
  }
  // These three do nothing; the block is not called.
  void PerformPopWithCompletionBlock(CompletionBlock /*block*/) override {}
  void PerformPushWithCompletionBlock(CompletionBlock /*block*/) override {}
  void DoPushAnimation(Transform* /*from*/, Transform* /*to*/, CompletionBlock /*block*/) override {}
  void ViewWillPerformPop() override {}

  virtual bool ShouldAutorotate() { return true; }
  // Back button: the backward sound, then the screen stack's pop.
  virtual void OnBack();

  void AddAnimatedControls(const std::vector<Transform*>& controls);
  void AddExtremeAnimatedControls(const std::vector<Transform*>& controls);
  // The push animation of two transforms (anchors disabled first).
  void DoPushAnimation(Transform* from, Transform* to);

  // The car header bar, made by class name on first use (none when not registered).
  UIView* carBar();
  void AddCarBar();

 private:
  void AddControls(const std::vector<Transform*>& controls, std::vector<Transform*>& stored,
                   Handle<GameObject>& group, const char* groupName);
  void RunEntryAnimation(Transform* one, Transform* two, bool disableAnchors);
  Handle<UIView> carBar_;
};

class JUVBaseModalController : public JUVBaseController {
 public:
  COMPONENT_CLONE(JUVBaseModalController)
  int TransitionType() override { return kTransitionModal; }
  // Also holds hints back until Close or Back.
  void ViewDidLoad() override;
  // Close: hints resume, the click, the modal layer is dismissed.
  virtual void OnClose();
  // Back: hints resume, the backward sound, the screen stack's pop.
  void OnBack() override;
};

class JUVBaseNavigationController : public UINavigationController {
 public:
  COMPONENT_CLONE(JUVBaseNavigationController)
  bool ShouldAutoRotate() const { return true; }
  int SupportedInterfaceOrientation() const { return 3; }
};

// Registers with the screen stack when it collects its components and unregisters when it is
// destroyed; subclasses that override GetUIComponents call this one.
class AbstractPopup : public UIView {
 public:
  void GetUIComponents() override;
  void OnDestroy() override;
  virtual void ClosePopup() = 0;
};

class JUVBasePresentedViewController : public Component {
 public:
  COMPONENT_CLONE(JUVBasePresentedViewController)
};
class JUVTransparentView : public Component {
 public:
  COMPONENT_CLONE(JUVTransparentView)
};
