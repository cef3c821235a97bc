// The entry reads and writes shared by the live-race records: strict reads that turn a value of
// another kind into the read's error, texts that may be null, and doubles that JSON can carry.
// Internal to the record sources of model/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/live_race_record_error.h"
#include "model/typed_entry.h"

namespace live_race_entries {

using Json = nlohmann::ordered_json;

Error InvalidType(std::string_view record, std::string_view key);

// A strict read of an optional entry (model/typed_entry.h): a value of another kind sets the
// error and gives false.
template <typename T>
bool Read(const Json& dictionary, const char* key, T& out, std::string_view record,
          std::optional<Error>& error) {
  if (typed_entry::Read(dictionary, key, out)) return true;
  error = InvalidType(record, key);
  return false;
}

inline bool IsEmpty(const std::optional<std::string>& text) {
  return !text || text->empty();
}

inline Json Text(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

// The double as a JSON number with a fraction; a value JSON cannot carry (NaN, an infinity) is
// written as 0.0 with a warning naming what it was.
Json Double(double value, std::string_view what);

// The JSON kind of a value as the logs name it: int32, int64, double, bool, string, null,
// dictionary or list.
std::string_view KindName(const Json& value);

}  // namespace live_race_entries
