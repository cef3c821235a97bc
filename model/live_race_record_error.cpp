/*
 * Builds a live-race read error from the fixed domain, the code and a one-entry description
 * dictionary.
 */
#include "model/live_race_record_error.h"

#include <string>

Error LiveRaceRecordError::Make(int32_t code, std::string_view description) {
  return Error(
      std::string(Domain), code,
      nlohmann::ordered_json{{std::string(Error::DescriptionKey), std::string(description)}});
}
