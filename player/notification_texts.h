// The fixed texts of the game's local notifications: the user-info key, the identifier prefixes,
// the localisation keys of the retention and turf-war reminders and the retention fallback.
#pragma once

#include <string_view>

namespace NotificationTexts {

// The user-info key under which a notification carries its identifier.
inline constexpr std::string_view IdentifierKey = "notificationIdentifier";
// Retention identifiers: prefix, day number, type name ("RetentionMessage_3ThreeDays").
inline constexpr std::string_view RetentionIdentifierPrefix = "RetentionMessage_";
// The text used when a retention text has no translation.
inline constexpr std::string_view RetentionFallbackMessage =
    "Your cars are waiting in the garage. Come back and race!";

inline constexpr std::string_view TurfWarNextEventIdentifier = "TurfWarNextEventReminder";
inline constexpr std::string_view TurfWarNextEventTextKey = "TURF_WAR_NEXT_EVENT_NOTIFICATION";
inline constexpr std::string_view TurfWarEndingEventIdentifier = "TurfWarEndingEventReminder";
inline constexpr std::string_view TurfWarEndingEventTextKey =
    "TURF_WAR_ENDING_EVENT_NOTIFICATION";

}  // namespace NotificationTexts
