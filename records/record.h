// The common part of every record and socket message: the store of fields a reader met that the
// type does not declare, kept byte for byte and written back after the known fields; the
// field-table entry through which the codec reaches each member; and VELOCARE_RECORD, which
// makes a record type's members, accessors and field table from one list of its fields.
// Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "records/socket_enums.h"

namespace records {

using Bytes = std::vector<std::uint8_t>;

// When a field is written.
enum class WriteRule : std::uint8_t {
  kAlways,          // even at its default value
  kWhenNotDefault,  // only when the value differs from the constructor's
  kWhenPresent,     // an optional text: whenever it holds a value, the empty text included
  kEachElement,     // a list: one tag and value per element, never packed
};

// A pointer to one member of a record, of one of the in-memory types a wire field may have.
template <class R>
using FieldMember =
    std::variant<std::int32_t R::*, std::int64_t R::*, bool R::*, float R::*, double R::*,
                 std::string R::*, std::optional<std::string> R::*, std::optional<Bytes> R::*,
                 std::vector<std::int32_t> R::*, SocketMessages::RaceMessageType R::*,
                 SocketMessages::SSUserPresence R::*>;

// One entry of a record type's field table.
template <class R>
struct Field {
  std::uint32_t number;
  const char* name;
  WriteRule rule;
  FieldMember<R> member;
};

class Record {
 public:
  Record() = default;
  Record(const Record& other)
      : unknown_fields_(other.unknown_fields_
                            ? std::make_unique<std::string>(*other.unknown_fields_)
                            : nullptr) {}
  Record(Record&&) noexcept = default;
  Record& operator=(const Record& other) {
    if (this != &other) {
      unknown_fields_ = other.unknown_fields_
                            ? std::make_unique<std::string>(*other.unknown_fields_)
                            : nullptr;
    }
    return *this;
  }
  Record& operator=(Record&&) noexcept = default;
  ~Record() = default;

  // The unknown fields, created empty when asked to and absent; null when absent.
  std::string* GetExtensionObject(bool createIfMissing) {
    if (!unknown_fields_ && createIfMissing) unknown_fields_ = std::make_unique<std::string>();
    return unknown_fields_.get();
  }
  const std::string* GetExtensionObject() const { return unknown_fields_.get(); }
  // Absent unknown fields differ from present empty ones.
  friend bool operator==(const Record& a, const Record& b) {
    if (!a.unknown_fields_ || !b.unknown_fields_) return !a.unknown_fields_ && !b.unknown_fields_;
    return *a.unknown_fields_ == *b.unknown_fields_;
  }

 private:
  // Behind a pointer: most records have none, and a catalogue holds many records.
  std::unique_ptr<std::string> unknown_fields_;
};

namespace detail {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// Whether a write rule suits a member of type T: a list is written element by element, a text
// that starts absent whenever present, and everything else always or when not default.
template <class T>
constexpr bool RuleFits(WriteRule rule) {
  if constexpr (IsList<T>::value) {
    return rule == WriteRule::kEachElement;
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    return rule == WriteRule::kWhenPresent;
  } else {
    return rule == WriteRule::kAlways || rule == WriteRule::kWhenNotDefault;
  }
}

template <class R>
constexpr bool Ascending(std::span<const Field<R>> fields) {
  for (std::size_t i = 1; i < fields.size(); ++i)
    if (fields[i - 1].number >= fields[i].number) return false;
  return true;
}

}  // namespace detail
}  // namespace records

// A record type's fields are declared once, as a list of rows in ascending field number, one
// row a line (the lines of the #define joined by backslashes):
//
//   #define VELOCARE_MINI_CAR_MAKE_FIELDS(X)
//     X(1, make_id, int32, kAlways)
//     X(2, name, string, kWhenNotDefault)
//
// each row giving the field's number, its snake_case name, its kind and its write rule
// (records::WriteRule). The kind is a wire type (int32, int64, bool, float, double, string,
// bytes), optional_string for a text that starts absent, repeated_int32 for a list of int32, or
// one of the socket enumerations (RaceMessageType, SSUserPresence). Every member starts at its
// kind's default: 0, false, the empty text, an empty list, absent for optional_string and bytes,
// the first member of an enumeration.
//
// VELOCARE_RECORD(Type, key, FIELDS) as the whole body of `class Type : public records::Record`
// then gives, for each row, the member `name_` and its accessors `get_name`/`set_name` (a list
// has a const and a mutable read accessor and no write accessor); and, for the type, its
// serializer key `kKey`, its type name `kTypeName`, the codec's field table `Fields()` and
// memberwise equality.

