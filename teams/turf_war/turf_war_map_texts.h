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
