// Start-up step 11: finishes on the server a race the player left pending, retrying every 5 s
// for as long as the server refuses (at most one retry is pending). Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "app/loading/loading_step.h"
#include "foundation/unity_timer.h"
#include "foundation/error.h"

class SSRace;
class UserCar;

class VCUnityLoadingClaimPendingRaceProcess : public LoadingStep {
 public:
  static constexpr int kRetryMs = 5000;

  explicit VCUnityLoadingClaimPendingRaceProcess(JUVLoadingManager& manager) : LoadingStep(manager) {}
  ~VCUnityLoadingClaimPendingRaceProcess() override;
  // Drops the retry timer too.
  void Abort() override;

  void ClaimPendingRace();
  void ClaimPendingRaceSuccess(const std::shared_ptr<SSRace>& race, const std::shared_ptr<UserCar>& car);
  void ClaimPendingRaceFailure(const std::optional<Error>& error);
  // What a finished pending race changes in the player's store (here and after a restore): the
  // challenge manager's claim, the player's car of the race unlocked, the store's update and the
  // locked cars dropped. A null race still runs the claim, the update and the drop.
  static void ApplyFinishedPendingRace(const std::shared_ptr<SSRace>& race, const std::shared_ptr<UserCar>& car);
  void ClearPendingTimer();
  bool RetryPending() const { return static_cast<bool>(retry_); }

 protected:
  void Process() override;

 private:
  // Replies that arrive after the step ended are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  UnityTimerToken retry_;
};
