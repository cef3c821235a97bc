#include "records/record_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace records {
namespace {

using nlohmann::ordered_json;

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

bool FromHex(const std::string& hex, Bytes& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (error != std::errc() || end != hex.data() + i + 2) return false;
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return true;
}

// A float shown with the fewest digits that read back as the same float (0.99, not
// 0.9900000095367432).
ordered_json FloatToJson(float value) {
  if (!std::isfinite(value)) return std::to_string(value);
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

ordered_json ToJson(std::int32_t v) {
  return v;
}
ordered_json ToJson(std::int64_t v) {
  return v;
}
ordered_json ToJson(bool v) {
  return v;
}
ordered_json ToJson(float v) {
  return FloatToJson(v);
}
ordered_json ToJson(double v) {
  return std::isfinite(v) ? ordered_json(v) : ordered_json(std::to_string(v));
}
ordered_json ToJson(const std::string& v) {
  return v;
}
ordered_json ToJson(const std::optional<std::string>& v) {
  return *v;
}
ordered_json ToJson(const std::optional<Bytes>& v) {
  return ToHex(std::string_view(reinterpret_cast<const char*>(v->data()), v->size()));
}
ordered_json ToJson(const std::vector<std::int32_t>& v) {
  return v;
}
template <class E>
requires std::is_enum_v<E> ordered_json ToJson(E v) {
  return static_cast<std::int32_t>(v);
}

template <class T>
bool IsAbsent(const T&) {
  return false;
}
template <class T>
bool IsAbsent(const std::optional<T>& v) {
  return !v.has_value();
}

template <class Int>
bool IntegerFromJson(const ordered_json& j, Int& out) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(v);
    return true;
  }
  return false;
}

bool FromJson(const ordered_json& j, std::int32_t& out) {
  return IntegerFromJson(j, out);
}
bool FromJson(const ordered_json& j, std::int64_t& out) {
  return IntegerFromJson(j, out);
}
bool FromJson(const ordered_json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool FromJson(const ordered_json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}
bool FromJson(const ordered_json& j, float& out) {
  double wide = 0;
  if (!FromJson(j, wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(wide);
  return true;
}
bool FromJson(const ordered_json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
bool FromJson(const ordered_json& j, std::optional<std::string>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  return FromJson(j, out.emplace());
}
bool FromJson(const ordered_json& j, std::optional<Bytes>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  return j.is_string() && FromHex(j.get<std::string>(), out.emplace());
}
bool FromJson(const ordered_json& j, std::vector<std::int32_t>& out) {
  if (!j.is_array()) return false;
  out.clear();
  for (const auto& element : j)
    if (!FromJson(element, out.emplace_back())) return false;
  return true;
}
template <class E>
requires std::is_enum_v<E>
bool FromJson(const ordered_json& j, E& out) {
  std::int32_t raw = 0;
  if (!FromJson(j, raw) || raw < 0 || raw > EnumTraits<E>::kMax) return false;
  out = static_cast<E>(raw);
  return true;
}

template <class R>
CodecStatus RowToRecord(const ordered_json& row, R& record) {
  if (!row.is_object())
    return CodecStatus::Error(std::string(R::kTypeName) + ": a row must be an object");
  for (auto item = row.begin(); item != row.end(); ++item) {
    const std::string& name = item.key();
    const ordered_json& value = item.value();
    if (name == "_unknown_fields") {
      Bytes unknown;
      if (!value.is_string() || !FromHex(value.template get<std::string>(), unknown))
        return CodecStatus::Error(std::string(R::kTypeName) + ": _unknown_fields must be hex");
      record.GetExtensionObject(true)->assign(unknown.begin(), unknown.end());
      continue;
    }
    const Field<R>* field = nullptr;
    for (const Field<R>& candidate : R::Fields())
      if (name == candidate.name) field = &candidate;
    if (!field)
      return CodecStatus::Error(std::string(R::kTypeName) + " has no field \"" + name + "\"");
    const bool ok =
        std::visit([&](auto member) { return FromJson(value, record.*member); }, field->member);
    if (!ok)
      return CodecStatus::Error(std::string(R::kTypeName) + " field \"" + name +
                                "\": value of the wrong kind or out of range: " + value.dump());
  }
  return CodecStatus::Ok();
}

template <class R>
ordered_json RecordToRow(const R& record) {
  ordered_json row = ordered_json::object();
  for (const Field<R>& field : R::Fields()) {
    std::visit(
        [&](auto member) {
          if (!IsAbsent(record.*member)) row[field.name] = ToJson(record.*member);
        },
        field.member);
  }
  if (const std::string* unknown = record.GetExtensionObject())
    row["_unknown_fields"] = ToHex(*unknown);
  return row;
}

}  // namespace

CodecStatus RecordFromJson(const ordered_json& row, SerializerValue& value) {
  return std::visit(
      [&](auto& target) -> CodecStatus {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_enum_v<T>) {
          return FromJson(row, target) ? CodecStatus::Ok()
                                       : CodecStatus::Error("not a member: " + row.dump());
        } else {
          return RowToRecord(row, target);
        }
      },
      value);
}

ordered_json RecordToJson(const SerializerValue& value) {
  return std::visit(
      [](const auto& source) -> ordered_json {
        using T = std::decay_t<decltype(source)>;
        if constexpr (std::is_enum_v<T>) {
          return static_cast<std::int32_t>(source);
        } else {
          return RecordToRow(source);
        }
      },
      value);
}

}  // namespace records
