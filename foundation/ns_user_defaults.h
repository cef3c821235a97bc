// A named settings store: a string-keyed dictionary of small values kept in memory and written
// through, as one JSON text, to one entry of the engine's preference store on every change.
// Two process-wide stores exist: GameSettings (the standard store) and DebugSettings (the
// logger's switches). A value the JSON writer cannot write is refused and the stored entry keeps
// its last good text. Main thread only; not locked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

class PlayerPrefsStore;

class NSUserDefaults {
 public:
  using Value = nlohmann::ordered_json;

  // The preference-entry names of the two stores.
  static constexpr const char* kGameSettingsName = "VelocareGameSettings";
  static constexpr const char* kDebugSettingsName = "VelocareDebugSettings";

  static NSUserDefaults& GameSettings();
  static NSUserDefaults& DebugSettings();
  static NSUserDefaults& StandardUserDefaults() { return GameSettings(); }

  // Opens the store kept under `storeName` in `prefs` (the engine's store when null). A missing,
  // malformed or non-object entry gives an empty store and is left as it is until the next write.
  explicit NSUserDefaults(std::string storeName, PlayerPrefsStore* prefs = nullptr);

  const std::string& storeName() const { return storeName_; }
  // The values in their stored order.
  const Value& values() const { return values_; }

  bool ContainsKey(const std::string& key) const;
  // The stored value, or null when absent. In-place changes need Synchronize() to persist.
  Value* ObjectForKey(const std::string& key);

  // The value when present and of type T exactly (no conversion), else the default. T is
  // std::string, int32_t (a whole number within 32 bits), bool or double (a number with a
  // fraction or exponent, as the JSON reader gives it back).
  template <class T>
  T ValueForKey(const std::string& key, T defaultValue) const;

  std::string StringForKey(const std::string& key, const std::string& defaultValue) const {
    return ValueForKey<std::string>(key, defaultValue);
  }
  int32_t IntegerForKey(const std::string& key, int32_t defaultValue) const {
    return ValueForKey<int32_t>(key, defaultValue);
  }
  bool BoolForKey(const std::string& key, bool defaultValue) const {
    return ValueForKey<bool>(key, defaultValue);
  }

  // Replaces or adds the value, then writes the store. Returns false (and changes nothing, in
  // memory or stored) when the value cannot be written as JSON.
  bool SetObjectForKey(const std::string& key, Value value);
  bool SetStringForKey(const std::string& value, const std::string& key) {
    return SetObjectForKey(key, Value(value));
  }
  bool SetIntegerForKey(int32_t value, const std::string& key) {
    return SetObjectForKey(key, Value(value));
  }
  bool SetBoolForKey(bool value, const std::string& key) {
    return SetObjectForKey(key, Value(value));
  }
  // Stores the value as SetObjectForKey does, overwriting any present value.
  bool RegisterDefaults(const std::string& key, const std::string& value) {
    return SetObjectForKey(key, Value(value));
  }
  bool RegisterDefaults(const std::string& key, bool value) {
    return SetObjectForKey(key, Value(value));
  }

  // Removes the key from memory only: the stored entry keeps it until this store is next written.
  void RemoveKey(const std::string& key);

  // Writes the whole store to its preference entry. When the values cannot be written as JSON,
  // logs an error, keeps the stored entry and returns false.
  bool Synchronize();

  // Deletes the preference entry and empties the values.
  void Clear();

  std::function<void(bool)> SetBoolDelegate(const std::string& key);
  std::function<bool()> GetBoolDelegate(const std::string& key);
  std::function<void(int32_t)> SetIntDelegate(const std::string& key);
  std::function<int32_t()> GetIntDelegate(const std::string& key, int32_t defaultValue);

 private:
  PlayerPrefsStore& prefs() const;

  std::string storeName_;
  PlayerPrefsStore* prefs_;
  Value values_ = Value::object();
};

template <class T>
T NSUserDefaults::ValueForKey(const std::string& key, T defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const Value& v = *it;
  if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) return v.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) return v.get<bool>();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(u);
      } else {
        const auto i = v.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int32_t>(i);
      }
    }
  } else if constexpr (std::is_same_v<T, double>) {
    if (v.is_number_float()) return v.get<double>();
  } else {
    static_assert(!sizeof(T), "NSUserDefaults::ValueForKey: unsupported type");
  }
  return defaultValue;
}
