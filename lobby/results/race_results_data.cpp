/*
 * Packs the results flow's shared objects and scene into one NavigationData and reads them back.
 * Make and the readers must use the same keys. Each reader turns a bad entry into an empty value
 * plus a log line, so callers have to check what they get.
 */
#include "lobby/results/race_results_data.h"

#include <cstdint>
#include <string>

#include "foundation/juv_log.h"

namespace RaceResultsData {

namespace {

template <class T>
std::shared_ptr<T> ReadObject(const NavigationData& data, const char* key, const char* screen) {
  // Null covers an absent entry and one of another type; Contains is asked only afterwards, to
  // word the error.
  std::shared_ptr<T> object = data.Object<T>(key);
  if (!object) {
    const char* what = data.Objects.Contains(key) ? "\" is of another type" : "\" is missing";
    JUVLog::Error(std::string(screen) + ": the entry \"" + key + what);
  }
  return object;
}

}  // namespace

NavigationData Make(const std::shared_ptr<RaceResults>& results, std::optional<UnityScene> scene,
                    const std::shared_ptr<NextBlock>& next) {
  NavigationData data = NavigationData::object();
  // Without a scene the key is left out altogether, and ReadScene later reports it as missing.
  if (scene) data[UnitySceneKey] = *scene;
  data.SetObject(RaceResultsKey, results);
  data.SetObject(NextBlockKey, next);
  return data;
}

std::shared_ptr<RaceResults> ReadResults(const NavigationData& data, const char* screen) {
  return ReadObject<RaceResults>(data, RaceResultsKey, screen);
}

std::shared_ptr<NextBlock> ReadNextBlock(const NavigationData& data, const char* screen) {
  return ReadObject<NextBlock>(data, NextBlockKey, screen);
}

std::optional<UnityScene> ReadScene(const NavigationData& data, const char* screen) {
  if (data.is_object() && data.contains(UnitySceneKey)) {
    const auto& value = data[UnitySceneKey];
    if (value.is_number_integer()) {
      const auto scene = value.get<int64_t>();
      // Checked before the cast: 2147483648 would not fit, so it is logged like a wrong type.
      if (scene >= INT32_MIN && scene <= INT32_MAX) return static_cast<UnityScene>(scene);
    }
    JUVLog::Error(std::string(screen) + ": the entry \"" + UnitySceneKey + "\" is of another type");
    return std::nullopt;
  }
  JUVLog::Error(std::string(screen) + ": the entry \"" + UnitySceneKey + "\" is missing");
  return std::nullopt;
}

}  // namespace RaceResultsData
