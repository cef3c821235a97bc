// DefaultsManager: the players the player has raced lately, newest first, for the recent-racers
// list of the friends screen. Kept in memory for the run of the app, never saved; at most 50.
// Created on first use. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/recent_racer.h"

class DefaultsManager {
 public:
  static constexpr size_t RecentRacersCapacity = 50;

  static DefaultsManager& Instance();

  // The list itself, index 0 the most recent.
  const std::vector<std::shared_ptr<RecentRacer>>& GetRecentRacers() const { return recentRacers_; }
  // Drops the oldest when the list is full, then puts the racer first unless the newest entry
  // already is that racer (only the head is checked, so a racer can appear again further down).
  void AddRecentRacer(const std::shared_ptr<RecentRacer>& racer);
  // Empties the list, as a new run of the app finds it (the test programs, before each case).
  void ForgetRecentRacersForTests() { recentRacers_.clear(); }

 private:
  std::vector<std::shared_ptr<RecentRacer>> recentRacers_;
};
