// LayerMask: the names of the engine's 32 layers. Layers 0 to 5 carry the engine's own names
// (Default, TransparentFX, Ignore Raycast, Water, UI); the settings `layer.<index> = <name>`
// name the others (and may rename those). Thread-safe (reads settings).
#pragma once

#include <cstdint>
#include <string>

namespace LayerMask {

inline constexpr int kLayerCount = 32;

// The lowest layer of that name, or -1 for an empty or unknown name.
int32_t NameToLayer(const std::string& name);
// The layer's name; empty for an unnamed layer or an index outside 0..31.
std::string LayerToName(int32_t layer);

}  // namespace LayerMask
