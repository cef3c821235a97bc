/*
 * Turns manifest JSON into typed values and keeps the first fault met. A bad field does not end
 * the read: the reader calls Fail and hands back the fallback, so callers must look at failed()
 * before using what they built. The vector and colour readers share Floats, which tells them
 * whether to use the array or the fallback. Assets are kept in a list with a name index beside it,
 * so a lookup finds only those already added.
 */
#include "engine/bundle_read_context.h"

#include <cmath>

std::optional<std::string> BundleReadContext::ReadFile(const std::string& entry) {
  if (!archive_.Has(entry)) {
    Fail("missing file '" + entry + "' (not in the bundle)");
    return std::nullopt;
  }
  std::string error;
  auto bytes = archive_.Read(entry, error);
  if (!bytes) Fail(error);
  return bytes;
}

// The pointer leads into assets_, so a later AddAsset may invalidate it.
const AssetRef* BundleReadContext::FindAsset(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &assets_[it->second];
}

// The index is stored before the push, while size() is still the new asset's position, and before
// the move takes its name. A repeated name then finds the newer asset; the older one stays in
// assets_.
void BundleReadContext::AddAsset(AssetRef asset) {
  byName_[asset.name()] = assets_.size();
  assets_.push_back(std::move(asset));
}

bool BundleReadContext::Fail(const std::string& message) {
  if (!error_.empty()) return false;
  std::string place;
  // Parts "asset 'Car'" and "object 'Body'" give "asset 'Car' > object 'Body' > "; the last 3
  // characters are cut before ": " is added.
  for (const auto& part : place_) place += part + " > ";
  error_ = "bad bundle manifest: " + (place.empty() ? "" : place.substr(0, place.size() - 3) + ": ") +
           message;
  return false;
}

std::string BundleReadContext::String(const Json& object, const char* key,
                                      const std::string& fallback) {
  // find gives end() on a value that is not an object, so such a value reads as if the key were
  // absent, here and in the readers below. A JSON null counts as present and is a fault.
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) {
    Fail(std::string("'") + key + "' must be a text");
    return fallback;
  }
  return it->get<std::string>();
}

bool BundleReadContext::Bool(const Json& object, const char* key, bool fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) {
    Fail(std::string("'") + key + "' must be true or false");
    return fallback;
  }
  return it->get<bool>();
}

int32_t BundleReadContext::Int(const Json& object, const char* key, int32_t fallback, int32_t min,
                               int32_t max) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number_integer()) {
    Fail(std::string("'") + key + "' must be a whole number");
    return fallback;
  }
  // Without this check the conversion to int64_t would wrap: 18446744073709551615 would become -1
  // and could pass the range check.
  if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{INT64_MAX}) {
    Fail(std::string("'") + key + "' is out of range");
    return fallback;
  }
  const auto value = it->get<int64_t>();
  if (value < min || value > max) {
    Fail(std::string("'") + key + "' is " + std::to_string(value) + ", outside " +
         std::to_string(min) + ".." + std::to_string(max));
    return fallback;
  }
  return static_cast<int32_t>(value);
}

float BundleReadContext::Float(const Json& object, const char* key, float fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // Tested after narrowing, because 1e39 is finite as a double but becomes infinity as a float.
  if (!it->is_number() || !std::isfinite(static_cast<float>(it->get<double>()))) {
    Fail(std::string("'") + key + "' must be a finite number");
    return fallback;
  }
  return static_cast<float>(it->get<double>());
}

bool BundleReadContext::Floats(const Json& object, const char* key, float* out, size_t minCount,
                               size_t maxCount, size_t& count) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_array() || it->size() < minCount || it->size() > maxCount) {
    Fail(std::string("'") + key + "' must be an array of " + std::to_string(minCount) +
         (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    return false;
  }
  count = it->size();
  for (size_t i = 0; i < count; ++i) {
    const Json& value = (*it)[i];
    if (!value.is_number() || !std::isfinite(static_cast<float>(value.get<double>()))) {
      Fail(std::string("'") + key + "' must hold finite numbers");
      return false;
    }
    // A fault at a later element leaves the earlier ones written, so out is only usable when the
    // result is true.
    out[i] = static_cast<float>(value.get<double>());
  }
  return true;
}

Vector2 BundleReadContext::Vec2(const Json& object, const char* key, Vector2 fallback) {
  float v[2];
  size_t n = 0;
  return Floats(object, key, v, 2, 2, n) ? Vector2{v[0], v[1]} : fallback;
}

Vector3 BundleReadContext::Vec3(const Json& object, const char* key, Vector3 fallback) {
  float v[3];
  size_t n = 0;
  return Floats(object, key, v, 3, 3, n) ? Vector3{v[0], v[1], v[2]} : fallback;
}

Vector4 BundleReadContext::Vec4(const Json& object, const char* key, Vector4 fallback) {
  float v[4];
  size_t n = 0;
  return Floats(object, key, v, 4, 4, n) ? Vector4{v[0], v[1], v[2], v[3]} : fallback;
}

Color BundleReadContext::ColorValue(const Json& object, const char* key, Color fallback) {
  // With three numbers Floats leaves v[3] alone, so alpha stays 1.
  float v[4] = {0, 0, 0, 1};
  size_t n = 0;
  return Floats(object, key, v, 3, 4, n) ? Color{v[0], v[1], v[2], v[3]} : fallback;
}

Bounds BundleReadContext::BoundsValue(const Json& object, const char* key, Bounds fallback) {
  const Json* value = Object(object, key);
  if (!value) return fallback;
  // The fallback stands in for the whole object only; a missing "center" or "size" gives a default
  // Vector3 instead.
  return Bounds(Vec3(*value, "center", {}), Vec3(*value, "size", {}));
}

// Null means either absent or of the wrong type, and only the latter records a fault. The pointer
// leads into the caller's JSON and lasts no longer than that value.
const BundleReadContext::Json* BundleReadContext::Array(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return nullptr;
  if (!it->is_array()) {
    Fail(std::string("'") + key + "' must be an array");
    return nullptr;
  }
  return &*it;
}

const BundleReadContext::Json* BundleReadContext::Object(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return nullptr;
  if (!it->is_object()) {
    Fail(std::string("'") + key + "' must be an object");
    return nullptr;
  }
  return &*it;
}
