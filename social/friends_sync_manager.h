// How often the Facebook and Game Center friend lists go to the game server: each at most once
// in four whole hours of the game clock. Installed as the server operations' friend-sync service
// and cleared by the life cycle before a restore. Main thread only.
#pragma once

#include <cstdint>

#include "api/vc_web_services.h"

class FriendsSyncManager : public VCFriendSyncService {
 public:
  static FriendsSyncManager& SharedInstance();

  void Init() { ClearTimes(); }
  void Reset() { ClearTimes(); }
  void ClearTimes();
  void SyncFacebookFriendsCalled() override;
  void SyncGameCenterFriendsCalled() override;
  bool ShouldSyncFacebookFriends() override { return ShouldSync(lastFacebookSync_); }
  bool ShouldSyncGameCenterFriends() override { return ShouldSync(lastGameCenterSync_); }
  // Due when never synced (0) or when more than three whole hours have passed.
  static bool ShouldSync(int64_t lastSync);

  int64_t LastFacebookSync() const { return lastFacebookSync_; }
  int64_t LastGameCenterSync() const { return lastGameCenterSync_; }

 private:
  static int64_t Now();
  int64_t lastFacebookSync_ = 0;
  int64_t lastGameCenterSync_ = 0;
};
