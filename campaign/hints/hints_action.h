// HintsAction: one hint rule of the hints engine. It names the notification that may trigger
// it, its priority (lower wins) and frequency, and keeps its last display time and display count
// in the standard preference store under keys built from those, so that its display limit and
// three-hour cool-down hold across runs. The rule kinds (hint_rules.h) override the trigger test
// and set the callback that shows their popup. Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/notification_center.h"

class NSUserDefaults;

class HintsAction : public NotificationObserver {
 public:
  using Callback = std::function<void()>;

  static constexpr int32_t kCooldownSeconds = 10800;
  static constexpr int32_t kUnlimited = INT32_MAX;

  // The messages are localisation keys. typeName (may be empty) ends the time key of rules with
  // a type.
  HintsAction(std::vector<std::string> messages, std::string notificationName, int32_t priority,
              int32_t frequency, Callback callback, bool overrideCooldown,
              const std::string& typeName = {});
  HintsAction(const std::string& message, std::string notificationName, int32_t priority,
              int32_t frequency, Callback callback, bool overrideCooldown,
              const std::string& typeName = {});
  ~HintsAction() override = default;

  virtual bool ExceededLimit();
  virtual bool IsConditionMatchingNotification(const NSNotification& notification);
  virtual bool ShouldCoolDown();
  // What the screen on top is asked with: a monetization rule's type, -1 for the other kinds.
  virtual int ScreenQuestion() const { return -1; }

  const std::string& TimeKey() const { return timeKey_; }
  std::string LimitIdentifier() const;
  // Runs the callback, stores the display time, counts the display and writes the store.
  void ExecuteHintsAction();
  void Dealloc();

  // The rules are made at start-up, before the language package arrives: they keep the keys of
  // their messages and read the texts when they show.
  std::string Message() const;
  std::vector<std::string> Messages() const;
  int32_t Frequency() const { return frequency_; }
  int32_t Priority() const { return priority_; }
  const std::string& NotificationName() const { return notificationName_; }
  bool OverrideCooldownPeriod() const { return overrideCooldown_; }
  void SetOverrideCooldownPeriod(bool value) { overrideCooldown_ = value; }

  // Matching notifications since the last firing (this run only).
  int32_t counter = 0;
  int32_t displayLimit = 1;
  Callback callback;

  // Whole seconds since 1970 (UTC) of the engine's wall clock.
  static int32_t Now();
  // The int under the key; none when it is missing or of another type (the latter logged).
  static std::optional<int32_t> StoredInt(const std::string& key);
  static NSUserDefaults& Store();

 protected:
  // The base trigger test (name, cool-down, limit, frequency).
  bool BaseMatches(const NSNotification& notification);

 private:
  std::string message_;
  std::vector<std::string> messages_;
  std::string notificationName_;
  int32_t priority_ = 0;
  int32_t frequency_ = 0;
  bool overrideCooldown_ = false;
  std::string timeKey_;
};
