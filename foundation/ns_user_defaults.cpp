#include "foundation/ns_user_defaults.h"

#include <cmath>
#include <optional>

#include "engine/player_prefs.h"
#include "engine/state_reset.h"
#include "foundation/juv_log.h"
#include "foundation/json_helper.h"

namespace {

// A value the JSON text could not carry faithfully: a number that is not finite.
bool HoldsNonFiniteNumber(const NSUserDefaults::Value& value) {
  if (value.is_number_float()) return !std::isfinite(value.get<double>());
  if (value.is_structured()) {
    for (const auto& element : value) {
      if (HoldsNonFiniteNumber(element)) return true;
    }
  }
  return false;
}

// The JSON writer gives the empty text for what it cannot write (text that is not UTF-8); a
// number that is not finite it would write as null, losing it, so that is refused here.
std::optional<std::string> WriteJson(const NSUserDefaults::Value& value) {
  if (HoldsNonFiniteNumber(value)) return std::nullopt;
  std::string text = JSONHelper::ToJson(value);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

namespace {

// Set when the test programs start a case: the stores are read again from the preference store
// then in use, in place, so that references to them stay valid.
bool g_gameSettingsStale = false;
bool g_debugSettingsStale = false;

const bool g_userDefaultsResetAdded = ProcessState::AddReset([] {
  g_gameSettingsStale = true;
  g_debugSettingsStale = true;
});

NSUserDefaults& ReadAgainIfStale(NSUserDefaults& store, bool& stale) {
  if (stale) {
    stale = false;
    store = NSUserDefaults(store.storeName());
  }
  return store;
}

}  // namespace

NSUserDefaults& NSUserDefaults::GameSettings() {
  static NSUserDefaults store(kGameSettingsName);
  return ReadAgainIfStale(store, g_gameSettingsStale);
}

NSUserDefaults& NSUserDefaults::DebugSettings() {
  static NSUserDefaults store(kDebugSettingsName);
  return ReadAgainIfStale(store, g_debugSettingsStale);
}

NSUserDefaults::NSUserDefaults(std::string storeName, PlayerPrefsStore* prefs)
    : storeName_(std::move(storeName)), prefs_(prefs) {
  if (!this->prefs().HasKey(storeName_)) return;
  const std::string text = this->prefs().GetString(storeName_, "");
  // The JSON front logs text that does not parse; the store then starts empty.
  auto parsed = JSONHelper::ToObject(text);
  if (parsed && parsed->is_object()) values_ = std::move(*parsed);
}

PlayerPrefsStore& NSUserDefaults::prefs() const {
  return prefs_ ? *prefs_ : PlayerPrefs::Store();
}

bool NSUserDefaults::ContainsKey(const std::string& key) const {
  return values_.contains(key);
}

NSUserDefaults::Value* NSUserDefaults::ObjectForKey(const std::string& key) {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool NSUserDefaults::SetObjectForKey(const std::string& key, Value value) {
  std::optional<Value> previous;
  if (const auto it = values_.find(key); it != values_.end()) previous = *it;
  values_[key] = std::move(value);
  if (Synchronize()) return true;
  // Refused: memory goes back to what the stored entry still holds.
  if (previous) {
    values_[key] = std::move(*previous);
  } else {
    values_.erase(key);
  }
  return false;
}

void NSUserDefaults::RemoveKey(const std::string& key) {
  values_.erase(key);
}

bool NSUserDefaults::Synchronize() {
  const auto text = WriteJson(values_);
  if (!text) {
    JUVLog::Error("NSUserDefaults: " + storeName_ +
                  " holds a value that cannot be written as JSON; the stored copy is kept");
    return false;
  }
  prefs().SetString(storeName_, *text);
  return true;
}

void NSUserDefaults::Clear() {
  prefs().DeleteKey(storeName_);
  values_ = Value::object();
}

std::function<void(bool)> NSUserDefaults::SetBoolDelegate(const std::string& key) {
  return [this, key](bool value) { SetBoolForKey(value, key); };
}

std::function<bool()> NSUserDefaults::GetBoolDelegate(const std::string& key) {
  return [this, key] { return BoolForKey(key, false); };
}

std::function<void(int32_t)> NSUserDefaults::SetIntDelegate(const std::string& key) {
  return [this, key](int32_t value) { SetIntegerForKey(value, key); };
}

std::function<int32_t()> NSUserDefaults::GetIntDelegate(const std::string& key,
                                                        int32_t defaultValue) {
  return [this, key, defaultValue] { return IntegerForKey(key, defaultValue); };
}
