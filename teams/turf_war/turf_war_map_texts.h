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
