/*
 * Slides screen controllers in and out by animating their local y, and keeps a navigation stack
 * whose panels are layered by depth. Presenting and dismissing share SlideTo and leave their last
 * steps to its completion callback, which holds a handle because the controller may be gone by
 * then. Pushing, popping and replacing the stack go through SetTop, which keeps the top and
 * visible controllers the same.
 */
#include "ui/view/ui_view_controller.h"

#include <array>

#include "foundation/juv_log.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace {

float ScreenHeight() { return NavigationCommander::SharedInstance().GetScreenDimensions().y; }

}  // namespace

void UIViewController::SlideTo(UIViewController* controller, float y, AnimationCompleteDelegate done) {
  Transform* t = controller->transform();
  const Vector3 p = t->localPosition;
  const std::array<AnimateTransformArg, 1> positions{AnimateTransformArg(t, {p.x, y, p.z})};
  UIView::AnimateWithDurationPositions(kSlideSeconds, 0.0f, kSlideMethod, positions, std::move(done));
}

void UIViewController::PresentViewController(UIViewController* controller, bool animated,
                                             Completion completion) {
  if (!controller || controller->destroying()) {
    JUVLog::Warning("UIViewController.PresentViewController: no controller to present");
    return;
  }
  // Active anchors could write the position that the slide animates, so they are switched off
  // before the controller is moved.
  UIUtilities::DisableAnchors(controller);
  controller->ViewWillAppear(animated);
  Transform* t = controller->transform();
  const Vector3 p = t->localPosition;
  // Placed below the screen at once, whatever its y was: with a height of 1136 it slides from
  // -1136 to 0.
  t->localPosition = {p.x, -ScreenHeight(), p.z};
  Handle<UIViewController> presented = ObjectMap::HandleOf(controller);
  SlideTo(controller, 0.0f, [presented, animated, completion = std::move(completion)](bool) {
    if (UIViewController* c = presented.Get()) c->ViewDidAppear(animated);
    // Runs even if the controller was destroyed during the slide.
    if (completion) completion();
  });
}

void UIViewController::DismissViewControllerAnimated(bool animated, Completion completion) {
  ViewWillDisappear(animated);
  Handle<UIViewController> self = ObjectMap::HandleOf(this);
  SlideTo(this, -ScreenHeight(), [self, animated, completion = std::move(completion)](bool) {
    UIViewController* c = self.Get();
    if (c) c->ViewDidDisappear(animated);
    if (completion) completion();
    // Destruction comes last so that the hook and the completion still find the controller; the
    // check covers a completion that has already destroyed it.
    if (c && !c->destroying()) GameObject::Destroy(c->gameObject());
  });
}

// ---- UINavigationController ------------------------------------------------------------------

std::vector<UIViewController*> UINavigationController::ViewControllers() const {
  // Can be shorter than ViewControllerCount, which also counts entries whose controller is gone.
  std::vector<UIViewController*> out;
  for (const auto& h : stack_) {
    if (UIViewController* c = h.Get()) out.push_back(c);
  }
  return out;
}

void UINavigationController::SetTop(UIViewController* controller) {
  top_ = ObjectMap::HandleOf(controller);
  visible_ = top_;
}

void UINavigationController::PopViewControllerAnimated(bool /*animated*/) {
  if (stack_.empty()) return;
  stack_.pop_back();
  SetTop(stack_.empty() ? nullptr : stack_.back().Get());
}

void UINavigationController::PushViewController(UIViewController* controller, bool /*animated*/) {
  if (!controller || controller->destroying()) {
    JUVLog::Warning("UINavigationController.PushViewController: no controller to push");
    return;
  }
  controller->NavigationController = ObjectMap::HandleOf(this);
  controller->transform()->SetParent(transform());
  UIViewController* top = TopViewController();
  // Both tests are needed: the top may be gone while the stack has entries, and after Dismiss a
  // top may remain with an empty stack. If the top's highest depth is 12, numbering starts at 13.
  const int start = !stack_.empty() && top ? UIUtilities::GetHighestPanelDepth(top) + 1
                                           : UIUtilities::GetHighestPanelDepth(controller);
  UIUtilities::SetPanelDepthRecursively(controller, start);
  SetTop(controller);
  stack_.push_back(ObjectMap::HandleOf(controller));
}

void UINavigationController::SetViewControllers(const std::vector<UIViewController*>& controllers,
                                                bool /*animated*/) {
  // Clears the old back links first; a controller that is also in the new list gets its link again
  // below.
  for (const auto& h : stack_) {
    if (UIViewController* c = h.Get()) c->NavigationController = {};
  }
  stack_.clear();
  for (UIViewController* c : controllers) {
    if (!c || c->destroying()) {
      JUVLog::Warning("UINavigationController.SetViewControllers: a missing controller is left out");
      continue;
    }
    stack_.push_back(ObjectMap::HandleOf(c));
  }
  UIViewController* previous = nullptr;
  for (const auto& h : stack_) {
    UIViewController* c = h.Get();
    c->NavigationController = ObjectMap::HandleOf(this);
    c->transform()->SetParent(transform());
    // The previous controller has been renumbered by now, so depths build up along the stack: if
    // its highest is 7, this one starts at 8.
    const int start = previous ? UIUtilities::GetHighestPanelDepth(previous) + 1
                               : UIUtilities::GetHighestPanelDepth(c);
    UIUtilities::SetPanelDepthRecursively(c, start);
    previous = c;
  }
  // Null when no controller was accepted, so an empty list also clears the top.
  SetTop(previous);
}

void UINavigationController::InitiWithRootViewController(UIViewController* root) {
  // A null root leaves an empty stack and a warning.
  SetViewControllers({root}, false);
}

void UINavigationController::Dismiss() {
  for (const auto& h : stack_) {
    if (UIViewController* c = h.Get(); c && !c->destroying()) GameObject::Destroy(c->gameObject());
  }
  stack_.clear();
}
