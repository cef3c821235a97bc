// What the application life cycle asks of folders built above it: the friend-sync manager (its
// sync times cleared before a restore) and the chat manager (released at quit). The tutorial
// and the race challenge's Back rule come from ScreenQueries, the challenge's own user from the
// socket catalogue's VCSocketChallengeService. Each folder installs its part at start-up; until
// then the defaults do nothing (no friend syncs, no chat manager). Main thread only.
#pragma once

#include "model/model_services.h"

class LifecycleNeighboursService {
 public:
  virtual ~LifecycleNeighboursService() = default;
  // FriendsSyncManager: forget the last Facebook and Game Center friend-sync times, so that the
  // next syncs are due.
  virtual void ClearFriendSyncTimes() {}
  // ChatManager.OnApplicationQuit: forget the shared chat manager.
  virtual void ReleaseChatManager() {}
};
using LifecycleNeighbours = ServiceSlot<LifecycleNeighboursService>;
