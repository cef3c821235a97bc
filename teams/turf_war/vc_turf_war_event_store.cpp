/*
 * Sorts the log-in events by the server clock and hands each event type's manager its previous,
 * current and next event. The first SharedInstance() call starts the city ownership request, does
 * the first sort and subscribes to the one-second tick, which is passed on to the managers that
 * exist. A prize's claim state can sit both in the log-in data and in a manager's current status,
 * so the claim methods read and write the two places together. HandleClaimForEventID checks the
 * state, marks the claim as under way and then sends it.
 */
#include "teams/turf_war/vc_turf_war_event_store.h"

#include <algorithm>
#include <string>
#include <utility>

#include "api/vc_web_turf_wars_requests.h"
#include "engine/localization.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"

namespace {

// Returned as a shared pointer, so a caller's local copy keeps the log-in data alive while it
// loops over it. Callers must expect null.
std::shared_ptr<ExtraLoginInfo> Extras() { return UserDataManager::SharedInstance().ExtraLoginInfo; }

bool Matches(const UserTurfWarStatus* status, int32_t eventID, int32_t cityID) {
  return status && status->TurfWarEventID == eventID && status->TurfWarCityID == cityID;
}

// Everything that is not TurfWar maps to slot 1, so callers check IsKnownType first; otherwise an
// unknown type would be given the RacerShowdown manager.
size_t Index(TurfWarEventType type) { return type == TurfWarEventType::TurfWar ? 0 : 1; }

bool IsKnownType(TurfWarEventType type) {
  return type == TurfWarEventType::TurfWar || type == TurfWarEventType::RacerShowdown;
}

}  // namespace

VCTurfWarEventStore& VCTurfWarEventStore::SharedInstance() {
  // The store is allocated once and not deleted here, which lets the request callbacks and the
  // tick observer keep a plain this. Nothing run by Initialize() may call SharedInstance(),
  // because re-entering the initialiser of a local static is undefined in C++.
  static VCTurfWarEventStore* store = [] {
    auto* created = new VCTurfWarEventStore();
    created->Initialize();
    return created;
  }();
  return *store;
}

void VCTurfWarEventStore::Initialize() {
  CityOwnershipList.reset();
  LoadTurfWarCityOwnershipList();
  LoadTurfWarEvents();
  NSNotificationCenter::DefaultCenter().AddObserver<&VCTurfWarEventStore::HandleTimerLoop>(
      this, VCGameOneSecondNotifier::OneSecondTickNotification);
}

VCTurfWarManager* VCTurfWarEventStore::GetTurfWarManager(TurfWarEventType type) {
  if (!IsKnownType(type)) return nullptr;
  auto& manager = managers_[Index(type)];
  if (!manager) {
    // The slot is filled before Initialize() runs, so a lookup made during that call finds this
    // manager instead of creating a second one.
    manager = std::make_unique<VCTurfWarManager>(type);
    manager->Initialize();
  }
  return manager.get();
}

VCTurfWarManager* VCTurfWarEventStore::GetTurfWarManager(int32_t type) {
  if (type != 0 && type != 1) return nullptr;
  return GetTurfWarManager(static_cast<TurfWarEventType>(type));
}

VCTurfWarManager* VCTurfWarEventStore::ExistingManager(TurfWarEventType type) const {
  return IsKnownType(type) ? managers_[Index(type)].get() : nullptr;
}

std::optional<std::vector<std::shared_ptr<TurfWarEvent>>>
VCTurfWarEventStore::GetSortedTurfWarEventForType(TurfWarEventType type) const {
  const auto extras = Extras();
  // No log-in data gives nullopt, while data without events of this type gives an empty list.
  // parseTurfWarEventsArray leaves the manager alone in the first case and clears its three events
  // in the second.
  if (!extras) return std::nullopt;
  std::vector<std::shared_ptr<TurfWarEvent>> events;
  for (const auto& event : extras->CurrentTurfWarEvents) {
    if (event && event->Type == type) events.push_back(event);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a->StartDate < b->StartDate; });
  return events;
}

