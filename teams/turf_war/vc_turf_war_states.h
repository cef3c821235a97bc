// The five states of a turf-war manager's event: Background (idle), Init (decide), Race (the
// event runs), CalcResult (results are being validated) and Claim (results are final; prizes,
// city ownership and the wait for the next event). A state is entered and left by the manager's
// State setter; leaving drops its observers and its registration as the loader's delegate.
// Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/notification_center.h"
#include "teams/turf_war/vc_turf_war_data_loading_helper.h"

class VCTurfWarManager;

class VCTurfWarStateAbstract : public NotificationObserver {
 public:
  ~VCTurfWarStateAbstract() override = default;
  virtual std::string_view Name() const = 0;
  virtual void HandleTimerInterrupt(VCTurfWarManager& /*manager*/) {}
  // Drops the observers, clears the loader's delegate and forgets the manager.
  virtual void Exit();
  virtual void Enter(VCTurfWarManager& manager) { manager_ = &manager; }

 protected:
  VCTurfWarManager* manager_ = nullptr;
};

class VCTurfWarStateBackground : public VCTurfWarStateAbstract {
 public:
  static constexpr std::string_view kName = "TurfWarStateBackground";
  std::string_view Name() const override { return kName; }
  // Does not even remember the manager.
  void Enter(VCTurfWarManager& /*manager*/) override {}
};

// The states that take the loader's replies. By default a city's leader board is filed and
// announced (also after a failed request, so that screens stop waiting), a prize board is filed
// and announced, and the player's claim status is ignored; the states change what differs.
class VCTurfWarLoadingState : public VCTurfWarStateAbstract,
                              public VCTurfWarDataLoadingHelperDelegate {
 public:
  void DataAvailableForTurfWarCity(const std::shared_ptr<TurfWarEvent>& event,
                                   const std::shared_ptr<TurfWarCity>& city,
                                   const Scores* scores) override;
  void DataAvailableForTurfWarResults(const Nodes& prizeList, int32_t eventID,
                                      int32_t cityID) override;
  void DataAvailableForUserTurfWarStatus(
      const std::shared_ptr<UserTurfWarStatus>& /*status*/) override {}

 protected:
  // Remembers the manager and becomes its loader's delegate.
  void Register(VCTurfWarManager& manager);
  // Files the scores of a city (any non-zero id, or only ids above 0); true when stored.
  static bool StoreScores(const std::shared_ptr<TurfWarEvent>& event,
                          const std::shared_ptr<TurfWarCity>& city, const Scores* scores,
                          bool positiveCityOnly);
};

class VCTurfWarStateInit : public VCTurfWarLoadingState {
 public:
  static constexpr std::string_view kName = "TurfWarStateInit";
  std::string_view Name() const override { return kName; }
  void Enter(VCTurfWarManager& manager) override;
  // Race while the event runs, else CalcResult within the results period, else Claim.
  void CheckForTransition();
  // Init files nothing.
  void DataAvailableForTurfWarCity(const std::shared_ptr<TurfWarEvent>& /*event*/,
                                   const std::shared_ptr<TurfWarCity>& /*city*/,
                                   const Scores* /*scores*/) override {}
  void DataAvailableForTurfWarResults(const Nodes& /*prizeList*/, int32_t /*eventID*/,
                                      int32_t /*cityID*/) override {}
};

class VCTurfWarStateRace : public VCTurfWarLoadingState {
 public:
  static constexpr std::string_view kName = "TurfWarStateRace";
  std::string_view Name() const override { return kName; }
  void Enter(VCTurfWarManager& manager) override;
  void HandleTimerInterrupt(VCTurfWarManager& manager) override;
  void Exit() override;
  const std::shared_ptr<TurfWarEventLeg>& CurrentLeg() const { return currentLeg_; }

 private:
  std::shared_ptr<TurfWarEventLeg> currentLeg_;
  double nextLeaderboardRefresh_ = -1;
};

class VCTurfWarStateCalcResult : public VCTurfWarLoadingState {
 public:
  static constexpr std::string_view kName = "TurfWarStateCalcResult";
  std::string_view Name() const override { return kName; }
  void Enter(VCTurfWarManager& manager) override;
  void HandleTimerInterrupt(VCTurfWarManager& manager) override;
  // Files scores of cities above 0 only, and announces nothing.
  void DataAvailableForTurfWarCity(const std::shared_ptr<TurfWarEvent>& event,
                                   const std::shared_ptr<TurfWarCity>& city,
                                   const Scores* scores) override;
};

class VCTurfWarStateClaim : public VCTurfWarLoadingState {
 public:
  static constexpr std::string_view kName = "TurfWarStateClaim";
  // Seconds between event-list requests while no next event is known, and between ownership
  // requests while the next event is awaited.
  static constexpr double kEventListInterval = 3600;
  static constexpr double kOwnershipInterval = 60;

  std::string_view Name() const override { return kName; }
  void Enter(VCTurfWarManager& manager) override;
  void HandleTimerInterrupt(VCTurfWarManager& manager) override;
  void Exit() override;
  // Takes the status as the manager's and announces it.
  void DataAvailableForUserTurfWarStatus(const std::shared_ptr<UserTurfWarStatus>& status) override;

  void eventListUpdated(const NSNotification& notification);
  void CityOwnershipChanged();
  void UpdateCityOwnership();
  void updateNextEvents();
  void loadNextEvent();

 private:
  double nextOwnershipRefresh_ = -1;
  double nextEventListRefresh_ = -1;
  bool nextEventStarted_ = false;
};
