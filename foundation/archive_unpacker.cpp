#include "foundation/archive_unpacker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "engine/log.h"
#include "engine/settings.h"
#include "foundation/atomic_file.h"
#include "foundation/write_steps.h"

namespace {

namespace fs = std::filesystem;

Error ArchiveError(int32_t code, const std::string& description) {
  return Error(std::string(ArchiveErrorDomain), code,
               nlohmann::ordered_json{{std::string(Error::DescriptionKey), description}});
}

std::string SystemReason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Removes the temporary folder (and whatever is left in it) when the unpack ends.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(fs::path path) : path_(std::move(path)) {}
  ~TemporaryFolder() {
    // After a swap it is empty as a rule: one rmdir then.
    if (::rmdir(path_.c_str()) == 0) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// An open descriptor, closed at the end of its scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

Descriptor OpenFolder(const fs::path& folder) {
  return Descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Holds an exclusive lock on the open target folder, so that swaps of several processes take
// turns.
class FolderLock {
 public:
  explicit FolderLock(int folder) : fd_(folder) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Plain names joined by single "/" (a trailing "/" marks a folder), none of them "." or "..".
bool IsPlainFolderPath(std::string_view path) {
  if (path.ends_with('/')) path.remove_suffix(1);
  if (path.empty()) return false;
  for (size_t at = 0;;) {
    const size_t end = path.find('/', at);
    if (!IsPlainFileName(path.substr(at, end == std::string_view::npos ? end : end - at))) {
      return false;
    }
    if (end == std::string_view::npos) return true;
    at = end + 1;
  }
}

struct Entry {
  zip_uint64_t index = 0;
  std::string name;
  uint64_t size = 0;
  uint32_t crc = 0;
  bool changed = true;      // false when the target already holds exactly these bytes
  bool hadTarget = true;    // false when the target was missing as the entry was inflated
  bool superseded = false;  // a later entry goes to the same name: checked, never written
  std::vector<uint8_t> bytes;  // inflated, when they are kept to be written later
};

class Unpacking {
 public:
  explicit Unpacking(const ArchiveUnpackRequest& request)
      : request_(request),
        origin_(request.archive.empty() ? std::string("archive in memory")
                                        : request.archive.string()) {}

  std::optional<Error> Run(std::vector<std::string>* unpacked) {
    if (auto error = Prepare()) return error;
    if (auto error = OnThreads(Step::kInflateAndWrite)) return error;
    if (auto error = Swap()) return error;
    if (unpacked) {
      for (const Entry& entry : entries_) {
        if (!entry.superseded) unpacked->push_back(entry.name);
      }
    }
    return std::nullopt;
  }

  // Every check, and every entry inflated into memory with its CRC checked; nothing is written
  // in the target folder.
  std::optional<Error> RunInflate() {
    if (auto error = Prepare()) return error;
    if (auto error = OnThreads(Step::kInflate)) return error;
    for (const Entry& entry : entries_) {
      if (!entry.superseded) inflated_.push_back({entry.name, entry.bytes});
    }
    return std::nullopt;
  }

  // After RunInflate: the files written, flushed and put in place.
  std::optional<Error> RunCommit() {
    std::optional<Error> error = OnThreads(Step::kWrite);
    if (!error) error = Swap();
    temporaryFolder_.reset();
    return error;
  }

  // The inflated files of RunInflate, in archive order (filled by it).
  const std::vector<ArchiveUnpacker::InflatedFile>& InflatedFiles() const { return inflated_; }

 private:
  Error Fail(int32_t code, const std::string& what) const {
    return ArchiveError(code, origin_ + ": " + what);
  }
  Error EntryFail(int32_t code, const Entry& entry, const std::string& what) const {
    return Fail(code, "entry '" + entry.name + "' " + what);
  }

  // An archive file up to this size is read into memory once, and every handle on it is opened
  // from there: opening a zip from a file costs a seek and a read for each entry's header, on
  // each handle.
  static constexpr uint64_t kReadWholeUpToBytes = uint64_t{64} << 20;

  std::optional<Error> Prepare() {
    if (auto error = Open()) return error;
    if (auto error = Plan()) return error;
    if (auto error = MakeTemporaryFolder()) return error;
    temporaryFolder_.emplace(temporary_);
    return std::nullopt;
  }

  std::optional<Error> Open() {
    archiveBytes_ = request_.archiveBytes;
    if (!request_.archive.empty()) {
      std::error_code ec;
      const uintmax_t size = fs::file_size(request_.archive, ec);
      // A file that cannot be read here is opened by libzip below, which names the reason.
      if (!ec && size <= kReadWholeUpToBytes) {
        if (std::optional<AtomicFile::Bytes> bytes = AtomicFile::Read(request_.archive)) {
          archiveFile_ = std::move(*bytes);
          archiveBytes_ = archiveFile_;
        }
      }
    }
    return OpenInto(archive_);
  }

  // Opens the archive (another handle on it for each thread: libzip reads one handle on one
  // thread at a time). A handle on bytes in memory that the first handle already checked for
  // consistency is not checked again: libzip's check reads every entry's local header, at the
  // cost of a time zone look-up each.
  std::optional<Error> OpenInto(Zip& archive, bool again = false) const {
    zip_error_t error;
    zip_error_init(&error);
    if (request_.archive.empty() || !archiveFile_.empty()) {
      zip_source_t* source =
          zip_source_buffer_create(archiveBytes_.data(), archiveBytes_.size(), 0, &error);
      if (source) {
        archive.reset(
            zip_open_from_source(source, again ? ZIP_RDONLY : ZIP_RDONLY | ZIP_CHECKCONS, &error));
        if (!archive) zip_source_free(source);
      }
    } else {
      int code = 0;
      archive.reset(zip_open(request_.archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
      if (!archive) zip_error_init_with_code(&error, code);
    }
    std::optional<Error> result;
    if (!archive) result = Fail(ArchiveErrorCode::Unreadable, zip_error_strerror(&error));
    zip_error_fini(&error);
    return result;
  }

  // What the threads of OnThreads do with each entry.
  enum class Step {
    kInflateAndWrite,  // inflate, then write and flush
    kInflate,          // inflate and keep the bytes
    kWrite,            // write and flush the kept bytes
  };

  // Runs the step for every entry on up to kThreads threads (the calling one among them), each
  // with its own handle on the archive when it inflates; then, for a step that writes, the same
  // threads wait for the disk on the written files, so that the waits of the batch overlap. Every
  // file is on disk before any is renamed into place. (One syncfs for the batch would also wait
  // for every other program's unwritten data on that file system: unbounded on a busy one.) On
  // failures the error of the first entry in archive order that failed is returned.
  std::optional<Error> OnThreads(Step step) {
    static constexpr std::size_t kThreads = 4;
    const bool inflates = step != Step::kWrite;
    const bool writes = step != Step::kInflate;
    // Inflating alone, a thread of its own (with a handle on the archive, whose opening costs as
    // much as inflating a few hundred KiB) pays only for so many bytes; writing, the threads
    // overlap the waits for the disk too.
    static constexpr uint64_t kInflatedBytesPerThread = uint64_t{1} << 20;
    uint64_t inflated = 0;
    for (const Entry& entry : entries_) inflated += entry.size;
    // The calling thread is always one of them, even with no entry to work on: it counts itself
    // out of `busy` below, which must not wrap.
    const std::size_t threads = std::max<std::size_t>(1, std::min<std::size_t>(
        {writes ? kThreads : std::clamp<std::size_t>(inflated / kInflatedBytesPerThread, 1, kThreads),
         entries_.size(), std::size_t{std::max(1u, std::thread::hardware_concurrency())}}));
    std::vector<std::optional<Error>> errors(entries_.size());
    // Each written file stays open until its flush, so that it is not opened again for it; past
    // kKeptOpen files at once the rest are closed and opened again, to stay far from the
    // process's limit on descriptors.
    static constexpr std::size_t kKeptOpen = 256;
    std::vector<Descriptor> written(writes ? entries_.size() : 0);
    std::atomic<std::size_t> keptOpen{0};
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> nextFlushed{0};
    std::atomic<bool> failed{false};
    // Threads still inflating or writing; the flushes start when none is (a mutex and a
    // condition: the standard barrier spins and wakes its waiters far more often).
    std::size_t busy = threads;
    std::mutex mutex;
    std::condition_variable allWritten;
    auto work = [&](zip_t* archive) {
      std::vector<uint8_t> bytes;
      for (std::size_t i; (archive || !inflates) && !failed &&
                          (i = next.fetch_add(1)) < entries_.size();) {
        Entry& entry = entries_[i];
        if (inflates) errors[i] = Inflate(entry, archive, bytes);
        if (!errors[i] && step == Step::kInflate) {
          entry.bytes.swap(bytes);
        } else if (!errors[i] && writes) {
          int fd = -1;
          errors[i] = Write(entry, step == Step::kWrite ? entry.bytes : bytes,
                            keptOpen.fetch_add(1) < kKeptOpen ? &fd : nullptr);
          written[i] = Descriptor(fd);
        }
        if (errors[i]) failed = true;
      }
      if (!writes) return;
      {
        std::unique_lock lock(mutex);
        if (--busy == 0) {
          allWritten.notify_all();
        } else {
          allWritten.wait(lock, [&] { return busy == 0; });
        }
      }
      for (std::size_t i; !failed && (i = nextFlushed.fetch_add(1)) < entries_.size();) {
        const Entry& entry = entries_[i];
        std::string reason;
        if (!entry.changed) continue;
        if (!(written[i].get() >= 0
                  ? AtomicFile::FlushOpen(written[i].get(), entry.name, &reason)
                  : AtomicFile::FlushAt(temporaryFd_.get(), entry.name, &reason))) {
          errors[i] = EntryFail(ArchiveErrorCode::CannotWrite, entry,
                                "not written in " + temporary_.string() + ": " + reason);
          failed = true;
        } else {
          WriteSteps::Done("flush", entry.name);
        }
      }
    };
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
      helpers.emplace_back([&] {
        // A handle that does not open leaves its share of the inflating to the others.
        Zip own;
        work(!inflates || OpenInto(own, true) ? nullptr : own.get());
      });
    }
    work(archive_.get());
    helpers.clear();
    for (std::optional<Error>& error : errors) {
      if (error) return std::move(error);
    }
    return std::nullopt;
  }

  // Every check that needs no inflating, before anything is written.
  std::optional<Error> Plan() {
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    const ArchiveLimits& limits = request_.limits;
    if (count < 0) return Fail(ArchiveErrorCode::Unreadable, "cannot count the entries");
    if (static_cast<uint64_t>(count) > limits.maxEntries) {
      return Fail(ArchiveErrorCode::Refused, "holds " + std::to_string(count) +
                                                 " entries, over the limit of " +
                                                 std::to_string(limits.maxEntries));
    }
    const std::set<std::string, std::less<>> allowed(request_.allowedNames.begin(),
                                                     request_.allowedNames.end());
    const bool oneTarget = request_.everyEntryAs.has_value();
    if (oneTarget && !IsPlainFileName(*request_.everyEntryAs)) {
      return Fail(ArchiveErrorCode::Refused,
                  "cannot be written to '" + *request_.everyEntryAs + "'");
    }
    std::set<std::string, std::less<>> seen;
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
      Entry entry;
      entry.index = static_cast<zip_uint64_t>(i);
      const char* name = zip_get_name(archive_.get(), entry.index, 0);
      if (!name)
        return Fail(ArchiveErrorCode::Unreadable,
                    "cannot read the name of entry " + std::to_string(i));
      entry.name = name;
      if (oneTarget) {
        if (entry.name.ends_with('/') && IsPlainFolderPath(entry.name)) continue;
        if (!IsPlainFolderPath(entry.name)) {
          return EntryFail(ArchiveErrorCode::Refused, entry, "is not a name this archive may hold");
        }
        entry.name = *request_.everyEntryAs;
        for (Entry& earlier : entries_) earlier.superseded = true;
      } else if (request_.nameWithoutFolder) {
        if (entry.name.ends_with('/') && IsPlainFolderPath(entry.name)) continue;
        if (!IsPlainFolderPath(entry.name)) {
          return EntryFail(ArchiveErrorCode::Refused, entry, "is not a name this archive may hold");
        }
        entry.name = entry.name.substr(entry.name.rfind('/') + 1);
      }
      if (!oneTarget && (!IsPlainFileName(entry.name) || !allowed.contains(entry.name))) {
        return EntryFail(ArchiveErrorCode::Refused, entry, "is not a name this archive may hold");
      }
      if (!seen.insert(entry.name).second && !oneTarget) {
        return EntryFail(ArchiveErrorCode::Refused, entry, "appears twice");
      }
      zip_stat_t stat;
      zip_stat_init(&stat);
      constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
      if (zip_stat_index(archive_.get(), entry.index, 0, &stat) != 0 ||
          (stat.valid & kNeeded) != kNeeded) {
        return EntryFail(ArchiveErrorCode::Unreadable, entry, "has no readable size");
      }
      if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        return EntryFail(ArchiveErrorCode::Refused, entry, "is encrypted");
      }
      entry.size = stat.size;
      entry.crc = stat.crc;
      if (entry.size > limits.maxEntryBytes) {
        return EntryFail(ArchiveErrorCode::Refused, entry,
                         "claims " + std::to_string(entry.size) + " bytes, over the limit of " +
                             std::to_string(limits.maxEntryBytes));
      }
      if (entry.size >= ArchiveLimits::kRatioCheckedFromBytes &&
          entry.size / std::max<uint64_t>(stat.comp_size, 1) >= limits.maxCompressionRatio) {
        return EntryFail(ArchiveErrorCode::Refused, entry,
                         "inflates " + std::to_string(stat.comp_size) + " bytes to " +
                             std::to_string(entry.size) + ", over the compression ratio limit of " +
                             std::to_string(limits.maxCompressionRatio));
      }
      total += entry.size;
      if (total > limits.maxTotalBytes) {
        return Fail(ArchiveErrorCode::Refused, "claims more than " +
                                                   std::to_string(limits.maxTotalBytes) +
                                                   " bytes in all (at entry '" + entry.name + "')");
      }
      entries_.push_back(std::move(entry));
    }
    if (oneTarget) {
      if (entries_.empty()) return Fail(ArchiveErrorCode::Refused, "holds no file");
      return std::nullopt;
    }
    std::string missing;
    for (const std::string& name : request_.requiredNames) {
      if (seen.contains(name)) continue;
      missing += missing.empty() ? "" : ", ";
      missing += name;
    }
    if (!missing.empty()) return Fail(ArchiveErrorCode::Refused, "lacks " + missing);
    return std::nullopt;
  }

  std::optional<Error> MakeTemporaryFolder() {
    const fs::path& folder = request_.folder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      return Fail(ArchiveErrorCode::CannotWrite,
                  "cannot create " + folder.string() + ": " + ec.message());
    }
    folderFd_ = OpenFolder(folder);
    if (folderFd_.get() < 0) {
      return Fail(ArchiveErrorCode::CannotWrite,
                  "cannot open " + folder.string() + ": " + SystemReason(errno));
    }
    for (int attempt = 0;; ++attempt) {
      temporary_ = AtomicFile::TemporaryPathFor(folder / "unpack");
      if (::mkdir(temporary_.c_str(), 0700) == 0) {
        WriteSteps::Done("make", temporary_.string());
        temporaryFd_ = OpenFolder(temporary_);
        if (temporaryFd_.get() >= 0) return std::nullopt;
        const int error = errno;
        ::rmdir(temporary_.c_str());
        return Fail(ArchiveErrorCode::CannotWrite,
                    "cannot open " + temporary_.string() + ": " + SystemReason(error));
      }
      if (errno != EEXIST || attempt == 100) {
        return Fail(ArchiveErrorCode::CannotWrite,
                    "cannot create " + temporary_.string() + ": " + SystemReason(errno));
      }
    }
  }

  // Inflates one entry into `bytes` and checks its size and CRC.
  std::optional<Error> Inflate(const Entry& entry, zip_t* archive,
                               std::vector<uint8_t>& bytes) const {
    const ZipFile file(zip_fopen_index(archive, entry.index, 0));
    if (!file) {
      return EntryFail(ArchiveErrorCode::Unreadable, entry,
                       std::string("cannot be opened: ") + zip_strerror(archive));
    }
    bytes.resize(entry.size);
    uint64_t done = 0;
    uint8_t overflow = 0;
    for (;;) {
      // One byte past the claim is asked for, so that an entry inflating past it is seen.
      uint8_t* into = done < entry.size ? bytes.data() + done : &overflow;
      const uint64_t want = done < entry.size ? std::min<uint64_t>(entry.size - done, 1 << 20) : 1;
      const zip_int64_t n = zip_fread(file.get(), into, want);
      if (n < 0) {
        return EntryFail(ArchiveErrorCode::Unreadable, entry,
                         std::string("cannot be inflated: ") + zip_file_strerror(file.get()));
      }
      if (n == 0) break;
      if (done >= entry.size) {
        return EntryFail(ArchiveErrorCode::Refused, entry, "inflates past its claimed size");
      }
      done += static_cast<uint64_t>(n);
    }
    if (done != entry.size) {
      return EntryFail(
          ArchiveErrorCode::Unreadable, entry,
          "ends after " + std::to_string(done) + " of " + std::to_string(entry.size) + " bytes");
    }
    uLong crc = crc32(0L, Z_NULL, 0);
    for (uint64_t at = 0; at < done;) {
      const auto chunk = static_cast<uInt>(std::min<uint64_t>(done - at, 1u << 30));
      crc = crc32(crc, bytes.data() + at, chunk);
      at += chunk;
    }
    if (static_cast<uint32_t>(crc) != entry.crc) {
      return EntryFail(ArchiveErrorCode::Unreadable, entry, "fails its CRC check");
    }
    return std::nullopt;
  }

  // Writes one entry's bytes into the temporary folder (once; OnThreads flushes it to disk and
  // the swap renames it into place) unless the target already holds exactly these bytes.
  // With `keptOpen`, the written file's descriptor is left open there (-1 when none was written).
  std::optional<Error> Write(Entry& entry, std::span<const uint8_t> bytes,
                             int* keptOpen = nullptr) const {
    if (entry.superseded) {
      entry.changed = false;
      return std::nullopt;
    }
    std::string reason;
    if (const std::optional<AtomicFile::Bytes> old =
            AtomicFile::Read(request_.folder / entry.name, &reason)) {
      if (old->size() == bytes.size() && std::equal(old->begin(), old->end(), bytes.begin())) {
        entry.changed = false;
        return std::nullopt;
      }
    } else if (reason.empty()) {
      entry.hadTarget = false;
    }
    if (!AtomicFile::WriteFreshAt(temporaryFd_.get(), entry.name, bytes, &reason, keptOpen)) {
      return EntryFail(ArchiveErrorCode::CannotWrite, entry,
                       "not written in " + temporary_.string() + ": " + reason);
    }
    WriteSteps::Done("write", entry.name);
    return std::nullopt;
  }

  // Renames every changed file into place. The old files are kept as links in the temporary
  // folder first (in "old", made when the first is met), so a rename that fails midway is
  // undone. A file whose target was missing goes in with one rename that replaces nothing.
  std::optional<Error> Swap() {
    const int from = temporaryFd_.get();
    const int to = folderFd_.get();
    auto backup = [](const Entry& entry) { return "old/" + entry.name; };
    auto target = [&](const Entry& entry) { return (request_.folder / entry.name).string(); };
    const FolderLock lock(to);
    struct Swapped {
      const Entry* entry;
      bool hadOld;
    };
    std::vector<Swapped> swapped;
    auto undo = [&] {
      for (auto it = swapped.rbegin(); it != swapped.rend(); ++it) {
        const std::string& name = it->entry->name;
        if (it->hadOld) {
          ::renameat(from, backup(*it->entry).c_str(), to, name.c_str());
        } else {
          ::unlinkat(to, name.c_str(), 0);
        }
      }
    };
    bool backupsMade = false;
    for (const Entry& entry : entries_) {
      if (!entry.changed) continue;
      const char* name = entry.name.c_str();
      if (!entry.hadTarget) {
        if (::renameat2(from, name, to, name, RENAME_NOREPLACE) == 0) {
          swapped.push_back({&entry, false});
          WriteSteps::Done("rename", entry.name);
          continue;
        }
        // Another writer put a file there since, or the file system cannot rename without
        // replacing: the old file is kept as below.
        if (errno != EEXIST && errno != EINVAL) {
          const int error = errno;
          undo();
          return EntryFail(ArchiveErrorCode::CannotWrite, entry,
                           "cannot be put in place as " + target(entry) + ": " +
                               SystemReason(error));
        }
      }
      if (!backupsMade) {
        if (::mkdirat(from, "old", 0700) != 0) {
          const int error = errno;
          undo();
          return Fail(ArchiveErrorCode::CannotWrite, "cannot create " +
                                                          (temporary_ / "old").string() + ": " +
                                                          SystemReason(error));
        }
        backupsMade = true;
        WriteSteps::Done("make", "old");
      }
      bool hadOld = true;
      if (::linkat(to, name, from, backup(entry).c_str(), 0) != 0) {
        if (errno != ENOENT) {
          const int error = errno;
          undo();
          return EntryFail(ArchiveErrorCode::CannotWrite, entry,
                           "cannot keep the old " + target(entry) + ": " + SystemReason(error));
        }
        hadOld = false;
      } else {
        WriteSteps::Done("keep", entry.name);
      }
      if (::renameat(from, name, to, name) != 0) {
        const int error = errno;
        if (hadOld) ::unlinkat(from, backup(entry).c_str(), 0);
        undo();
        return EntryFail(ArchiveErrorCode::CannotWrite, entry,
                         "cannot replace " + target(entry) + ": " + SystemReason(error));
      }
      swapped.push_back({&entry, hadOld});
      WriteSteps::Done("rename", entry.name);
    }
    if (!swapped.empty() && request_.flushFolder) {
      ::fsync(to);
      WriteSteps::Done("flush", request_.folder.string());
    }
    return std::nullopt;
  }

  const ArchiveUnpackRequest request_;
  const std::string origin_;
  Zip archive_;
  std::vector<Entry> entries_;
  // The archive's bytes: the request's, or the file's read into archiveFile_ (empty when the
  // file is opened from the disk).
  std::span<const uint8_t> archiveBytes_;
  AtomicFile::Bytes archiveFile_;
  Descriptor folderFd_;
  fs::path temporary_;
  Descriptor temporaryFd_;
  std::vector<ArchiveUnpacker::InflatedFile> inflated_;
  // Removes the temporary folder when the unpack ends (declared last: it goes first).
  std::optional<TemporaryFolder> temporaryFolder_;
};

}  // namespace

ArchiveLimits ArchiveLimits::FromSettings(std::string_view prefix) {
  ArchiveLimits limits;
  auto read = [&](const char* name, uint64_t& value) {
    const std::string key = std::string(prefix) + "." + name;
    if (!Settings::Get(key)) return;
    // A key with a declared range gives the default itself when the value is outside it.
    const int64_t setting = Settings::GetInt(key, static_cast<int64_t>(value));
    if (setting <= 0) {
      Debug::LogWarning("setting " + key + " must be a whole number above 0; using " +
                        std::to_string(value));
      return;
    }
    value = static_cast<uint64_t>(setting);
  };
  read("max_entries", limits.maxEntries);
  read("max_entry_bytes", limits.maxEntryBytes);
  read("max_total_bytes", limits.maxTotalBytes);
  read("max_compression_ratio", limits.maxCompressionRatio);
  return limits;
}

namespace {

// The threads of the background unpacks this process started and nobody has waited for yet. A
// process that ends waits for them (as its statics go), so that a normal exit leaves no unpack
// half done. A child forked meanwhile has none of those threads: it forgets them.
class BackgroundUnpacks {
 public:
  ~BackgroundUnpacks() { WaitForAll(); }
  // Runs the work on a thread of its own.
  void Start(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    ForgetInherited();
    ++running_;
    threads_.emplace_back([this, work = std::move(work)] {
      work();
      std::lock_guard done(mutex_);
      --running_;
      ended_.notify_all();
    });
  }
  // Returns once no work runs, whoever else waits at the same time.
  void WaitForAll() {
    std::vector<std::thread> threads;
    {
      std::unique_lock lock(mutex_);
      ForgetInherited();
      ended_.wait(lock, [this] { return running_ == 0; });
      threads.swap(threads_);
    }
    for (std::thread& thread : threads) thread.join();
  }

