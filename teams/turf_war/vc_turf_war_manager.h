// One turf-war manager per event type (0 team turf war, 1 racer showdown): holds the type's
// previous, current and next event, runs its state machine from the one-second tick, and answers
// what the screens ask of the live event (state, leg, city, rank, prizes, whether the current
// car may race). Created by VCTurfWarEventStore and kept for the whole process. Times are the
// server clock's (GameTimer). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/notification_center.h"
#include "model/turf_war.h"
#include "model/leaderboard.h"
#include "model/model_services.h"
#include "teams/turf_war/vc_turf_war_data_loading_helper.h"
#include "teams/turf_war/vc_turf_war_qualifying_user_cars_helper.h"
#include "teams/turf_war/vc_turf_war_states.h"

class Car;
class EventRewards;
class JoinRaceChatHelper;
class LeaderboardRewardListItemNode;
class UIEventButton;

// Init's automatic claim pass over the prizes of past events; the prize-claim code installs the
// real pass at start-up, the default does nothing.
class TurfWarAutoClaimHook {
 public:
  virtual ~TurfWarAutoClaimHook() = default;
  virtual void CheckForAvailableTurfWarPrizeClaims() {}
};
using TurfWarAutoClaimHooks = ServiceSlot<TurfWarAutoClaimHook>;

// Whether the app is reloading (timer steps pause meanwhile); the start-up installs the loading
// manager's answer, the default says no.
class TurfWarReloadingService {
 public:
  virtual ~TurfWarReloadingService() = default;
  virtual bool IsReloading() { return false; }
};
using TurfWarReloading = ServiceSlot<TurfWarReloadingService>;

// The prize popup as the manager configures it after a claim; the popup's view implements it.
class ITurfWarPrizePopupView {
 public:
  virtual ~ITurfWarPrizePopupView() = default;
  virtual void ConfigureForTurfWar(const std::shared_ptr<TurfWarEvent>& event,
                                   const std::shared_ptr<EventRewards>& rewards, int64_t rank) = 0;
};

class VCTurfWarManager : public NotificationObserver {
 public:
  // Event states of GetCurrentEventState.
  static constexpr int32_t kNoEvent = 0;
  static constexpr int32_t kRunning = 1;
  static constexpr int32_t kValidating = 2;
  static constexpr int32_t kEnded = 3;
  // TurfWarEligible values.
  static constexpr int32_t kIneligible = 0;
  static constexpr int32_t kEligible = 1;
  static constexpr int32_t kCheckUnderWay = 2;

  explicit VCTurfWarManager(TurfWarEventType type);
  ~VCTurfWarManager() override;
  VCTurfWarManager(const VCTurfWarManager&) = delete;
  VCTurfWarManager& operator=(const VCTurfWarManager&) = delete;

  // Takes the first log-in status, makes the loader, enters Background and observes going to the
  // background.
  void Initialize();
  TurfWarEventType EventType() const { return type_; }

  VCTurfWarStateAbstract* State() const { return state_.get(); }
  // Exit on the old state, then Enter on the new one.
  void SetState(std::unique_ptr<VCTurfWarStateAbstract> state);
  // One timer step of the state, unless the app is reloading.
  void HandleTimerLoop();
  void ApplicationEnteredBackground();
  void UpdateEventList(std::shared_ptr<TurfWarEvent> previous, std::shared_ptr<TurfWarEvent> current,
                       std::shared_ptr<TurfWarEvent> next);
  // True once the player store holds the log-in extras.
  bool IsReady() const;

  std::shared_ptr<TurfWarEvent> PrevTurfWarEvent;
  std::shared_ptr<TurfWarEvent> CurrentTurfWarEvent;
  std::shared_ptr<TurfWarEvent> NextTurfWarEvent;
  std::shared_ptr<UserTurfWarStatus> CurrentTurfWarEventStatus;
  int32_t TurfWarEligible = kIneligible;
  std::string TurfWarIneligibleReason;
  bool NeedsLeaderboardUpdate = false;
  VCTurfWarDataLoadingHelper& DataLoadingHelper() { return loader_; }
  VCTurfWarQualifyingUserCarsHelper& UserCarIDQualifier() { return qualifier_; }

