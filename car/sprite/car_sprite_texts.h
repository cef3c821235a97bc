// The fixed texts of the car in a scene that the authored car bundles, materials and resources
// must use: the body object's name, the "none" marker of the definition's texts and the
// no-reflection cube-map mode. docs/protocol.md lists them.
#pragma once

#include <string_view>

namespace CarSpriteTexts {

// The name the loading steps give the instantiated car body.
inline constexpr std::string_view CarObjectName = "Car";
// "Nothing": a cube-map mode without reflections, a part without disabled sub-parts.
inline constexpr std::string_view NoneMarker = "none";
// A cube-map mode that keeps the shared cube map off the car's materials.
inline constexpr std::string_view NoReflectionMode = "noreflection";

}  // namespace CarSpriteTexts
