// The fixed texts of the tutorial's intro: the marker under the first car, the two intro paint
// colours, the car layer, the label over the marker and the intro's own shake keywords, and the
// step notification the tutorial overlay listens to. docs/protocol.md lists them.
#pragma once

#include <string_view>

#include "car/sprite/car_render_texts.h"

// Posted (no payload) at the end of each step of the intro.
inline constexpr std::string_view TutorialIntroAnimationStepNotification =
    "TutorialIntroAnimationStepNotification";

namespace IntroTexts {

// The marker object below car 1, inactive until the last shot.
inline constexpr std::string_view MarkerObjectName = "IntroMarker";
// Six hexadecimal digits each (red, green, blue).
inline constexpr std::string_view IntroCar1ColorHex = "D7261E";
inline constexpr std::string_view IntroCar2ColorHex = "1F4E9C";
inline constexpr std::string_view CarLayerName = CarRenderTexts::CarLayerName;
// A Texture2D in the engine's resources.
inline constexpr std::string_view IntroLabelTexturePath = "Tutorial/IntroLabelBackground";
// Rich text.
inline constexpr std::string_view IntroLabelText = "<b>THIS IS YOU</b>";
// The intro's shake keywords name what shakes: the position only, or the rotation only. Any
// other text, or none, shakes both.
inline constexpr std::string_view PositionShakeText = "IntroShakePositionOnly";
inline constexpr std::string_view RotationShakeText = "IntroShakeRotationOnly";

}  // namespace IntroTexts
