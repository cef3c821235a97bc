/*
 * Turns a small integer key into the read, write, create and name operations of one type. A single
 * table, built from the alternatives of `SerializerValue`, holds function pointers at each
 * alternative's index; `Deserialize` and `Serialize` check the key, then the type held, and only
 * then call through it. Records go on to the record codec, enumerations to the stand-alone form.
 * Reordering the variant therefore renumbers the keys, and data stored with a key would then be
 * read as another type.
 */
#include "records/my_serializer.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "records/record_codec.h"

namespace records {
namespace {

template <class T>
constexpr bool kIsEnum = std::is_enum_v<T>;

template <class T>
CodecStatus ReadOne(SerializerValue& value, std::span<const std::uint8_t> bytes) {
  T& target = std::get<T>(value);
  if constexpr (kIsEnum<T>) {
    // Starts at 0, so bytes without field 1 give the member whose value is 0.
    std::int32_t raw = 0;
    CodecStatus status = ReadEnumValue(bytes, EnumTraits<T>::kMax, raw);
    if (status) target = static_cast<T>(raw);
    return status;
  } else {
    return ReadRecord(bytes, target);
  }
}

template <class T>
CodecStatus WriteOne(const SerializerValue& value, std::string& out) {
  const T& source = std::get<T>(value);
  if constexpr (kIsEnum<T>) {
    return WriteEnumValue(static_cast<std::int32_t>(source), EnumTraits<T>::kMax, out);
  } else {
    return WriteRecord(source, out);
  }
}

template <class T>
constexpr std::string_view NameOf() {
  if constexpr (kIsEnum<T>) {
    return EnumTraits<T>::kName;
  } else {
    return T::kTypeName;
  }
}

using Reader = CodecStatus (*)(SerializerValue&, std::span<const std::uint8_t>);
using Writer = CodecStatus (*)(const SerializerValue&, std::string&);
using Maker = SerializerValue (*)();

struct KeyTable {
  std::array<Reader, MySerializer::kKeyCount> readers;
  std::array<Writer, MySerializer::kKeyCount> writers;
  std::array<Maker, MySerializer::kKeyCount> makers;
  std::array<std::string_view, MySerializer::kKeyCount> names;
  std::unordered_map<std::type_index, int> keys;
  std::unordered_map<std::string_view, int> keys_by_name;
};

template <std::size_t... I>
KeyTable BuildTable(std::index_sequence<I...>) {
  // Expanding `I` in each list puts the same alternative at the same index: entry 29 of all four
  // arrays belongs to `MiniMission`.
  KeyTable table{{&ReadOne<std::variant_alternative_t<I, SerializerValue>>...},
                 {&WriteOne<std::variant_alternative_t<I, SerializerValue>>...},
                 {[]() { return SerializerValue(std::in_place_index<I>); }...},
                 {NameOf<std::variant_alternative_t<I, SerializerValue>>()...},
                 {},
                 {}};
  table.keys.reserve(MySerializer::kKeyCount);
  (table.keys.emplace(typeid(std::variant_alternative_t<I, SerializerValue>), int{I}), ...);
  (table.keys_by_name.emplace(table.names[I], int{I}), ...);
  // The views in `keys_by_name` refer to the characters of the type names, not to the `names`
  // array, so they stay valid when the table is returned.
  return table;
}

const KeyTable& Table() {
  static const KeyTable table =
      BuildTable(std::make_index_sequence<std::variant_size_v<SerializerValue>>());
  return table;
}

bool IsKey(int key) {
  return key >= 0 && key < MySerializer::kKeyCount;
}

// Indexes the names by `key` without a check, so callers must test `IsKey` first.
CodecStatus WrongType(int key, const SerializerValue& value) {
  return CodecStatus::Error("invalid cast: key " + std::to_string(key) + " is " +
                            std::string(Table().names[key]) + ", the value is " +
                            std::string(Table().names[value.index()]));
}

}  // namespace

// The -1 for an unknown type fails `IsKey`, so passing it on to `Deserialize` returns Ok with
// nothing read; test for it before use.
int MySerializer::GetKeyImpl(std::type_index type) {
  const auto& keys = Table().keys;
  const auto found = keys.find(type);
  return found == keys.end() ? -1 : found->second;
}

std::string_view MySerializer::TypeName(int key) {
  return IsKey(key) ? Table().names[key] : std::string_view();
}

int MySerializer::KeyForTypeName(std::string_view name) {
  const auto& keys = Table().keys_by_name;
  const auto found = keys.find(name);
  return found == keys.end() ? -1 : found->second;
}

CodecStatus MySerializer::Deserialize(int key, std::optional<SerializerValue>& value,
                                      std::span<const std::uint8_t> bytes) {
  if (!IsKey(key)) return CodecStatus::Ok();
  if (value && static_cast<int>(value->index()) != key) return WrongType(key, *value);
  // Created after the type check but before the read, so a failed read still leaves a value in the
  // optional.
  if (!value) value = Table().makers[key]();
  return Table().readers[key](*value, bytes);
}

CodecStatus MySerializer::Serialize(int key, const SerializerValue& value, std::string& out) {
  if (!IsKey(key)) return CodecStatus::Ok();
  if (static_cast<int>(value.index()) != key) return WrongType(key, value);
  return Table().writers[key](value, out);
}

CodecStatus WriteEnumValue(std::int32_t value, std::int32_t max, std::string& out) {
  if (value < 0 || value > max)
    return CodecStatus::Error("enumeration value " + std::to_string(value) + " is not a member");
  AppendTag(out, 1, WireType::kVarint);
  // The range check above has ruled out negative values, so the cast keeps the number unchanged.
  AppendVarint(out, static_cast<std::uint32_t>(value));
  return CodecStatus::Ok();
}

CodecStatus ReadEnumValue(std::span<const std::uint8_t> bytes, std::int32_t max,
                          std::int32_t& value) {
  WireReader in(bytes);
  // Works on a copy: an error leaves the caller's value alone, and bytes without field 1 keep it.
  std::int32_t result = value;
  while (!in.AtEnd()) {
    const std::uint8_t* tag_start = in.Position();
    std::uint64_t tag = 0;
    // A tag must fit 32 bits so that the cast below loses nothing. Tag 8 is field 1 (8 >> 3) with
    // wire type 0 (8 & 7); tag 16 is field 2 and is skipped.
    if (!in.ReadVarint(tag) || tag > 0xFFFFFFFFu || (tag >> 3) == 0)
      return CodecStatus::Error("enumeration: invalid tag");
    if ((tag >> 3) != 1) {
      std::string ignored;
      if (detail::CopyUnknownField(in, static_cast<std::uint32_t>(tag), tag_start, ignored) !=
          detail::Problem::kNone)
        return CodecStatus::Error("enumeration: malformed field");
      continue;
    }
    if (detail::ReadValue(in, static_cast<WireType>(tag & 7), result) != detail::Problem::kNone)
      return CodecStatus::Error("enumeration: malformed value");
    // Checked at each occurrence of field 1: the last one wins, but an early value out of range
    // fails the read even if a later one is valid.
    if (result < 0 || result > max)
      return CodecStatus::Error("enumeration value " + std::to_string(result) + " is not a member");
  }
  value = result;
  return CodecStatus::Ok();
}

}  // namespace records
