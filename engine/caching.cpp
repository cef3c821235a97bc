/*
 * Keeps downloaded bundles as files in one folder, with the file's name standing for URL and
 * version and its modification time for the last use. Store writes an entry under a temporary name
 * and renames it into place; Open loads it and renews its time; Expired compares that time with
 * the delay. Look-ups go to disk unless a ListingScope has read the folder's names beforehand.
 * Functions that may change the folder drop that listing first, so it is never used after such a
 * change.
 */
#include "engine/caching.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/asset_bundle.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/openssl_digests.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntrySuffix = ".bundle";

// Owns the descriptor; the destructor closes it when Close was not reached, as after a failed
// write.
class PosixWritableFile final : public CacheWritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  // May write less than asked, as write() does; WriteAll loops over the rest. An interrupted call
  // wrote nothing and is simply repeated.
  int64_t Write(const char* data, size_t size) override {
    for (;;) {
      const ssize_t n = ::write(fd_, data, size);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      error_ = std::strerror(errno);
      return -1;
    }
  }
  bool Sync() override {
    if (::fsync(fd_) == 0) return true;
    error_ = std::strerror(errno);
    return false;
  }
  bool Close() override {
    const int fd = fd_;
    // Cleared before the close, so the destructor does not close the descriptor again even when
    // this close fails.
    fd_ = -1;
    if (::close(fd) == 0) return true;
    error_ = std::strerror(errno);
    return false;
  }
  std::string error() const override { return error_; }

 private:
  int fd_;
  std::string error_;
};

// The cache folder's entry names, read once for a ListingScope.
struct Listing {
  int folder = -1;  // the folder, open for look-ups by name; -1 when it does not exist
  std::unordered_set<std::string> names;
  ~Listing() {
    if (folder >= 0) ::close(folder);
  }
};

struct CacheState {
  int32_t expirationDelay = Caching::kMaxExpirationDelay;
  std::shared_ptr<CacheFileSystem> fileSystem;
  int listingScopes = 0;
  std::unique_ptr<Listing> listing;  // while a scope lives and nothing changed the folder
};

CacheState& TheCacheState() {
  static CacheState state;
  return state;
}

// The folder is about to change: look-ups go to disk until the last scope ends.
void DropListing() {
  TheCacheState().listing.reset();
}

// Only the creation and writing of entries goes through the replaceable file system; look-ups,
// renames and removals use the disk directly.
CacheFileSystem& FileSystem() {
  static CacheFileSystem real;
  return TheCacheState().fileSystem ? *TheCacheState().fileSystem : real;
}

// The wall clock in seconds: the engine's (virtual in tests), else the system's.
double Now() {
  if (Engine* engine = Engine::Current()) return engine->UtcNow();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// With a delay of 60 and a last use at 1000.5, the entry still counts at 1060.5 and has expired at
// 1061.
bool Expired(const struct stat& info) {
  const double lastUse =
      static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9;
  return Now() - lastUse > static_cast<double>(TheCacheState().expirationDelay);
}

void MarkUsed(const fs::path& path) {
  const double now = Now();
  struct timespec times[2];
  // floor keeps the nanoseconds from going negative: 1000.25 becomes 1000 s and 250000000 ns.
  times[0].tv_sec = static_cast<time_t>(std::floor(now));
  times[0].tv_nsec = static_cast<long>((now - std::floor(now)) * 1e9);
  times[1] = times[0];
  // A failure is only logged: the entry stays usable but keeps its older time and so expires
  // earlier.
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    Debug::LogWarning("Caching: cannot mark " + path.filename().string() +
                      " used: " + std::strerror(errno));
  }
}

// Keeps the sweeps away from files that are not entries. A leading dot marks Store's temporary
// files, and a name that is nothing but the suffix is too short.
bool IsEntryName(const std::string& name) {
  return name.size() > std::strlen(kEntrySuffix) && name.front() != '.' &&
         name.compare(name.size() - std::strlen(kEntrySuffix), std::string::npos, kEntrySuffix) ==
             0;
}

fs::path EntryPath(const std::string& url, int32_t version) {
  return Caching::Folder() / Caching::EntryName(url, version);
}

// The same as text, for a look-up that needs no path object.
std::string EntryPathText(const std::string& url, int32_t version) {
  // Appending an empty path adds the trailing separator, so the name can be joined as plain text.
  return (Caching::Folder() / "").native() + Caching::EntryName(url, version);
}

