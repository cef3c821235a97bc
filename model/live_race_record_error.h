// The errors with which a read of a live-race record (race, user, car, race physics array) fails.
// A failed read yields no record at all, never a partial one.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/error.h"

namespace LiveRaceRecordError {

inline constexpr std::string_view Domain = "LiveRaceRecordErrorDomain";
// An entry holds a value of another kind than its field (a null where a record belongs too).
inline constexpr int32_t InvalidType = -1;
// A required entry is missing (a user without a user id).
inline constexpr int32_t MissingKey = -2;
// The race physics array is shorter than its entries.
inline constexpr int32_t IndexOutOfRange = -3;

// The error, its description under Error::DescriptionKey.
Error Make(int32_t code, std::string_view description);

}  // namespace LiveRaceRecordError
