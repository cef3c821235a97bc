/*
 * Formats a light's state as one line of text and keeps the ambient colour in a per-engine state
 * that both RenderSettings functions reach through Ambient.
 */
#include "engine/light.h"

#include "engine/dump_format.h"
#include "engine/engine.h"
#include "engine/log.h"

std::string Light::DumpState() const {
  // The order must follow the LightType values, which index it.
  static constexpr const char* kTypes[] = {"spot", "directional", "point"};
  const auto index = static_cast<int32_t>(type);
  // An enum can hold a number outside its named values; such a type prints as a question mark.
  const char* typeName = index >= 0 && index < 3 ? kTypes[index] : "?";
  return std::string(typeName) + " intensity=" + DumpFormat::Number(intensity) +
         " color=" + DumpFormat::Colour(color) + " mask=" + std::to_string(cullingMask) +
         (enabled() ? "" : " off");
}

namespace {

struct AmbientState {
  explicit AmbientState(Engine&) {}
  Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

AmbientState* Ambient() {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("RenderSettings without an engine");
    return nullptr;
  }
  return &engine->Extension<AmbientState>();
}

}  // namespace

Color RenderSettings::ambientLight() {
  const AmbientState* state = Ambient();
  return state ? state->ambient : Color::black();
}

void RenderSettings::SetAmbientLight(Color colour) {
  // Without an engine the colour is dropped, after Ambient has logged the error.
  if (AmbientState* state = Ambient()) state->ambient = colour;
}
