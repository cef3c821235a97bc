/*
 * Builds the errors, numbers and kind names that the live-race records share when they read and
 * write JSON.
 */
#include "model/live_race_entries.h"

#include <cmath>
#include <string>

#include "foundation/json_kinds.h"
#include "foundation/juv_log.h"

namespace live_race_entries {

Error InvalidType(std::string_view record, std::string_view key) {
  return LiveRaceRecordError::Make(
      LiveRaceRecordError::InvalidType,
      std::string(record) + ": the entry '" + std::string(key) + "' holds a value of another kind");
}

Json Double(double value, std::string_view what) {
  // The library would dump NaN or an infinity as null, so the replacement keeps the entry a
  // number.
  if (std::isfinite(value)) return Json(value);
  JUVLog::Warning(std::string(what) + " is not a finite number; written as 0.0");
  return Json(0.0);
}

std::string_view KindName(const Json& value) {
  // The narrow kind is tried first: 5 fits both integer kinds and must be named by the int32 one,
  // while 3000000000 fails that test and moves on. An unsigned number that neither accepts is
  // named uint64.
  if (JsonKind<int32_t>::Is(value)) return JsonKind<int32_t>::Name;
  if (JsonKind<int64_t>::Is(value)) return JsonKind<int64_t>::Name;
  if (value.is_number_unsigned()) return "uint64";
  if (value.is_number_float()) return JsonKind<double>::Name;
  if (value.is_boolean()) return JsonKind<bool>::Name;
  if (value.is_string()) return JsonKind<std::string>::Name;
  if (value.is_object()) return JsonKind<Json>::Name;
  if (value.is_array()) return "list";
  return "null";
}

}  // namespace live_race_entries
