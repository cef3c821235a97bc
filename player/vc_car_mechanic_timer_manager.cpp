/*
 * Keeps at most one timer entry per job id and hands the job to its callback when the time is up.
 * Adding leaves an existing entry alone, and removal takes it out and deletes its timer. Nothing
 * here drops the entry of a timer that has fired, so its id stays taken until RemoveTimerWithID is
 * called.
 */
#include "player/vc_car_mechanic_timer_manager.h"

#include <chrono>
#include <utility>

#include "player/garage_job_checks.h"

GameTimer::DateTime VCCarMechanicTimerManager::Timer::FireDate() const {
  // An entry with an empty token gives the default DateTime.
  const int64_t micros = timer ? timer->FireDate() : 0;
  return GameTimer::DateTime{} + std::chrono::microseconds(micros);
}

const VCCarMechanicTimerManager::Timer* VCCarMechanicTimerManager::GetTimerInstanceWithID(
    const std::string& id) const {
  const auto it = timers_.find(id);
  return it == timers_.end() ? nullptr : &it->second;
}

void VCCarMechanicTimerManager::AddTimerIDForObjectWithTimeout(const std::string& id,
                                                               std::any job, int32_t timeoutMs,
                                                               TimerCallback callback) {
  // Tested before the timeout, so an id already in the table does not run the callback even for a
  // timeout of 0.
  if (TimerExistsForID(id)) return;
  if (timeoutMs <= 0) {
    callback(job);
    return;
  }
  UnityTimerToken token = UnityTimer::StartTimer(std::move(callback), job, timeoutMs);
  if (!token) return;
  timers_.insert_or_assign(id, Timer{std::move(token), std::move(job)});
}

bool VCCarMechanicTimerManager::RemoveTimerWithID(const std::string& id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  // The entry leaves the table before its token deletes the timer.
  Timer removed = std::move(it->second);
  timers_.erase(it);
  removed.timer.Delete();
  return true;
}

bool VCCarMechanicTimerManager::ValidateUserAccountQualifies(int32_t currency,
                                                             const IPurchasable* purchasable) {
  return GarageJobChecks::Get().CheckIfUserHasEnoughCurrencyWithPrompt(currency, purchasable);
}