 private:
  // In a forked child (the mutex is held): the parent's threads are not there to join, nor to be
  // let go, so their handles are left as they are, never destroyed.
  void ForgetInherited() {
    if (owner_ == ::getpid()) return;
    owner_ = ::getpid();
    if (!threads_.empty()) new std::vector<std::thread>(std::move(threads_));
    threads_.clear();
    running_ = 0;
  }

  pid_t owner_ = ::getpid();
  std::mutex mutex_;
  std::condition_variable ended_;
  std::size_t running_ = 0;
  std::vector<std::thread> threads_;
};

BackgroundUnpacks& Background() {
  static BackgroundUnpacks unpacks;
  return unpacks;
}

}  // namespace

namespace ArchiveUnpacker {

std::optional<Error> Unpack(const ArchiveUnpackRequest& request,
                            std::vector<std::string>* unpacked) {
  WaitForBackgroundUnpacks();
  return Unpacking(request).Run(unpacked);
}

std::optional<Error> UnpackInBackground(
    const ArchiveUnpackRequest& request,
    std::shared_ptr<const std::vector<InflatedFile>>& files,
    std::function<void(const std::optional<Error>&)> finished) {
  WaitForBackgroundUnpacks();
  auto unpacking = std::make_shared<Unpacking>(request);
  if (std::optional<Error> error = unpacking->RunInflate()) return error;
  files = std::shared_ptr<const std::vector<InflatedFile>>(unpacking, &unpacking->InflatedFiles());
  Background().Start([unpacking, finished = std::move(finished)] {
    const std::optional<Error> error = unpacking->RunCommit();
    if (finished) finished(error);
  });
  return std::nullopt;
}

void WaitForBackgroundUnpacks() { Background().WaitForAll(); }

}  // namespace ArchiveUnpacker