void VCTurfWarEventStore::parseTurfWarEventsArray(TurfWarEventType type) {
  const auto events = GetSortedTurfWarEventForType(type);
  if (!events) return;
  const double now = GameTimer::SharedInstance().GetTime();
  // Example with events A 0-100, B 120-200 and C 300-400: at 150 the previous is A, the current B
  // and the next C. At 250 nothing runs, so B, the last one ended, stays current, there is no
  // previous, and C is next. An event still counts as running at the exact second of its EndDate.
  // If two running events overlap, the one that started later wins, as the list is in start order.
  std::shared_ptr<TurfWarEvent> next, running, ended;
  for (const auto& event : *events) {
    if (now < event->StartDate) {
      if (!next || event->StartDate < next->StartDate) next = event;
    } else if (event->EndDate >= now) {
      running = event;
    } else {
      ended = event;
    }
  }
  std::shared_ptr<TurfWarEvent> previous, current;
  if (!running) {
    current = ended;
  } else {
    current = running;
    previous = ended;
  }
  // This creates the manager if needed, so a type has none until log-in data was present here or
  // someone asked for it. That is why the const queries go through ExistingManager and check for
  // null.
  GetTurfWarManager(type)->UpdateEventList(std::move(previous), std::move(current),
                                           std::move(next));
}

void VCTurfWarEventStore::LoadTurfWarEvents() {
  parseTurfWarEventsArray(TurfWarEventType::TurfWar);
  parseTurfWarEventsArray(TurfWarEventType::RacerShowdown);
}

void VCTurfWarEventStore::LoadTurfWarEventsAsync(TurfWarEventType type) {
  VCWebTurfWarsRequests::GetTurfWarEvents(
      [this, type](const VCWebTurfWarsRequests::List<TurfWarEvent>& events) {
        // The reply replaces the log-in list for both types, but only the requested type is sorted
        // again; the other manager keeps its events until its own next parse.
        if (const auto extras = Extras()) extras->CurrentTurfWarEvents = events;
        parseTurfWarEventsArray(type);
      },
      [](const Error& /*error*/) {});  // the Claim state asks again on its own schedule
}

void VCTurfWarEventStore::LoadTurfWarCityOwnershipList() {
  VCWebTurfWarsRequests::GetTeamTurfWarCitiesOwnershipList(
      [this](const std::vector<CityOwnership>& list) {
        // The list is stored before the notification goes out, so observers read the new one. A
        // failure posts the same notification with the list reset, which lets them tell nullopt
        // (not loaded) from a loaded but empty list.
        CityOwnershipList = list;
        NSNotificationCenter::DefaultCenter().PostNotification(
            TurfWarNotifications::CityOwnershipUpdated);
      },
      [this](const Error& /*error*/) {
        CityOwnershipList.reset();
        NSNotificationCenter::DefaultCenter().PostNotification(
            TurfWarNotifications::CityOwnershipUpdated);
      });
}

void VCTurfWarEventStore::HandleTimerLoop() {
  for (auto& manager : managers_) {
    if (manager) manager->HandleTimerLoop();
  }
}

bool VCTurfWarEventStore::IsTurfWarLive() const {
  const auto* manager = ExistingManager(TurfWarEventType::TurfWar);
  return manager && dynamic_cast<const VCTurfWarStateRace*>(manager->State()) != nullptr;
}

bool VCTurfWarEventStore::IsSinglePlayerShowdownLive() const {
  const auto* manager = ExistingManager(TurfWarEventType::RacerShowdown);
  return manager && dynamic_cast<const VCTurfWarStateRace*>(manager->State()) != nullptr;
}

VCTurfWarManager* VCTurfWarEventStore::FindManagerWithCurrentEventIfLive() const {
  // TurfWar is tried first and so wins when both types have a running event.
  for (const auto type : {TurfWarEventType::TurfWar, TurfWarEventType::RacerShowdown}) {
    VCTurfWarManager* manager = ExistingManager(type);
    if (manager && manager->GetCurrentEventState() == VCTurfWarManager::kRunning) return manager;
  }
  return nullptr;
}

std::string VCTurfWarEventStore::GenerateEventID(int32_t eventID, int32_t cityID) {
  return kEventKeyPrefix + std::to_string(eventID) + kEventKeySeparator + std::to_string(cityID);
}

