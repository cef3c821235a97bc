#include "engine/resources.h"

#include <exception>
#include <map>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace {

std::map<std::string, Resources::PrefabBuilder>& Builders() {
  static std::map<std::string, Resources::PrefabBuilder> builders;
  return builders;
}

std::map<std::string, std::shared_ptr<Texture2D>>& Textures() {
  static std::map<std::string, std::shared_ptr<Texture2D>> textures;
  return textures;
}

// The templates built in one engine.
struct PrefabTemplates {
  explicit PrefabTemplates(Engine&) {}
  std::map<std::string, Handle<GameObject>> built;
};

std::string LastPart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
  if (path.empty() || !builder) {
    Debug::LogError("Resources::RegisterPrefab needs a path and a builder");
    return;
  }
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
    templates.built.erase(it);
  }
  const auto builder = Builders().find(path);
  if (builder == Builders().end()) {
    Debug::LogWarning("Resources::Load: nothing at '" + path + "'");
    return nullptr;
  }
  GameObject* root = engine->CreateGameObject(LastPart(path));
  root->SetActive(false);
  root->MarkPrefabTemplate();
  GameObject::DontDestroyOnLoad(root);
  try {
    builder->second(*root);
  } catch (const std::exception& e) {
    Debug::LogError("Resources::Load: the prefab '" + path + "' failed to build: " + e.what());
    engine->DestroyImmediate(root);
    return nullptr;
  }
  templates.built[path] = root->handle();
  return root;
}

void Resources::RegisterTexture(const std::string& path, std::shared_ptr<Texture2D> texture) {
  if (path.empty() || !texture) {
    Debug::LogError("Resources::RegisterTexture needs a path and a texture");
    return;
  }
  Textures()[path] = std::move(texture);
}

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& path) {
  const auto it = Textures().find(path);
  if (it == Textures().end()) {
    Debug::LogWarning("Resources::LoadTexture: no texture at '" + path + "'");
    return nullptr;
  }
  return it->second;
}
