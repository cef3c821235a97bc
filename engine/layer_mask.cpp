/*
 * Maps layer numbers to names and back, both through LayerToName, so a renamed layer is found
 * under its new name only.
 */
#include "engine/layer_mask.h"

#include <array>
#include <string_view>

#include "engine/settings.h"

namespace {

constexpr std::array<std::string_view, 6> kBuiltIn = {"Default", "TransparentFX", "Ignore Raycast",
                                                      "",        "Water",         "UI"};

}  // namespace

std::string LayerMask::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  const std::string fallback =
      layer < static_cast<int32_t>(kBuiltIn.size()) ? std::string(kBuiltIn[layer]) : "";
  return Settings::GetString("layer." + std::to_string(layer), fallback);
}

int32_t LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers read as an empty name, so without this check an empty query would match the
  // lowest of them.
  if (name.empty()) return -1;
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    if (LayerToName(layer) == name) return layer;
  }
  return -1;
}
