/*
 * Converts reward data from JSON into model objects, and reward items into the listables the
 * screens show. The two JSON conversions are all or nothing: the first malformed element ends them
 * through Failed, which logs the reason and returns it as the error, so a caller gets either the
 * complete result or a failure. An item for which the listable factory makes nothing is no such
 * failure and is left out quietly. The payloads built by EventRewardsFromDataArray are what the
 * listable methods take.
 */
#include "teams/turf_war/vc_leaderboard_rewards_manager.h"

#include <string>
#include <utility>

#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "teams/turf_war/turf_war_listable_factory.h"

namespace {

using Json = nlohmann::ordered_json;

template <class T>
TurfWarConversion<T> Failed(std::string reason) {
  // Logged first, because the reason is moved into the error below.
  JUVLog::Error("VCLeaderboardRewardsManager: " + reason);
  TurfWarConversion<T> result;
  result.Failure = Error(std::string(VCLeaderboardRewardsManager::kErrorDomain),
                         ClientErrorCode::MalformedReply,
                         Json{{std::string(Error::DescriptionKey), std::move(reason)}});
  return result;
}

// The reward car of a reward dictionary: none unless the key holds a dictionary; a dictionary
// that maps to no TurfWarEventRewardCar fails with the reason.
bool ReadRewardCar(const Json& reward, std::shared_ptr<TurfWarEventRewardCar>& car,
                   std::string& failure) {
  const auto value = reward.find(VCLeaderboardRewardsManager::kRewardCarKey);
  if (value == reward.end() || !value->is_object()) return true;
  std::string why;
  const ModelPtr built = NetworkUtility::DictionaryToManagedObject(*value, nullptr, &why);
  // Casting a null pointer gives null, so a failed build and a wrong class meet in one check;
  // built tells them apart for the message.
  car = std::dynamic_pointer_cast<TurfWarEventRewardCar>(built);
  if (car) return true;
  failure = built ? "a reward car of class " + std::string(built->ClassName())
                  : "a reward car that maps to no class" + (why.empty() ? "" : ": " + why);
  return false;
}

}  // namespace

// Keeps the order of the tiers and gives one node per tier. A tier whose rewards key is absent or
// holds no list still gets a node, with no rewards; a reward in the list that is not a dictionary
// fails the whole board.
TurfWarConversion<VCLeaderboardRewardsManager::NodeList>
VCLeaderboardRewardsManager::LeaderboardRewardsArrayFromLeaderboardTiersArray(const Json& tiers) {
  using Result = NodeList;
  if (!tiers.is_array()) return Failed<Result>("the prize board is no list");
  NodeList nodes;
  nodes.reserve(tiers.size());
  for (const Json& entry : tiers) {
    if (!entry.is_object()) return Failed<Result>("a prize tier is no dictionary");
    auto tier = std::make_shared<::LeaderboardTier>();
    tier->LeaderboardTierID = DictionaryExtension::GetInt(entry, kTierIDKey);
    tier->LeaderboardType = DictionaryExtension::GetInt(entry, kLeaderboardTypeKey);
    tier->Max = DictionaryExtension::GetInt(entry, kMaxKey);
    tier->Min = DictionaryExtension::GetInt(entry, kMinKey);
    tier->TierType = DictionaryExtension::GetInt(entry, kTierTypeKey);
    tier->Name = DictionaryExtension::GetString(entry, kNameKey).value_or("");

    ILeaderboardRewardListItemNode::RewardList rewards;
    const auto list = entry.find(kRewardsKey);
    if (list != entry.end() && list->is_array()) {
      for (const Json& reward : *list) {
        std::string failure;
        if (!reward.is_object()) {
          return Failed<Result>("a reward of tier " + std::to_string(tier->LeaderboardTierID) +
                                " is no dictionary");
        }
        const auto item = EventRewardPayload::ItemFromDictionary(reward, &failure);
        if (!item) return Failed<Result>(failure);
        std::shared_ptr<TurfWarEventRewardCar> car;
        // Having no car is a valid outcome and reaches the factory as null.
        if (!ReadRewardCar(reward, car, failure)) return Failed<Result>(failure);
        auto tierReward = std::make_shared<LeaderboardTierReward>();
        tierReward->LeaderboardTierRewardID = DictionaryExtension::GetInt(reward, kRewardIDKey);
        tierReward->TierID = DictionaryExtension::GetInt(reward, kRewardTierIDKey);
        tierReward->Featured = DictionaryExtension::GetBool(reward, kFeaturedKey);
        tierReward->RewardItem = TurfWarListableFactory::CreateIInventoryItemMysteryBoxListable(
            item->ItemType(), item->ReferenceID(), item->Quantity, std::move(car));
        // A reward the factory makes no listable for is dropped, so a tier sent with three rewards
        // may end up with two.
        if (tierReward->RewardItem) rewards.push_back(std::move(tierReward));
      }
    }
    // The tier is moved out last, since the error text above still reads its ID.
    nodes.push_back(std::make_shared<LeaderboardRewardListItemNode>(std::move(tier),
                                                                    std::move(rewards)));
  }
  return {std::move(nodes), {}};
}

