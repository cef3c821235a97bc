// Resources: assets loaded by path. Prefabs are templates built by builders registered per path
// at start-up (there are no asset files): the first Load in an engine builds the template, an
// inactive object kept across scene loads, and later loads return it. Instantiate the template to
// use it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

class GameObject;
class Texture2D;

namespace Resources {

// Fills the template's root (created inactive, named after the path's last part). A builder that
// throws leaves no template and Load reports an error.
using PrefabBuilder = std::function<void(GameObject& root)>;

void RegisterPrefab(const std::string& path, PrefabBuilder builder);
bool HasPrefab(const std::string& path);

// The template for the path, or null (with a warning) when no builder is registered or it failed.
GameObject* Load(const std::string& path);

// Texture assets by path, registered at start-up or by tests. LoadTexture gives the registered
// texture (shared, as an engine asset is), or null with a warning when none is registered.
void RegisterTexture(const std::string& path, std::shared_ptr<Texture2D> texture);
std::shared_ptr<Texture2D> LoadTexture(const std::string& path);

}  // namespace Resources