#define VELOCARE_RECORD_TYPE_int32 std::int32_t
#define VELOCARE_RECORD_TYPE_int64 std::int64_t
#define VELOCARE_RECORD_TYPE_bool bool
#define VELOCARE_RECORD_TYPE_float float
#define VELOCARE_RECORD_TYPE_double double
#define VELOCARE_RECORD_TYPE_string std::string
#define VELOCARE_RECORD_TYPE_optional_string std::optional<std::string>
#define VELOCARE_RECORD_TYPE_bytes std::optional<::records::Bytes>
#define VELOCARE_RECORD_TYPE_repeated_int32 std::vector<std::int32_t>
#define VELOCARE_RECORD_TYPE_RaceMessageType ::SocketMessages::RaceMessageType
#define VELOCARE_RECORD_TYPE_SSUserPresence ::SocketMessages::SSUserPresence

// How each kind is handed through its accessors: numbers, flags and enumerations by value;
// texts and bytes by reference, moved in; lists only read, in place.
#define VELOCARE_RECORD_BY_VALUE(T, name) \
  T get_##name() const {                  \
    return name##_;                       \
  }                                       \
  void set_##name(T value) {              \
    name##_ = value;                      \
  }
#define VELOCARE_RECORD_BY_REFERENCE(T, name) \
  const T& get_##name() const {               \
    return name##_;                           \
  }                                           \
  void set_##name(T value) {                  \
    name##_ = std::move(value);               \
  }
#define VELOCARE_RECORD_IN_PLACE(T, name) \
  const T& get_##name() const {           \
    return name##_;                       \
  }                                       \
  T& get_##name() {                       \
    return name##_;                       \
  }

#define VELOCARE_RECORD_HANDED_int32 VELOCARE_RECORD_BY_VALUE
#define VELOCARE_RECORD_HANDED_int64 VELOCARE_RECORD_BY_VALUE
#define VELOCARE_RECORD_HANDED_bool VELOCARE_RECORD_BY_VALUE
#define VELOCARE_RECORD_HANDED_float VELOCARE_RECORD_BY_VALUE
#define VELOCARE_RECORD_HANDED_double VELOCARE_RECORD_BY_VALUE
#define VELOCARE_RECORD_HANDED_RaceMessageType VELOCARE_RECORD_BY_VALUE
#define VELOCARE_RECORD_HANDED_SSUserPresence VELOCARE_RECORD_BY_VALUE
#define VELOCARE_RECORD_HANDED_string VELOCARE_RECORD_BY_REFERENCE
#define VELOCARE_RECORD_HANDED_optional_string VELOCARE_RECORD_BY_REFERENCE
#define VELOCARE_RECORD_HANDED_bytes VELOCARE_RECORD_BY_REFERENCE
#define VELOCARE_RECORD_HANDED_repeated_int32 VELOCARE_RECORD_IN_PLACE

#define VELOCARE_RECORD_ACCESSORS(number, name, kind, rule) \
  VELOCARE_RECORD_HANDED_##kind(VELOCARE_RECORD_TYPE_##kind, name)
