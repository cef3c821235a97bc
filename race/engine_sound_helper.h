// The engine-sound models of the race cars: the resource name of the model that a car's engine
// sound id plays. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class EngineSoundHelper {
 public:
  // Follows every model's name in the resources.
  static constexpr std::string_view kModelSuffix = "_model";
  // The id whose model plays for any id the table does not list.
  static constexpr int32_t kFallbackID = 0;

  // The first one builds the shared table.
  EngineSoundHelper();

  // The model's resource name for the id (the fallback's for an id not in the table).
  std::string GetEngineSoundNameForEngineSoundID(int32_t id) const;

  // Engine sound id to model name, without the suffix; empty until a helper was made.
  static const std::map<int32_t, std::string>& EngineSoundNameArray() { return Table(); }
  // Empties the table, as before the first helper.
  static void ResetForTests() { Table().clear(); }

 private:
  static std::map<int32_t, std::string>& Table();
};
