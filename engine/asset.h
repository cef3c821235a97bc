// Assets: the engine's objects that are not scene objects (textures, materials, shaders, meshes,
// animation clips, text assets and audio clips). Whatever uses an asset shares it through a shared_ptr;
// a copy (InstantiateAsset) is a new asset with the same settings and name. Headless, so nothing
// is uploaded or drawn. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Asset {
 public:
  virtual ~Asset() = default;
  Asset& operator=(const Asset&) = delete;

  std::string name;

  // A new asset of the same kind with the same settings (ASSET_CLONE below).
  virtual std::shared_ptr<Asset> Clone() const = 0;
  // The kind as the engine names it ("Material", "Texture2D", ...), for logs and look-ups.
  virtual std::string_view TypeName() const = 0;

  // Destroy marks the asset as gone: holders keep the memory, and read `destroyed()` as the
  // engine's null.
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }

 protected:
  Asset() = default;
  // Copies the settings; a copy of a destroyed asset is not destroyed.
  Asset(const Asset& other) : name(other.name) {}

 private:
  bool destroyed_ = false;
};

// Inside an asset class that copies as a value.
#define ASSET_CLONE(Class)                                                                 \
  std::shared_ptr<Asset> Clone() const override { return std::make_shared<Class>(*this); } \
  std::string_view TypeName() const override { return #Class; }

// The copy of an asset, as the engine's Instantiate gives it; null for null.
template <class T>
std::shared_ptr<T> InstantiateAsset(const std::shared_ptr<T>& original) {
  if (!original) return nullptr;
  return std::static_pointer_cast<T>(original->Clone());
}

// What a material's texture slot holds: a 2D texture or a cube map.
class Texture : public Asset {
 public:
  virtual int32_t width() const = 0;
  virtual int32_t height() const = 0;

 protected:
  Texture() = default;
  Texture(const Texture&) = default;
};
