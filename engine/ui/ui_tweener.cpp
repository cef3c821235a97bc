/*
 * Tweens turn elapsed time into a factor from 0 to 1 and write blended values to their object.
 * Update advances the clock and sets the factor, Sample clamps and curves it, and the overridden
 * OnUpdate of each kind applies the blend. A Once tween ends in Finish, which sets the end value,
 * disables the tween and runs its callbacks; other styles wrap the clock and go on. The frame in
 * which a tween is enabled, played or restarted is remembered so that its time is not counted.
 */
#include "engine/ui/ui_tweener.h"

#include <cmath>

#include "engine/dump_format.h"
#include "engine/easing_curves.h"
#include "engine/engine.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"

namespace {
// Set only while Finish runs callbacks, so a callback can ask which tween ended.
UITweener* g_currentTweener = nullptr;
constexpr float kEndTolerance = 1e-5f;

float Curve(UITweenMethod method, float f) {
  // Returning the ends directly keeps them exact, where a sine could be off by rounding; Finish
  // depends on this.
  if (f <= 0.0f) return 0.0f;
  if (f >= 1.0f) return 1.0f;
  switch (method) {
    case UITweenMethod::Linear: return f;
    case UITweenMethod::EaseIn: return EasingCurves::InSine(f);
    // Its own order of the product: for subnormal f it differs from the shared curve in the last
    // bit.
    case UITweenMethod::EaseOut: return std::sin(f * EasingCurves::kPi * 0.5f);
    case UITweenMethod::EaseInOut: return EasingCurves::InOutSineWhole(f);
  }
  // A method without a case behaves as linear.
  return f;
}
}  // namespace

UITweener* UITweener::current() { return g_currentTweener; }

void UITweener::Restart() {
  t_ = 0.0f;
  atBeginning_ = true;
  factor_ = forward_ ? 0.0f : 1.0f;
  // Update skips this frame, so time that passed before the restart is not added.
  startFrame_ = Time::frameCount();
}

void UITweener::OnEnable() { startFrame_ = Time::frameCount(); }

void UITweener::Play(bool forward) {
  const float at = factor_;
  forward_ = forward;
  // Continue from the current point: the elapsed part of the new direction.
  const float d = duration > 0.0f ? duration : 0.0f;
  // Reversing at factor 0.25 with duration 2 gives done 0.75 and a clock 1.5 s past the delay, so
  // the way back to 0 takes the remaining 0.5 s.
  const float done = forward ? at : 1.0f - at;
  t_ = std::max(0.0f, delay) + done * d;
  // Already at the end of the requested direction: the tween replays from the opposite end, delay
  // included.
  if (done >= 1.0f) t_ = 0.0f, factor_ = forward ? 0.0f : 1.0f;
  // A tween that has not advanced yet still waits its delay; one that has does not wait again.
  if (atBeginning_ && done <= 0.0f) t_ = 0.0f;
  startFrame_ = Time::frameCount();
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  t_ = 0.0f;
  atBeginning_ = true;
  factor_ = forward_ ? 0.0f : 1.0f;
  // Sampling now shows the start value at once, which Restart leaves to a later Update. Neither
  // changes whether the tween is enabled.
  Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
  const float f = std::clamp(std::isnan(factor) ? 0.0f : factor, 0.0f, 1.0f);
  OnUpdate(Curve(method, f), isFinished);
}

void UITweener::Update() {
  if (Time::frameCount() == startFrame_) return;
  t_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  atBeginning_ = false;
  const float wait = std::max(0.0f, delay);
  // Nothing is written during the delay, so the object keeps its present value until it ends.
  if (t_ < wait) return;
  float raw = duration > 0.0f ? (t_ - wait) / duration : 1.0f;
  // A tiny duration can overflow the division, and infinite values can give NaN; both count as
  // finished.
  if (!std::isfinite(raw)) raw = 1.0f;
  // Frame times summed in single precision fall a hair short of a duration they add up to.
  if (raw >= 1.0f - kEndTolerance && raw < 1.0f) raw = 1.0f;
  if (style == UITweenStyle::Once) {
    raw = std::clamp(raw, 0.0f, 1.0f);
    factor_ = forward_ ? raw : 1.0f - raw;
    if (raw >= 1.0f) {
      // Finish does its own final sample, hence the return before the one below.
      Finish();
      return;
    }
    Sample(factor_, false);
    return;
  }
  if (duration <= 0.0f) raw = 1.0f;
  if (raw >= 1.0f) {
    // Wrap the clock; ping-pong turns round.
    const float over = raw - std::floor(raw);
    t_ = wait + over * std::max(duration, 0.0f);
    // At raw 1.25 the clock restarts a quarter in, past the delay, so that is not waited again. A
    // forward ping-pong turns back and its factor becomes 0.75.
    if (style == UITweenStyle::PingPong) forward_ = !forward_;
    raw = over;
  }
  factor_ = forward_ ? raw : 1.0f - raw;
  Sample(factor_, false);
}

