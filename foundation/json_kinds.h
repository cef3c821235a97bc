// JsonKind<T>: which JSON values count as exactly a T for the tolerant reads of loose
// dictionaries. An integer is a 32-bit integer when its value fits in 32 bits; a number with a
// fraction or an exponent is a double and never an integer; a number is never text.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

template <typename T>
struct JsonKind;

namespace json_kinds_detail {
template <typename Int>
bool FitsIn(const nlohmann::ordered_json& value) {
  if (value.is_number_unsigned()) {
    return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max());
  }
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<Int>::min() && number <= std::numeric_limits<Int>::max();
  }
  return false;
}
}  // namespace json_kinds_detail

template <>
struct JsonKind<int32_t> {
  static constexpr std::string_view Name = "int32";
  static bool Is(const nlohmann::ordered_json& v) { return json_kinds_detail::FitsIn<int32_t>(v); }
  static int32_t From(const nlohmann::ordered_json& v) { return v.get<int32_t>(); }
};

template <>
struct JsonKind<int64_t> {
  static constexpr std::string_view Name = "int64";
  static bool Is(const nlohmann::ordered_json& v) { return json_kinds_detail::FitsIn<int64_t>(v); }
  static int64_t From(const nlohmann::ordered_json& v) { return v.get<int64_t>(); }
};

template <>
struct JsonKind<double> {
  static constexpr std::string_view Name = "double";
  static bool Is(const nlohmann::ordered_json& v) { return v.is_number_float(); }
  static double From(const nlohmann::ordered_json& v) { return v.get<double>(); }
};

template <>
struct JsonKind<bool> {
  static constexpr std::string_view Name = "bool";
  static bool Is(const nlohmann::ordered_json& v) { return v.is_boolean(); }
  static bool From(const nlohmann::ordered_json& v) { return v.get<bool>(); }
};

template <>
struct JsonKind<std::string> {
  static constexpr std::string_view Name = "string";
  static bool Is(const nlohmann::ordered_json& v) { return v.is_string(); }
  static std::string From(const nlohmann::ordered_json& v) { return v.get<std::string>(); }
};

// A nested loose dictionary.
template <>
struct JsonKind<nlohmann::ordered_json> {
  static constexpr std::string_view Name = "dictionary";
  static bool Is(const nlohmann::ordered_json& v) { return v.is_object(); }
  static nlohmann::ordered_json From(const nlohmann::ordered_json& v) { return v; }
};
