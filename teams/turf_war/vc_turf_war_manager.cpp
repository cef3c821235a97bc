#include "teams/turf_war/vc_turf_war_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "api/vc_web_turf_wars_requests.h"
#include "app/app_notifications.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"
#include "teams/turf_war/turf_war_event_car_validator.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_notifications.h"

VCTurfWarManager::VCTurfWarManager(TurfWarEventType type) : type_(type) {}

VCTurfWarManager::~VCTurfWarManager() {
  if (state_) state_->Exit();
}

void VCTurfWarManager::Initialize() {
  const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo;
  CurrentTurfWarEventStatus =
      extras && !extras->TurfWarStatuses.empty() ? extras->TurfWarStatuses.front() : nullptr;
  SetState(std::make_unique<VCTurfWarStateBackground>());
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&VCTurfWarManager::ApplicationEnteredBackground>(
          this, AppNotifications::ApplicationEnteredBackgroundNotification);
}

void VCTurfWarManager::SetState(std::unique_ptr<VCTurfWarStateAbstract> state) {
  // The old state leaves before the new one enters; it is destroyed only afterwards, since a
  // state may switch the manager from inside its own handler.
  std::unique_ptr<VCTurfWarStateAbstract> old = std::move(state_);
  if (old) old->Exit();
  state_ = std::move(state);
  if (state_) state_->Enter(*this);
  retired_.push_back(std::move(old));
  if (retired_.size() > 4) retired_.erase(retired_.begin());
}

void VCTurfWarManager::HandleTimerLoop() {
  if (!state_ || TurfWarReloading::Get().IsReloading()) return;
  state_->HandleTimerInterrupt(*this);
}

void VCTurfWarManager::ApplicationEnteredBackground() {
  UserDataManager::SharedInstance().ScheduleTurfWarOfflineMessages();
}

void VCTurfWarManager::UpdateEventList(std::shared_ptr<TurfWarEvent> previous,
                                       std::shared_ptr<TurfWarEvent> current,
                                       std::shared_ptr<TurfWarEvent> next) {
  PrevTurfWarEvent = std::move(previous);
  CurrentTurfWarEvent = std::move(current);
  NextTurfWarEvent = std::move(next);
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      TurfWarNotifications::EventListUpdated, this);
}

bool VCTurfWarManager::IsReady() const {
  return UserDataManager::SharedInstance().ExtraLoginInfo != nullptr;
}

double VCTurfWarManager::Now() const { return GameTimer::SharedInstance().GetTime(); }

int32_t VCTurfWarManager::GetCurrentEventState() const {
  if (!CurrentTurfWarEvent) return kNoEvent;
  const TurfWarEvent& event = *CurrentTurfWarEvent;
  const double now = Now();
  if (event.StartDate <= now && now <= event.EndDate) return kRunning;
  return now < event.PrizesClaimableFrom() ? kValidating : kEnded;
}

std::shared_ptr<TurfWarEventLeg> VCTurfWarManager::FindCurrentEventLeg() const {
  if (!CurrentTurfWarEvent || !CurrentTurfWarEvent->TurfWarEventLegs) return nullptr;
  const double now = Now();
  std::shared_ptr<TurfWarEventLeg> current;
  for (const auto& leg : *CurrentTurfWarEvent->TurfWarEventLegs) {
    if (leg && leg->StartDate < now) current = leg;
  }
  return current;
}

std::shared_ptr<TurfWarEventLeg> VCTurfWarManager::FindCurrentEventLegIfEventLive() const {
  return GetCurrentEventState() == kRunning ? FindCurrentEventLeg() : nullptr;
}

int32_t VCTurfWarManager::GetCurrentEventLegIndex() const {
  if (!CurrentTurfWarEvent || !CurrentTurfWarEvent->TurfWarEventLegs) return -1;
  const auto& legs = *CurrentTurfWarEvent->TurfWarEventLegs;
  const double now = Now();
  for (size_t i = 0; i < legs.size(); ++i) {
    if (legs[i] && legs[i]->StartDate <= now && now <= legs[i]->EndDate) {
      return static_cast<int32_t>(i);
    }
  }
  return static_cast<int32_t>(legs.size()) - 1;
}

std::shared_ptr<TurfWarCity> VCTurfWarManager::CurrentEventCity() const {
  if (!CurrentTurfWarEvent || !CurrentTurfWarEvent->TurfWarCities ||
      CurrentTurfWarEvent->TurfWarCities->empty()) {
    return nullptr;
  }
  return CurrentTurfWarEvent->TurfWarCities->front();
}

