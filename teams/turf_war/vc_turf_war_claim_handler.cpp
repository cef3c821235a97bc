#include "teams/turf_war/vc_turf_war_claim_handler.h"

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/notification_center.h"
#include "model/team.h"
#include "model/user.h"
#include "player/item_payload_disbursement_helper.h"
#include "player/user_data_manager.h"
#include "social/notification_commander.h"
#include "social/remote_notification.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_claim_texts.h"
#include "teams/turf_war/vc_leaderboard_rewards_manager.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"

namespace {

using Json = nlohmann::ordered_json;

void Assertion(int32_t eventID, int32_t cityID, const std::string& what) {
  JUVLog::Error("VCTurfWarClaimHandler: the claim reply of event " + std::to_string(eventID) +
                " in city " + std::to_string(cityID) + " " + what);
}

// The score entry as a TeamLeaderboardScore: the entry's properties by name, its class the score's
// unless it names another (which does not map).
std::shared_ptr<TeamLeaderboardScore> MapScore(const Json& entry, std::string* why) {
  Json dictionary = entry;
  if (!dictionary.contains(NetworkUtility::kTypeKey)) {
    dictionary[NetworkUtility::kTypeKey] = TeamLeaderboardScore::StaticClassName();
  }
  ModelPtr built = NetworkUtility::DictionaryToManagedObject(dictionary, nullptr, why);
  auto score = std::dynamic_pointer_cast<TeamLeaderboardScore>(built);
  if (built && !score) *why = "names the class " + std::string(built->ClassName());
  return score;
}

// A failure without an error object: the store's transport always gives one, so an empty error
// (no domain, code 0, no details) stands for none.
bool IsNoError(const Error& error) {
  return error.ErrorDomain().empty() && error.IntValue() == 0 && !error.UserInfo();
}

}  // namespace

VCTurfWarClaimHandler::Refusal VCTurfWarClaimHandler::RefusalForCode(int64_t code) {
  switch (code) {
    case 415:
    case 419:
      return {VCTurfWarEventStore::kRefused, false};
    case 416:
      return {VCTurfWarEventStore::kClaimed, false};
    default:  // 417, 418 and every other code: the prize may be claimed again.
      return {VCTurfWarEventStore::kUnclaimed, true};
  }
}

bool VCTurfWarClaimHandler::SettleClaim(int32_t eventID, int32_t cityID, const Json* reply) {
  VCTurfWarEventStore& store = VCTurfWarEventStore::SharedInstance();
  // A reply that cannot be read pays nothing; the prize goes back to unclaimed and the finished
  // callback hears retry, as after an unknown refusal (the claim never stays under way).
  const auto malformed = [&](const std::string& what) {
    Assertion(eventID, cityID, what);
    store.UpdateTurfWarPrizeClaimState(VCTurfWarEventStore::kUnclaimed, eventID, cityID);
    if (finished_) finished_(true);
    return false;
  };
  if (!reply) return malformed("is missing");
  const auto scoreEntry = reply->find(TurfWarClaimTexts::kScoreKey);
  if (scoreEntry == reply->end()) return malformed("has no score");
  if (!scoreEntry->is_object()) return malformed("has a score that is no dictionary: " + scoreEntry->dump());
  std::string why;
  std::shared_ptr<TeamLeaderboardScore> score = MapScore(*scoreEntry, &why);
  if (!score) return malformed("has a score that does not map (" + why + "): " + scoreEntry->dump());
  const auto rewardsEntry = reply->find(TurfWarClaimTexts::kRewardsKey);
  if (rewardsEntry == reply->end()) return malformed("has no rewards");
  if (!rewardsEntry->is_array()) return malformed("has rewards that are no list: " + rewardsEntry->dump());
  auto converted = VCLeaderboardRewardsManager::EventRewardsFromDataArray(*rewardsEntry);
  if (!converted) return malformed("has rewards that do not convert: " + converted.Failure.ToString());
  std::shared_ptr<EventRewards> rewards = *converted.Value;

  // Pay out in order; the balances are the last payload's (the server's numbers are absolute).
  const ItemPayload* last = nullptr;
  for (const auto& payload : rewards->EventRewardPayloadList) {
    ItemPayloadDisbursementHelper::DisburseItemPayload(*payload);
    last = payload.get();
  }
  if (last) ItemPayloadDisbursementHelper::SetFinalBalances(*last);
  if (score->Rank <= TurfWarClaimTexts::kAchievementRankLimit) {
    TurfWarAchievements::Get().RevealAchievement(TurfWarClaimTexts::kTopHundredAchievementID);
  }
  store.UpdateTurfWarPrizeClaimState(VCTurfWarEventStore::kClaimed, eventID, cityID);
  NSNotificationCenter::DefaultCenter().PostNotification(TurfWarNotifications::PrizeClaimed);
  if (result_) result_(true, TurfWarClaimResponse(cityID, std::move(score), std::move(rewards)));
  return true;
}

