// UIViewController: the base of every screen controller, with the platform controller's
// lifecycle hooks as empty virtual operations and one concrete behaviour: presenting slides a
// controller up from one screen height below its resting place, dismissing slides it down and
// destroys it (0.35 s, ease-out, whether animated or not; the flag only reaches the hooks).
// UINavigationController keeps a stack of controllers parented under itself, each one's panels
// numbered above the one below. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "ui/screens/screen_types.h"
#include "ui/view/ui_view.h"

class UINavigationController;

class UIViewController : public Component {
 public:
  COMPONENT_CLONE(UIViewController)
  using Completion = std::function<void()>;

  // Presentation length and easing (both directions).
  static constexpr float kSlideSeconds = 0.35f;
  static constexpr UITweenMethod kSlideMethod = UITweenMethod::EaseOut;

  // The stack that holds this controller, or none.
  Handle<UINavigationController> NavigationController;

  // Slides the presented controller up into place; it is neither parented nor given a depth
  // here (the caller places it first). A null completion is skipped.
  virtual void PresentViewController(UIViewController* controller, bool animated, Completion completion);
  // Slides this controller down, then ViewDidDisappear, the completion, and its destruction.
  virtual void DismissViewControllerAnimated(bool animated, Completion completion);
  virtual void LoadWithData(const NavigationData& /*data*/) {}
  virtual void DidReceiveMemoryWarning() {}
  virtual void ViewDidLayoutSubviews() {}
  virtual void ViewWillLayoutSubviews() {}
  virtual void ViewDidDisappear(bool /*animated*/) {}
  virtual void ViewWillDisappear(bool /*animated*/) {}
  virtual void ViewDidAppear(bool /*animated*/) {}
  virtual void ViewWillAppear(bool /*animated*/) {}
  virtual void ViewDidLoad() {}
  virtual void ViewDidUnload() {}
  virtual void ViewWillUnload() {}
  virtual void Initialize() {}
  virtual void GetUIComponents() {}

 private:
  // One position animation of the controller's transform to (x, y, z) with its x and z kept.
  static void SlideTo(UIViewController* controller, float y, AnimationCompleteDelegate done);
};

class UINavigationController : public UIViewController {
 public:
  COMPONENT_CLONE(UINavigationController)

  // Stored only.
  bool NavigationBarHidden = false;

  // The last controller of the stack; the visible one is always the same.
  UIViewController* TopViewController() const { return top_.Get(); }
  UIViewController* VisibleViewController() const { return visible_.Get(); }
  // The stack, bottom first (controllers destroyed since are left out).
  std::vector<UIViewController*> ViewControllers() const;
  size_t ViewControllerCount() const { return stack_.size(); }

  // The animated flags are accepted and not used.
  // Removes the last controller (which is left as it is: not destroyed, deactivated or
  // unparented); the new last one becomes the top, none when the stack is empty.
  virtual void PopViewControllerAnimated(bool animated);
  // Parents the controller here and numbers its panels from one above the top's highest; onto
  // an empty stack, from the highest panel depth under the controller itself.
  virtual void PushViewController(UIViewController* controller, bool animated);
  // Replaces the stack; each controller is parented here and its panels numbered from one above
  // the previous controller's highest (the first from its own highest). Null entries are left
  // out with a warning.
  virtual void SetViewControllers(const std::vector<UIViewController*>& controllers, bool animated);
  virtual void InitiWithRootViewController(UIViewController* root);
  // Destroys every controller of the stack and empties it; the top keeps its old value.
  void Dismiss();

 private:
  void SetTop(UIViewController* controller);
  std::vector<Handle<UIViewController>> stack_;
  Handle<UIViewController> top_;
  Handle<UIViewController> visible_;
};
