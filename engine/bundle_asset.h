// One named asset of a bundle, whatever its class: an object tree (a template GameObject owned by
// the engine), an engine asset (engine/asset.h: Texture2D, Material, ...) or another shared object
// (a UIAtlas). Callers ask for the class they expect, or a base of it for engine assets; a
// reference of another class, or to a destroyed asset, answers null. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/asset.h"
#include "engine/game_object.h"

// What a typed load gives: the engine-owned object for object trees, a shared pointer otherwise.
template <class T>
using AssetPtr = std::conditional_t<std::is_same_v<T, GameObject>, GameObject*, std::shared_ptr<T>>;

class AssetRef {
 public:
  AssetRef() = default;
  template <class T>
  static AssetRef Of(std::string name, std::shared_ptr<T> object) {
    static_assert(!std::is_same_v<T, GameObject>, "object trees are made with OfObject");
    AssetRef ref;
    ref.name_ = std::move(name);
    ref.type_ = typeid(T);
    if constexpr (std::is_base_of_v<Asset, T>) ref.asset_ = object;
    ref.object_ = std::move(object);
    return ref;
  }
  static AssetRef OfObject(std::string name, GameObject* root) {
    AssetRef ref;
    ref.name_ = std::move(name);
    ref.type_ = typeid(GameObject);
    if (root) ref.gameObject_ = root->handle();
    return ref;
  }

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  // Of class T (or, for engine assets, of a class derived from T).
  template <class T>
  bool Is() const {
    if constexpr (std::is_base_of_v<Asset, T>) {
      return asset_ && dynamic_cast<const T*>(asset_.get()) != nullptr;
    } else {
      return type_ == std::type_index(typeid(T));
    }
  }
  // The asset as T, or null when it is of another class or destroyed.
  template <class T>
  AssetPtr<T> As() const {
    if (!Is<T>()) return {};
    if constexpr (std::is_same_v<T, GameObject>) {
      return gameObject_.Get();
    } else if constexpr (std::is_base_of_v<Asset, T>) {
      if (asset_->destroyed()) return {};
      return std::dynamic_pointer_cast<T>(asset_);
    } else {
      return std::static_pointer_cast<T>(object_);
    }
  }
  // The engine asset, when it is one.
  const std::shared_ptr<Asset>& asset() const { return asset_; }
  explicit operator bool() const {
    if (Is<GameObject>()) return gameObject_.Get() != nullptr;
    return asset_ ? !asset_->destroyed() : object_ != nullptr;
  }

 private:
  std::string name_;
  std::type_index type_ = typeid(void);
  std::shared_ptr<void> object_;
  std::shared_ptr<Asset> asset_;
  Handle<GameObject> gameObject_;
};
