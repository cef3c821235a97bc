/*
 * Runs several tweens as one group with a single completion. The UIView methods narrow down to
 * AnimateWithDurations, which calls Create, and Begin then turns each usable argument into a
 * tween, records the set and starts it. Each tween reports to OnTweenFinished, which counts up to
 * the size of the group and then either replays it or restores anchors and runs the completion.
 * The tweens' callbacks share ownership of the group, so a caller may drop the returned pointer
 * while it plays.
 */
#include "ui/view/ui_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "ui/view/panel_tweens.h"
#include "ui/widgets/ui_utilities.h"

namespace {
// The object of an argument when it can be animated: there, not destroyed, active.
GameObject* Animatable(const AnimateArg& arg) {
  GameObject* o = arg.target.Get();
  return o && NGUITools::GetActive(o) ? o : nullptr;
}
}  // namespace

// A null or destroyed transform leaves the target empty, and Begin then skips the argument instead
// of failing.
AnimateArg::AnimateArg(Transform* t) {
  if (t && !t->gameObject()->destroyed()) target = t->gameObject()->handle();
}

// NaN is tested first because clamp's comparisons are false for it and would let it through. An
// alpha of 1.4 becomes 1 and -0.2 becomes 0.
AnimateAlphaArg::AnimateAlphaArg(Transform* t, float a)
    : AnimateArg(t), alpha(std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f)) {}

// The constructor is public so that make_shared can reach it, but only UIAnimation can make a
// Passkey, so groups come from Create.
UIAnimation::UIAnimation(Passkey, AnimationCompleteDelegate completion) : completion_(std::move(completion)) {}

std::shared_ptr<UIAnimation> UIAnimation::Create(float duration, float delay, UITweenMethod method,
                                                 std::span<const AnimateAlphaArg> alphas,
                                                 std::span<const AnimateTransformArg> positions,
                                                 std::span<const AnimateTransformArg> scales,
                                                 std::span<const AnimateTransformArg> rotations,
                                                 AnimationCompleteDelegate completion, bool ignoreTimeScale) {
  auto animation = std::make_shared<UIAnimation>(Passkey{}, std::move(completion));
  // Separate from the constructor because Begin calls shared_from_this, which needs a shared_ptr
  // that already owns the object.
  animation->Begin(duration, delay, method, alphas, positions, scales, rotations, ignoreTimeScale);
  return animation;
}

std::vector<UITweener*> UIAnimation::tweens() const {
  std::vector<UITweener*> out;
  for (const auto& h : tweens_) {
    // Tweens destroyed meanwhile are left out, so the result can be shorter than tweens_, whose
    // size is what the finished count is compared with.
    if (auto* t = dynamic_cast<UITweener*>(h.Get())) out.push_back(t);
  }
  return out;
}

