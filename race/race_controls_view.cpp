/*
 * Drives the race HUD: it turns race values into needle angles, lamp pictures, texts and messages,
 * and passes button presses on to the race's delegate. The object handles in the layout come
 * first; Initialize then subscribes the buttons, builds the message lists and records the hints'
 * rest positions, and ConfigureWithRedLine stores the car's values and calls Reset to put the
 * display at its start. Updates go through handles that are tested before use, so a part that is
 * gone is skipped. Hints, the glow and the app observer call back later through a handle to the
 * view, so a callback that arrives after its destruction does nothing.
 */
#include "race/race_controls_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/localization.h"
#include "engine/system_info.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "race/race_controls_texts.h"

namespace {

// Message types in two groups, as indices into the layout's messages. Together the lists name each
// type from 0 to 8 once; a type in neither would be treated as feedback by ShowMessage but never
// hidden with that group.
constexpr int32_t kAlertTypes[] = {1, 4, 6, 8};
constexpr int32_t kFeedbackTypes[] = {0, 2, 3, 5, 7};
constexpr int32_t kDisabledControlState = 2;
// One full hint cycle moves 60 units out in 0.75 s and back in 0.55 s.
constexpr float kHintSwing = 60.0f;
constexpr float kHintOutSeconds = 0.75f;
constexpr float kHintBackSeconds = 0.55f;
constexpr int kGlowPeriodMs = 100;
constexpr float kGlowStep = 0.3f;
// Lies just under RaceConstants::DidNotFinishTime (9000), so the time of a car that never finished
// is not shown as a result.
constexpr double kNoTimeSeconds = 8999.0;
constexpr double kMaxReactionSeconds = 999.999;

// HUD numbers that are not finite count as 0.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// Nearest integer, halves to even, held within the int32 range.
int32_t RoundHalfEvenToInt32(double value) {
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limits are tested before the
  // cast because converting a double outside the int32 range is undefined behaviour.
  const double r = std::nearbyint(Finite(value));
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void EnableWidget(UIWidget* widget, bool enabled) {
  if (widget) widget->SetEnabled(enabled);
}

void SetText(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

void SetSprite(const Handle<UISprite>& sprite, std::string_view name) {
  if (UISprite* s = sprite.Get()) s->SetSpriteName(std::string(name));
}

std::string Localized(std::string_view key) { return Localization::Get(std::string(key)); }

// The anchors under the object place it once more and then stop, so a position tween is not
// undone by them.
void DisableAnchors(GameObject* object) {
  if (!object) return;
  for (UIAnchor* anchor : object->GetComponentsInChildren<UIAnchor>(true)) {
    // An anchor that is already off is skipped, so calling this again does not move the object
    // back to its anchored place.
    if (!anchor->enabled()) continue;
    anchor->Awake();
    anchor->Start();
    anchor->Update();
    anchor->SetEnabled(false);
  }
}

// Moves the object's local position to the target with a toolkit tween; the completion runs once
// the tween ends (never when the tween is removed first).
void TweenTo(GameObject* object, float seconds, UITweenMethod method, Vector3 target,
             std::function<void()> completion) {
  TweenPosition* tween = TweenPosition::Begin(object, seconds, target);
  if (!tween) return;
  tween->method = method;
  if (completion) {
    tween->SetOnFinished(std::move(completion));
  } else {
    // Without this, a tween that still carries a completion from an earlier move would run it at
    // the end of this one.
    tween->ClearOnFinished();
  }
}

}  // namespace

// Resumes the hints when the app comes back to the front; unregisters when it goes.
class RaceControlsView::ActiveObserver : public NotificationObserver {
 public:
  // Holds a handle and not a pointer, so a notification that comes when the view is gone finds
  // nothing to resume.
  explicit ActiveObserver(Handle<RaceControlsView> view) : view_(std::move(view)) {}
  void Fired() {
    if (RaceControlsView* view = view_.Get()) view->ResumeHintAnimations();
  }

 private:
  Handle<RaceControlsView> view_;
};

RaceControlsView::RaceControlsView() = default;

// Defined below ActiveObserver because destroying the unique_ptr to it needs the complete type.
RaceControlsView::~RaceControlsView() = default;

// Copies the layout and the two public switches only. Delegate, button subscriptions, message
// lists and timers start empty, so the copy needs its own Initialize and SetDelegate. Its layout
// handles still name the original's objects until RemapReferences translates them.
std::shared_ptr<Component> RaceControlsView::Clone() const {
  auto copy = std::make_shared<RaceControlsView>();
  copy->layout = layout;
  copy->ControlsEnabled = ControlsEnabled;
  copy->RPMShake = RPMShake;
  return copy;
}

// Each handle in the layout has to pass through the map here. A field added to RaceControlsLayout
// and left out of this method would make a cloned HUD drive the original's object.
void RaceControlsView::RemapReferences(const ObjectMap& map) {
  RaceControlsLayout& l = layout;
  for (Handle<GameObject>* object :
       {&l.topPart, &l.bottomPart, &l.gasPedal, &l.launchButton, &l.nosButton, &l.shiftUpButton,
        &l.shiftDownButton, &l.tachometerNeedle, &l.tractionIndicator, &l.engineDamageIndicator,
        &l.opponentFouledIndicator, &l.countdownPanel, &l.foulView, &l.launchHint, &l.shiftHint}) {
    *object = map.Map(*object);
  }
  for (Handle<UILabel>* label :
       {&l.gearLabel, &l.speedLabel, &l.elapsedTimeCaption, &l.elapsedTimeSeconds,
        &l.elapsedTimeFraction, &l.reactionTimeCaption, &l.reactionTimeSeconds,
        &l.reactionTimeFraction, &l.countdownCaption, &l.shiftHintLabel}) {
    *label = map.Map(*label);
  }
  l.nosButtonImage = map.Map(l.nosButtonImage);
  l.redlineArc = map.Map(l.redlineArc);
  for (auto& light : l.shiftLights) light = map.Map(light);
  l.nosGauge = map.Map(l.nosGauge);
  for (auto& lamp : l.countdownLamps) lamp = map.Map(lamp);
  l.greenLightPanel = map.Map(l.greenLightPanel);
  for (auto& message : l.messages) message = map.Map(message);
  l.launchGlow = map.Map(l.launchGlow);
  for (auto& helper : l.disabledAtInitialize) helper = map.Map(helper);
}

// Stops what could still call into the view: the app observer, the glow timer and the timer that
// starts the next shift-hint swing.
void RaceControlsView::OnDestroy() {
  activeObserver_.reset();
  glowTimer_.Delete();
  shiftHintTimer_.Delete();
  // A launch alert left on screen would outlive the race it belongs to.
  HideLaunchAlertView();
}

// The raw pointer and the liveness token are always set together; Delegate trusts the pointer only
// while the token has not expired. A null delegate clears both.
void RaceControlsView::SetDelegate(RaceControlsDelegate* delegate) {
  delegate_ = delegate;
  delegateAlive_ = delegate ? delegate->Liveness() : std::weak_ptr<const void>();
}

RaceControlsDelegate* RaceControlsView::Delegate() const {
  return delegate_ && !delegateAlive_.expired() ? delegate_ : nullptr;
}

// ---- Set-up and layout --------------------------------------------------------------------

void RaceControlsView::WireButton(GameObject* button,
                                  void (RaceControlsView::*handler)(GameObject*), bool release) {
  if (!button) return;
  // The subscription lives as long as the button, which may be longer than the view, so the
  // callback captures a handle and looks the view up at each event.
  auto callback = [view = ObjectMap::HandleOf(this), handler](GameObject* sender) {
    if (RaceControlsView* v = view.Get()) (v->*handler)(sender);
  };
  RaceControlsFramework& framework = RaceControlsFramework::Get();
  if (release) {
    framework.AddReleaseCallback(button, std::move(callback));
  } else {
    framework.AddPressCallback(button, std::move(callback));
  }
}

// Sets up everything that depends on the layout, so the layout must be filled first. It may run
// again: the lists are rebuilt and the buttons are not subscribed a second time.
void RaceControlsView::Initialize() {
  RaceControlsFramework& framework = RaceControlsFramework::Get();
  if (GameObject* launch = layout.launchButton.Get()) {
    framework.SetBackgroundColorForState(launch, Color{1.0f, 1.0f, 1.0f, 0.5f},
                                         kDisabledControlState);
  }
  // A second Initialize must not subscribe the handlers twice.
  if (!buttonsWired_) {
    buttonsWired_ = true;
    WireButton(layout.gasPedal.Get(), &RaceControlsView::BtnGasPedalDown, false);
    // The gas pedal is the one control whose release matters, so it alone gets a release handler
    // beside its press handler.
    WireButton(layout.gasPedal.Get(), &RaceControlsView::BtnGasPedalUp, true);
    WireButton(layout.nosButton.Get(), &RaceControlsView::BtnNosDown, false);
    WireButton(layout.shiftUpButton.Get(), &RaceControlsView::BtnShiftUp, false);
    WireButton(layout.shiftDownButton.Get(), &RaceControlsView::BtnShiftDown, false);
    WireButton(layout.launchButton.Get(), &RaceControlsView::BtnLaunchDown, false);
  }

  SetRaceCountdownState(RaceCountdownState::Reset);
  shakeRising_ = true;

  // Position in this list equals message type. Until it is filled, showing or hiding a message has
  // no effect, which is why Initialize must come before the first message.
  allMessages_.assign(layout.messages.begin(), layout.messages.end());
  feedbackMessages_.clear();
  for (int32_t type : kFeedbackTypes) feedbackMessages_.push_back(layout.messages[type]);
  alertMessages_.clear();
  // Filled in the order of kAlertTypes, because HideAlertMessages(type) pairs the two by index.
  for (int32_t type : kAlertTypes) alertMessages_.push_back(layout.messages[type]);

  EnableLaunchButton(false);
  EnableNOSButton(false);

  SetActive(layout.opponentFouledIndicator, false);
  SetActive(layout.launchHint, false);
  SetActive(layout.shiftHint, false);

  if (GameObject* hint = layout.launchHint.Get()) {
    // The hint must be at rest when this runs, since its present place becomes the point every
    // swing returns to. From {-460, -80} the swing position is {-400, -80}.
    launchHintRestPosition_ = hint->transform()->localPosition;
    launchHintSwingPosition_ = launchHintRestPosition_ + Vector3{kHintSwing, 0.0f, 0.0f};
  }
  if (GameObject* hint = layout.shiftHint.Get()) {
    shiftHintRestPosition_ = hint->transform()->localPosition;
    shiftHintSwingPosition_ = shiftHintRestPosition_ + Vector3{0.0f, kHintSwing, 0.0f};
  }

  HideAlertMessages();

  for (const Handle<Component>& component : layout.disabledAtInitialize) {
    if (Component* c = component.Get()) c->SetEnabled(false);
  }
}

// Keeps the car's values before calling Reset, which reads them. A later Reset alone therefore
// restores the display for the same car, with the nitrous level given here.
void RaceControlsView::ConfigureWithRedLine(int32_t redLine, bool hasNitrous,
                                            double nitrousPercentRemaining) {
  redLine_ = redLine;
  hasNitrous_ = hasNitrous;
  nitrousPercentRemaining_ = Finite(nitrousPercentRemaining);
  Reset();
}

void RaceControlsView::Reset() {
  ControlsEnabled = true;
  SetRaceCountdownState(RaceCountdownState::Reset);
  SetText(layout.elapsedTimeCaption, "");
  SetText(layout.elapsedTimeFraction, "");
  SetText(layout.elapsedTimeSeconds, "");
  SetText(layout.reactionTimeSeconds, "");
  SetText(layout.reactionTimeFraction, "");
  UpdateGear(0, 0.0);
  ShowEngineDamageIndicator(false);
  UpdateTractionIndicatorWithSlipping(false);
  SetActive(layout.launchButton, true);
  SetActive(layout.gasPedal, true);
  UpdateRPM(0.0);
  SetRedLine(redLine_);
  TurnOffShiftIndicators();
  if (NOSUsageView* gauge = layout.nosGauge.Get()) {
    // The gauge is switched on before its level is set, because SetNosPercentRemaining ignores an
    // inactive gauge; in the other order it would keep its old level.
    gauge->gameObject()->SetActive(hasNitrous_);
    if (hasNitrous_) SetNosPercentRemaining(nitrousPercentRemaining_);
  }
  SetActive(layout.foulView, false);
  EnableWidget(layout.launchGlow.Get(), false);
  HideAllMessages();
}

void RaceControlsView::SetAnimationViewsOffscreen() {
  const float screenHeight = static_cast<float>(Screen::height());
  if (GameObject* top = layout.topPart.Get()) {
    // Anchors must be off before the part is moved, or they would pull it back to its place on
    // screen.
    DisableAnchors(top);
    Vector3& p = top->transform()->localPosition;
    p = Vector3{p.x, screenHeight, p.z};
  }
  if (GameObject* bottom = layout.bottomPart.Get()) {
    DisableAnchors(bottom);
    Vector3& p = bottom->transform()->localPosition;
    p = Vector3{p.x, -screenHeight, p.z};
  }
}

// Starts both halves one screen height away and eases them to the origin in one second. The origin
// is where CreateWithLayout puts both parts, so the tween ends in the normal layout.
void RaceControlsView::ShowWithAnimation() {
  SetAnimationViewsOffscreen();
  for (const Handle<GameObject>* part : {&layout.topPart, &layout.bottomPart}) {
    TweenTo(part->Get(), 1.0f, UITweenMethod::EaseOut, Vector3{0.0f, 0.0f, 0.0f}, nullptr);
  }
}

// The bottom half is switched off as an object, while the time labels lose only their widget.
// ShowTime can go on writing to them, and HideControls(false) brings them back with the latest
// text.
void RaceControlsView::HideControls(bool hide) {
  SetActive(layout.bottomPart, !hide);
  for (const Handle<UILabel>* label :
       {&layout.elapsedTimeCaption, &layout.elapsedTimeSeconds, &layout.elapsedTimeFraction,
        &layout.reactionTimeCaption, &layout.reactionTimeSeconds, &layout.reactionTimeFraction}) {
    EnableWidget(label->Get(), !hide);
  }
}

void RaceControlsView::HideBrakeAndGasPedal() {
  SetActive(layout.gasPedal, false);
  SetActive(layout.launchButton, false);
}

// Of these nine labels HideControls(false) enables only the six time labels again; gear, speed and
// the countdown caption stay off after it.
void RaceControlsView::TempHideAllLabels() {
  for (const Handle<UILabel>* label :
       {&layout.gearLabel, &layout.speedLabel, &layout.elapsedTimeCaption,
        &layout.elapsedTimeSeconds, &layout.elapsedTimeFraction, &layout.reactionTimeCaption,
        &layout.reactionTimeSeconds, &layout.reactionTimeFraction, &layout.countdownCaption}) {
    EnableWidget(label->Get(), false);
  }
}

void RaceControlsView::MoveCountdownLightsDown(float dy) {
  GameObject* panel = layout.countdownPanel.Get();
  if (!panel) return;
  // The offset is added as given, so -20 takes the panel from y 40 to 20. Calls add up, and Reset
  // does not put the panel back. An offset that is not finite counts as 0.
  panel->transform()->localPosition.y += std::isfinite(dy) ? dy : 0.0f;
}

// ---- Instruments --------------------------------------------------------------------------

void RaceControlsView::UpdateRPM(double rpm) {
  rpm = Finite(rpm);
  if (RPMShake && shakeSteps_ > 0) {
    // The shake advances one step per call, so its speed follows how often the RPM is updated.
    // With amplitude 200 and 4 steps the counter runs between -4 and 4 and each step is worth 25
    // rpm, which moves the reading by up to 100 either way.
    shakeCounter_ += shakeRising_ ? 1 : -1;
    // The needle swings between -steps and +steps and turns round at each end.
    if (shakeCounter_ >= shakeSteps_) {
      shakeRising_ = false;
    } else if (shakeCounter_ <= -shakeSteps_) {
      shakeRising_ = true;
    }
    rpm += shakeCounter_ * (shakeAmplitude_ / 2.0) / shakeSteps_;
  }
  const float f = static_cast<float>(rpm / 10000.0);
  // 0 rpm gives -110°, 5000 gives 0° and 10000 gives 110°; readings beyond that rest against the
  // end. The angle is negated below because a positive turn about z is anticlockwise.
  const float angle = std::clamp(-110.0f + 220.0f * f, -110.0f, 110.0f);
  if (GameObject* needle = layout.tachometerNeedle.Get()) {
    needle->transform()->localRotation = Quaternion::Euler(Vector3{0.0f, 0.0f, -angle});
  }
}

void RaceControlsView::SetRPMNeedleShake(double amplitude, int32_t steps) {
  shakeAmplitude_ = Finite(amplitude);
  // Zero or negative steps switch the shake off: UpdateRPM tests for this before it divides by the
  // step count. The counter is kept, so a running shake goes on from where it stands.
  shakeSteps_ = steps;
  if (steps <= 0) JUVLog::Warning("RaceControlsView: needle shake without steps does not shake");
}

// Also restarts the swing from the middle, going up. A counter left from a shake with more steps
// would otherwise begin outside the new range.
void RaceControlsView::SetRPMNeedleShakeOverRange(double amplitude, int32_t steps) {
  SetRPMNeedleShake(amplitude, steps);
  shakeCounter_ = 0;
  shakeRising_ = true;
}

void RaceControlsView::SetRedLine(int32_t rpm) {
  if (UISprite* arc = layout.redlineArc.Get()) {
    // The higher the red line, the shorter the arc: 7000 rpm leaves a fill of 1 - 0.4242 = 0.5758.
    arc->SetFillAmount(1.0f - static_cast<float>(rpm) * 0.606f / 10000.0f);
  }
}

void RaceControlsView::UpdateGear(int32_t gear, double mph) {
  SetText(layout.speedLabel, std::to_string(RoundHalfEvenToInt32(mph)));
  SetText(layout.gearLabel,
          gear == 0 ? Localized(RaceControlsTexts::kNeutralGearKey) : std::to_string(gear));
}

void RaceControlsView::SetShiftLight(UISprite* light, const std::string& spriteName) {
  if (!light) return;
  light->SetSpriteName(spriteName);
  // Returns the light to its picture's own size before any doubling. Without it the doubling for
  // low-memory devices would build up with each change: 40 to 80, then 160.
  light->MakePixelPerfect();
  if (DeviceTargetingUtil::DeviceHasLowMemory()) {
    light->SetWidth(static_cast<float>(int64_t{light->width()} * 2));
    light->SetHeight(static_cast<float>(int64_t{light->height()} * 2));
  }
}

void RaceControlsView::TurnOnShiftIndicatorNumber(int32_t n) {
  const int32_t count = static_cast<int32_t>(layout.shiftLights.size());
  for (int32_t i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    // Lights with an index below n are on: n = 3 lights the first three, 0 or less lights none.
    // The last light comes on only when n reaches the full count.
    const bool on = i < n;
    const std::string_view name =
        last ? (on ? RaceControlsTexts::kLastShiftLightOn : RaceControlsTexts::kLastShiftLightOff)
             : (on ? RaceControlsTexts::kShiftLightOn : RaceControlsTexts::kShiftLightOff);
    SetShiftLight(layout.shiftLights[i].Get(), std::string(name));
  }
}

void RaceControlsView::SetShiftIndicatorsRed() {
  // Starts the blink cycle again, so a following SetShiftIndicatorRedBlink begins with its dark
  // half.
  redBlinkCounter_ = 0;
  TurnOffShiftIndicators();
  if (!layout.shiftLights.empty()) {
    SetShiftLight(layout.shiftLights.back().Get(), std::string(RaceControlsTexts::kShiftLightRed));
  }
}

void RaceControlsView::SetShiftIndicatorRedBlink() {
  TurnOffShiftIndicators();
  // A cycle lasts six calls: counter values 0 to 2 keep the light and the over-rev message off, 3
  // to 5 show them, and then the counter returns to 0. While the opponent's foul is shown the
  // light still blinks, but ShowMessage holds the text back.
  if (redBlinkCounter_ < 3) {
    SetMessageShown(static_cast<int32_t>(AlertMessageViewType::OverRev), false);
  } else {
    ShowMessage(AlertMessageViewType::OverRev);
    if (!layout.shiftLights.empty()) {
      SetShiftLight(layout.shiftLights.back().Get(),
                    std::string(RaceControlsTexts::kShiftLightRed));
    }
  }
  if (++redBlinkCounter_ > 5) redBlinkCounter_ = 0;
}

void RaceControlsView::UpdateTractionIndicatorWithSlipping(bool slipping) {
  SetActive(layout.tractionIndicator, slipping);
}

void RaceControlsView::SetNosPercentRemaining(double fraction) {
  NOSUsageView* gauge = layout.nosGauge.Get();
  if (!gauge || !gauge->gameObject()->activeSelf()) return;
  gauge->SetNosRemaining(fraction);
}

void RaceControlsView::ShowTime(double seconds, const std::string& captionKey, UILabel* caption,
                                UILabel* whole, UILabel* fraction) {
  if (caption) caption->SetText(Localized(captionKey));
  // Written without the locale, so the decimal separator is always '.'.
  char buffer[400];
  // The buffer holds the longest result: a double in fixed form has at most 309 digits before the
  // point, plus sign, point and three decimals.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds,
                                    std::chars_format::fixed, RaceControlsTexts::kTimeDecimals);
  const std::string text =
      result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.000");
  const size_t dot = text.find('.');
  std::string wholePart = text.substr(0, dot);
  const std::string fractionPart = dot == std::string::npos ? "" : text.substr(dot + 1);
  // 9.5 is written as "9.500" and shown as "09" and ".500"; 123.4 keeps all three digits. A minus
  // sign counts as a character, so -0.25 shows "-0" and ".250".
  if (wholePart.size() < 2) wholePart.insert(0, 2 - wholePart.size(), '0');
  if (whole) whole->SetText(wholePart);
  if (fraction) {
    fraction->SetText(std::string(RaceControlsTexts::kTimeFractionSeparator) + fractionPart);
  }
}

void RaceControlsView::ShowElaspedTime(double seconds) {
  // A time that is not finite or is 8999 s or more leaves the labels exactly as they were.
  if (!std::isfinite(seconds) || seconds >= kNoTimeSeconds) return;
  ShowTime(seconds, std::string(RaceControlsTexts::kElapsedTimeCaptionKey),
           layout.elapsedTimeCaption.Get(), layout.elapsedTimeSeconds.Get(),
           layout.elapsedTimeFraction.Get());
}

void RaceControlsView::ShowReactionTime(double seconds) {
  // Unlike the elapsed time, a reaction time is always written: a value that is not finite shows
  // as 0 and a large one such as 9000 as 999.999.
  ShowTime(std::min(Finite(seconds), kMaxReactionSeconds),
           std::string(RaceControlsTexts::kReactionTimeCaptionKey),
           layout.reactionTimeCaption.Get(), layout.reactionTimeSeconds.Get(),
           layout.reactionTimeFraction.Get());
}

void RaceControlsView::ShowEngineDamageIndicator(bool show) {
  engineDamageShown_ = show;
  SetActive(layout.engineDamageIndicator, show);
}

void RaceControlsView::ToggleEngineDamage() {
  if (GameObject* indicator = layout.engineDamageIndicator.Get()) {
    // Flips only what is on screen; engineDamageShown_ keeps the value last given to
    // ShowEngineDamageIndicator.
    indicator->SetActive(!indicator->activeSelf());
  }
}

void RaceControlsView::ShowOpponentFouledIndicator(bool show) {
  // Clears the messages for both values of show. While the indicator is up, ShowMessage refuses
  // new ones, so the foul text stands alone.
  HideAllMessages();
  SetActive(layout.opponentFouledIndicator, show);
}

void RaceControlsView::SetRaceCountdownState(RaceCountdownState state) {
  // The state is stored before the range check, so an unknown value is remembered but changes
  // nothing on screen.
  countdownState_ = state;
  const int32_t value = static_cast<int32_t>(state);
  if (value < 0 || value > static_cast<int32_t>(RaceCountdownState::Reset)) return;
  if (state == RaceCountdownState::Reset) {
    SetActive(layout.countdownPanel, false);
    return;
  }
  SetActive(layout.countdownPanel, true);
  // Picture per lamp: 0 off, 1 lit, 2 go, 3 foul.
  std::array<int, 3> lamps{};
  std::string caption;
  switch (state) {
    case RaceCountdownState::Waiting: lamps = {0, 0, 0}; break;
    case RaceCountdownState::Three: lamps = {1, 0, 0}; break;
    case RaceCountdownState::Two: lamps = {1, 1, 0}; break;
    case RaceCountdownState::One: lamps = {1, 1, 1}; break;
    case RaceCountdownState::Green: lamps = {2, 2, 2}; break;
    default: lamps = {3, 3, 3}; break;  // fouled
  }
  // Green to Three double as indices into the four caption keys. The other states leave the
  // caption empty, which clears the text of the state before.
  if (value <= static_cast<int32_t>(RaceCountdownState::Three)) {
    caption = Localized(RaceControlsTexts::kCountdownCaptionKeys[value]);
  }
  for (size_t i = 0; i < lamps.size(); ++i) {
    const auto& sprites =
        i == 1 ? RaceControlsTexts::kMiddleLampSprites : RaceControlsTexts::kOuterLampSprites;
    SetSprite(layout.countdownLamps[i], sprites[lamps[i]]);
  }
  SetText(layout.countdownCaption, caption);
  if (state == RaceCountdownState::Green) {
    if (UIPanel* panel = layout.greenLightPanel.Get()) panel->Refresh();
  } else if (state == RaceCountdownState::Fouled) {
    HideAllMessages();
    // Leaving the fouled state does not hide this view; Reset does.
    SetActive(layout.foulView, true);
  }
}

// ---- Messages -------------------------------------------------------------------------------

bool RaceControlsView::IsOpponentFouledShown() const {
  const GameObject* indicator = layout.opponentFouledIndicator.Get();
  return indicator && indicator->activeSelf();
}

void RaceControlsView::SetMessageShown(int32_t type, bool shown) {
  // Covers types out of range and also the time before Initialize, when the list is empty. This
  // method does not look at the opponent's foul or at the other messages; ShowMessage does.
  if (type < 0 || type >= static_cast<int32_t>(allMessages_.size())) return;
  SetActive(allMessages_[type], shown);
}

void RaceControlsView::ShowMessage(AlertMessageViewType type) {
  if (IsOpponentFouledShown()) return;
  const int32_t value = static_cast<int32_t>(type);
  if (value < 0 || value >= kAlertMessageViewTypeCount) {
    JUVLog::Warning("RaceControlsView: no message of type " + std::to_string(value));
    return;
  }
  // Alerts and feedback each replace only their own kind, so one of each can be on screen
  // together. Showing "shift now" (4) removes "shift soon" (1) but leaves "good shift" (5). The
  // alert asked for is spared from the hiding, so repeating it does not switch it off and on.
  if (std::find(std::begin(kAlertTypes), std::end(kAlertTypes), value) != std::end(kAlertTypes)) {
    HideAlertMessages(value);
  } else {
    HideFeedbackMessages();
  }
  SetMessageShown(value, true);
}

void RaceControlsView::HideAllMessages() {
  for (const Handle<GameObject>& message : allMessages_) SetActive(message, false);
}

void RaceControlsView::HideAlertMessages() {
  for (const Handle<GameObject>& message : alertMessages_) SetActive(message, false);
}

void RaceControlsView::HideAlertMessages(int32_t type) {
  for (size_t i = 0; i < alertMessages_.size(); ++i) {
    if (kAlertTypes[i] != type) SetActive(alertMessages_[i], false);
  }
}

void RaceControlsView::HideFeedbackMessages() {
  for (const Handle<GameObject>& message : feedbackMessages_) SetActive(message, false);
}

// Each call shows the next message alone, in type order, and goes back to type 0 after the last.
// It sets the objects directly, without the foul check in ShowMessage.
void RaceControlsView::DeleteMeTimerFired() {
  HideAllMessages();
  if (allMessages_.empty()) return;
  if (messageCycleIndex_ < 0 || messageCycleIndex_ >= static_cast<int32_t>(allMessages_.size())) {
    messageCycleIndex_ = 0;
  }
  SetActive(allMessages_[messageCycleIndex_], true);
  if (++messageCycleIndex_ >= static_cast<int32_t>(allMessages_.size())) messageCycleIndex_ = 0;
}

// ---- Buttons --------------------------------------------------------------------------------

void RaceControlsView::EnableNOSButton(bool enabled) {
  nosButtonEnabled_ = enabled;
  if (GameObject* button = layout.nosButton.Get()) {
    RaceControlsFramework::Get().SetButtonEnabled(button, enabled);
  }
  // The picture is a separate child sprite, so it is changed here in addition to the framework's
  // own disabled look.
  SetSprite(layout.nosButtonImage, enabled ? RaceControlsTexts::kNosButtonEnabled
                                           : RaceControlsTexts::kNosButtonDisabled);
}

void RaceControlsView::EnableLaunchButton(bool enabled) {
  launchButtonEnabled_ = enabled;
  if (GameObject* button = layout.launchButton.Get()) {
    RaceControlsFramework::Get().SetButtonEnabled(button, enabled);
  }
}

// Pressing launch releases the brake that holds the car at the line, hence BrakeUp on a press. The
// hint and the alert are removed even when there is no delegate to tell.
void RaceControlsView::BtnLaunchDown(GameObject* /*sender*/) {
  if (!ControlsEnabled) return;
  StopLaunchHintAnimation();
  HideLaunchAlertView();
  if (RaceControlsDelegate* d = Delegate()) d->BrakeUp();
}

void RaceControlsView::BtnGasPedalDown(GameObject* /*sender*/) {
  if (!ControlsEnabled) return;
  if (RaceControlsDelegate* d = Delegate()) d->GasPedalDown();
}

void RaceControlsView::BtnGasPedalUp(GameObject* /*sender*/) {
  // The release passes the same gate as the press: with controls off the delegate hears nothing,
  // even about a pedal pressed earlier.
  if (!ControlsEnabled) return;
  if (RaceControlsDelegate* d = Delegate()) d->GasPedalUp();
}

void RaceControlsView::BtnGasPedalDragExit(GameObject* sender) { BtnGasPedalUp(sender); }

void RaceControlsView::BtnNosDown(GameObject* /*sender*/) {
  if (!ControlsEnabled) return;
  if (RaceControlsDelegate* d = Delegate()) d->NosDown();
}

void RaceControlsView::BtnShiftUp(GameObject* /*sender*/) {
  if (!ControlsEnabled) return;
  // A shift answers the shift alerts, so they go at once; feedback messages stay. Shifting up also
  // ends the shift hint, shifting down does not.
  HideAlertMessages();
  StopShiftHintAnimation();
  if (RaceControlsDelegate* d = Delegate()) d->GearUpDown();
}

void RaceControlsView::BtnShiftDown(GameObject* /*sender*/) {
  if (!ControlsEnabled) return;
  HideAlertMessages();
  if (RaceControlsDelegate* d = Delegate()) d->GearDownDown();
}

// ---- Tutorial aids --------------------------------------------------------------------------

void RaceControlsView::ObserveApplicationDidBecomeActive() {
  // Once per view, however often the hint starts; the token goes with the view.
  if (activeObserver_) return;
  // The observer is stored before it is registered, because the notification centre is given its
  // raw address.
  activeObserver_ = std::make_unique<ActiveObserver>(ObjectMap::HandleOf(this));
  NSNotificationCenter::DefaultCenter().AddObserver<&ActiveObserver::Fired>(
      activeObserver_.get(), kApplicationDidBecomeActiveNotification);
}

void RaceControlsView::StartLaunchHintAnimation() {
  // Must be set before PlayLaunchHintAnimation, which hides the hint and returns when the flag is
  // off.
  launchHintRunning_ = true;
  SetActive(layout.launchHint, true);
  ObserveApplicationDidBecomeActive();
  PlayLaunchHintAnimation();
}

// Runs one swing and calls itself from the completion of the way back, so the hint repeats until
// the flag is cleared. Each completion looks the view up again through its handle, since it may be
// gone by then.
void RaceControlsView::PlayLaunchHintAnimation() {
  GameObject* hint = layout.launchHint.Get();
  if (!launchHintRunning_) {
    if (hint) hint->SetActive(false);
    return;
  }
  if (!hint) return;
  TweenTo(hint, kHintOutSeconds, UITweenMethod::EaseOut, launchHintSwingPosition_,
          [view = ObjectMap::HandleOf(this)] {
            RaceControlsView* v = view.Get();
            if (!v) return;
            TweenTo(v->layout.launchHint.Get(), kHintBackSeconds, UITweenMethod::EaseIn,
                    v->launchHintRestPosition_, [view] {
                      if (RaceControlsView* again = view.Get()) again->PlayLaunchHintAnimation();
                    });
          });
}

void RaceControlsView::StopLaunchHintAnimation() {
  launchHintRunning_ = false;
  GameObject* hint = layout.launchHint.Get();
  if (!hint) return;
  hint->SetActive(false);
  // Removing the tweens ends the chain at once, as a removed tween never runs its completion. The
  // hint stays where the swing stopped, and the next start moves on from there.
  UITweener::RemoveAll(hint);
}

void RaceControlsView::StartShiftHintAnimation() {
  // A second start during a swing would add another chain beside the running one.
  if (shiftHintAnimating_) return;
  shiftHintRunning_ = true;
  SetActive(layout.shiftHint, true);
  SetText(layout.shiftHintLabel, Localized(RaceControlsTexts::kShiftHintKey));
  PlayShiftHintAnimation();
}

void RaceControlsView::PlayShiftHintAnimation() {
  GameObject* hint = layout.shiftHint.Get();
  if (!shiftHintRunning_) {
    if (hint) hint->SetActive(false);
    shiftHintAnimating_ = false;
    return;
  }
  if (!hint) return;
  // Stays set through the way back and the timer, and is cleared when the hint is stopped or when
  // this method finds the running flag off.
  shiftHintAnimating_ = true;
  TweenTo(hint, kHintOutSeconds, UITweenMethod::EaseOut, shiftHintSwingPosition_,
          [view = ObjectMap::HandleOf(this)] {
            if (RaceControlsView* v = view.Get()) v->PlayShiftHintReturn();
          });
}

void RaceControlsView::PlayShiftHintReturn() {
  TweenTo(layout.shiftHint.Get(), kHintBackSeconds, UITweenMethod::EaseIn, shiftHintRestPosition_,
          [view = ObjectMap::HandleOf(this)] {
            RaceControlsView* v = view.Get();
            // The timer is kept in a member so that OnDestroy can delete it before it fires.
            if (!v) return;
            // The next swing starts from the timer service's next pass.
            v->shiftHintTimer_ = UnityTimer::StartTimer(
                [view] {
                  if (RaceControlsView* again = view.Get()) again->PlayShiftHintAnimation();
                },
                0);
          });
}

void RaceControlsView::StopShiftHintAnimation() {
  // The tween is not removed here. A chain that still runs ends at the next
  // PlayShiftHintAnimation, which finds this flag cleared.
  shiftHintRunning_ = false;
  SetActive(layout.shiftHint, false);
  shiftHintAnimating_ = false;
}

void RaceControlsView::ResumeHintAnimations() {
  // The flags are tested first so that only hints that were running when the app left the front
  // start swinging again.
  if (launchHintRunning_) PlayLaunchHintAnimation();
  if (shiftHintRunning_) PlayShiftHintAnimation();
}

void RaceControlsView::ShowLaunchAlertView() {
  // One launch alert at a time.
  HideLaunchAlertView();
  std::unique_ptr<RaceTutorialAlert> alert =
      RaceControlsFramework::Get().CreateTutorialAlertView(kTutorialAlertViewClassName);
  if (!alert) {
    JUVLog::Warning("RaceControlsView: no tutorial alert view to show the launch alert");
    return;
  }
  // The alert has no completion and no close control, so the HUD has to take it down itself: on a
  // launch press, before a new alert, or in OnDestroy.
  alert->Init(kLaunchAlertState, nullptr, false);
  launchAlert_ = std::move(alert);
  launchAlert_->Show();
}

void RaceControlsView::HideLaunchAlertView() {
  if (!launchAlert_) return;
  // The member is emptied before the alert closes, so a call back into this method during
  // ClosePopup returns at once and does not close it twice.
  std::unique_ptr<RaceTutorialAlert> alert = std::move(launchAlert_);
  alert->ClosePopup();
}

void RaceControlsView::StartLaunchButtonGlow() {
  glowStep_ = kGlowStep;
  // The first change comes after 100 ms and then one every 100 ms, until StopLaunchButtonGlow or
  // OnDestroy deletes the timer.
  glowTimer_ = UnityTimer::StartTimer(
      [view = ObjectMap::HandleOf(this)] {
        if (RaceControlsView* v = view.Get()) v->BtnLaunchGlowTimerFired();
      },
      kGlowPeriodMs, kGlowPeriodMs);
  EnableWidget(layout.launchGlow.Get(), true);
}

void RaceControlsView::BtnLaunchGlowTimerFired() {
  UIWidget* glow = layout.launchGlow.Get();
  if (!glow) return;
  const float a = glow->alpha();
  if (a <= 0.0f) {
    // The sign is set by the end that was reached and not simply flipped, so an alpha still beyond
    // an end cannot turn the wrong way. From 1.0 the glow goes to 0.7, 0.4 and 0.1, reaches the
    // lower end with the next step and then rises.
    glowStep_ = std::fabs(glowStep_);
  } else if (a >= 1.0f) {
    glowStep_ = -std::fabs(glowStep_);
  }
  glow->SetAlpha(a + glowStep_);
}

void RaceControlsView::StopLaunchButtonGlow() {
  glowTimer_.Delete();
  EnableWidget(layout.launchGlow.Get(), false);
}
