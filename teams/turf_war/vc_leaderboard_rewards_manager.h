// Turns the two shapes in which turf-war prizes arrive into model objects: a prize board (a list
// of tier dictionaries, each with its rewards) into tier nodes, and the rewards won (a claim
// reply's payload dictionaries) into EventRewards; and both into listed items. Stateless; no
// notifications. A malformed kind or a dictionary of another class fails the whole conversion:
// the result then holds an Error and nothing else. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/inventory_item.h"
#include "model/turf_war.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"

// The value of a conversion, or the reason it failed.
template <class T>
struct TurfWarConversion {
  std::optional<T> Value;
  Error Failure;
  explicit operator bool() const { return Value.has_value(); }
};

class VCLeaderboardRewardsManager {
 public:
  using Json = nlohmann::ordered_json;
  using NodeList = std::vector<std::shared_ptr<LeaderboardRewardListItemNode>>;
  using ListableList = std::vector<std::shared_ptr<IInventoryItemListable>>;
  using PayloadList = std::vector<std::shared_ptr<EventRewardPayload>>;

  // The domain of the conversion failures (code ClientErrorCode::MalformedReply).
  static constexpr std::string_view kErrorDomain = "VCLeaderboardRewardsManager";

  // Keys of a tier dictionary.
  static constexpr const char* kTierIDKey = "leaderboardTierID";
  static constexpr const char* kLeaderboardTypeKey = "leaderboardType";
  static constexpr const char* kMaxKey = "max";
  static constexpr const char* kMinKey = "min";
  static constexpr const char* kTierTypeKey = "tierType";
  static constexpr const char* kNameKey = "name";
  static constexpr const char* kRewardsKey = "rewards";
  // Keys of a reward dictionary; the kind, reference id and quantity keys are the payload item's.
  static constexpr const char* kRewardIDKey = "leaderboardTierRewardID";
  static constexpr const char* kRewardTierIDKey = "tierID";
  static constexpr const char* kFeaturedKey = "featured";
  static constexpr const char* kRewardCarKey = "turfWarEventRewardCar";

  // One node per tier dictionary, in order; a reward whose kind gives no listed item is left out.
  static TurfWarConversion<NodeList> LeaderboardRewardsArrayFromLeaderboardTiersArray(
      const Json& tiers);
  // One payload per dictionary, in order; each must be an EventRewardPayload with an item.
  static TurfWarConversion<std::shared_ptr<EventRewards>> EventRewardsFromDataArray(
      const Json& payloads);
  // The listed item of each payload, in order (a payload whose item lists as none gives none).
  static ListableList GetListablesFromPayloadList(const PayloadList& payloads);
  // The same, with the city's perk appended when a team won first place (type 0, rank 1).
  static ListableList GetListablesFromPayloadListIncludePerks(const PayloadList& payloads,
                                                              TurfWarEventType eventType,
                                                              int32_t turfWarCityID, int64_t rank);
};
