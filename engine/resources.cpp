/*
 * Loads prefabs and assets by path by running registered builders at first use. The builder tables
 * belong to the process, while what they built is kept per engine, so registering needs no engine
 * and a new engine builds everything again. Both loads look in the engine's results first, then in
 * the builder table, and remember a result only after its builder has succeeded, so a failed path
 * is tried again at the next load.
 */
#include "engine/resources.h"

#include <exception>
#include <map>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

// A static inside a function is made at its first use, so registrations that run during static
// initialisation elsewhere find the map ready. AssetBuilders relies on the same.
std::map<std::string, Resources::PrefabBuilder>& Builders() {
  static std::map<std::string, Resources::PrefabBuilder> builders;
  return builders;
}

// The templates built in one engine.
struct PrefabTemplates {
  explicit PrefabTemplates(Engine&) {}
  // Handles rather than pointers, because a template can be destroyed while its entry stays here;
  // Load then gets null from the handle and rebuilds.
  std::map<std::string, Handle<GameObject>> built;
};

std::map<std::string, Resources::AssetBuilder>& AssetBuilders() {
  static std::map<std::string, Resources::AssetBuilder> builders;
  return builders;
}

// The assets loaded in one engine, and the unload calls counted.
struct LoadedAssets {
  explicit LoadedAssets(Engine&) {}
  std::map<std::string, std::shared_ptr<Asset>> loaded;
  int64_t unloadUnused = 0;
  int64_t unloaded = 0;
};

LoadedAssets* Loaded(const char* operation) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError(std::string("Resources::") + operation + " without an engine");
    return nullptr;
  }
  return &engine->Extension<LoadedAssets>();
}

// "cars/red/Coupe" gives "Coupe", a path without a slash is returned whole, and one ending in a
// slash gives an empty name.
std::string LastPartOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
  if (path.empty() || !builder) {
    Debug::LogError("Resources::RegisterPrefab needs a path and a builder");
    return;
  }
  // Registering a path again replaces the builder, but a template already built in an engine is
  // still returned there. RegisterAsset behaves the same way.
  Builders()[path] = std::move(builder);
}

bool Resources::HasPrefab(const std::string& path) { return Builders().count(path) > 0; }

GameObject* Resources::Load(const std::string& path) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("Resources::Load without an engine: " + path);
    return nullptr;
  }
  auto& templates = engine->Extension<PrefabTemplates>();
  if (auto it = templates.built.find(path); it != templates.built.end()) {
    if (GameObject* existing = it->second.Get()) return existing;
    // The handle's object is gone, so the stale entry is dropped and the path is built as if for
    // the first time.
    templates.built.erase(it);
  }
  const auto builder = Builders().find(path);
  if (builder == Builders().end()) {
    Debug::LogWarning("Resources::Load: nothing at '" + path + "'");
    return nullptr;
  }
  GameObject* root = engine->CreateGameObject(LastPartOfPath(path));
  // The root is made inactive, marked as a template and kept across scene loads before the builder
  // runs, so the builder already works on an object in its final state.
  root->SetActive(false);
  root->MarkPrefabTemplate();
  GameObject::DontDestroyOnLoad(root);
  try {
    builder->second(*root);
  } catch (const std::exception& e) {
    Debug::LogError("Resources::Load: the prefab '" + path + "' failed to build: " + e.what());
    // Removes the half-filled root at once; otherwise it would outlive scene changes with no entry
    // pointing to it.
    engine->DestroyImmediate(root);
    return nullptr;
  }
  // The entry appears only after the builder returns, so a builder must not load its own path: it
  // would find no entry and start itself again without end.
  templates.built[path] = root->handle();
  return root;
}

void Resources::RegisterAsset(const std::string& path, AssetBuilder builder) {
  if (path.empty() || !builder) {
    Debug::LogError("Resources::RegisterAsset needs a path and a builder");
    return;
  }
  AssetBuilders()[path] = std::move(builder);
}

bool Resources::HasAsset(const std::string& path) { return AssetBuilders().count(path) > 0; }

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
  LoadedAssets* assets = Loaded("Load");
  if (!assets) return nullptr;
  if (auto it = assets->loaded.find(path); it != assets->loaded.end()) return it->second;
  const auto builder = AssetBuilders().find(path);
  if (builder == AssetBuilders().end()) {
    Debug::LogWarning("Resources::Load: nothing at '" + path + "'");
    return nullptr;
  }
  std::shared_ptr<Asset> asset;
  try {
    asset = builder->second();
  } catch (const std::exception& e) {
    Debug::LogError("Resources::Load: the asset '" + path + "' failed to build: " + e.what());
    return nullptr;
  }
  if (!asset) {
    Debug::LogError("Resources::Load: the asset '" + path + "' built nothing");
    return nullptr;
  }
  // Set on the shared asset before it is stored, so every later load sees the same name. A name
  // given by the builder is kept.
  if (asset->name.empty()) asset->name = LastPartOfPath(path);
  assets->loaded[path] = asset;
  return asset;
}

void Resources::ReportWrongType(const std::string& path, const Asset& asset) {
  Debug::LogWarning("Resources::Load: '" + path + "' is a " + std::string(asset.TypeName()) +
                    ", not of the type asked for");
}

bool Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  LoadedAssets* assets = Loaded("UnloadAsset");
  if (!assets || !asset) return false;
  // Counts each call with an engine and a non-null asset, even when the asset was not loaded here;
  // only the return value tells the difference.
  ++assets->unloaded;
  // Compares pointers, so an asset that builders returned for several paths is forgotten under all
  // of them.
  return std::erase_if(assets->loaded, [&](const auto& entry) { return entry.second == asset; }) > 0;
}

void Resources::UnloadUnusedAssets() {
  if (LoadedAssets* assets = Loaded("UnloadUnusedAssets")) ++assets->unloadUnused;
}

int64_t Resources::unloadUnusedAssetsCount() {
  const LoadedAssets* assets = Loaded("unloadUnusedAssetsCount");
  // Without an engine the count reads 0, after Loaded has logged an error.
  return assets ? assets->unloadUnused : 0;
}

namespace {
// Kept outside the engine state, so it works without an engine and carries on across engines.
int64_t& CollectGarbageCalls() {
  static int64_t calls = 0;
  return calls;
}
}  // namespace

void Resources::CollectGarbage() { ++CollectGarbageCalls(); }

int64_t Resources::collectGarbageCount() { return CollectGarbageCalls(); }

int64_t Resources::unloadAssetCount() {
  const LoadedAssets* assets = Loaded("unloadAssetCount");
  return assets ? assets->unloaded : 0;
}
