// Claims by itself every unclaimed prize of past events each time a turf-war manager enters Init:
// one claim per claimable status of the log-in list and of the type-0 manager's current status,
// all in flight at once, announced with the started notice, each success with the auto-claimed
// notice and a note in the broadcast conversation, and the pass's end with the finished notice
// carrying every reward claimed. A call while a pass runs joins it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "teams/turf_war/vc_turf_war_notifications.h"

class UserTurfWarStatus;

class VCTurfWarAutoClaimManager {
 public:
  static VCTurfWarAutoClaimManager& SharedInstance();

  // A pass runs: claims are in flight, or are being sent.
  bool IsAutoClaiming() const { return isAutoClaiming_; }
  int32_t PendingClaims() const { return pending_; }

  void CheckForAvailableTurfWarPrizeClaims();

 private:
  VCTurfWarAutoClaimManager() = default;
  void ProcessTurfWarAutoClaim(const std::shared_ptr<UserTurfWarStatus>& status);
  void ClaimAnswered();
  void FinishPass();

  TurfWarNotifications::ClaimedRewards claimed_;
  bool isAutoClaiming_ = false;
  // Set while a call sends its claims, so that an answer given at once does not end the pass
  // before the rest are sent.
  bool sending_ = false;
  int32_t pending_ = 0;
};
