// The common part of every record and socket message: the store of fields a reader met that the
// type does not declare, kept byte for byte and written back after the known fields, and the
// field-table entry through which the codec reaches each member. Not thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
  // The unknown fields, created empty when asked to and absent; null when absent.
  std::string* GetExtensionObject(bool createIfMissing) {
    if (!unknown_fields_ && createIfMissing) unknown_fields_.emplace();
    return unknown_fields_ ? &*unknown_fields_ : nullptr;
  }
  const std::string* GetExtensionObject() const {
    return unknown_fields_ ? &*unknown_fields_ : nullptr;
  }
  friend bool operator==(const Record&, const Record&) = default;

 private:
  std::optional<std::string> unknown_fields_;
};

}  // namespace records
