// The registries of the classes a bundle manifest may name. A manifest's text never picks a class
// by itself: a component type or an asset type is made only when a reader is registered under its
// exact name, and an unregistered name fails the load. The engine's own types (Texture2D,
// TextAsset, the render components) are registered on first use; game code may add its own at
// start-up. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle_read_context.h"
#include "engine/game_object.h"

class ComponentRegistry {
 public:
  using Json = nlohmann::ordered_json;
  // Adds the component to the object (an inactive template, so no hook runs) and fills it from
  // the manifest's fields; false after context.Fail.
  using Reader = std::function<bool(GameObject& object, const Json& fields, BundleReadContext&)>;

  template <class T>
  static void Register(const std::string& typeName,
                       std::function<bool(T&, const Json&, BundleReadContext&)> fill) {
    RegisterReader(typeName, [fill = std::move(fill)](GameObject& object, const Json& fields,
                                                      BundleReadContext& context) {
      T* component = object.AddComponent<T>();
      return fill(*component, fields, context);
    });
  }
  static void RegisterReader(const std::string& typeName, Reader reader);
  // Null when the name is not registered.
  static const Reader* Find(const std::string& typeName);
  static std::vector<std::string> TypeNames();
};

class AssetTypeRegistry {
 public:
  using Json = nlohmann::ordered_json;
  // Makes the asset of a manifest entry (its "name" is given); an empty reference after
  // context.Fail.
  using Reader =
      std::function<AssetRef(const std::string& name, const Json& entry, BundleReadContext&)>;

  template <class T>
  static void Register(const std::string& typeName,
                       std::function<std::shared_ptr<T>(const std::string& name, const Json&,
                                                         BundleReadContext&)> make) {
    RegisterReader(typeName, [make = std::move(make)](const std::string& name, const Json& entry,
                                                      BundleReadContext& context) {
      std::shared_ptr<T> object = make(name, entry, context);
      if (!object || context.failed()) return AssetRef();
      return AssetRef::Of<T>(name, std::move(object));
    });
  }
  static void RegisterReader(const std::string& typeName, Reader reader);
  static const Reader* Find(const std::string& typeName);
  static std::vector<std::string> TypeNames();
};