void VCTurfWarClaimHandler::DidHandleClaimForTurfWarEvent(int32_t eventID, int32_t cityID,
                                                          const Json* reply) {
  SettleClaim(eventID, cityID, reply);
}

void VCTurfWarClaimHandler::ClaimFailedForTurfWarEvent(int32_t eventID, int32_t cityID,
                                                       const Error& error) {
  // Kept as the claim rules have it: without an error object the claim stays under way until the
  // app restarts, and the finished callback hears no retry.
  if (IsNoError(error)) {
    if (finished_) finished_(false);
    return;
  }
  const Refusal refusal = RefusalForCode(error.IntValue());
  VCTurfWarEventStore::SharedInstance().UpdateTurfWarPrizeClaimState(refusal.state, eventID, cityID);
  if (finished_) finished_(refusal.retry);
}

void VCTurfWarTeamClaimHandler::DidHandleClaimForTurfWarEvent(int32_t eventID, int32_t cityID,
                                                              const Json* reply) {
  // A reply that could not be read took no city.
  if (!SettleClaim(eventID, cityID, reply)) return;
  UserDataManager& users = UserDataManager::SharedInstance();
  const bool had = users.TeamHasTurfWarCityID(cityID);
  users.UpdateTeamTurfWarCitiesWithSuccessBlock(
      [had, cityID](bool) {
        UserDataManager& users = UserDataManager::SharedInstance();
        const bool owns = users.TeamHasTurfWarCityID(cityID);
        // As the claim rules have it, the rank is the type-0 manager's for its current event,
        // whichever event was claimed.
        VCTurfWarManager* manager =
            VCTurfWarEventStore::SharedInstance().GetTurfWarManager(TurfWarEventType::TurfWar);
        const int32_t rank = manager ? manager->GetTeamRankForTurfWarEvent() : 0;
        if (!owns || rank != 1) return;
        const auto type = had ? NotificationMessageTypes::TurfWarCityClaimed
                              : NotificationMessageTypes::TurfWarCityNotClaimed;
        const auto user = users.SignedInUser();
        const auto team = users.team();
        // Addressed to the player's own id, as the claim rules have it.
        const auto notice = RemoteNotification::TeamNotificationWithUserID(
            user ? user->UserID : std::string(), type, 0,
            Localization::Get(had ? TurfWarClaimTexts::TeamCityKeptTitleKey : TurfWarClaimTexts::TeamCityTakenTitleKey), std::string(),
            team ? team->TeamID : std::nullopt, team ? team->TeamImgVersion : 0,
            Json{{TurfWarClaimTexts::kTeamNoticeCityKey, cityID}});
        NotificationCommander::PostNotification(*notice, true);
        if (!had) {
          NSNotificationCenter::DefaultCenter().PostNotification(TurfWarNotifications::TeamPrizeClaimed);
        }
      },
      [](const Error&) {});
}
