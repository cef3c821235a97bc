// One named asset of a bundle, whatever its class: an object tree (a template GameObject owned by
// the engine) or a shared object such as a Texture2D or a Material. Callers ask for the class they
// expect; a reference of another class answers null. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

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
  template <class T>
  bool Is() const {
    return type_ == std::type_index(typeid(T));
  }
  // The asset as T, or null when it is of another class (or its object tree was destroyed).
  template <class T>
  AssetPtr<T> As() const {
    if (!Is<T>()) return {};
    if constexpr (std::is_same_v<T, GameObject>) {
      return gameObject_.Get();
    } else {
      return std::static_pointer_cast<T>(object_);
    }
  }
  explicit operator bool() const {
    return Is<GameObject>() ? gameObject_.Get() != nullptr : object_ != nullptr;
  }

 private:
  std::string name_;
  std::type_index type_ = typeid(void);
  std::shared_ptr<void> object_;
  Handle<GameObject> gameObject_;
};
