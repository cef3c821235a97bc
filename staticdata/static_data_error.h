// The failures the static data catalogue raises, as Error values in one domain of their own. The
// description travels in the error's user info under Error::DescriptionKey.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/error.h"

inline constexpr std::string_view StaticDataErrorDomain = "StaticDataErrorDomain";

namespace StaticDataErrorCode {
inline constexpr int32_t BadStoreFile =
    -1;  // a cut-off length or record, or bytes that do not decode
inline constexpr int32_t UnreadableFile = -2;  // a store file or package that cannot be read
inline constexpr int32_t BadOverride = -3;     // override JSON that is no object or list of objects
inline constexpr int32_t BadOverrideValue = -4;  // an override value its setting cannot hold
inline constexpr int32_t BadObjectID = -5;       // an object id whose number part does not parse
inline constexpr int32_t CannotWrite = -6;  // the data folder cannot take the unpacked store files
}  // namespace StaticDataErrorCode

Error StaticDataError(int32_t code, std::string description);
