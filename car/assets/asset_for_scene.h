// AssetForScene: a request to load one scene bundle and place its object in the scene (parent,
// uniform scale, world position, name and, unless -1, one layer for the whole tree). A plain
// value; the loaders of AssetManager copy it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math.h"

struct AssetForScene {
  // Base + name + version separator + version, as a named asset's URL.
  std::string url;
  int32_t version = 0;
  // A scene object to parent the instance to; empty for none.
  std::string parentName;
  std::string objectName;
  double scale = 0.0;
  Vector3 position;
  bool reportProgress = false;
  // -1 keeps the bundle's layers.
  int32_t layer = -1;
};
