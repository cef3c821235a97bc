#include "teams/turf_war/vc_turf_war_auto_claim_manager.h"

#include <cmath>
#include <string>

#include "engine/localization.h"
#include "foundation/game_timer.h"
#include "foundation/notification_center.h"
#include "foundation/text_format.h"
#include "model/extra_login_info.h"
#include "player/user_data_manager.h"
#include "social/simple_broadcast_message_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/turf_war_claim_texts.h"
#include "teams/turf_war/vc_turf_war_claim_handler.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"

VCTurfWarAutoClaimManager& VCTurfWarAutoClaimManager::SharedInstance() {
  static VCTurfWarAutoClaimManager instance;
  return instance;
}

void VCTurfWarAutoClaimManager::CheckForAvailableTurfWarPrizeClaims() {
  // A pass already running is joined: its count and its rewards carry on, and its started notice
  // stands for both.
  if (!isAutoClaiming_) {
    pending_ = 0;
    isAutoClaiming_ = true;
    NSNotificationCenter::DefaultCenter().PostNotification(TurfWarNotifications::AutoClaimStarted);
  }
  sending_ = true;
  // A copy: a claim's answer may replace the list's entries.
  std::vector<std::shared_ptr<UserTurfWarStatus>> statuses;
  if (const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo) statuses = extras->TurfWarStatuses;
  for (const auto& status : statuses) ProcessTurfWarAutoClaim(status);
  if (VCTurfWarManager* manager =
          VCTurfWarEventStore::SharedInstance().ExistingManager(TurfWarEventType::TurfWar)) {
    ProcessTurfWarAutoClaim(manager->CurrentTurfWarEventStatus);
  }
  sending_ = false;
  if (pending_ == 0) FinishPass();
}

void VCTurfWarAutoClaimManager::ProcessTurfWarAutoClaim(
    const std::shared_ptr<UserTurfWarStatus>& status) {
  if (!status) return;
  VCTurfWarEventStore& store = VCTurfWarEventStore::SharedInstance();
  const VCTurfWarManager* teamManager = store.ExistingManager(TurfWarEventType::TurfWar);
  const VCTurfWarManager* soloManager = store.ExistingManager(TurfWarEventType::RacerShowdown);
  const int32_t eventID = status->TurfWarEventID;
  const int32_t cityID = status->TurfWarCityID;
  // Kept as the claim rules have it: a prize is only claimed automatically while both managers
  // hold a current event and it belongs to neither.
  const auto current = [](const VCTurfWarManager* manager) {
    return manager ? manager->CurrentTurfWarEvent.get() : nullptr;
  };
  const TurfWarEvent* teamEvent = current(teamManager);
  const TurfWarEvent* soloEvent = current(soloManager);
  if (!teamEvent || teamEvent->TurfWarEventID == eventID) return;
  if (!soloEvent || soloEvent->TurfWarEventID == eventID) return;

  auto claimed = [this, cityID](bool, const TurfWarClaimResponse& response) {
    claimed_.push_back(response.EventRewards);
    if (const auto city = StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(cityID)) {
      const int64_t now = static_cast<int64_t>(std::floor(GameTimer::SharedInstance().GetTime()));
      SimpleBroadcastMessageManager::SharedInstance().SendSimpleBroadcastMessage(
          Localization::Get(TurfWarClaimTexts::AutoClaimSenderKey),
          FormatPlaceholders(Localization::Get(TurfWarClaimTexts::AutoClaimNoticeKey), {city->Name.value_or("")}), now,
          TurfWarClaimTexts::kAutoClaimNoticeID, now + TurfWarClaimTexts::kAutoClaimNoticeLifetime);
    }
    NSNotificationCenter::DefaultCenter().PostNotification(TurfWarNotifications::PrizeWasAutoClaimed);
    ClaimAnswered();
  };
  auto failed = [this](bool) { ClaimAnswered(); };
  // Kept as the claim rules have it: the kind of handler follows the type-0 manager's current
  // event, not the status's own event.
  std::shared_ptr<ITurfWarEventClaimDelegate> handler;
  if (teamEvent->Type == TurfWarEventType::TurfWar) {
    handler = std::make_shared<VCTurfWarTeamClaimHandler>(std::move(claimed), std::move(failed));
  } else {
    handler = std::make_shared<VCTurfWarClaimHandler>(std::move(claimed), std::move(failed));
  }
  // Counted before it is sent, so that an answer given at once finds it counted.
  ++pending_;
  if (!store.HandleClaimForEventID(eventID, cityID, std::move(handler))) --pending_;
}

void VCTurfWarAutoClaimManager::ClaimAnswered() {
  if (pending_ > 0) --pending_;
  if (pending_ == 0 && !sending_ && isAutoClaiming_) FinishPass();
}

void VCTurfWarAutoClaimManager::FinishPass() {
  // The pass is over before the notice goes out, so that an observer may start the next one.
  std::any rewards = std::move(claimed_);
  claimed_.clear();
  isAutoClaiming_ = false;
  pending_ = 0;
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      TurfWarNotifications::AutoClaimFinished, std::move(rewards));
}