// An empty list converts to an EventRewards with no payloads, not to a failure.
TurfWarConversion<std::shared_ptr<EventRewards>> VCLeaderboardRewardsManager::EventRewardsFromDataArray(
    const Json& payloads) {
  using Result = std::shared_ptr<EventRewards>;
  if (!payloads.is_array()) return Failed<Result>("the rewards are no list");
  auto rewards = std::make_shared<EventRewards>();
  for (const Json& entry : payloads) {
    if (!entry.is_object()) return Failed<Result>("a reward payload is no dictionary");
    std::string why;
    const ModelPtr built = NetworkUtility::DictionaryToManagedObject(entry, nullptr, &why);
    auto payload = std::dynamic_pointer_cast<EventRewardPayload>(built);
    if (!payload) {
      return Failed<Result>(built ? "a reward payload of class " + std::string(built->ClassName())
                                  : "a reward payload that maps to no EventRewardPayload" +
                                        (why.empty() ? "" : ": " + why));
    }
    // After this check each payload in a successful result has its item.
    if (!payload->Item) return Failed<Result>("a reward payload without its item");
    rewards->EventRewardPayloadList.push_back(std::move(payload));
  }
  return {std::move(rewards), {}};
}

// Skips payloads that are null, lack an item or get nothing from the factory. Order is kept, but
// the result can be shorter than the input, so indexes in the two lists need not match.
VCLeaderboardRewardsManager::ListableList VCLeaderboardRewardsManager::GetListablesFromPayloadList(
    const PayloadList& payloads) {
  ListableList listables;
  for (const auto& payload : payloads) {
    if (!payload || !payload->Item) continue;
    auto listable = TurfWarListableFactory::CreateIInventoryItemMysteryBoxListable(
        payload->Item->ItemType(), payload->Item->ReferenceID(), payload->Item->Quantity,
        payload->TurfWarEventRewardCar);
    if (listable) listables.push_back(std::move(listable));
  }
  return listables;
}

VCLeaderboardRewardsManager::ListableList
VCLeaderboardRewardsManager::GetListablesFromPayloadListIncludePerks(const PayloadList& payloads,
                                                                     TurfWarEventType eventType,
                                                                     int32_t turfWarCityID,
                                                                     int64_t rank) {
  ListableList listables = GetListablesFromPayloadList(payloads);
  // A team that takes first place also wins the city's perk; a racer showdown has no perks.
  if (eventType == TurfWarEventType::TurfWar && rank == 1) {
    // The city ID serves as the perk's reference ID. Two listed payloads at rank 1 give three
    // listables with the perk last; rank 2, or rank 1 in a showdown, gives two.
    if (auto perk = TurfWarListableFactory::CreateIInventoryItemMysteryBoxListable(
            Item::AwardableEnum::Perk, turfWarCityID, 1, nullptr)) {
      listables.push_back(std::move(perk));
    }
  }
  return listables;
}
