// SceneAssetBundleUtil: installs the lightmaps a scene bundle carries as the scene's lightmaps.
// Scene objects refer to lightmaps by index, and the bundles number them by name, so the textures
// go in sorted by name. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/texture.h"

class SceneAssetBundleUtil {
 public:
  // Sorts the list by texture name (the project's text order, stable), sets single lightmaps and
  // installs one entry per texture with it as the far lightmap. Null textures are left out.
  static void AttachLightmapsFar(std::vector<std::shared_ptr<Texture2D>> textures);
};
