/*
 * Turns an engine's repair figures into the fills, delays and texts the repair screens show, and
 * raises the alerts and spinner of their purchases. The helpers keep no state between calls:
 * ShowSpinner gives its caller a handle, and the caller passes it back to HideSpinner.
 */
#include "dealership/garage/repair_display.h"

#include <cmath>
#include <cstdio>

#include "dealership/garage/garage_texts.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "player/repair_and_currency_texts.h"
#include "model/engine.h"
#include "model/model_math.h"
#include "model/owned_object_lookups.h"
#include "model/owned_services.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace Engines = BusinessExtension::UserEngineBusinessExtension;

namespace RepairDisplay {

// The start date alone is not enough: once the time left reaches 0 the repair no longer counts,
// even if the date is still set.
bool RepairRunning(const UserEngine& engine) {
  return engine.RepairStartDate != 0 && Engines::RemainingRepairTime(engine) > 0;
}

float DamageFill(const UserEngine& engine) {
  const std::shared_ptr<model::Engine> catalogue = Engines::Engine(engine);
  const double ceiling = catalogue ? static_cast<double>(catalogue->MaxStress()) : 0.0;
  if (!(ceiling > 0)) {
    JUVLog::Warning("RepairDisplay: engine " + std::to_string(engine.EngineID) +
                    " has no damage ceiling; the bar shows no wear");
    return 0.0f;
  }
  const double fill = engine.Damage / ceiling;
  // Written as a negated test so that a damage that is not a number also gives 0. With a ceiling
  // of 120, damage 30 gives 0.25 and damage 150 is held at 1.
  if (!(fill > 0)) return 0.0f;
  return fill >= 1.0 ? 1.0f : static_cast<float>(fill);
}

int32_t MsToNextHour(double remainingSeconds) {
  if (!(remainingSeconds > 0)) return 0;
  // Single precision, as the price refresh has always counted it.
  float r = static_cast<float>(remainingSeconds);
  // For 93784 seconds, one day leaves 7384 and two hours leave 184, so the result is 184000.
  // Exactly 7200 seconds gives 0.
  const float days = std::floor(r / 86400.0f);
  r -= days * 86400.0f;
  const float hours = std::floor(r / 3600.0f);
  r -= hours * 3600.0f;
  return ModelMath::TruncateToInt32(static_cast<double>(r) * 1000.0);
}

std::optional<int32_t> MsToFreeWindow(double remainingSeconds) {
  const double wait =
      remainingSeconds - static_cast<double>(EngineWear::Get().Settings().MinDurationForFreeOfCharge);
  // A remaining time exactly at the window's edge counts as inside. With a window of 300 seconds,
  // 1000.2 remaining leaves 700.2, which rounds up to 701000 milliseconds.
  if (!(wait > 0)) return std::nullopt;
  // Whole seconds rounded up: a refresh truncated to the second before the window opens would
  // write the old price again and never come back.
  return ModelMath::TruncateToInt32(std::ceil(wait) * 1000.0);
}

double HpLoss(const UserEngine& engine) {
  return engine.Damage > 0 ? Engines::HpReduction(engine) : 0.0;
}

std::string Price(int64_t amount) {
  // The sign is taken off first, or "-123" would be grouped as "-,123".
  const bool negative = amount < 0;
  std::string digits = std::to_string(negative ? -amount : amount);
  // Working from the right keeps the positions still to come valid: 1234567 gets commas at 4 and
  // then 1, giving "1,234,567". Stopping above 0 avoids a leading comma on three digits.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return negative ? "-" + digits : digits;
}

std::string Decimal(double value) {
  // Infinity and not-a-number are shown as "0.0" rather than as words on a label.
  if (!std::isfinite(value)) value = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

void ShowNotEnoughCurrency(const std::string& messageKey, const std::string& secondKey) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  // Without the alert view nothing is shown and the caller simply goes on.
  if (!alert) return;
  alert->InitWithTitle("", Localization::Get(messageKey), Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       Localization::Get(secondKey),
                       [](bool) {
                         NavigationCommander::SharedInstance().LoadControllerWithClassName(
                             GarageTexts::CurrencyControllerClassName);
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
}

void PostNotEnoughCurrency() {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  entry[std::string(CurrencyTexts::NotificationSourceKey)] = CurrencyTexts::NotificationSourceText;
  NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(CurrencyTexts::NotEnoughCurrencyNotification,
                                                                      std::move(entry));
}

Handle<JUVActivityView> ShowSpinner(const std::string& textKey) {
  auto* spinner = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
      NavigationCommander::kActivityViewClassName);
  if (!spinner) return {};
  const std::string text = Localization::Get(textKey);
  spinner->InitWithTitle(text, std::string(), text, false);
  spinner->ShowWithAnimation(true);
  return ObjectMap::HandleOf(spinner);
}

void HideSpinner(Handle<JUVActivityView>& spinner) {
  // The view may already be gone; the handle is emptied either way, so a second call does nothing.
  if (JUVActivityView* view = spinner.Get()) view->Hide();
  spinner = {};
}

bool ModalOpen() {
  const NavigationCommander& navigation = NavigationCommander::SharedInstance();
  return navigation.CurrentModalController() != nullptr || navigation.IsModalAnimating;
}

}  // namespace RepairDisplay
