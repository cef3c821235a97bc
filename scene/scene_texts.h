// The fixed texts the scene content and the scene set-up share: the tag of the scene camera, the
// two scene file names the scene-data factory knows, the two heavy objects of the race start that
// low-end devices drop, and the log of a failed extra-scenery download. docs/protocol.md lists
// them.
#pragma once

#include <string_view>

namespace SceneTexts {

// The scene camera is the engine's main camera.
inline constexpr std::string_view SceneCameraTag = "MainCamera";
inline constexpr std::string_view GarageSceneFileName = "Garage.unity";
inline constexpr std::string_view ShowroomSceneFileName = "Showroom.unity";
inline constexpr std::string_view RaceStartHeavyObjectName1 = "RaceStartCrowd";
inline constexpr std::string_view RaceStartHeavyObjectName2 = "RaceStartBleachers";
// Followed by the bundle's URL.
inline constexpr std::string_view TrackAssetFailedLog = "Race track extra scenery failed to load: ";

}  // namespace SceneTexts