// Returns "" on success. The order matters: the bytes are flushed before the caller renames the
// file, and the result of the close is checked because it can still report an error.
std::string WriteAll(CacheWritableFile& file, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const int64_t n = file.Write(bytes.data() + done, bytes.size() - done);
    if (n < 0) return "cannot write the cache entry: " + file.error();
    // Writing zero bytes is taken as a failure, since the loop would otherwise never end.
    if (n == 0) {
      return "short write of the cache entry: " + std::to_string(done) + " of " +
             std::to_string(bytes.size()) + " bytes";
    }
    done += static_cast<size_t>(n);
  }
  if (!file.Sync()) return "cannot flush the cache entry: " + file.error();
  if (!file.Close()) return "cannot close the cache entry: " + file.error();
  return {};
}

}  // namespace

std::unique_ptr<CacheWritableFile> CacheFileSystem::Create(const fs::path& path,
                                                           std::string& error) {
  // O_EXCL makes the call fail on a name that exists, so a file already there is never written
  // into.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<PosixWritableFile>(fd);
}

// Made when the first entry is stored. Kept per thread while the data folder stays the one chosen
// (a test program gives each case a folder of its own); a new choice is a new path object.
fs::path Caching::Folder() {
  thread_local const fs::path* folderOf = nullptr;
  thread_local fs::path folder;
  if (const fs::path& data = DataFolder::Path(); &data != folderOf) {
    folder = DataFolder::CachePath() / "bundles";
    folderOf = &data;
  }
  return folder;
}

// The form is the SHA-256 of the URL in 64 hex digits, '_', the version and the suffix, so version
// 3 ends in "_3.bundle". Hashing gives a URL of any length and any characters a valid file name,
// and versions of one URL are separate entries. Changing the form orphans the entries already on
// disk.
std::string Caching::EntryName(const std::string& url, int32_t version) {
  // One digest context kept per thread: making one per name cost as much as the digest.
  thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(
      EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || !EVP_DigestInit_ex(context.get(), OpenSslDigests::Sha256(), nullptr) ||
      !EVP_DigestUpdate(context.get(), url.data(), url.size()) ||
      !EVP_DigestFinal_ex(context.get(), digest, &length)) {
    // Falls back to the one-shot digest, with no kept context, when that context is missing or a
    // step fails.
    EVP_Digest(url.data(), url.size(), digest, &length, OpenSslDigests::Sha256(), nullptr);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  // Enough for the longest value, "-2147483648", which has 11 characters.
  char digits[12];
  const auto digitsEnd = std::to_chars(digits, digits + sizeof digits, version).ptr;
  std::string name(length * 2, '\0');
  for (unsigned int i = 0; i < length; ++i) {
    name[2 * i] = kHex[digest[i] >> 4];
    name[2 * i + 1] = kHex[digest[i] & 15];
  }
  name += '_';
  name.append(digits, digitsEnd);
  name += kEntrySuffix;
  return name;
}

// The listing can only rule an entry out. A listed name is still looked up on disk, because the
// file may have expired or been removed since the folder was read.
bool Caching::IsVersionCached(const std::string& url, int32_t version) {
  struct stat info {};
  if (const Listing* listing = TheCacheState().listing.get()) {
    // Saves the digest, and also covers the missing folder, whose descriptor of -1 must not reach
    // fstatat.
    if (listing->names.empty()) return false;
    const std::string name = EntryName(url, version);
    return listing->names.contains(name) &&
           ::fstatat(listing->folder, name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode) &&
           !Expired(info);
  }
  return ::stat(EntryPathText(url, version).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         !Expired(info);
}

Caching::ListingScope::ListingScope() {
  CacheState& state = TheCacheState();
  // Only the outermost scope reads the folder; a nested one just counts.
  if (state.listingScopes++ > 0) return;
  auto listing = std::make_unique<Listing>();
  listing->folder = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing->folder < 0) {
    // No folder, no entries; any other failure leaves the look-ups on disk.
    if (errno == ENOENT) state.listing = std::move(listing);
    return;
  }
  // closedir closes the descriptor it was given, so the reading gets a duplicate and the listing
  // keeps its own open for fstatat.
  const int reading = ::dup(listing->folder);
  DIR* folder = reading >= 0 ? ::fdopendir(reading) : nullptr;
  if (!folder) {
    if (reading >= 0) ::close(reading);
    return;
  }
  // readdir returns null both at the end and on an error; only errno tells them apart, so it has
  // to start at zero.
  errno = 0;
  while (const dirent* item = ::readdir(folder)) {
    std::string name(item->d_name);
    if (IsEntryName(name)) listing->names.insert(std::move(name));
  }
  const bool complete = errno == 0;
  ::closedir(folder);
  // A partial listing would report cached bundles as missing, so it is dropped and look-ups stay
  // on disk.
  if (complete) state.listing = std::move(listing);
}

Caching::ListingScope::~ListingScope() {
  if (--TheCacheState().listingScopes == 0) DropListing();
}

int32_t Caching::expirationDelay() {
  return TheCacheState().expirationDelay;
}

// A refused value leaves the delay in force unchanged.
void Caching::SetExpirationDelay(int32_t seconds) {
  if (seconds < 1 || seconds > kMaxExpirationDelay) {
    Debug::LogWarning("Caching: expiration delay " + std::to_string(seconds) + " s refused (1 to " +
                      std::to_string(kMaxExpirationDelay) + ")");
    return;
  }
  TheCacheState().expirationDelay = seconds;
}

void Caching::RemoveExpired() {
  DropListing();
  std::error_code ec;
  // Without a folder the error code is set and the loop has nothing to visit. A file that cannot
  // be removed does no harm to look-ups, which test the expiry themselves.
  for (const auto& item : fs::directory_iterator(Folder(), ec)) {
    const std::string name = item.path().filename().string();
    if (!IsEntryName(name)) continue;
    struct stat info {};
    if (::stat(item.path().c_str(), &info) == 0 && Expired(info)) {
      std::error_code removeError;
      fs::remove(item.path(), removeError);
    }
  }
}

int64_t Caching::spaceOccupied() {
  // Sweeps first, so the total leaves out expired entries that could be removed. This also drops
  // the listing.
  RemoveExpired();
  int64_t total = 0;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(Folder(), ec)) {
    if (!IsEntryName(item.path().filename().string())) continue;
    struct stat info {};
    if (::stat(item.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) total += info.st_size;
  }
  return total;
}

// Goes on after a failed removal, so as much as possible is freed, and then returns false. An
// empty or missing folder gives true.
bool Caching::CleanCache() {
  DropListing();
  bool all = true;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(Folder(), ec)) {
    if (!IsEntryName(item.path().filename().string())) continue;
    std::error_code removeError;
    if (!fs::remove(item.path(), removeError) || removeError) all = false;
  }
  return all;
}