int32_t VCTurfWarManager::GetCurrentEventCityID() const {
  const auto city = CurrentEventCity();
  if (CurrentTurfWarEvent && !city) {
    JUVLog::Warning("VCTurfWarManager: the current event " +
                    std::to_string(CurrentTurfWarEvent->TurfWarEventID) + " has no cities");
  }
  return city ? city->TurfWarCityID : -1;
}

int32_t VCTurfWarManager::GetCurrentEventCityCampaignOrder() const {
  const auto city = CurrentEventCity();
  return city ? city->CampaignOrder : -1;
}

int32_t VCTurfWarManager::TurfWarPrizeClaimStateForCurrentEvent() const {
  return CurrentTurfWarEventStatus ? CurrentTurfWarEventStatus->State
                                   : VCTurfWarEventStore::kRefused;
}

int32_t VCTurfWarManager::GetTeamRankForTurfWarEvent() const {
  const auto city = CurrentEventCity();
  if (!city) return 0;
  const auto& boards = VCTurfWarEventStore::SharedInstance().TeamLeaderboards;
  const auto board = boards.find(
      VCTurfWarEventStore::GenerateEventID(CurrentTurfWarEvent->TurfWarEventID, city->TurfWarCityID));
  if (board == boards.end()) return 0;
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) return 0;
  const std::optional<std::string> identity =
      CurrentTurfWarEvent->Type == TurfWarEventType::TurfWar ? user->TeamID()
                                                            : std::optional(user->UserID);
  for (const auto& score : board->second) {
    if (score && score->TeamID == identity) {
      return static_cast<int32_t>(std::clamp<int64_t>(score->Rank,
                                                      std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    }
  }
  return 0;
}

std::shared_ptr<LeaderboardTierReward> VCTurfWarManager::GetMostValuableRewardForTurfWarCity(
    int32_t eventID, int32_t cityID, int64_t rank) const {
  const auto& rewards = VCTurfWarEventStore::SharedInstance().TeamRewards;
  const auto nodes = rewards.find(VCTurfWarEventStore::GenerateEventID(eventID, cityID));
  if (nodes == rewards.end()) return nullptr;
  for (const auto& node : nodes->second) {
    const auto& tier = node ? node->LeaderboardTier() : nullptr;
    if (!tier || tier->Min > rank || tier->Max < rank) continue;
    const auto& list = node->LeaderboardTierRewards();
    if (list.empty()) continue;
    for (const auto& reward : list) {
      if (reward && reward->Featured) return reward;
    }
    return list.front();
  }
  return nullptr;
}

std::shared_ptr<IInventoryItemListable> VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(
    const std::vector<std::shared_ptr<LeaderboardRewardListItemNode>>* list) {
  if (!list) return nullptr;
  for (const auto& node : *list) {
    if (!node || !node->LeaderboardTier() || node->LeaderboardTier()->Min != 1) continue;
    for (const auto& reward : node->LeaderboardTierRewards()) {
      if (reward && reward->Featured) return reward->RewardItem;
    }
  }
  return nullptr;
}

void VCTurfWarManager::UpdateCurrentCarIsEligible() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const auto car =
      user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  if (!car) return;
  if (GetCurrentEventState() != kRunning) return;
  const auto leg = FindCurrentEventLeg();
  const bool eligible =
      leg && TurfWarEventCarValidator::SharedInstance().validateUserCar(car.get(), leg.get());
  TurfWarEligible = eligible ? kEligible : kIneligible;
  NSNotificationCenter::DefaultCenter().PostNotification(
      eligible ? TurfWarNotifications::CarEligible : TurfWarNotifications::CarIneligible);
}

bool VCTurfWarManager::IsCarIDEligibleForCurrentTurfWarEventLeg(int32_t carID) const {
  const auto leg = FindCurrentEventLegIfEventLive();
  if (!leg || !leg->EligibleCarIDs) return false;
  const auto& ids = *leg->EligibleCarIDs;
  return std::find(ids.begin(), ids.end(), carID) != ids.end();
}

bool VCTurfWarManager::IsCarEligibleForCurrentTurfWarEventLeg(const Car& car) const {
  return IsCarIDEligibleForCurrentTurfWarEventLeg(car.CarID());
}

void VCTurfWarManager::GetTurfWarCityDetails(int32_t cityID,
                                             std::function<void(const TurfWarCityDetail&)> callback) {
  if (const auto cached = cityDetails_.find(cityID); cached != cityDetails_.end()) {
    if (callback) callback(cached->second);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  VCWebTurfWarsRequests::GetTurfWarCityDetails(
      cityID, [this, alive, cityID, callback = std::move(callback)](
                  const std::optional<TurfWarCityDetail>& detail) {
        if (alive.expired() || !detail) return;
        cityDetails_.insert_or_assign(cityID, *detail);
        if (callback) callback(*detail);
      });
}
