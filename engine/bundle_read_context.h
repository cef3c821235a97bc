// What a manifest reader sees while a bundle is opened: the bundle's files, the assets named
// before the one being read, typed reads of JSON fields, and the first fault, which fails the
// whole load with a text naming where it happened ("asset 'Car' > object 'Body' > component
// 'MeshFilter': ..."). Main thread only.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle_archive.h"
#include "engine/bundle_asset.h"
#include "engine/color.h"
#include "engine/math.h"

class BundleReadContext {
 public:
  using Json = nlohmann::ordered_json;

  explicit BundleReadContext(const BundleArchive& archive) : archive_(archive) {}

  // The bytes of a file of the bundle; nullopt (and a fault) when it is missing or damaged.
  std::optional<std::string> ReadFile(const std::string& entry);

  // An asset named earlier in the manifest; null (and a fault) when there is none of that class.
  template <class T>
  AssetPtr<T> Asset(const std::string& name, const char* what = "asset") {
    const AssetRef* ref = FindAsset(name);
    if (!ref) {
      Fail(std::string("missing ") + what + " '" + name + "' (not named earlier in the manifest)");
      return {};
    }
    AssetPtr<T> typed = ref->As<T>();
    if (!typed) Fail(std::string(what) + " '" + name + "' is not of the expected type");
    return typed;
  }
  const AssetRef* FindAsset(const std::string& name) const;
  void AddAsset(AssetRef asset);
  const std::vector<AssetRef>& assets() const { return assets_; }

  // Records the first fault (with the current place); always returns false.
  bool Fail(const std::string& message);
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // The place shown in fault texts, one part per level.
  void Enter(std::string part) { place_.push_back(std::move(part)); }
  void Leave() { place_.pop_back(); }

  // Typed reads of an object's field. An absent key gives the fallback; a value of the wrong type
  // gives the fallback and a fault.
  std::string String(const Json& object, const char* key, const std::string& fallback = {});
  bool Bool(const Json& object, const char* key, bool fallback);
  int32_t Int(const Json& object, const char* key, int32_t fallback, int32_t min = INT32_MIN,
              int32_t max = INT32_MAX);
  // A finite number.
  float Float(const Json& object, const char* key, float fallback);
  Vector2 Vec2(const Json& object, const char* key, Vector2 fallback);
  Vector3 Vec3(const Json& object, const char* key, Vector3 fallback);
  Vector4 Vec4(const Json& object, const char* key, Vector4 fallback);
  // [r, g, b] or [r, g, b, a] (a defaults to 1).
  Color ColorValue(const Json& object, const char* key, Color fallback);
  // {"center": [x, y, z], "size": [x, y, z]}.
  Bounds BoundsValue(const Json& object, const char* key, Bounds fallback);
  // An array of the key, or null (and a fault when present but not an array).
  const Json* Array(const Json& object, const char* key);
  const Json* Object(const Json& object, const char* key);

 private:
  bool Floats(const Json& object, const char* key, float* out, size_t minCount, size_t maxCount,
              size_t& count);

  const BundleArchive& archive_;
  std::vector<AssetRef> assets_;
  std::map<std::string, size_t> byName_;
  std::vector<std::string> place_;
  std::string error_;
};