// Returns "" on success. Since rename replaces the target in one step, a reader finds either the
// earlier entry or the complete new one, never a half-written file.
std::string Caching::Store(const std::string& url, int32_t version, std::string_view bytes) {
  DropListing();
  static std::atomic<uint64_t> counter{0};
  const fs::path target = EntryPath(url, version);
  // In the same folder as the target, because rename does not work across file systems. The
  // process id and the counter keep simultaneous stores apart.
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                              std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::error_code ec;
  // The result is not tested here: if the folder could not be made, Create fails next and reports
  // the reason.
  fs::create_directories(target.parent_path(), ec);
  std::string error;
  auto file = FileSystem().Create(temporary, error);
  if (!file) {
    error = "cannot create the cache entry: " + error;
  } else {
    error = WriteAll(*file, bytes);
    file.reset();
  }
  if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = std::string("cannot rename the cache entry: ") + std::strerror(errno);
  }
  if (!error.empty()) {
    fs::remove(temporary, ec);
    return error;
  }
  // The rename is made durable with the folder.
  const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  // Sets the time from Now(), the clock Expired compares with; the file system's own time could
  // differ from the engine's clock.
  MarkUsed(target);
  return {};
}

std::shared_ptr<AssetBundle> Caching::Open(const std::string& url, int32_t version,
                                           std::string& error) {
  DropListing();
  const fs::path path = EntryPath(url, version);
  // Tested before loading, so that a missing engine is not mistaken for a damaged file and the
  // entry deleted for it.
  if (!Engine::Current()) {
    error = "a cached bundle opens only inside a running engine";
    return nullptr;
  }
  std::string reason;
  auto bundle = AssetBundle::LoadFromFile(path, reason);
  if (!bundle) {
    std::error_code ec;
    // Removed so that the next request for this version downloads it again instead of failing on
    // the same file.
    fs::remove(path, ec);
    error = "the cached bundle " + url + " (version " + std::to_string(version) +
            ") failed to open and was removed from the cache: " + reason;
    return nullptr;
  }
  MarkUsed(path);
  return bundle;
}

// Null brings back the real file system.
void Caching::SetFileSystem(std::shared_ptr<CacheFileSystem> fileSystem) {
  TheCacheState().fileSystem = std::move(fileSystem);
}
