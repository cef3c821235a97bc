/*
 * Turns a wrap's server path into the names used for it on the device. The file name is extracted
 * first; the local path and the versioning key are then built from it. Only the local path checks
 * the name, so a key can be made for a name that the path refuses.
 */
#include "car/sprite/car_wrap_assets_util.h"

#include "car/sprite/car_render_texts.h"
#include "engine/data_folder.h"
#include "foundation/juv_log.h"

namespace {

// The length 3 is passed explicitly so that the NUL counts as one of the refused characters.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::optional<std::string> CarWrapAssetsUtil::getWrapFilenameFromServerFilePath(
    const std::optional<std::string>& serverPath) {
  if (!serverPath || serverPath->empty()) return std::nullopt;
  // "/wraps/a.png?v=2" gives "a.png"; a path ending in '/' gives an empty name rather than none.
  const size_t slash = serverPath->rfind('/');
  std::string name = slash == std::string::npos ? *serverPath : serverPath->substr(slash + 1);
  const size_t query = name.find('?');
  if (query != std::string::npos) name.resize(query);
  return name;
}

std::string CarWrapAssetsUtil::getWrapLocalFolderPath() {
  return DataFolder::PersistentDataPath() + std::string(CarRenderTexts::PathSeparator) +
         std::string(CarRenderTexts::WrapFolderName);
}

std::optional<std::string> CarWrapAssetsUtil::getWrapLocalFilePathForFilename(
    const std::string& fileName) {
  if (!IsPlainFileName(fileName)) {
    JUVLog::Error("Wrap file name refused: " + fileName.substr(0, fileName.find('\0')));
    return std::nullopt;
  }
  return getWrapLocalFolderPath() + std::string(CarRenderTexts::PathSeparator) + fileName;
}

std::string CarWrapAssetsUtil::getVersioningKeyForFilename(const std::string& fileName) {
  return std::string(CarRenderTexts::WrapFolderName) + std::string(CarRenderTexts::PathSeparator) +
         fileName;
}
