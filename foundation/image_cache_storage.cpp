/*
 * Maps cache keys to files below the data folder and reads, writes and deletes them. The functions
 * that take a key go through PathForKey first, so a refused key ends as "not there", an empty
 * result, a skipped save or an error text. Loading and saving run as worker jobs, and a load posts
 * its bytes back through the engine; the other calls block the thread that makes them.
 */
#include "foundation/image_cache_storage.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "foundation/juv_log.h"

namespace fs = std::filesystem;

std::optional<fs::path> ImageCacheStorage::PathForKey(std::string_view key) {
  if (key.empty() || key.front() == '/') return std::nullopt;
  if (key.find('\0') != std::string_view::npos || key.find('\\') != std::string_view::npos)
    return std::nullopt;
  size_t start = 0;
  while (start <= key.size()) {
    const size_t end = std::min(key.find('/', start), key.size());
    const std::string_view piece = key.substr(start, end - start);
    if (piece.empty() || piece == "." || piece == "..") return std::nullopt;
    start = end + 1;
  }
  return DataFolder::Path() / fs::path(std::string(key));
}

bool ImageCacheStorage::Exists(std::string_view key) {
  const auto path = PathForKey(key);
  std::error_code error;
  return path && fs::is_regular_file(*path, error);
}

std::optional<ImageCacheStorage::Bytes> ImageCacheStorage::ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool ImageCacheStorage::WriteFileAtomically(const fs::path& path, const Bytes& bytes) {
  static std::atomic<uint64_t> counter{0};
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  // The process id and a running counter keep two saves of one key from sharing a temporary file:
  // ".red_v3.tmp412.0", then ".red_v3.tmp412.1" in process 412.
  const fs::path temporary =
      path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) +
                            "." + std::to_string(counter++));
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  // The data is synced before the rename, so that the final name is not given to a file whose
  // content has yet to reach the disk.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                       std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    fs::remove(temporary, error);
    return false;
  }
  // Both paths lie in one folder, so the rename replaces an older copy in one step and a reader
  // opens either the whole old file or the whole new one.
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

void ImageCacheStorage::LoadBinaryAsync(const std::string& key,
                                        std::function<void(std::optional<Bytes>)> done) {
  Engine* engine = Engine::Current();
  const auto path = PathForKey(key);
  // With no engine or a refused key, the callback runs before this function returns.
  if (!engine || !path) {
    done(std::nullopt);
    return;
  }
  // The job holds a bare engine pointer, so the engine must outlive the jobs of its workers.
  engine->workers().Submit([engine, path = *path, done = std::move(done)]() mutable {
    auto bytes = ReadFile(path);
    engine->Post(
        [done = std::move(done), bytes = std::move(bytes)]() mutable { done(std::move(bytes)); });
  });
}

void ImageCacheStorage::SaveBinaryAsync(const std::string& key, Bytes bytes) {
  Engine* engine = Engine::Current();
  const auto path = PathForKey(key);
  if (!engine || !path) return;
  engine->workers().Submit([path = *path, bytes = std::move(bytes)] {
    if (!WriteFileAtomically(path, bytes))
      JUVLog::Warning("Image cache: could not save " + path.string());
  });
}

std::string ImageCacheStorage::DeleteSavedVersions(std::string_view key, std::string_view stem,
                                                   std::string_view separator) {
  const auto path = PathForKey(key);
  if (!path) return "not a safe file name";
  std::error_code error;
  const fs::path folder = path->parent_path();
  // Without a folder there are no saved versions, which counts as success.
  if (!fs::is_directory(folder, error)) return {};
  std::string prefix(stem);
  prefix += separator;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // With stem "red" and separator "_v", "red_v7" passes both tests, "red_v" fails this one and
    // "red_v7.bak" fails the digit test.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    std::error_code statusError;
    if (!fs::is_regular_file(fs::symlink_status(it->path(), statusError))) continue;
    fs::remove(it->path(), error);
    if (error) return error.message();
  }
  return error ? error.message() : std::string();
}
