// VCCarMechanicTimerManager: the table of running garage-job timers, keyed by the job's id, that
// the car delivery and part installation managers share. A timer's object is the job itself. No
// timer is ever saved: after a restart the jobs start new ones from their stored start dates.
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundation/game_timer.h"
#include "foundation/unity_timer.h"

class IPurchasable;

class VCCarMechanicTimerManager {
 public:
  using TimerCallback = std::function<void(const std::any& job)>;

  struct Timer {
    UnityTimerToken timer;
    std::any job;
    // When the timer is due.
    GameTimer::DateTime FireDate() const;
  };

  virtual ~VCCarMechanicTimerManager() = default;

  const std::map<std::string, Timer>& GetTimers() const { return timers_; }
  bool TimerExistsForID(const std::string& id) const { return timers_.contains(id); }
  // Null when no timer runs for the id.
  const Timer* GetTimerInstanceWithID(const std::string& id) const;
  // Keeps a running timer of the id; runs the callback at once for a timeout of 0 or less;
  // otherwise starts a one-shot timer and stores it (nothing is stored when no timer service
  // runs).
  void AddTimerIDForObjectWithTimeout(const std::string& id, std::any job, int32_t timeoutMs,
                                      TimerCallback callback);
  // Deletes the timer of the id (it will not fire); false when there was none.
  bool RemoveTimerWithID(const std::string& id);
  // The store's currency check with its prompt.
  bool ValidateUserAccountQualifies(int32_t currency, const IPurchasable* purchasable);

 private:
  std::map<std::string, Timer> timers_;
};

