/*
 * Decides when one hint rule may fire and records that it did. The base test checks the
 * notification's name, then the cool-down and display limit read back from the preference store,
 * and last an in-memory counter of matches. Firing runs the callback, then writes the display time
 * under timeKey_ and the raised count under a key derived from it, which later tests read. The
 * base test itself writes nothing to the store.
 */
#include "campaign/hints/hints_action.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "campaign/hints/hints_texts.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/ns_user_defaults.h"

namespace {

// Name "RaceLostNotification", priority 3, frequency 2 and no type give
// VelocareHintTime_RaceLostNotification3_2. Changing one of these values in a rule starts its
// stored time and count afresh.
std::string BuildTimeKey(const std::string& name, int32_t priority, int32_t frequency,
                         const std::string& typeName) {
  std::string key = std::string(HintsTexts::kTimeKeyPrefix) + name + std::to_string(priority) +
                    std::string(HintsTexts::kSeparator) + std::to_string(frequency);
  if (!typeName.empty()) key += std::string(HintsTexts::kSeparator) + typeName;
  return key;
}

}  // namespace

std::string HintsAction::Message() const { return Localization::Get(message_); }

std::vector<std::string> HintsAction::Messages() const {
  std::vector<std::string> texts;
  texts.reserve(messages_.size());
  for (const std::string& key : messages_) texts.push_back(Localization::Get(key));
  return texts;
}

// timeKey_ is built from the member notificationName_, because the parameter has been moved from
// by then. This relies on notificationName_ being declared before timeKey_ in the class.
HintsAction::HintsAction(std::vector<std::string> messages, std::string notificationName,
                         int32_t priority, int32_t frequency, Callback callbackIn,
                         bool overrideCooldown, const std::string& typeName)
    : callback(std::move(callbackIn)),
      messages_(std::move(messages)),
      notificationName_(std::move(notificationName)),
      priority_(priority),
      frequency_(frequency),
      overrideCooldown_(overrideCooldown),
      timeKey_(BuildTimeKey(notificationName_, priority, frequency, typeName)) {
  if (!messages_.empty()) message_ = messages_.front();
}

HintsAction::HintsAction(const std::string& message, std::string notificationName,
                         int32_t priority, int32_t frequency, Callback callbackIn,
                         bool overrideCooldown, const std::string& typeName)
    : HintsAction(std::vector<std::string>{message}, std::move(notificationName), priority,
                  frequency, std::move(callbackIn), overrideCooldown, typeName) {}

NSUserDefaults& HintsAction::Store() { return NSUserDefaults::StandardUserDefaults(); }

int32_t HintsAction::Now() {
  double now = 0;
  if (Engine* engine = Engine::Current()) {
    now = engine->UtcNow();
  } else {
    using namespace std::chrono;
    now = duration<double>(system_clock::now().time_since_epoch()).count();
  }
  // Range checks come before the cast, as converting NaN or a double outside the int range is
  // undefined. 1700000000.9 gives 1700000000.
  if (!std::isfinite(now) || now < 0) return 0;
  if (now >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(std::floor(now));
}

std::optional<int32_t> HintsAction::StoredInt(const std::string& key) {
  const NSUserDefaults& store = Store();
  if (!store.ContainsKey(key)) return std::nullopt;
  // Two defaults agree only when the stored value itself is an int.
  const int32_t value = store.IntegerForKey(key, 0);
  if (value != store.IntegerForKey(key, 1)) {
    JUVLog::Error("HintsAction: the preference " + key + " does not hold an int; read as missing");
    return std::nullopt;
  }
  return value;
}

std::string HintsAction::LimitIdentifier() const {
  return std::string(HintsTexts::kCountKeyPrefix) + timeKey_;
}

bool HintsAction::ExceededLimit() {
  const auto count = StoredInt(LimitIdentifier());
  return count && *count >= displayLimit;
}

bool HintsAction::ShouldCoolDown() {
  const auto shown = StoredInt(timeKey_);
  // A stored 0 counts as not shown yet.
  if (!shown || *shown == 0 || overrideCooldown_) return false;
  // A rule shown at 1000 still cools at 11799 and is free at 11800. The 64-bit subtraction cannot
  // overflow.
  return static_cast<int64_t>(Now()) - *shown < kCooldownSeconds;
}

bool HintsAction::BaseMatches(const NSNotification& notification) {
  if (notification.Name != notificationName_) return false;
  if (ShouldCoolDown() || ExceededLimit()) return false;
  // Fires on each match, and keeps a zero frequency out of the modulo below.
  if (frequency_ < 1) return true;
  // With frequency 2, two matches are refused while the counter climbs to 2; the third fires and
  // resets it. Notifications stopped by the cool-down or the limit are not counted.
  if (counter > 0 && counter % frequency_ == 0) {
    counter = 0;
    return true;
  }
  ++counter;
  return false;
}

bool HintsAction::IsConditionMatchingNotification(const NSNotification& notification) {
  return BaseMatches(notification);
}

void HintsAction::ExecuteHintsAction() {
  // The callback may drop the last owner of something this rule refers to; keep a copy.
  if (callback) {
    const Callback run = callback;
    run();
  }
  // The members are read again after the callback, so the rule itself must outlive it.
  NSUserDefaults& store = Store();
  store.SetIntegerForKey(Now(), timeKey_);
  const int32_t count = StoredInt(LimitIdentifier()).value_or(0);
  // The count stays at INT32_MAX instead of overflowing.
  store.SetIntegerForKey(count == INT32_MAX ? count : count + 1, LimitIdentifier());
  store.Synchronize();
}

void HintsAction::Dealloc() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
