// The localisation keys of the turf-war core's own texts: the leg and event countdowns, the alerts
// the manager shows, and the loading texts of its screen changes. Their English texts are the
// client's built-in texts (docs/protocol.md).
#pragma once

namespace TurfWarTexts {
// Hours, minutes and seconds as {0}, {1} and {2}; "{0:00}" pads to two digits where the numbers
// are formatted as numbers.
inline constexpr const char* TimeFormatKey = "TURF_WAR_TIME_FORMAT";
inline constexpr const char* LegEndedKey = "TURF_WAR_LEG_ENDED";
inline constexpr const char* TimeLeftHeadingKey = "TURF_WAR_TIME_LEFT";
inline constexpr const char* NextEventHeadingKey = "TURF_WAR_NEXT_EVENT";
inline constexpr const char* CalculatingTitleKey = "TURF_WAR_CALCULATING_TITLE";
inline constexpr const char* CalculatingMessageKey = "TURF_WAR_CALCULATING_MESSAGE";
inline constexpr const char* LegOverMessageKey = "TURF_WAR_LEG_OVER_MESSAGE";
inline constexpr const char* LoadingGarageKey = "TURF_WAR_LOADING_GARAGE";
inline constexpr const char* LoadingDealershipKey = "TURF_WAR_LOADING_DEALERSHIP";
}  // namespace TurfWarTexts