// Works in three passes: collect the tweens, record their handles, then configure and play them.
// Recording them all before the first one plays means that a tween finishing early is still
// counted against the full group.
void UIAnimation::Begin(float duration, float delay, UITweenMethod method,
                        std::span<const AnimateAlphaArg> alphas, std::span<const AnimateTransformArg> positions,
                        std::span<const AnimateTransformArg> scales,
                        std::span<const AnimateTransformArg> rotations, bool ignoreTimeScale) {
  std::vector<UITweener*> started;
  for (const auto& arg : alphas) {
    GameObject* o = Animatable(arg);
    if (!o) continue;
    float current = 0.0f;
    // A widget's alpha takes precedence over a panel's. An object with neither has nothing to fade
    // and adds no tween.
    if (const auto* w = o->GetComponent<UIWidget>()) current = w->alpha();
    else if (const auto* p = o->GetComponent<UIPanel>()) current = p->alpha;
    else continue;
    TweenAlpha* tween = TweenAlpha::Begin(o, duration, arg.alpha);
    // The start was read before TweenAlpha::Begin and is written after it, so the fade runs from
    // the alpha the object had on entry, whatever Begin stored.
    tween->from = current;
    tween->to = arg.alpha;
    started.push_back(tween);
  }
  for (const auto& arg : positions) {
    GameObject* o = Animatable(arg);
    if (!o) continue;
    // Active anchors would compete with the tween for the object's position. They stay off until
    // the group completes, and beyond that if re-enabling has been turned off.
    UIUtilities::DisableAnchors(o);
    TweenPosition* tween = TweenPosition::Begin(o, duration, arg.vector);
    tween->from = o->transform()->localPosition;
    tween->to = arg.vector;
    started.push_back(tween);
  }
  for (const auto& arg : scales) {
    GameObject* o = Animatable(arg);
    if (!o) continue;
    // The same list means two things: {200, 80, 1} resizes a widget to 200 by 80 pixels and
    // ignores z, while on an object without a widget it is the target local scale.
    if (auto* widget = o->GetComponent<UIWidget>()) {
      started.push_back(TweenWidgetSize::Begin(widget, duration, {arg.vector.x, arg.vector.y}));
    } else {
      TweenScale* tween = TweenScale::Begin(o, duration, arg.vector);
      tween->from = o->transform()->localScale;
      tween->to = arg.vector;
      started.push_back(tween);
    }
  }
  for (const auto& arg : rotations) {
    GameObject* o = Animatable(arg);
    if (!o) continue;
    TweenRotation* tween = TweenRotation::Begin(o, duration, Quaternion::Euler(arg.vector));
    tween->from = o->transform()->localRotation.eulerAngles();
    // The angles are stored as given rather than read back from the quaternion, so 450 is not
    // reduced to 90.
    tween->to = arg.vector;
    started.push_back(tween);
  }
  // TweenWidgetSize::Begin can return null. Such entries are removed so that the loops below can
  // dereference each pointer and the group's size counts real tweens only.
  std::erase(started, nullptr);
  if (started.empty()) {
    // Runs before Create returns, so the completion must not rely on the caller having stored the
    // group already.
    if (completion_) completion_(true);
    return;
  }
  for (UITweener* tween : started) tweens_.push_back(ObjectMap::HandleOf<Component>(tween));
  const auto self = shared_from_this();
  for (UITweener* tween : started) {
    tween->delay = delay;
    tween->duration = duration;
    tween->method = method;
    // The captured self keeps the group alive from the tween's side. The raw tween pointer serves
    // only to recognise the reporter and is not dereferenced in OnTweenFinished.
    tween->AddOnFinished([self, tween] { self->OnTweenFinished(tween); });
    tween->SetEnabled(true);
    tween->ignoreTimeScale = ignoreTimeScale;
    // Rewinding and playing come after the settings, so this run uses the new delay, duration and
    // method even on a tween left over from an earlier animation.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void UIAnimation::OnTweenFinished(UITweener* tween) {
  // A tween keeps its finished list when another animation reuses it: a group that has completed
  // (or no longer holds the tween) ignores it.
  const bool ours = std::any_of(tweens_.begin(), tweens_.end(),
                                [tween](const Handle<Component>& h) { return h.Get() == tween; });
  if (!ours) return;
  // With three tweens the first two reports return here and the third carries on.
  if (++finishedCount_ < static_cast<int>(tweens_.size())) return;
  // An amount of 3 drops to 2 and then 1, replaying both times, and completes at 0, which makes
  // three plays. The default 0 drops to -1 and completes after one play.
  if (--repeatAmount_ > 0) {
    finishedCount_ = 0;
    // The finished callbacks from Begin are still attached, so a replay must not add them again,
    // or each tween would be counted twice.
    for (UITweener* t : tweens()) {
      t->ResetToBeginning();
      t->PlayForward();
    }
    return;
  }
  // Reached only after the last repeat, so anchors stay off between plays. Only position tweens
  // are considered, since Begin disables anchors for that list alone.
  if (reEnableScriptsOnComplete_) {
    for (UITweener* t : tweens()) {
      if (dynamic_cast<TweenPosition*>(t)) {
        UIUtilities::EnableAnchors(t->gameObject());
        UIUtilities::EnableStretch(t->gameObject());
      }
    }
  }
  // Emptied after the anchor pass, which still needs the list, and before the completion. If the
  // completion starts a new animation on the same tweens, their later reports no longer match this
  // group.
  tweens_.clear();
  // Kept alive through the call: the completion may drop the caller's last handle.
  const auto self = shared_from_this();
  if (completion_) completion_(true);
}

// ---- UIView's animation family ---------------------------------------------------------------

std::shared_ptr<UIAnimation> UIView::AnimateWithDurations(float duration, float delay, UITweenMethod method,
                                                          Alphas alphas, Transforms positions, Transforms scales,
                                                          Transforms rotations, AnimationCompleteDelegate completion,
                                                          bool ignoreTimeScale) {
  // The shared end of the whole family. The completion is moved along each step, so the wrappers
  // make no extra copies of it.
  return UIAnimation::Create(duration, delay, method, alphas, positions, scales, rotations, std::move(completion),
                             ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDuration(float duration, float delay, UITweenMethod method,
                                                         const AnimateAlphaArg& alpha,
                                                         const AnimateTransformArg& position,
                                                         const AnimateTransformArg& scale,
                                                         const AnimateTransformArg& rotation,
                                                         AnimationCompleteDelegate completion, bool ignoreTimeScale) {
  // Each span covers the one referenced argument. Begin reads the spans before returning and keeps
  // none of them, so temporaries are fine. A default-made argument has no target and is skipped,
  // which lets a caller leave out a kind.
  return AnimateWithDurations(duration, delay, method, {&alpha, 1}, {&position, 1}, {&scale, 1}, {&rotation, 1},
                              std::move(completion), ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationAlphas(float duration, float delay, UITweenMethod method,
                                                               Alphas alphas, AnimationCompleteDelegate completion,
                                                               bool ignoreTimeScale) {
  return AnimateWithDurations(duration, delay, method, alphas, {}, {}, {}, std::move(completion), ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationAlpha(float duration, float delay, UITweenMethod method,
                                                              const AnimateAlphaArg& alpha,
                                                              AnimationCompleteDelegate completion,
                                                              bool ignoreTimeScale) {
  return AnimateWithDurationAlphas(duration, delay, method, {&alpha, 1}, std::move(completion), ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationPositions(float duration, float delay, UITweenMethod method,
                                                                  Transforms positions,
                                                                  AnimationCompleteDelegate completion,
                                                                  bool ignoreTimeScale) {
  // Only this list is filled, so objects animated here have their anchors switched off for the
  // run.
  return AnimateWithDurations(duration, delay, method, {}, positions, {}, {}, std::move(completion), ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationPosition(float duration, float delay, UITweenMethod method,
                                                                 const AnimateTransformArg& position,
                                                                 AnimationCompleteDelegate completion,
                                                                 bool ignoreTimeScale) {
  return AnimateWithDurationPositions(duration, delay, method, {&position, 1}, std::move(completion),
                                      ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationScales(float duration, float delay, UITweenMethod method,
                                                               Transforms scales, AnimationCompleteDelegate completion,
                                                               bool ignoreTimeScale) {
  // Vectors here are pixel sizes for widgets and scale factors for other objects, so a mixed list
  // needs both kinds of value.
  return AnimateWithDurations(duration, delay, method, {}, {}, scales, {}, std::move(completion), ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationScale(float duration, float delay, UITweenMethod method,
                                                              const AnimateTransformArg& scale,
                                                              AnimationCompleteDelegate completion,
                                                              bool ignoreTimeScale) {
  return AnimateWithDurationScales(duration, delay, method, {&scale, 1}, std::move(completion), ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationRotations(float duration, float delay, UITweenMethod method,
                                                                  Transforms rotations,
                                                                  AnimationCompleteDelegate completion,
                                                                  bool ignoreTimeScale) {
  // The vectors are Euler angles in degrees, and anchors are left as they are.
  return AnimateWithDurations(duration, delay, method, {}, {}, {}, rotations, std::move(completion), ignoreTimeScale);
}

std::shared_ptr<UIAnimation> UIView::AnimateWithDurationRotation(float duration, float delay, UITweenMethod method,
                                                                 const AnimateTransformArg& rotation,
                                                                 AnimationCompleteDelegate completion,
                                                                 bool ignoreTimeScale) {
  return AnimateWithDurationRotations(duration, delay, method, {&rotation, 1}, std::move(completion),
                                      ignoreTimeScale);
}