void UITweener::Finish() {
  // The curves map 0 and 1 onto themselves, so this sets the exact end value.
  Sample(forward_ ? 1.0f : 0.0f, true);
  // Disabled before the callbacks run, so one that plays this tween again leaves it enabled.
  SetEnabled(false);
  if (destroying()) return;
  // A callback may finish another tween; restoring the previous pointer afterwards gives the outer
  // callbacks their own tween back.
  UITweener* previous = g_currentTweener;
  g_currentTweener = this;
  // Copied: a callback may restart this tween (Begin again) and add to the list.
  const std::vector<Callback> callbacks = onFinished_;
  const auto self = weak_from_this();
  for (const auto& callback : callbacks) {
    // A callback may free this tween, so the weak pointer is tested before destroying() touches
    // the object.
    if (self.expired() || destroying()) break;
    if (callback) callback();
  }
  g_currentTweener = previous;
}

void UITweener::Remove() {
  // The callbacks are dropped first, so removal does not report a finish.
  onFinished_.clear();
  SetEnabled(false);
  GameObject::Destroy(this);
}

void UITweener::RemoveAll(GameObject* object) {
  if (!object) return;
  for (const auto& c : object->components()) {
    if (auto* tween = dynamic_cast<UITweener*>(c.get()); tween && !tween->destroying()) tween->Remove();
  }
}

std::string UITweener::DumpState() const {
  std::string s = "factor=" + DumpFormat::Number(factor_) + " duration=" + DumpFormat::Number(duration);
  if (delay != 0.0f) s += " delay=" + DumpFormat::Number(delay);
  const std::string v = ValueState();
  if (!v.empty()) s += " " + v;
  s += enabled() ? " playing" : " stopped";
  return s;
}

// ---- TweenAlpha ------------------------------------------------------------------------------

float TweenAlpha::value() const {
  // A widget takes precedence over a panel here and in SetValue, so the alpha read is the one
  // written. With neither, the value reads 1 and writes do nothing.
  if (const auto* w = gameObject()->GetComponent<UIWidget>()) return w->alpha();
  if (const auto* p = gameObject()->GetComponent<UIPanel>()) return p->alpha;
  return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
  if (auto* w = gameObject()->GetComponent<UIWidget>()) {
    w->SetAlpha(alpha);
    w->MarkAsChanged();
  } else if (auto* p = gameObject()->GetComponent<UIPanel>()) {
    p->alpha = alpha;
    p->SetDirty();
  }
}

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha) {
  return BeginFromCurrent<TweenAlpha>(object, duration, alpha);
}

void TweenAlpha::OnUpdate(float f, bool /*isFinished*/) {
  // Exact at the ends: from at 0, to at 1.
  SetValue(from * (1.0f - f) + to * f);
}

std::string TweenAlpha::ValueState() const {
  return "alpha " + DumpFormat::Number(from) + "->" + DumpFormat::Number(to);
}

// ---- TweenPosition ---------------------------------------------------------------------------

Vector3 TweenPosition::value() const {
  // The flag picks the space for reading and writing alike, so from and to must be given in that
  // same space.
  return worldSpace ? transform()->position() : transform()->localPosition;
}

void TweenPosition::SetValue(Vector3 position) {
  if (worldSpace) transform()->SetPosition(position);
  else transform()->localPosition = position;
}

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, Vector3 position) {
  return BeginFromCurrent<TweenPosition>(object, duration, position);
}

void TweenPosition::OnUpdate(float f, bool /*isFinished*/) {
  // Exact at the ends: from at 0, to at 1.
  SetValue(from * (1.0f - f) + to * f);
}

std::string TweenPosition::ValueState() const {
  return "position " + DumpFormat::Vec(from) + "->" + DumpFormat::Vec(to);
}

// ---- TweenScale ------------------------------------------------------------------------------

Vector3 TweenScale::value() const { return transform()->localScale; }
void TweenScale::SetValue(Vector3 scale) { transform()->localScale = scale; }

TweenScale* TweenScale::Begin(GameObject* object, float duration, Vector3 scale) {
  return BeginFromCurrent<TweenScale>(object, duration, scale);
}

void TweenScale::OnUpdate(float f, bool /*isFinished*/) {
  // Exact at the ends: from at 0, to at 1.
  SetValue(from * (1.0f - f) + to * f);
}

std::string TweenScale::ValueState() const {
  return "scale " + DumpFormat::Vec(from) + "->" + DumpFormat::Vec(to);
}

// ---- TweenRotation ---------------------------------------------------------------------------

Quaternion TweenRotation::value() const { return transform()->localRotation; }
void TweenRotation::SetValue(Quaternion rotation) { transform()->localRotation = rotation; }

TweenRotation* TweenRotation::Begin(GameObject* object, float duration, Quaternion rotation) {
  auto* tween = BeginTween<TweenRotation>(object, duration);
  if (!tween) return nullptr;
  tween->from = tween->value().eulerAngles();
  tween->to = rotation.eulerAngles();
  // With no duration the rotation is applied at once, as the given quaternion and without the trip
  // through Euler angles.
  if (duration <= 0.0f) tween->SetValue(rotation);
  return tween;
}

void TweenRotation::OnUpdate(float f, bool /*isFinished*/) {
  // Each angle is blended as a plain number: 0 to 270 passes 135 halfway.
  const Vector3 e = from * (1.0f - f) + to * f;
  SetValue(Quaternion::Euler(e));
}

std::string TweenRotation::ValueState() const {
  return "rotation " + DumpFormat::Vec(from) + "->" + DumpFormat::Vec(to);
}
