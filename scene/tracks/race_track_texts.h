// The names the loaded race-track bundles' root objects get in the scene: the track itself and
// its extra scenery. The engine bridge's track steps and the scene's track layout both place and
// find them by these names; docs/protocol.md lists them.
#pragma once

#include <string_view>

namespace RaceTrackTexts {

inline constexpr std::string_view TrackRootName = "RaceTrack";
inline constexpr std::string_view ExtrasRootName = "RaceTrackExtra";

}  // namespace RaceTrackTexts
