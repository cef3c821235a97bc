// Caching: the versioned bundle cache on disk. An entry is one bundle file, named after a digest
// of its URL and its version, in the folder "bundles" of the data folder's cache; its last use is
// the file's modification time, set from the wall clock (Engine::UtcNow, so virtual in tests) each
// time the entry is stored or opened. An entry unused for longer than expirationDelay seconds
// counts as absent and is removed at the next sweep. Entries are written to a temporary file in
// the same folder, flushed and renamed, so a failed write leaves no entry. docs/protocol.md gives
// the layout. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class AssetBundle;

// Where the cache writes its files: the real file system, or a test's fault-injecting one.
class CacheWritableFile {
 public:
  virtual ~CacheWritableFile() = default;
  // Like write(2): how many bytes were written (perhaps fewer), or -1 with error() set.
  virtual int64_t Write(const char* data, size_t size) = 0;
  virtual bool Sync() = 0;
  virtual bool Close() = 0;
  virtual std::string error() const = 0;
};

class CacheFileSystem {
 public:
  virtual ~CacheFileSystem() = default;
  // A new file (it must not exist yet); null with `error` set.
  virtual std::unique_ptr<CacheWritableFile> Create(const std::filesystem::path& path,
                                                    std::string& error);
};

namespace Caching {

// 150 days, the longest delay allowed.
constexpr int32_t kMaxExpirationDelay = 12'960'000;

bool IsVersionCached(const std::string& url, int32_t version);

// While one lives, IsVersionCached answers from one listing of the cache folder read when the
// first of them was made: a caller that checks thousands of entries in one go (the background
// stream) pays one directory read instead of a path look-up per entry. An entry in the listing is
// still read from disk for its expiry, so the answers are those of a look-up each; storing,
// opening or removing entries meanwhile drops the listing (look-ups go to disk again). Nests.
class ListingScope {
 public:
  ListingScope();
  ~ListingScope();
  ListingScope(const ListingScope&) = delete;
  ListingScope& operator=(const ListingScope&) = delete;
};
// Removes every entry; false when one could not be removed.
bool CleanCache();
// Bytes of the entries that have not expired.
int64_t spaceOccupied();
int32_t expirationDelay();
// 1 to kMaxExpirationDelay seconds; others are refused with a warning.
void SetExpirationDelay(int32_t seconds);

std::filesystem::path Folder();
// The file name of an entry: "<SHA-256 of the URL in hex>_<version>.bundle".
std::string EntryName(const std::string& url, int32_t version);

// Removes expired entries.
void RemoveExpired();

// Stores a verified bundle's bytes as the entry, replacing any older one in one rename; empty on
// success, else why not (nothing new is left then; an older entry stays as it was).
std::string Store(const std::string& url, int32_t version, std::string_view bytes);
// Opens the entry and marks it used; null with `error` set when it fails to open, in which case
// the entry has been removed.
std::shared_ptr<AssetBundle> Open(const std::string& url, int32_t version, std::string& error);

// Replaces the file system the cache writes through; null restores the real one.
void SetFileSystem(std::shared_ptr<CacheFileSystem> fileSystem);

}  // namespace Caching
