/*
 * Keeps one time stamp per friend service and compares it with the game clock to tell whether the
 * next sync is due.
 */
#include "social/friends_sync_manager.h"

#include <cmath>

#include "foundation/game_timer.h"

FriendsSyncManager& FriendsSyncManager::SharedInstance() {
  static FriendsSyncManager manager;
  return manager;
}

void FriendsSyncManager::ClearTimes() {
  lastFacebookSync_ = 0;
  lastGameCenterSync_ = 0;
}

void FriendsSyncManager::SyncFacebookFriendsCalled() { lastFacebookSync_ = Now(); }

void FriendsSyncManager::SyncGameCenterFriendsCalled() { lastGameCenterSync_ = Now(); }

bool FriendsSyncManager::ShouldSync(int64_t lastSync) {
  if (lastSync == 0) return true;
  // Whole hours, rounded down: 14399 seconds give 3 and wait, 14400 give 4 and are due.
  const int64_t hours = (Now() - lastSync) / 3600;
  return hours > 3;
}

int64_t FriendsSyncManager::Now() {
  return static_cast<int64_t>(std::floor(GameTimer::SharedInstance().GetTime()));
}