// Members are laid out widest first (8-byte members, then 4-byte ones, then flags), each group in
// field order, so that a record holds no padding between them.
#define VELOCARE_RECORD_WIDTH_int32 4
#define VELOCARE_RECORD_WIDTH_int64 8
#define VELOCARE_RECORD_WIDTH_bool 1
#define VELOCARE_RECORD_WIDTH_float 4
#define VELOCARE_RECORD_WIDTH_double 8
#define VELOCARE_RECORD_WIDTH_string 8
#define VELOCARE_RECORD_WIDTH_optional_string 8
#define VELOCARE_RECORD_WIDTH_bytes 8
#define VELOCARE_RECORD_WIDTH_repeated_int32 8
#define VELOCARE_RECORD_WIDTH_RaceMessageType 4
#define VELOCARE_RECORD_WIDTH_SSUserPresence 4
#define VELOCARE_RECORD_JOIN(a, b) VELOCARE_RECORD_JOIN_(a, b)
#define VELOCARE_RECORD_JOIN_(a, b) a##b
#define VELOCARE_RECORD_KEEP_8_8(T, name) T name##_{};
#define VELOCARE_RECORD_KEEP_8_4(T, name)
#define VELOCARE_RECORD_KEEP_8_1(T, name)
#define VELOCARE_RECORD_KEEP_4_8(T, name)
#define VELOCARE_RECORD_KEEP_4_4(T, name) T name##_{};
#define VELOCARE_RECORD_KEEP_4_1(T, name)
#define VELOCARE_RECORD_KEEP_1_8(T, name)
#define VELOCARE_RECORD_KEEP_1_4(T, name)
#define VELOCARE_RECORD_KEEP_1_1(T, name) T name##_{};
#define VELOCARE_RECORD_MEMBER_8(number, name, kind, rule) \
  VELOCARE_RECORD_JOIN(VELOCARE_RECORD_KEEP_8_, VELOCARE_RECORD_WIDTH_##kind)(VELOCARE_RECORD_TYPE_##kind, name)
#define VELOCARE_RECORD_MEMBER_4(number, name, kind, rule) \
  VELOCARE_RECORD_JOIN(VELOCARE_RECORD_KEEP_4_, VELOCARE_RECORD_WIDTH_##kind)(VELOCARE_RECORD_TYPE_##kind, name)
#define VELOCARE_RECORD_MEMBER_1(number, name, kind, rule) \
  VELOCARE_RECORD_JOIN(VELOCARE_RECORD_KEEP_1_, VELOCARE_RECORD_WIDTH_##kind)(VELOCARE_RECORD_TYPE_##kind, name)
#define VELOCARE_RECORD_FIELD_ROW(number, name, kind, rule) \
  {number, #name, ::records::WriteRule::rule, &FieldOwner::name##_},
#define VELOCARE_RECORD_RULE_CHECK(number, name, kind, rule)                                \
  static_assert(                                                                            \
      ::records::detail::RuleFits<VELOCARE_RECORD_TYPE_##kind>(::records::WriteRule::rule), \
      "field " #name ": write rule " #rule " does not suit kind " #kind);

#define VELOCARE_RECORD(Type, key, FIELDS)                                                        \
 public:                                                                                          \
  FIELDS(VELOCARE_RECORD_ACCESSORS)                                                               \
                                                                                                  \
  static constexpr int kKey = key;                                                                \
  static constexpr const char* kTypeName = #Type;                                                 \
  /* The wire fields in ascending number. A template (FieldOwner is always Type) so that only  */ \
  /* the sources that read the table build it: its 11-way member variants cost seconds to      */ \
  /* compile for all the records, and most sources that include them never call it.            */ \
  template <class FieldOwner = Type>                                                              \
  static std::span<const ::records::Field<FieldOwner>> Fields() {                                 \
    static constexpr ::records::Field<FieldOwner> kFields[] = {FIELDS(VELOCARE_RECORD_FIELD_ROW)}; \
    static_assert(                                                                                \
        ::records::detail::Ascending(std::span<const ::records::Field<FieldOwner>>(kFields)),     \
        #Type ": field numbers must ascend");                                                     \
    FIELDS(VELOCARE_RECORD_RULE_CHECK)                                                            \
    return kFields;                                                                               \
  }                                                                                               \
  friend bool operator==(const Type&, const Type&) = default;                                     \
                                                                                                  \
 private:                                                                                         \
  FIELDS(VELOCARE_RECORD_MEMBER_8)                                                                \
  FIELDS(VELOCARE_RECORD_MEMBER_4)                                                                \
  FIELDS(VELOCARE_RECORD_MEMBER_1)                                                                \
  static_assert(true, "")
