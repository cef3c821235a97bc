// The fixed names of the world map's turf-war pictures: the event icons' file names (leg logos,
// cities by campaign order or name, the racer showdown), each with its low-memory variant, and
// the file suffix (docs/protocol.md).
#pragma once

namespace TurfWarMapTexts {

inline constexpr const char* kLegLogoPrefix = "turf_war_leg_";
inline constexpr const char* kLowMemoryLegLogoPrefix = "turf_war_leg_lowmem_";
inline constexpr const char* kCityPrefix = "turf_war_city_";
inline constexpr const char* kLowMemoryCityPrefix = "turf_war_city_lowmem_";
inline constexpr const char* kNamedCityPrefix = "turf_war_city_named_";
inline constexpr const char* kLowMemoryNamedCityPrefix = "turf_war_city_named_lowmem_";
inline constexpr const char* kRacerShowdownName = "turf_war_racer_showdown.png";
inline constexpr const char* kLowMemoryRacerShowdownName = "turf_war_racer_showdown_lowmem.png";
inline constexpr const char* kIconSuffix = ".png";

}  // namespace TurfWarMapTexts

namespace TurfWarPrizePopupTexts {
// The popup's entry prefab (the popup's own is VCTurfWarManager::kPrizePopupPrefabPath) and the
// parts of both, by path.
inline constexpr const char* kEntryPrefab = "UI/Popups/TurfWar/VCDynamicTurfWarPrizeEntryView";
inline constexpr const char* kEventIcon = "EventIcon";
inline constexpr const char* kEventName = "EventName";
inline constexpr const char* kRank = "Rank";
inline constexpr const char* kMedal = "Medal";
inline constexpr const char* kList = "List";
inline constexpr const char* kGrid = "List/Grid";
inline constexpr const char* kOKButton = "OKButton";
inline constexpr const char* kEntryName = "Name";
inline constexpr const char* kEntryImage = "Image";
inline constexpr const char* kEntryCurrency = "Currency";
inline constexpr const char* kEntryCurrencySprite = "Currency/Sprite";
inline constexpr const char* kEntryAmount = "Currency/Amount";
inline constexpr const char* kEntryDescription = "Description";
// Picture names: a reward car's feature pictures and every other item's picture.
inline constexpr const char* kRewardImagePrefix = "turf_war_reward_";
inline constexpr const char* kItemImagePrefix = "inventory_item_";
// Mystery-box tokens: description, separator, quantity, suffix.
inline constexpr const char* kTokenSeparator = " x";
inline constexpr const char* kTokenSuffix = "";
}  // namespace TurfWarPrizePopupTexts

namespace TurfWarSelectorTexts {
// The cell's prefab parts, by path.
inline constexpr const char* kButton = "Button";
inline constexpr const char* kHighlight = "Highlight";
inline constexpr const char* kIcon = "Icon";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kCountdown = "Countdown";
inline constexpr const char* kCountdownLabel = "Countdown/Label";
inline constexpr const char* kPastLeg = "PastLeg";
// "Starts {0} {1}": the month name and the day of a leg's start.
inline constexpr const char* kStartsFormatKey = "TURF_WAR_STARTS_FORMAT";
// A showdown leg's title: the leg text, the separator and the 1-based leg number.
inline constexpr const char* kShowdownLegKey = "TURF_WAR_SHOWDOWN_LEG";
inline constexpr const char* kShowdownLegSeparator = " ";
}  // namespace TurfWarSelectorTexts

namespace TurfWarInfoTexts {
inline constexpr const char* kTurfWarTitleKey = "TURF_WAR_INFO_TURF_WAR_TITLE";              // "Turf War"
inline constexpr const char* kRacerShowdownTitleKey = "TURF_WAR_INFO_RACER_SHOWDOWN_TITLE";  // "Racer Showdown"
inline constexpr const char* kNoRankKey = "TURF_WAR_INFO_NO_RANK";                           // "--"
inline constexpr const char* kToBeAnnouncedKey = "TURF_WAR_INFO_TBA";                         // "To be announced"
// Start month, start day, end month, end day.
inline constexpr const char* kDatesFormatKey = "TURF_WAR_INFO_DATES_FORMAT";  // "{0} {1} - {2} {3}"
}  // namespace TurfWarInfoTexts

namespace TurfWarInfoParts {
// The side panel's parts, by path from its root.
inline constexpr const char* kActive = "Active";
inline constexpr const char* kEventKind = "EventKind";
inline constexpr const char* kLegIcon = "LegIcon";
inline constexpr const char* kLegNumber = "LegNumber";
inline constexpr const char* kLegName = "LegName";
inline constexpr const char* kTeamRank = "TeamRank";
inline constexpr const char* kTeamRankButton = "TeamRankButton";
inline constexpr const char* kPrize = "Prize";
inline constexpr const char* kItemPrize = "ItemPrize";
inline constexpr const char* kCurrencyPrize = "CurrencyPrize";
inline constexpr const char* kPrizesButton = "PrizesButton";
inline constexpr const char* kRace = "RaceButton";
inline constexpr const char* kJoinTeam = "JoinTeamButton";
inline constexpr const char* kIneligibleCar = "IneligibleCarButton";
inline constexpr const char* kClaim = "ClaimButton";
// The titles of its buttons (localisation keys).
inline constexpr const char* kRanksTitleKey = "TURF_WAR_INFO_RANKS";
inline constexpr const char* kPrizesTitleKey = "TURF_WAR_INFO_PRIZES";
inline constexpr const char* kRaceTitleKey = "TURF_WAR_INFO_RACE";
inline constexpr const char* kJoinTeamTitleKey = "TURF_WAR_INFO_JOIN_TEAM";
inline constexpr const char* kIneligibleCarTitleKey = "TURF_WAR_INFO_INELIGIBLE_CAR";
inline constexpr const char* kClaimTitleKey = "TURF_WAR_INFO_CLAIM";
inline constexpr const char* kCalculating = "Calculating";
inline constexpr const char* kEnded = "Ended";
inline constexpr const char* kOther = "Other";
inline constexpr const char* kStarts = "Starts";
inline constexpr const char* kInactive = "Inactive";
inline constexpr const char* kCityIcon = "CityIcon";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kDetails = "Details";
inline constexpr const char* kOwnerTeam = "OwnerTeam";
inline constexpr const char* kOwnerAvatar = "OwnerAvatar";
inline constexpr const char* kDates = "Dates";
inline constexpr const char* kLastRank = "LastRank";
}  // namespace TurfWarInfoParts
