// Lights and the scene's light settings, never drawn: a light keeps its type, colour, intensity
// and the layers it lights (its culling mask), and the scene keeps one ambient light colour. Both
// are recorded for whoever reads them back. The ambient colour is kept per engine. Main thread
// only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
 public:
  COMPONENT_CLONE(Light)
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  // One bit per layer; every layer until set.
  int32_t cullingMask = -1;
  std::string DumpState() const override;
};

namespace RenderSettings {
// Dark grey (0.2, 0.2, 0.2, 1) until set; black without an engine.
Color ambientLight();
void SetAmbientLight(Color colour);
}  // namespace RenderSettings
