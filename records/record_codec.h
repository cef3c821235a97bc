// Reads and writes one record of any type in its proto2 wire form, driven by
// the type's field table. Reading merges into the given record, keeps fields
// the type does not declare and checks every length against the bytes left;
// writing follows each field's write rule, in ascending field number, and
// appends the kept unknown fields last. Stateless and thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "records/codec_status.h"
#include "records/record.h"
#include "records/wire_format.h"

namespace records {
namespace detail {

enum class Problem : std::uint8_t {
  kNone,
  kTruncated,     // the input ends inside a value
  kBadTag,        // field number 0, or a tag beyond 32 bits
  kWireType,      // a wire type the field's type does not accept
  kOverflow,      // a 64-bit value that does not fit the field
  kNotBool,       // a bool other than 0 or 1
  kNotMember,     // an enumeration value outside its members
  kGroupNesting,  // an unknown group nested too deeply or not closed
};

CodecStatus MakeError(const char* type_name, std::uint32_t number, const char* field_name,
                      Problem problem);

Problem ReadValue(WireReader& in, WireType wire, std::int32_t& value);
Problem ReadValue(WireReader& in, WireType wire, std::int64_t& value);
Problem ReadValue(WireReader& in, WireType wire, bool& value);
Problem ReadValue(WireReader& in, WireType wire, float& value);
Problem ReadValue(WireReader& in, WireType wire, double& value);
Problem ReadValue(WireReader& in, WireType wire, std::string& value);
Problem ReadValue(WireReader& in, WireType wire, std::optional<std::string>& value);
Problem ReadValue(WireReader& in, WireType wire, std::optional<Bytes>& value);
// Appends a list field's elements: a packed run, or an unpacked element
// together with every directly following element of the same tag. The list
// grows once to the count it needs.
Problem ReadList(WireReader& in, std::uint32_t tag, std::vector<std::int32_t>& list);
template <class E>
Problem ReadValue(WireReader& in, WireType wire, E& value) {
  std::int32_t raw = 0;
  if (const Problem p = ReadValue(in, wire, raw); p != Problem::kNone) return p;
  if (raw < 0 || raw > EnumTraits<E>::kMax) return Problem::kNotMember;
  value = static_cast<E>(raw);
  return Problem::kNone;
}

// Skips the field whose tag began at tag_start and appends its bytes, tag
// included, to store.
Problem CopyUnknownField(WireReader& in, std::uint32_t tag, const std::uint8_t* tag_start,
                         std::string& store);

// Each returns false only for an enumeration value outside its members.
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, std::int32_t value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, std::int64_t value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, bool value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, float value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, double value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, const std::string& value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule,
                const std::optional<std::string>& value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule,
                const std::optional<Bytes>& value);
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule,
                const std::vector<std::int32_t>& value);
template <class E>
bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, E value) {
  const auto raw = static_cast<std::int32_t>(value);
  if (raw == 0 && rule != WriteRule::kAlways) return true;
  if (raw < 0 || raw > EnumTraits<E>::kMax) return false;
  AppendTag(out, number, WireType::kVarint);
  AppendVarint(out, static_cast<std::uint32_t>(raw));
  return true;
}

// Field number to position in the field table, for the numbers a type declares.
class FieldIndex {
 public:
  template <class R>
  explicit FieldIndex(std::span<const Field<R>> fields) {
    std::uint32_t highest = 0;
    for (const auto& f : fields) highest = f.number > highest ? f.number : highest;
    slots_.assign(highest + 1, -1);
    for (std::size_t i = 0; i < fields.size(); ++i)
      slots_[fields[i].number] = static_cast<std::int16_t>(i);
  }
  int Find(std::uint32_t number) const { return number < slots_.size() ? slots_[number] : -1; }

 private:
  std::vector<std::int16_t> slots_;
};

template <class R>
const FieldIndex& IndexOf() {
  static const FieldIndex index(R::Fields());
  return index;
}

}  // namespace detail

// Reads one record from exactly these bytes into record: fields absent from the
// input keep their values, a repeated scalar keeps the last, lists and bytes
// grow. On an error the record may hold part of the input.
template <class R>
CodecStatus ReadRecord(std::span<const std::uint8_t> bytes, R& record) {
  const std::span<const Field<R>> fields = R::Fields();
  const detail::FieldIndex& index = detail::IndexOf<R>();
  WireReader in(bytes);
  std::size_t next = 0;
  while (!in.AtEnd()) {
    const std::uint8_t* tag_start = in.Position();
    std::uint64_t tag = 0;
    if (!in.ReadVarint(tag))
      return detail::MakeError(R::kTypeName, 0, nullptr, detail::Problem::kTruncated);
    const auto number = static_cast<std::uint32_t>(tag >> 3);
    if (tag > 0xFFFFFFFFu || number == 0)
      return detail::MakeError(R::kTypeName, number, nullptr, detail::Problem::kBadTag);
    const auto wire = static_cast<WireType>(tag & 7);
    // Fields mostly arrive in table order: try the one after the last before
    // the index.
    const int slot = next < fields.size() && fields[next].number == number ? static_cast<int>(next)
                                                                           : index.Find(number);
    if (slot >= 0) next = static_cast<std::size_t>(slot) + 1;
    detail::Problem problem;
    if (slot < 0) {
      problem = detail::CopyUnknownField(in, static_cast<std::uint32_t>(tag), tag_start,
                                         *record.GetExtensionObject(true));
    } else {
      problem = std::visit(
          [&](auto member) {
            auto& value = record.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::vector<std::int32_t>>)
              return detail::ReadList(in, static_cast<std::uint32_t>(tag), value);
            else
              return detail::ReadValue(in, wire, value);
          },
          fields[slot].member);
    }
    if (problem != detail::Problem::kNone)
      return detail::MakeError(R::kTypeName, number, slot < 0 ? nullptr : fields[slot].name,
                               problem);
  }
  return CodecStatus::Ok();
}

// Appends the wire form of record to out. On an error out is left as it was.
template <class R>
CodecStatus WriteRecord(const R& record, std::string& out) {
  const std::size_t mark = out.size();
  for (const Field<R>& field : R::Fields()) {
    const bool ok = std::visit(
        [&](auto member) {
          return detail::WriteValue(out, field.number, field.rule, record.*member);
        },
        field.member);
    if (!ok) {
      out.resize(mark);
      return detail::MakeError(R::kTypeName, field.number, field.name, detail::Problem::kNotMember);
    }
  }
  if (const std::string* unknown = record.GetExtensionObject()) out += *unknown;
  return CodecStatus::Ok();
}

}  // namespace records
