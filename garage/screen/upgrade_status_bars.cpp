/*
 * Slides the status bars' view groups to their remembered places, passes taps on three buttons to
 * a delegate, and fades a lens flare in and out. Awake records where the groups stand, and
 * DoAnimateViewsIn uses those records as its targets, so Awake has to run first. Initialize ties
 * the buttons to the handlers, which pass taps on only while a delegate is set. Work that finishes
 * later holds handles rather than pointers and looks its object up again when it runs.
 */
#include "garage/screen/upgrade_status_bars.h"

#include "engine/ui/ui_widget.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using UIUtilities::SetActive;

// Places the views at the start, then slides them home; the end sets them exactly there.
void SlideHome(const Handle<GameObject>& views, Vector3 start, Vector3 home,
               std::function<void()> done) {
  // A missing group skips the placement but still goes through the animation call below, with a
  // null transform.
  Transform* t = views ? views->transform() : nullptr;
  if (t) t->localPosition = start;
  UIView::AnimateWithDurationPosition(
      VCGarageUpgradeStatusBarBaseBehaviour::kSlideSeconds, 0.0f, UITweenMethod::EaseOut,
      AnimateTransformArg(t, home), [views, home, done = std::move(done)](bool finished) {
        // Home is written whether or not the animation finished, so a slide cut short also lands
        // there. The done callback is stricter: it runs only when finished is true.
        if (GameObject* o = views.Get()) o->transform()->localPosition = home;
        if (finished && done) done();
      });
}

Vector3 LocalPosition(const Handle<GameObject>& views) {
  return views ? views->transform()->localPosition : Vector3{};
}

// Adds the handler to the button's taps once, replacing the route it added before.
template <void (VCGarageUpgradePartStatusBarBehavior::*Handler)(UIEventButton*)>
void Route(VCGarageUpgradePartStatusBarBehavior& bar, const Handle<UIEventButton>& button,
           UIEventButtonEvent::Token& token) {
  // The token is the bar's own field, taken by reference. The old route is removed before Add
  // overwrites the token, because afterwards nothing would be left to remove it with and one tap
  // would run the handler twice.
  UIEventButton* b = button.Get();
  if (!b) return;
  b->OnClickCallback.Remove(token);
  // The button keeps this lambda, so it captures a handle to the bar rather than a reference. If
  // the handle gives null, the cast gives null too and the tap is dropped.
  const Handle<Component> self = bar.handle();
  token = b->OnClickCallback.Add([self](UIEventButton* sender) {
    if (auto* live = dynamic_cast<VCGarageUpgradePartStatusBarBehavior*>(self.Get()))
      (live->*Handler)(sender);
  });
}

}  // namespace

// ---- Base -------------------------------------------------------------------------------------

void VCGarageUpgradeStatusBarBaseBehaviour::Awake() { leftViewsHome = LocalPosition(leftViews); }

void VCGarageUpgradeStatusBarBaseBehaviour::DoAnimateViewsIn(std::function<void()> done) {
  Vector3 start = LocalPosition(leftViews);
  start.x = -kSlideDistance;
  SlideHome(leftViews, start, leftViewsHome, std::move(done));
}

void VCGarageUpgradeStatusBarBaseBehaviour::RemapReferences(const ObjectMap& map) {
  statusBarWidget = map.Map(statusBarWidget);
  leftViews = map.Map(leftViews);
  rightViews = map.Map(rightViews);
}

// ---- Part status bar --------------------------------------------------------------------------

void VCGarageUpgradePartStatusBarBehavior::Awake() {
  // The override replaces the base Awake, so it is called by hand. Without it leftViewsHome would
  // keep its default value and the left views would slide to the wrong place.
  VCGarageUpgradeStatusBarBaseBehaviour::Awake();
  rightViewsHome = LocalPosition(rightViews);
}

void VCGarageUpgradePartStatusBarBehavior::Initialize() {
  using Self = VCGarageUpgradePartStatusBarBehavior;
  Route<&Self::OnActionButtonClicked>(*this, actionButton, actionToken_);
  Route<&Self::OnReduceTimeButtonClicked>(*this, reduceTimeButton, reduceTimeToken_);
  Route<&Self::OnUninstallButtonClicked>(*this, uninstallButton, uninstallToken_);
}

