// The process-wide entry point of the turf war: one manager per event type, the sorting of the
// log-in events into each manager's previous, current and next event by the server clock, the
// caches the screens read (city ownership, prize boards and leader boards per event and city),
// the one-second tick of both managers, and the prize-claim bookkeeping. Lives for the whole
// process; a reload keeps it, its caches and its managers. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "foundation/notification_center.h"
#include "model/city_ownership.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"

class VCTurfWarManager;

// Receives the answer of a prize claim.
class ITurfWarEventClaimDelegate {
 public:
  virtual ~ITurfWarEventClaimDelegate() = default;
  // The reply is null when it is not a dictionary.
  virtual void DidHandleClaimForTurfWarEvent(int32_t eventID, int32_t cityID,
                                             const nlohmann::ordered_json* reply) = 0;
  virtual void ClaimFailedForTurfWarEvent(int32_t eventID, int32_t cityID, const Error& error) = 0;
};

class VCTurfWarEventStore : public NotificationObserver {
 public:
  using NodeList = std::vector<std::shared_ptr<LeaderboardRewardListItemNode>>;
  using ScoreList = std::vector<std::shared_ptr<TeamLeaderboardScore>>;

  // Prize-claim states of UserTurfWarStatus.State.
  static constexpr int32_t kUnclaimed = 0;
  static constexpr int32_t kClaimed = 1;
  static constexpr int32_t kRefused = 2;
  static constexpr int32_t kClaimUnderWay = 3;
  // The event-city key: prefix, event id, separator, city id.
  static constexpr const char* kEventKeyPrefix = "turfWarEvent_";
  static constexpr const char* kEventKeySeparator = "_city_";
  // The error of a claim reply without content: the localised text of this key, this code and a
  // one-entry dictionary under this key.
  static constexpr const char* kEmptyClaimReplyKey = "TURF_WAR_CLAIM_EMPTY_REPLY";
  static constexpr int32_t kEmptyClaimReplyCode = 99999;
  static constexpr const char* kEmptyClaimReplyEntry = "eventCity";

  // Created and initialised on first use: loads city ownership, sorts the log-in events and
  // starts observing the one-second tick.
  static VCTurfWarEventStore& SharedInstance();

  // Type 0 or 1, created (and initialised) on first use; null for any other type.
  VCTurfWarManager* GetTurfWarManager(TurfWarEventType type);
  VCTurfWarManager* GetTurfWarManager(int32_t type);
  // The manager if it already exists.
  VCTurfWarManager* ExistingManager(TurfWarEventType type) const;

  void LoadTurfWarEvents();
  void LoadTurfWarEventsAsync(TurfWarEventType type);
  void LoadTurfWarCityOwnershipList();
  void HandleTimerLoop();

  bool IsTurfWarLive() const;
  bool IsSinglePlayerShowdownLive() const;
  VCTurfWarManager* FindManagerWithCurrentEventIfLive() const;

  static std::string GenerateEventID(int32_t eventID, int32_t cityID);

  bool ValidTurfWarEventClaimStatus(int32_t eventID, int32_t cityID) const;
  void UpdateTurfWarPrizeClaimState(int32_t state, int32_t eventID, int32_t cityID);
  bool CheckEventStatusIsClaimableForEventInCity(TurfWarEventType type,
                                                 const UserTurfWarStatus* status, int32_t eventID,
                                                 int32_t cityID) const;
  bool IsTurfWarPrizeClaimableForEventID(int32_t eventID, int32_t cityID) const;
  // False (and nothing sent) unless the prize is unclaimed; else marks it under way and sends the
  // claim. The answer goes to the delegate, which must outlive the request or be null.
  bool HandleClaimForEventID(int32_t eventID, int32_t cityID,
                             std::shared_ptr<ITurfWarEventClaimDelegate> delegate);

  // The events of one type in start order; none without a log-in event list.
  std::optional<std::vector<std::shared_ptr<TurfWarEvent>>> GetSortedTurfWarEventForType(
      TurfWarEventType type) const;
  // Sorts the log-in events of the type into its manager (previous, current, next).
  void parseTurfWarEventsArray(TurfWarEventType type);

  std::optional<std::vector<CityOwnership>> CityOwnershipList;
  std::map<std::string, NodeList> TeamRewards;
  std::map<std::string, ScoreList> TeamLeaderboards;

 private:
  VCTurfWarEventStore() = default;
  void Initialize();

  std::unique_ptr<VCTurfWarManager> managers_[2];
};
