// Tolerant reads of a model's JSON members: a member that is missing, null or of another kind
// leaves the property as it was; an integer out of the property's range does too.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace json_members {

// A model is read only from a JSON object; anything else is not that model.
inline void RequireObject(const nlohmann::ordered_json& json, const char* model) {
  if (!json.is_object()) throw std::invalid_argument(std::string(model) + " needs a JSON object");
}

template <class T>
void Read(const nlohmann::ordered_json& json, const char* name, T& out) {
  const auto it = json.find(name);
  if (it == json.end()) return;
  const auto& v = *it;
  if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) out = v.template get<std::string>();
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (v.is_string()) out = v.template get<std::string>();
    if (v.is_null()) out.reset();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) out = v.template get<bool>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (v.is_number()) out = v.template get<T>();
  } else if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      const auto u = v.template get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) out = static_cast<T>(u);
    } else if (v.is_number_integer()) {
      const auto i = v.template get<int64_t>();
      if (i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max()) {
        out = static_cast<T>(i);
      }
    }
  } else {
    static_assert(!sizeof(T), "json_members::Read: unsupported type");
  }
}

}  // namespace json_members
