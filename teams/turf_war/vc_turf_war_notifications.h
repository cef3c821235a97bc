// The names of the turf-war notifications and the leg entry some of them carry. A leg travels in
// the notification's ExtraInfo as a TurfWarLegEntries map under kLegKey (the dictionary is
// JSON-only). Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "model/turf_war.h"

class EventRewards;

namespace TurfWarNotifications {
inline constexpr const char* EventListUpdated = "TurfWarEventListUpdatedNotification";
inline constexpr const char* Started = "TurfWarStartedNotification";
inline constexpr const char* LegChanged = "TurfWarLegChangedNotification";
inline constexpr const char* EventEnded = "TurfWarEventEndedNotification";
inline constexpr const char* CalculatingResults = "TurfWarCalculatingResultsNotification";
inline constexpr const char* CityLeaderboardLoaded = "TurfWarCityLeaderboardLoadedNotification";
inline constexpr const char* PrizesLoaded = "TurfWarPrizesLoadedNotification";
inline constexpr const char* UserStatusLoaded = "TurfWarUserStatusLoadedNotification";
inline constexpr const char* CityOwnershipUpdated = "TurfWarCityOwnershipUpdatedNotification";
inline constexpr const char* CarEligible = "TurfWarCarEligibleNotification";
inline constexpr const char* CarIneligible = "TurfWarCarIneligibleNotification";
// Observed by the leader-board screen; nothing here posts it.
inline constexpr const char* CarCheckingEligibility = "TurfWarCarCheckingEligibilityNotification";
inline constexpr const char* TeamPrizeClaimed = "TurfWarTeamPrizeClaimedNotification";
inline constexpr const char* PrizeClaimed = "TurfWarPrizeClaimedNotification";
inline constexpr const char* AutoClaimStarted = "TurfWarAutoClaimStartedNotification";
inline constexpr const char* PrizeWasAutoClaimed = "TurfWarPrizeWasAutoClaimedNotification";
// The object (ExtraInfo) is the pass's claimed rewards, a TurfWarNotifications::ClaimedRewards.
inline constexpr const char* AutoClaimFinished = "TurfWarAutoClaimFinishedNotification";

// The key of the leg entry.
inline constexpr const char* kLegKey = "turfWarLeg";
using LegEntries = std::map<std::string, std::shared_ptr<TurfWarEventLeg>>;
// The rewards of every prize an automatic pass claimed, in the order the replies came.
using ClaimedRewards = std::vector<std::shared_ptr<EventRewards>>;

// The leg under kLegKey; null when the notification carries none (or a null leg).
inline std::shared_ptr<TurfWarEventLeg> LegOf(const NSNotification& notification) {
  const auto* entries = std::any_cast<LegEntries>(&notification.ExtraInfo);
  if (!entries) return nullptr;
  const auto it = entries->find(kLegKey);
  return it == entries->end() ? nullptr : it->second;
}
// Whether the notification carries a leg entry at all.
inline bool HasLegEntry(const NSNotification& notification) {
  const auto* entries = std::any_cast<LegEntries>(&notification.ExtraInfo);
  return entries && entries->contains(kLegKey);
}

}  // namespace TurfWarNotifications