  int32_t GetCurrentEventState() const;
  std::shared_ptr<TurfWarEventLeg> FindCurrentEventLeg() const;
  std::shared_ptr<TurfWarEventLeg> FindCurrentEventLegIfEventLive() const;
  int32_t GetCurrentEventLegIndex() const;
  // The current event's first city; -1 without a current event or when it has no cities.
  int32_t GetCurrentEventCityID() const;
  // The city id too, as the world map's prize screens expect.
  int32_t GetCurrentEventCityIndex() const { return GetCurrentEventCityID(); }
  int32_t GetCurrentEventCityCampaignOrder() const;
  int32_t TurfWarPrizeClaimStateForCurrentEvent() const;
  // The current event's first city; null without one.
  std::shared_ptr<TurfWarCity> CurrentEventCity() const;

  // The player's (showdown) or team's rank in the current city's cached leader board, 0 when
  // unknown; a rank beyond 32 bits is clamped.
  int32_t GetTeamRankForTurfWarEvent() const;
  std::shared_ptr<LeaderboardTierReward> GetMostValuableRewardForTurfWarCity(int32_t eventID,
                                                                             int32_t cityID,
                                                                             int64_t rank) const;
  static std::shared_ptr<IInventoryItemListable> GetEventGrandPrizeCarForLeaderboardArray(
      const std::vector<std::shared_ptr<LeaderboardRewardListItemNode>>* list);

  // Re-checks the player's current car against the running leg and announces the verdict.
  void UpdateCurrentCarIsEligible();
  bool IsCarIDEligibleForCurrentTurfWarEventLeg(int32_t carID) const;
  bool IsCarEligibleForCurrentTurfWarEventLeg(const Car& car) const;

  // ---- Screen actions ----
  // The prize popup and the showroom node the ineligible-car alert opens (the team screens and
  // their parameters are ui/team_screen_texts.h's).
  static constexpr const char* kPrizePopupPrefabPath = "UI/Popups/TurfWar/VCDynamicTurfWarPrizeView";
  static constexpr const char* kDealershipEventNodePath = "showroom/1/event/1";

  // Joins a room of the live event and opens the turf-war race lobby.
  void Race();
  // The player's team page, else the team start or team search screen.
  void ShowTeamManagerDisplay();
  // Explains why the current car may not race the leg, with the way to the showroom and the
  // garage; the sender (a button, or null) is enabled again by every action.
  void ShowCarInEligible(UIEventButton* sender);
  void DisplayCalculatingAlert();
  // The prize popup over the menu root, for a city of the current event only.
  void DisplayTurfWarClaimCarPopupInGarage(bool flag, int32_t cityID, int64_t rank,
                                           const std::shared_ptr<EventRewards>& rewards);
  JoinRaceChatHelper& RaceRoomJoiner();

  // The city's dates and last result: at once when cached, else once the reply arrives. A failed
  // request calls nothing (as the screens expect: they keep their placeholder).
  void GetTurfWarCityDetails(int32_t cityID,
                             std::function<void(const TurfWarCityDetail&)> callback);

 private:
  double Now() const;

  TurfWarEventType type_;
  std::unique_ptr<VCTurfWarStateAbstract> state_;
  // States that were left recently; one may still be running the handler that switched.
  std::vector<std::unique_ptr<VCTurfWarStateAbstract>> retired_;
  void ShowLegOverAlert();
  void OpenGarage();
  void OpenDealership();

  VCTurfWarDataLoadingHelper loader_;
  VCTurfWarQualifyingUserCarsHelper qualifier_;
  std::unique_ptr<JoinRaceChatHelper> joiner_;
  std::map<int32_t, TurfWarCityDetail> cityDetails_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
