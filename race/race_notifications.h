// The notification names that the races post and the ones they observe of the scene direction.
// One text per name, shared by every subsystem that posts or observes them.
#pragma once

#include <string_view>

// Posted by a race when a car fouls (no payload); the race manager observes it.
inline constexpr std::string_view SomeoneFouledNotification = "SomeoneFouledNotification";
// Posted by a race that ended on its time limit (no payload).
inline constexpr std::string_view NeverRanOrRanSuperSlowNotification =
    "NeverRanOrRanSuperSlowNotification";
// Posted by the finish cinematic's camera when it starts and when it is done (no payload).
inline constexpr std::string_view FinishLineCameraStartNotification =
    "FinishLineCameraStartNotification";
inline constexpr std::string_view FinishLineCameraCompleteNotification =
    "FinishLineCameraCompleteNotification";

// Posted by the race manager when the results (or the both-fouled popup) are shown: payload one
// analytics label under RaceNotificationKeys::Source, the RaceResults as extra information (none
// for the popup). Then RaceWonNotification or RaceLostNotification with the same payload.
inline constexpr std::string_view RaceResultsShownNotification = "RaceResultsShownNotification";
inline constexpr std::string_view RaceWonNotification = "RaceWonNotification";
inline constexpr std::string_view RaceLostNotification = "RaceLostNotification";

// Posted by the challenge manager while a race is resolved, observed by the race manager:
// the street-credit delta, the event points won, and a pink-slipped car's event points with its
// user car id.
inline constexpr std::string_view StreetCreditChangedNotification =
    "StreetCreditChangedNotification";
inline constexpr std::string_view RaceEventPointsChangedNotification =
    "RaceEventPointsChangedNotification";
inline constexpr std::string_view PinkSlipCarWonNotification = "PinkSlipCarWonNotification";

// Payload keys of the notifications above.
namespace RaceNotificationKeys {
inline constexpr std::string_view Source = "source";
inline constexpr std::string_view StreetCreditDelta = "streetCreditDelta";
inline constexpr std::string_view EventPoints = "eventPoints";
// The user car id key of the car record (SSUserCar::kUserCarIDKey).
inline constexpr std::string_view UserCarID = "userCarID";
}  // namespace RaceNotificationKeys
