// Resources: assets loaded by path. Prefabs are templates built by builders registered per path
// at start-up (there are no asset files): the first Load in an engine builds the template, an
// inactive object kept across scene loads, and later loads return it. Instantiate the template to
// use it. Other assets (textures, materials, animation clips, text assets, audio clips, ...) are
// registered the same way and loaded by path and type. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/asset.h"

class GameObject;

namespace Resources {

// Fills the template's root (created inactive, named after the path's last part). A builder that
// throws leaves no template and Load reports an error.
using PrefabBuilder = std::function<void(GameObject& root)>;

void RegisterPrefab(const std::string& path, PrefabBuilder builder);
bool HasPrefab(const std::string& path);

// The template for the path, or null (with a warning) when no builder is registered or it failed.
GameObject* Load(const std::string& path);

// Builds the asset of a path (its name is set to the path's last part when the builder leaves it
// empty). A builder that throws or gives null leaves nothing loaded and Load reports an error.
using AssetBuilder = std::function<std::shared_ptr<Asset>()>;

// A path may hold a prefab and an asset at once; they are looked up apart.
void RegisterAsset(const std::string& path, AssetBuilder builder);
bool HasAsset(const std::string& path);

// The asset of the path, or null (with a warning) when nothing is registered there or it failed
// to build. The first load in an engine builds it; later loads give the same asset until it is
// unloaded.
std::shared_ptr<Asset> LoadAsset(const std::string& path);

// Logs that the asset of the path is not of the type asked for.
void ReportWrongType(const std::string& path, const Asset& asset);

// The asset of the path when it is a T (a Texture2D, Material, AnimationClip, TextAsset,
// AudioClip, ...); null, with a warning, when it is missing or of another kind.
template <class T>
  requires std::derived_from<T, Asset>
std::shared_ptr<T> Load(const std::string& path) {
  std::shared_ptr<Asset> asset = LoadAsset(path);
  if (!asset) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(asset);
  if (!typed) ReportWrongType(path, *asset);
  return typed;
}
// Forgets a loaded asset: the next Load of its path builds a new one. Holders keep theirs.
// Returns whether it was a loaded resource of this engine.
bool UnloadAsset(const std::shared_ptr<Asset>& asset);
// There is no memory to give back headless: the calls are counted.
void UnloadUnusedAssets();
int64_t unloadUnusedAssetsCount();
// The hint to the runtime to reclaim unused memory; headless there is none to give back, so the
// calls are counted (for the whole process).
void CollectGarbage();
int64_t collectGarbageCount();
int64_t unloadAssetCount();

}  // namespace Resources
