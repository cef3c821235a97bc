/*
 * Builds the turf-war panels and runs two countdowns in them. A registered builder adds a view and
 * its named children, GetUIComponents finds those children by the same names, and an init call
 * then fills the texts and, for the countdowns, starts the timer. Each tick works out the time
 * left anew from the server clock, so a late tick does not make the display drift. The leg
 * countdown needs just its end date, while the event countdown also consults its manager to decide
 * whether it is visible.
 */
#include "teams/turf_war/vc_turf_war_countdown_views.h"

#include <cmath>
#include <utility>

#include "engine/localization.h"
#include "foundation/game_timer.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_event_helper.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// One tick a second matches the smallest unit the labels show.
constexpr int kTimerIntervalMs = 1000;

using TurfWarScreenParts::SetText;
// Whole seconds of a server-clock date, truncated toward zero (0 for a date that is no number).
int64_t WholeSeconds(double date) {
  // The clamp comes before the cast because converting a double outside the int64_t range is
  // undefined. A date of 1000.9 becomes 1000; infinity and NaN both give 0.
  return std::isfinite(date) ? static_cast<int64_t>(std::trunc(std::clamp(date, -1e15, 1e15))) : 0;
}

using TurfWarScreenParts::SetActive;

}  // namespace

void TurfWarViewTimer::Restart(std::function<void()> callback) {
  token_.Delete();
  // The delay of 0 fills the label at the next timer pass instead of leaving it blank or stale for
  // a full second.
  token_ = UnityTimer::StartTimer(std::move(callback), 0, kTimerIntervalMs);
}

// ---- Title and icon --------------------------------------------------------------------------

void VCTurfWarTitleIconView::GetUIComponents() {
  topTitle_ = ComponentAtPath<UILabel>(transform(), kTopTitleLabelName);
  title_ = ComponentAtPath<UILabel>(transform(), kTitleLabelName);
  icon_ = ComponentAtPath<UISprite>(transform(), kIconSpriteName);
}

void VCTurfWarTitleIconView::InitWithTopTitle(const std::string& topTitle, const std::string& title,
                                              const std::string& iconSpriteName) {
  SetText(topTitle_, topTitle);
  SetText(title_, title);
  // With no live sprite behind the handle the icon is skipped and the two texts are still set.
  if (UISprite* icon = icon_.Get()) UIUtilities::ChangeSpriteName(icon, iconSpriteName);
}

void VCTurfWarTitleIconView::OnDestroy() {
  topTitle_ = {};
  title_ = {};
}

// ---- Time left in a leg ----------------------------------------------------------------------

void VCTurfWarTimeLeftView::InitWithTurfWarEventLeg(const TurfWarEventLeg& leg) {
  SetText(topTitle_, Localization::Get(TurfWarTexts::TimeLeftHeadingKey));
  legEndDate_ = leg.EndDate;
  // The callback holds a handle instead of this, so a tick that comes after the view is gone finds
  // null and does nothing.
  const Handle<VCTurfWarTimeLeftView> self = ObjectMap::HandleOf(this);
  timer_.Restart([self] {
    if (VCTurfWarTimeLeftView* view = self.Get()) view->UpdateLabel();
  });
}

void VCTurfWarTimeLeftView::UpdateLabel() { SetText(title_, FormattedTimeValue()); }

std::string VCTurfWarTimeLeftView::FormattedTimeValue() const {
  const double now = GameTimer::SharedInstance().GetTime();
  // The comparison is strict: exactly at the end an interval of 0 is still formatted, and after it
  // the text is empty. The timer is not stopped here, so later ticks go on writing the empty text.
  if (legEndDate_ < now) return {};
  return StringFromTimeInterval(legEndDate_ - now);
}

// Each unit is cut, not rounded: 3725.9 seconds give 1 hour, 2 minutes (62.09 modulo 60) and 5
// seconds. Hours are not wrapped into days, so 90000 seconds give 25 hours.
std::string VCTurfWarTimeLeftView::StringFromTimeInterval(double seconds) {
  const double t = std::isfinite(seconds) ? std::clamp(seconds, -1e15, 1e15) : 0.0;
  const auto hours = static_cast<int64_t>(t / 3600.0);
  const auto minutes = static_cast<int64_t>(std::fmod(t / 60.0, 60.0));
  const auto secs = static_cast<int64_t>(std::fmod(t, 60.0));
  // With false the zeros in the format's placeholders are ignored, so 5 minutes read "5" and not
  // "05".
  return VCTurfWarEventHelper::FormatTime(Localization::Get(TurfWarTexts::TimeFormatKey), hours, minutes, secs,
                                          false);
}

void VCTurfWarTimeLeftView::OnDestroy() {
  timer_.Delete();
  VCTurfWarTitleIconView::OnDestroy();
}

// ---- Countdown to the next event -------------------------------------------------------------

void VCTurfWarEventTimerView::GetUIComponents() {
  title_ = ComponentAtPath<UILabel>(transform(), kTitleLabelName);
  value_ = ComponentAtPath<UILabel>(transform(), kValueLabelName);
}

