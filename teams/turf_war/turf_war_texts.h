// The localisation keys of the turf-war core's own texts: the leg and event countdowns, the alerts
// the manager shows, and the loading texts of its screen changes. Their English texts are the
// client's built-in texts (docs/protocol.md). And the names of the action row its screens share.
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

// The action row that the leader board and the prizes screen share, by path below the screen:
// a group per action, each holding its button, and the indicators shown in the row's place.
inline constexpr const char* kJoinTeamGroup = "Actions/JoinTeam";
inline constexpr const char* kIneligibleGroup = "Actions/CarIneligible";
inline constexpr const char* kRaceGroup = "Actions/Race";
inline constexpr const char* kClaimGroup = "Actions/Claim";
inline constexpr const char* kActionButtonName = "Button";
inline constexpr const char* kCheckingIndicator = "Actions/Checking";
inline constexpr const char* kCalculatingIndicator = "Actions/Calculating";
inline constexpr const char* kNoAction = "Actions/NoAction";
}  // namespace TurfWarTexts
