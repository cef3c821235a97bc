/*
 * Plays the entry animation of full-screen controllers and carries out Back, Close and car bar
 * creation. Controls listed before loading wait in vectors; ViewDidLoad moves them under two group
 * objects, and push and pop both animate those groups through RunEntryAnimation. Modal screens
 * pair a hint suppression on load with a resume on leaving, and popups report their creation and
 * destruction to the navigation commander.
 */
#include "ui/screens/juv_base_controller.h"

#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/hints_service.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

void JUVBaseController::ViewDidLoad() {
  // Must be set before the two calls below: while it is false, AddControls only stores the list
  // and builds no group.
  IsViewLoaded = true;
  if (!AnimatedControls.empty()) AddAnimatedControls(AnimatedControls);
  if (!ExtremeAnimatedControls.empty()) AddExtremeAnimatedControls(ExtremeAnimatedControls);
}

void JUVBaseController::ViewDidAppear(bool /*animated*/) {
  HasAppeared = true;
  if (PendingPushAnimation) {
    PendingPushAnimation = false;
    DoPushAnimation(AnimatedControlsGroup ? AnimatedControlsGroup->transform() : nullptr,
                    ExtremeAnimatedControlsGroup ? ExtremeAnimatedControlsGroup->transform() : nullptr);
  }
  // Unlike PendingPushAnimation, this flag is not cleared here, so later appearances animate again
  // while it stays set.
  if (AnimateOnAppear) {
    RunEntryAnimation(AnimatedControlsGroup ? AnimatedControlsGroup->transform() : nullptr,
                      ExtremeAnimatedControlsGroup ? ExtremeAnimatedControlsGroup->transform() : nullptr,
                      false);
  }
}

void JUVBaseController::AddAnimatedControls(const std::vector<Transform*>& controls) {
  AddControls(controls, AnimatedControls, AnimatedControlsGroup, kAnimatedControlsGroupName);
}

void JUVBaseController::AddExtremeAnimatedControls(const std::vector<Transform*>& controls) {
  AddControls(controls, ExtremeAnimatedControls, ExtremeAnimatedControlsGroup,
              kExtremeAnimatedControlsGroupName);
}

void JUVBaseController::AddControls(const std::vector<Transform*>& controls,
                                    std::vector<Transform*>& stored, Handle<GameObject>& group,
                                    const char* groupName) {
  // Before loading, a second call replaces the earlier list instead of adding to it. After
  // loading, the stored list is left alone and controls go straight into the group.
  if (!IsViewLoaded) {
    stored = controls;
    return;
  }
  // The group is made once, at the screen's origin with unit scale and on the screen's layer;
  // later calls reuse it.
  if (!group) {
    GameObject* made = GameObject::Create(groupName);
    made->transform()->SetParent(transform(), false);
    made->transform()->localPosition = Vector3::zero();
    made->transform()->localScale = Vector3::one();
    made->SetLayer(gameObject()->layer());
    group = made->handle();
  }
  for (Transform* control : controls) {
    // Null entries and controls without a UIView stay outside the group, so they do not move with
    // it.
    if (!control || !control->gameObject()->GetComponent<UIView>()) continue;
    if (control->parent() == group->transform()) continue;
    control->SetParent(group->transform(), true);
    control->localPosition = Vector3::zero();
  }
}

// Moves each group away from its rest position, makes it transparent, then tweens it back. With a
// rest x of 100, group one starts at 130 and returns to 100 in 0.35 seconds. Group two is offset
// by its own width: 320 wide and resting at 0, it starts at 320. A null transform is skipped.
void JUVBaseController::RunEntryAnimation(Transform* one, Transform* two, bool disableAnchors) {
  std::vector<AnimateAlphaArg> alphas;
  std::vector<AnimateTransformArg> positions;
  auto displace = [&](Transform* t, float dx) {
    if (!t) return;
    if (disableAnchors) UIUtilities::DisableAnchors(t);
    // Read before the displacement, because this value is the tween's target.
    const Vector3 rest = t->localPosition;
    t->localPosition = {rest.x + dx, rest.y, rest.z};
    UIUtilities::SetAlpha(t, 0.0f);
    alphas.emplace_back(t, 1.0f);
    positions.emplace_back(t, rest);
  };
  displace(one, kEntryOffset);
  if (two) displace(two, UIUtilities::GetRelativeSize(two).x);
  if (alphas.empty()) return;
  UIView::AnimateWithDurations(kEntrySeconds, 0.0f, UITweenMethod::EaseOut, alphas, positions, {}, {},
                               nullptr);
}

void JUVBaseController::PerformPop() {
  if (!HasAppeared) {
    AnimateOnAppear = true;
    return;
  }
  RunEntryAnimation(AnimatedControlsGroup ? AnimatedControlsGroup->transform() : nullptr,
                    ExtremeAnimatedControlsGroup ? ExtremeAnimatedControlsGroup->transform() : nullptr,
                    false);
}

// Does not wait for the first appearance as PerformPop does; setting PendingPushAnimation instead
// leaves the push to ViewDidAppear.
void JUVBaseController::PerformPush() {
  DoPushAnimation(AnimatedControlsGroup ? AnimatedControlsGroup->transform() : nullptr,
                  ExtremeAnimatedControlsGroup ? ExtremeAnimatedControlsGroup->transform() : nullptr);
}

void JUVBaseController::DoPushAnimation(Transform* from, Transform* to) {
  RunEntryAnimation(from, to, true);
}

void JUVBaseController::OnBack() {
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  NavigationCommander::SharedInstance().PerformPop();
}

UIView* JUVBaseController::carBar() {
  // If the bar cannot be made the handle stays empty, so the next call tries again and callers
  // must accept null.
  if (!carBar_) AddCarBar();
  return carBar_.Get();
}

void JUVBaseController::AddCarBar() {
  if (carBar_) return;
  UIView* bar = NavigationCommander::SharedInstance().UIViewFromClassName(NavigationCommander::kCarBarClassName);
  if (!bar) return;
  bar->Initialize();
  bar->transform()->SetParent(transform(), true);
  // Layout comes after parenting, so it runs with the bar already under this screen.
  bar->LayoutSubviews();
  carBar_ = ObjectMap::HandleOf(bar);
}

// Every override of OnClose or OnBack must call the base version or resume hints itself, otherwise
// they stay suppressed after the screen has gone.
void JUVBaseModalController::ViewDidLoad() {
  JUVBaseController::ViewDidLoad();
  Hints::Get().SupressHints();
}

void JUVBaseModalController::OnClose() {
  Hints::Get().ResumeHints();
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationCommander::SharedInstance().PerformDismiss();
}

void JUVBaseModalController::OnBack() {
  Hints::Get().ResumeHints();
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  NavigationCommander::SharedInstance().PerformPop();
}

void AbstractPopup::GetUIComponents() { NavigationCommander::SharedInstance().AddToManagedPopups(this); }

// A subclass that overrides OnDestroy has to call this one, or the commander is not told to drop
// the popup.
void AbstractPopup::OnDestroy() { NavigationCommander::SharedInstance().RemoveFromManagedPopups(this); }
