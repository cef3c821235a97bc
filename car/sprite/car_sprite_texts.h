// The fixed texts of the car in a scene that the authored car bundles, materials and resources
// must use: the car object and the objects a bundle must hold, the "none" marker of the
// definition's texts, the no-reflection cube-map mode and the sprite's own helper objects.
// docs/protocol.md lists them.
#pragma once

#include <array>
#include <string_view>

#include "car/sprite/car_render_texts.h"

namespace CarSpriteTexts {

// The name the loading steps give the instantiated car body.
inline constexpr std::string_view CarObjectName = "Car";
// "Nothing": a cube-map mode without reflections, a part without disabled sub-parts.
inline constexpr std::string_view NoneMarker = "none";
// A cube-map mode that keeps the shared cube map off the car's materials.
inline constexpr std::string_view NoReflectionMode = "noreflection";

// Objects a car bundle's main asset must hold (found by exact name, active or not).
inline constexpr std::string_view BodyObjectName = "Body";
inline constexpr std::string_view WheelContainerName = "WheelContainer";
inline constexpr std::string_view WheelPivotName0 = "WheelPivot0";
inline constexpr std::string_view WheelPivotName1 = "WheelPivot1";
inline constexpr std::string_view WheelPivotName2 = "WheelPivot2";
inline constexpr std::string_view WheelPivotName3 = "WheelPivot3";
// Optional: kept visible, used to shape the car's colliders.
inline constexpr std::string_view ColliderReferenceName = "ColliderReference";
// Objects the sprite makes or finds under its own scene object.
inline constexpr std::string_view EffectsHolderName = "EffectsHolder";
inline constexpr std::string_view GroundEffectsName = "GroundEffects";
inline constexpr std::string_view GroundShadowName = "GroundShadow";

// Colliders: body parts (by name fragment) inside the main box, the one part of the second box,
// the front marker at the front end of the car (also the first headlight flare anchor), the
// object of the second box, the two collider views and their shader.
inline constexpr std::array<std::string_view, 4> ColliderBodyPartFragments = {"Body", "Hood", "Trunk",
                                                                             "Bumper"};
inline constexpr std::string_view ColliderSecondPartName = "Cabin_Paint";
inline constexpr std::string_view FrontMarkerName = "HeadlightFlareLeft";
inline constexpr std::string_view ColliderChildName = "SecondCollider";
inline constexpr std::string_view ColliderViewName = "ColliderView";
inline constexpr std::string_view SecondColliderViewName = "SecondColliderView";
inline constexpr std::string_view ColliderViewShader = CarRenderTexts::RaceWindowSimpleShader;
inline constexpr std::string_view NoCarOrBodyError = "CarAddColliderHelper: no car or no body";
inline constexpr std::string_view NoFrontMarkerError = "CarAddColliderHelper: no front marker";
// The second headlight flare anchor.
inline constexpr std::string_view SecondFlareAnchorName = "HeadlightFlareRight";

// The wheel-spin (burnout) resources, in this order: clip A, effect A, clip B, effect B of rear
// drive; clip A, effect A, clip B, effect B of the other drive types; tire smoke of rear drive,
// tire smoke of the others.
inline constexpr std::array<std::string_view, 10> WheelSpinResourceNames = {
    "Effects/WheelSpin/RearSpinClipA",  "Effects/WheelSpin/RearSpinEffectA",
    "Effects/WheelSpin/RearSpinClipB",  "Effects/WheelSpin/RearSpinEffectB",
    "Effects/WheelSpin/SpinClipA",      "Effects/WheelSpin/SpinEffectA",
    "Effects/WheelSpin/SpinClipB",      "Effects/WheelSpin/SpinEffectB",
    "Effects/WheelSpin/RearTireSmoke",  "Effects/WheelSpin/TireSmoke"};
// The spin clip's name on the effects holder's animation.
inline constexpr std::string_view WheelSpinClipName = "WheelSpin";
// Child of a brake where the tire smoke sits, and the smoke's emitting child.
inline constexpr std::string_view SmokeAnchorName = "SmokeAnchor";
inline constexpr std::string_view SmokeEmitterName = "SmokeEmitter";

}  // namespace CarSpriteTexts
