// VCUserPresenceManager: the presence the game shows for the player in race rooms, sent over the
// race socket when it changes. "Just arrived" (3) is never sent: it starts a 5000 ms timer that
// then sends "available" (1); while a hint is on screen, 1 and 3 show as "busy" (2). Made on
// first use. Main thread only.
#pragma once

#include "foundation/unity_timer.h"
#include "model/ss_user.h"

class VCUserPresenceManager {
 public:
  static constexpr int kOnlineDelayMs = 5000;

  static VCUserPresenceManager& SharedInstance();

  // A value outside 0-4 is logged and ignored.
  void UpdateUserPresence(SSUserPresence presence);
  void UpdateDisplayingHints(bool displayingHint);
  // Back to the start: nothing requested, nothing current, no timer; the next request other
  // than 0 is sent.
  void Reset();

  SSUserPresence CurrentUserPresence() const { return currentUserPresence_; }
  bool DisplayingHint() const { return displayingHint_; }
  // Whether the 5000 ms timer runs.
  bool PresenceTimerRunning() const { return static_cast<bool>(presenceTimer_); }

 private:
  void CheckPresenceState();
  void StartPresenseTimer();
  void CancelPresenseTimer();
  void PresenseOnlineTimerFire();

  UnityTimerToken presenceTimer_;
  SSUserPresence requestedPresence_ = SSUserPresence::Offline;
  SSUserPresence currentUserPresence_ = SSUserPresence::Offline;
  bool displayingHint_ = false;
};
