// The fixed texts of the orbit touch cameras: the scene objects they find or make, the tag of the
// full-screen touch area whose touches turn them, and the home screen's notification they
// observe. They must match the scene content; docs/protocol.md lists them.
#pragma once

#include <limits>
#include <string_view>

namespace OrbitTexts {

// The scene camera the orbit takes when none is assigned (the scenes' own camera object).
inline constexpr std::string_view SceneCameraObjectName = "Main Camera";
// The pivot the orbit makes and hangs the camera from.
inline constexpr std::string_view CameraParentObjectName = "OrbitCameraParent";
// The light that shines on the tyres only.
inline constexpr std::string_view TireLightObjectName = "OrbitTireLight";

// Touches count only when the toolkit's last hit carries this tag.
inline constexpr std::string_view OrbitTouchAreaTag = "OrbitTouchArea";
// The full-screen collider the garage and showroom scenes put under the UI root, below every
// other panel.
inline constexpr std::string_view OrbitTouchAreaObjectName = "OrbitTouchArea";
inline constexpr int OrbitTouchAreaPanelDepth = std::numeric_limits<int>::min();
inline constexpr float OrbitTouchAreaSize = 100000.0f;

// Posted by the home screen when it is shown (no payload).
inline constexpr std::string_view HomeViewShowNotification = "HomeViewShowNotification";

}  // namespace OrbitTexts
