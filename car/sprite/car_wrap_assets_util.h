// CarWrapAssetsUtil: the local names of downloaded wrap images: the file name of a server path,
// the wrap folder in the persistent data folder, a file's path in it and its versioning key.
// Stateless; thread-safe.
#pragma once

#include <optional>
#include <string>

class CarWrapAssetsUtil {
 public:
  // The text after the last '/', cut before the first '?'; none for a missing or empty path.
  static std::optional<std::string> getWrapFilenameFromServerFilePath(
      const std::optional<std::string>& serverPath);
  static std::string getWrapLocalFolderPath();
  // The file's path in the wrap folder; none, with an error, for a name that is not a plain file
  // name (empty, ".", "..", a path separator or NUL): it comes from a server path.
  static std::optional<std::string> getWrapLocalFilePathForFilename(const std::string& fileName);
  // Wrap folder name + separator + file name: the key of the file's stored version.
  static std::string getVersioningKeyForFilename(const std::string& fileName);
};
