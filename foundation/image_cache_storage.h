// The disk copies of the remote image cache: one file per image version below the data folder.
// Names come from outside, so a name that could leave the folder (absolute, "..", "\", NUL, an
// empty piece) gets no file at all. Reads and writes run on the engine's workers and complete on
// the main thread; writes are atomic (temporary file, then rename).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ImageCacheStorage {
 public:
  using Bytes = std::vector<uint8_t>;

  // The file of a key, or none when the key is not a safe relative name.
  static std::optional<std::filesystem::path> PathForKey(std::string_view key);
  static bool Exists(std::string_view key);
  // The callback runs on the main thread with the bytes, or none when the file could not be read.
  static void LoadBinaryAsync(const std::string& key,
                              std::function<void(std::optional<Bytes>)> done);
  static void SaveBinaryAsync(const std::string& key, Bytes bytes);
  // Deletes, in the key's folder, the regular files called `stem` + `separator` + digits: the
  // saved versions of one image. Returns the error text, empty on success.
  static std::string DeleteSavedVersions(std::string_view key, std::string_view stem,
                                         std::string_view separator);

  static std::optional<Bytes> ReadFile(const std::filesystem::path& path);
  static bool WriteFileAtomically(const std::filesystem::path& path, const Bytes& bytes);
};
