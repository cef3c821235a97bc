// The fixed texts of the garage scene set-up: the layers of the car and its tyres, the objects the
// ceiling occlusion watches and hides, and the body objects hidden on car 74's mirror copy. They
// must match the garage scene and the car content; docs/protocol.md lists them.
#pragma once

#include <string_view>

namespace GarageTexts {

// Layers (named by the layer settings).
inline constexpr std::string_view CarLayerName = "Car";
inline constexpr std::string_view TireLayerName = "CarTires";

// Ceiling occlusion: the object whose height is watched, the ceiling hidden above the threshold.
inline constexpr std::string_view WatchedObjectName = "GarageCamera";
inline constexpr std::string_view CeilingObjectName = "GarageCeiling";
inline constexpr std::string_view CeilingMissingLog = "GarageCielingOcclusion: no ceiling object in the garage";
inline constexpr float CeilingThresholdHeight = 3.12f;

// The car whose mirror copy hides some of its body objects, and the path to them: a child of the
// body, a child of that, and the name of its children to hide.
inline constexpr int MirrorTrimCarID = 74;
inline constexpr std::string_view MirrorTrimOuterName = "Exterior";
inline constexpr std::string_view MirrorTrimInnerName = "Underbody";
inline constexpr std::string_view MirrorTrimHiddenName = "Exhaust_Flame";

// The mirror copy sits this far below the mirrored height.
inline constexpr float MirrorGap = 0.03f;

}  // namespace GarageTexts
