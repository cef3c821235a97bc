/*
 * Derives the presence to show from the last request and the hint flag, and acts only when the
 * result changes. Both updates store their input and go through CheckPresenceState, which cancels
 * a pending delay before sending a presence or starting a new delay.
 */
#include "player/vc_user_presence_manager.h"

#include <string>

#include "api/socket/vc_socket_requests.h"
#include "foundation/juv_log.h"

VCUserPresenceManager& VCUserPresenceManager::SharedInstance() {
  static VCUserPresenceManager instance;
  return instance;
}

void VCUserPresenceManager::UpdateUserPresence(SSUserPresence presence) {
  const auto value = static_cast<int32_t>(presence);
  if (value < 0 || value > static_cast<int32_t>(SSUserPresence::InChallenge)) {
    JUVLog::Error("VCUserPresenceManager: a presence outside 0-4: " + std::to_string(value));
    return;
  }
  // Stored as asked, so the request takes effect again once a hint closes.
  requestedPresence_ = presence;
  CheckPresenceState();
}

void VCUserPresenceManager::UpdateDisplayingHints(bool displayingHint) {
  displayingHint_ = displayingHint;
  CheckPresenceState();
}

// Sends nothing and keeps the hint flag.
void VCUserPresenceManager::Reset() {
  requestedPresence_ = SSUserPresence::Offline;
  currentUserPresence_ = SSUserPresence::Offline;
  CancelPresenseTimer();
}

void VCUserPresenceManager::CheckPresenceState() {
  SSUserPresence effective = requestedPresence_;
  // With 3 requested, a hint gives 2; when it closes, 3 returns and the delay starts afresh.
  if (displayingHint_ &&
      (effective == SSUserPresence::Online || effective == SSUserPresence::OnlineDelayed)) {
    effective = SSUserPresence::Busy;
  }
  if (effective == currentUserPresence_) return;
  CancelPresenseTimer();
  currentUserPresence_ = effective;
  if (effective == SSUserPresence::OnlineDelayed) {
    StartPresenseTimer();
  } else {
    VCSocketRequests::UpdateUserRaceStateRequest(effective);
  }
}

void VCUserPresenceManager::StartPresenseTimer() {
  presenceTimer_ = UnityTimer::StartTimer([this] { PresenseOnlineTimerFire(); }, kOnlineDelayMs);
  if (!presenceTimer_) JUVLog::Warning("VCUserPresenceManager: no frame timer to delay presence");
}

void VCUserPresenceManager::CancelPresenseTimer() {
  presenceTimer_.Delete();
}

void VCUserPresenceManager::PresenseOnlineTimerFire() {
  // The one-shot timer has fired; forgetting it does not touch the running callback.
  presenceTimer_.Detach();
  // The current presence stays OnlineDelayed, so asking for it again does not restart the delay.
  VCSocketRequests::UpdateUserRaceStateRequest(SSUserPresence::Online);
}