bool VCTurfWarEventStore::ValidTurfWarEventClaimStatus(int32_t eventID, int32_t cityID) const {
  if (const auto extras = Extras()) {
    for (const auto& status : extras->TurfWarStatuses) {
      if (Matches(status.get(), eventID, cityID) && status->State == kUnclaimed) return true;
    }
  }
  for (const auto& manager : managers_) {
    const auto* status = manager ? manager->CurrentTurfWarEventStatus.get() : nullptr;
    if (Matches(status, eventID, cityID) && status->State == kUnclaimed) return true;
  }
  return false;
}

void VCTurfWarEventStore::UpdateTurfWarPrizeClaimState(int32_t state, int32_t eventID,
                                                       int32_t cityID) {
  if (const auto extras = Extras()) {
    for (const auto& status : extras->TurfWarStatuses) {
      if (Matches(status.get(), eventID, cityID)) status->State = state;
    }
  }
  // Every matching copy is updated, because ValidTurfWarEventClaimStatus accepts a claim as soon
  // as one copy is still unclaimed; a copy left behind would let the same prize be claimed again.
  for (const auto& manager : managers_) {
    if (manager && Matches(manager->CurrentTurfWarEventStatus.get(), eventID, cityID)) {
      manager->CurrentTurfWarEventStatus->State = state;
    }
  }
}

bool VCTurfWarEventStore::CheckEventStatusIsClaimableForEventInCity(
    TurfWarEventType /*type*/, const UserTurfWarStatus* status, int32_t eventID,
    int32_t cityID) const {
  if (!Matches(status, eventID, cityID)) return false;
  // The prize board must already be cached under the event-city key, for example
  // turfWarEvent_12_city_3 for event 12 and city 3. Until it is there with at least one entry, the
  // prize does not count as claimable.
  const auto rewards = TeamRewards.find(GenerateEventID(eventID, cityID));
  if (rewards == TeamRewards.end()) return false;
  return !rewards->second.empty() && status->State == kUnclaimed;
}

bool VCTurfWarEventStore::IsTurfWarPrizeClaimableForEventID(int32_t eventID, int32_t cityID) const {
  for (const auto type : {TurfWarEventType::TurfWar, TurfWarEventType::RacerShowdown}) {
    const auto* manager = ExistingManager(type);
    if (manager && CheckEventStatusIsClaimableForEventInCity(
                       type, manager->CurrentTurfWarEventStatus.get(), eventID, cityID)) {
      return true;
    }
  }
  return false;
}

bool VCTurfWarEventStore::HandleClaimForEventID(
    int32_t eventID, int32_t cityID, std::shared_ptr<ITurfWarEventClaimDelegate> delegate) {
  if (eventID == 0 || cityID == 0 || !ValidTurfWarEventClaimStatus(eventID, cityID)) return false;
  // Marked before sending, so a second tap fails the unclaimed check above and sends nothing.
  // Neither callback below changes the state again.
  UpdateTurfWarPrizeClaimState(kClaimUnderWay, eventID, cityID);
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  VCWebTurfWarsRequests::ClaimTurfWarPrize(
      user ? std::optional(user->UserID) : std::nullopt, eventID, cityID,
      [eventID, cityID, delegate](const nlohmann::ordered_json& reply) {
        if (!delegate) return;
        if (reply.is_null()) {
          const Error error(Localization::Get(kEmptyClaimReplyKey), kEmptyClaimReplyCode,
                            nlohmann::ordered_json{
                                {kEmptyClaimReplyEntry, GenerateEventID(eventID, cityID)}});
          delegate->ClaimFailedForTurfWarEvent(eventID, cityID, error);
          return;
        }
        // A reply that is neither null nor an object, such as an array, still counts as handled
        // and reaches the delegate as a null pointer. The delegate should copy what it wants to
        // keep, since the reply is passed by reference into this callback.
        delegate->DidHandleClaimForTurfWarEvent(eventID, cityID,
                                                reply.is_object() ? &reply : nullptr);
      },
      [eventID, cityID, delegate](const Error& error) {
        if (delegate) delegate->ClaimFailedForTurfWarEvent(eventID, cityID, error);
      });
  return true;
}