void VCGarageUpgradePartStatusBarBehavior::DoAnimateViewsIn(std::function<void()> done) {
  // Only the left slide carries the callback. Both slides take the same time, and passing it to
  // both would call it twice.
  VCGarageUpgradeStatusBarBaseBehaviour::DoAnimateViewsIn(std::move(done));
  Vector3 start = LocalPosition(rightViews);
  // The start is measured from where the views stand now: from x 330 it is 630. The target is the
  // remembered home, so repeated calls do not shift the resting place.
  start.x += kSlideDistance;
  SlideHome(rightViews, start, rightViewsHome, nullptr);
}

void VCGarageUpgradePartStatusBarBehavior::RemapReferences(const ObjectMap& map) {
  VCGarageUpgradeStatusBarBaseBehaviour::RemapReferences(map);
  actionButton = map.Map(actionButton);
  reduceTimeButton = map.Map(reduceTimeButton);
  rightExtraView = map.Map(rightExtraView);
  uninstallButton = map.Map(uninstallButton);
  turfWarLensFlare = map.Map(turfWarLensFlare);
  buyButtonLoadingView = map.Map(buyButtonLoadingView);
  // A delegate carried over would send this bar's taps to another bar's display, and old tokens
  // could remove routes this bar never added. After a remap the bar needs a delegate and a call to
  // Initialize.
  StatusBarDelegate = nullptr;
  actionToken_ = reduceTimeToken_ = uninstallToken_ = 0;
}

void VCGarageUpgradePartStatusBarBehavior::OnActionButtonClicked(UIEventButton* /*sender*/) {
  if (StatusBarDelegate) StatusBarDelegate->ActionButtonClicked();
}

void VCGarageUpgradePartStatusBarBehavior::OnReduceTimeButtonClicked(UIEventButton* /*sender*/) {
  if (StatusBarDelegate) StatusBarDelegate->ReduceTimeButtonClicked();
}

void VCGarageUpgradePartStatusBarBehavior::OnUninstallButtonClicked(UIEventButton* /*sender*/) {
  if (StatusBarDelegate) StatusBarDelegate->UninstallButtonClicked();
}

float VCGarageUpgradePartStatusBarBehavior::GetAvailableWidth() const {
  const UIWidget* bar = statusBarWidget.Get();
  // A missing widget counts as 0 wide, so the result can be negative: right views 300 wide leave
  // 700 of a 1000 wide bar, but -300 without the widget.
  const float width = bar ? static_cast<float>(bar->width()) : 0.0f;
  return width - UIUtilities::GetRelativeSize(rightViews).x;
}

// Hides the items one by one and leaves the group itself active, so that a single item can be
// shown again. The loading view is not touched.
void VCGarageUpgradePartStatusBarBehavior::HideRightViews() {
  SetActive(reduceTimeButton, false);
  SetActive(uninstallButton, false);
  SetActive(actionButton, false);
  SetActive(rightExtraView, false);
}

void VCGarageUpgradePartStatusBarBehavior::ToggleBuyButtonLoadingView(bool on) {
  SetActive(buyButtonLoadingView, on);
}

void VCGarageUpgradePartStatusBarBehavior::AnimateTurfWarLensFlare() {
  // A local copy for the callbacks to capture, so that they never reach back into the bar.
  const Handle<GameObject> flare = turfWarLensFlare;
  Transform* t = flare ? flare->transform() : nullptr;
  UIUtilities::SetAlpha(t, 0.0f);
  UIView::AnimateWithDurationAlpha(
      kFlareInSeconds, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(t, kFlareAlpha),
      [flare](bool) {
        // The fade-out is chained to the end of the fade-in. Run in full, the effect takes 0.25 +
        // 0.1 + 0.2 = 0.55 seconds.
        Transform* again = flare ? flare->transform() : nullptr;
        UIView::AnimateWithDurationAlpha(kFlareOutSeconds, kFlareOutDelay, UITweenMethod::Linear,
                                         AnimateAlphaArg(again, 0.0f), [flare](bool) {
                                           if (flare) UIUtilities::SetAlpha(flare->transform(), 0.0f);
                                         });
      });
}
