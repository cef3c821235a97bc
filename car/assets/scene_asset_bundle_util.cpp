/*
 * Turns an unordered list of textures into the scene's lightmap table, where a texture's place in
 * the sorted list becomes its index.
 */
#include "car/assets/scene_asset_bundle_util.h"

#include <algorithm>

#include "engine/render.h"
#include "foundation/natural_order.h"

void SceneAssetBundleUtil::AttachLightmapsFar(std::vector<std::shared_ptr<Texture2D>> textures) {
  // Has to come before the sort, whose comparison reads the name through each pointer.
  std::erase(textures, nullptr);
  std::stable_sort(textures.begin(), textures.end(), [](const auto& a, const auto& b) {
    return NaturalOrder::CompareText(a->name, b->name) < 0;
  });
  LightmapSettings::SetLightmapsMode(LightmapsMode::Single);
  std::vector<LightmapData> lightmaps;
  lightmaps.reserve(textures.size());
  for (auto& texture : textures) lightmaps.push_back(LightmapData{std::move(texture), nullptr});
  LightmapSettings::SetLightmaps(std::move(lightmaps));
}
