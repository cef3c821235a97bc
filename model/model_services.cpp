/*
 * Supplies the two service defaults that need more than a constant: a check for a local asset file
 * and a comparison with the game clock.
 */
#include "model/model_services.h"

#include <filesystem>
#include <system_error>

#include "engine/data_folder.h"
#include "model/car.h"
#include "foundation/game_timer.h"

std::string AssetPathService::CarAssetLocalURL(const std::string& name, int32_t /*version*/) {
  // A plain file name only: nothing outside the data folder is ever named.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return "";
  }
  std::string path = DataFolder::PersistentDataPath();
  path += '/';
  path += name;
  std::error_code error;
  // This overload reports a failed file check as false instead of throwing, so that case gives an
  // empty path too.
  return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

bool NewCarPeriodService::IsThisCarWithinNewPeriod(const Car& car) {
  const int64_t newUntil = car.IsNewUntilDate();
  return newUntil != 0 && GameTimer::SharedInstance().TimeStamp() < newUntil;
}