// The manager is kept as a plain pointer that later ticks read, so it must stay valid until the
// timer is deleted or another manager is set. Null is accepted: no event is found and the view
// hides at its first tick.
void VCTurfWarEventTimerView::Initialize(VCTurfWarManager* manager) {
  manager_ = manager;
  timer_.Delete();
  nextEvent_ = manager_ ? manager_->NextTurfWarEvent : nullptr;
  const Handle<VCTurfWarEventTimerView> self = ObjectMap::HandleOf(this);
  timer_.Restart([self] {
    if (VCTurfWarEventTimerView* view = self.Get()) view->TurfWarTimerFired();
  });
  SetText(title_, Localization::Get(TurfWarTexts::NextEventHeadingKey));
}

// Decides on each tick whether the view is shown, and is the one place here that shows it again.
// The timer therefore has to keep running while the object is inactive.
void VCTurfWarEventTimerView::TurfWarTimerFired() {
  GameObject* object = gameObject();
  if (!nextEvent_) {
    // An event found here is counted down from the next tick on; this tick still hides the view.
    nextEvent_ = manager_ ? manager_->NextTurfWarEvent : nullptr;
    SetActive(object, false);
    return;
  }
  const int64_t now = GameTimer::SharedInstance().TimeStamp();
  // While an event runs, the countdown to the next one is hidden.
  if (manager_ && manager_->CurrentTurfWarEvent && WholeSeconds(manager_->CurrentTurfWarEvent->EndDate) > now) {
    SetActive(object, false);
    return;
  }
  // A start date that is not finite counts as 0, which leaves a negative difference and hides the
  // view below.
  const int64_t diff = WholeSeconds(nextEvent_->StartDate) - now;
  if (diff <= 0) {
    SetActive(object, false);
    return;
  }
  // A difference of 3725 seconds gives 1 hour, 2 minutes and 5 seconds.
  const int64_t hours = diff / 3600;
  const int64_t minutes = (diff - hours * 3600) / 60;
  SetText(value_, VCTurfWarEventHelper::FormatTime(Localization::Get(TurfWarTexts::TimeFormatKey), hours, minutes,
                                                   diff - hours * 3600 - minutes * 60, false));
  // Shown after the text is set, so that the view does not reappear with an old value.
  SetActive(object, true);
}

void VCTurfWarEventTimerView::OnDestroy() { timer_.Delete(); }

// ---- Prefabs ---------------------------------------------------------------------------------

namespace {

namespace P = PrefabParts;

// One layout serves the whole family; only the component type differs. The child names are the
// constants GetUIComponents looks up, so a name changed on one side alone would leave that handle
// without its component.
template <class View>
void BuildTitleIconView(GameObject& root) {
  root.AddComponent<View>();
  P::Label(root, VCTurfWarTitleIconView::kTopTitleLabelName, 160.0f, 24.0f, 2, {0.0f, 24.0f, 0.0f});
  P::Label(root, VCTurfWarTitleIconView::kTitleLabelName, 160.0f, 30.0f, 2, {20.0f, 0.0f, 0.0f});
  P::Sprite(root, VCTurfWarTitleIconView::kIconSpriteName, "turf_war_icon", 32.0f, 32.0f, 2, {-70.0f, 0.0f, 0.0f});
}

void BuildEventTimerView(GameObject& root) {
  root.AddComponent<VCTurfWarEventTimerView>();
  P::Label(root, VCTurfWarEventTimerView::kTitleLabelName, 200.0f, 24.0f, 2, {0.0f, 16.0f, 0.0f});
  P::Label(root, VCTurfWarEventTimerView::kValueLabelName, 200.0f, 30.0f, 2, {0.0f, -14.0f, 0.0f});
}

}  // namespace

void RegisterTurfWarCountdownViews() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The base view declares no kClassName, hence the literal name.
  registry.AddRow("VCTurfWarTitleIconView", "TurfWar/VCTurfWarTitleIconView",
                  BuildTitleIconView<VCTurfWarTitleIconView>);
  registry.AddRow(VCTurfWarTimeLeftView::kClassName, "TurfWar/VCTurfWarTimeLeftView",
                  BuildTitleIconView<VCTurfWarTimeLeftView>);
  registry.AddRow(VCTurfWarCalculateResultsIconView::kClassName, "TurfWar/VCTurfWarCalculateResultsIconView",
                  BuildTitleIconView<VCTurfWarCalculateResultsIconView>);
  registry.AddRow(VCTurfWarPrizeIconView::kClassName, "TurfWar/VCTurfWarPrizeIconView",
                  BuildTitleIconView<VCTurfWarPrizeIconView>);
  registry.AddRow(VCTurfWarRankIconView::kClassName, "TurfWar/VCTurfWarRankIconView",
                  BuildTitleIconView<VCTurfWarRankIconView>);
  registry.AddRow(VCTurfWarEventTimerView::kClassName, "TurfWar/VCTurfWarEventTimerView", BuildEventTimerView);
}
