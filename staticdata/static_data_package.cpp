#include "staticdata/static_data_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "foundation/archive_unpacker.h"
#include "foundation/atomic_file.h"
#include "foundation/write_steps.h"
#include "records/store_file.h"
#include "staticdata/static_data_error.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/store_file_loading.h"

namespace {

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

Error PackageError(const std::string& what) {
  return StaticDataError(StaticDataErrorCode::UnreadableFile, "static data package: " + what);
}

std::optional<Error> OpenFromMemory(std::span<const uint8_t> bytes, Zip& archive) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return PackageError("cannot read the bytes");
  }
  archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    zip_source_free(source);
    const std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    return PackageError(message);
  }
  zip_error_fini(&error);
  return std::nullopt;
}

std::optional<Error> ReadEntry(zip_t* archive, zip_uint64_t index, std::vector<uint8_t>& bytes) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    return PackageError("cannot size entry " + std::to_string(index));
  }
  // The size is the archive's own claim: bound it before taking memory for it.
  const auto limit = static_cast<zip_uint64_t>(
      std::max<int64_t>(0, Settings::GetInt("static_data.max_entry_bytes", int64_t{256} << 20)));
  if (stat.size > limit) {
    return PackageError("entry " + std::to_string(index) + " claims " + std::to_string(stat.size) +
                        " bytes, over the limit of " + std::to_string(limit));
  }
  const std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) return PackageError("cannot open entry " + std::to_string(index));
  bytes.resize(stat.size);
  const zip_int64_t read = zip_fread(file.get(), bytes.data(), stat.size);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
    return PackageError("cannot inflate entry " + std::to_string(index));
  }
  return std::nullopt;
}

// What a folder holds after an unpack, written beside the store files: the package's size and
// each entry's name, size and CRC (from the package's directory: nothing is inflated), then each
// file's size, inode and change time as the unpack left it. A start whose package and folder still
// match it needs no unpack; a file lost, resized or written since, or another package, does.
//
// The note is what makes the folder all or nothing across a crash of the system, with one wait
// for the disk: the unpack flushes every store file's bytes (from its threads, the waits
// overlapping) before any is renamed into place, and the note is only written after that. The
// folder is flushed once at the end, for the renames and the note's name; the note's bytes are not
// waited for: after a crash either the note is missing or unreadable (the next start unpacks
// again), or it names the inodes and change times the swap left, which a name that the crash
// took back to an old file, or to nothing, no longer has. So a folder whose note matches holds
// every file whole, and any other folder is unpacked again.
constexpr std::string_view kUnpackedNoteName = "static_data.unpacked";

// Little-endian fields of a zip's directory.
uint32_t Le16(const uint8_t* at) { return uint32_t{at[0]} | uint32_t{at[1]} << 8; }
uint32_t Le32(const uint8_t* at) { return Le16(at) | Le16(at + 2) << 16; }

// The package's central directory: its last bytes, read with two reads.
std::optional<std::vector<uint8_t>> CentralDirectory(const std::filesystem::path& package,
                                                     uint64_t& size, uint32_t& entries) {
  const int fd = ::open(package.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> directory;
  struct stat info {};
  // The end record is the last 22 bytes but for a comment of up to 64 KiB.
  constexpr size_t kEndRecord = 22;
  constexpr size_t kTail = kEndRecord + 0xFFFF;
  auto readAt = [fd](std::vector<uint8_t>& into, uint64_t offset) {
    for (size_t done = 0; done < into.size();) {
      const ssize_t n = ::pread(fd, into.data() + done, into.size() - done,
                                static_cast<off_t>(offset + done));
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  };
  if (::fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(kEndRecord)) {
    size = static_cast<uint64_t>(info.st_size);
    std::vector<uint8_t> tail(std::min<uint64_t>(size, kTail));
    if (readAt(tail, size - tail.size())) {
      for (size_t at = tail.size() - kEndRecord + 1; at-- > 0;) {
        const uint8_t* end = tail.data() + at;
        if (Le32(end) != 0x06054b50 || at + kEndRecord + Le16(end + 20) != tail.size()) continue;
        // One disk only; a zip64 archive marks its counts and offsets as all ones.
        const uint32_t directorySize = Le32(end + 12);
        const uint32_t offset = Le32(end + 16);
        entries = Le16(end + 10);
        if (Le16(end + 4) != 0 || Le16(end + 6) != 0 || Le16(end + 8) != entries ||
            entries == 0xFFFF || offset == 0xFFFFFFFF ||
            uint64_t{offset} + directorySize > size - tail.size() + at) {
          break;
        }
        directory.emplace(directorySize);
        if (!readAt(*directory, offset)) directory.reset();
        break;
      }
    }
  }
  ::close(fd);
  return directory;
}

// The package's half of the note, and its entries' names, from the package's central directory;
// nullopt when the package cannot be read so (the unpack then goes ahead, and names the reason
// if there is one). The directory is read here rather than through libzip, whose opening of an
// archive converts every entry's date with mktime, which looks the time zone file up each time:
// most of the time of an unchanged start's check.
std::optional<std::string> PackageNote(const std::filesystem::path& package,
                                       std::vector<std::string>& names) {
  uint64_t size = 0;
  uint32_t entries = 0;
  const std::optional<std::vector<uint8_t>> directory = CentralDirectory(package, size, entries);
  if (!directory) return std::nullopt;
  std::string note = "package " + std::to_string(size) + "\n";
  constexpr size_t kEntryRecord = 46;
  size_t at = 0;
  for (uint32_t i = 0; i < entries; ++i) {
    if (directory->size() - at < kEntryRecord) return std::nullopt;
    const uint8_t* entry = directory->data() + at;
    const size_t nameSize = Le16(entry + 28);
    const size_t recordSize = kEntryRecord + nameSize + Le16(entry + 30) + Le16(entry + 32);
    const uint32_t inflatedSize = Le32(entry + 24);
    if (Le32(entry) != 0x02014b50 || directory->size() - at < recordSize ||
        inflatedSize == 0xFFFFFFFF || Le32(entry + 20) == 0xFFFFFFFF) {
      return std::nullopt;
    }
    const std::string_view name(reinterpret_cast<const char*>(entry + kEntryRecord), nameSize);
    // Store file names are plain ASCII; another name is left to the unpack to judge.
    if (std::ranges::any_of(name, [](char c) { return c < ' ' || c > '~'; })) return std::nullopt;
    names.emplace_back(name);
    note += "entry " + names.back() + " " + std::to_string(inflatedSize) + " " +
            std::to_string(Le32(entry + 16)) + "\n";
    at += recordSize;
  }
  return note;
}

// The folder's half of the note: each named file's size, inode and change time; nullopt when one
// is missing.
std::optional<std::string> FolderNote(const std::filesystem::path& folder,
                                      const std::vector<std::string>& names) {
  std::string note;
  for (const std::string& name : names) {
    struct stat info {};
    if (::stat((folder / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    note += "file " + name + " " + std::to_string(info.st_size) + " " +
            std::to_string(info.st_ino) + " " + std::to_string(info.st_ctim.tv_sec) + "." +
            std::to_string(info.st_ctim.tv_nsec) + "\n";
  }
  return note;
}

bool UnpackedAlready(const std::filesystem::path& folder, const std::string& packageNote,
                     const std::vector<std::string>& names) {
  const std::optional<AtomicFile::Bytes> written = AtomicFile::Read(folder / kUnpackedNoteName);
  if (!written) return false;
  const std::optional<std::string> files = FolderNote(folder, names);
  if (!files) return false;
  const std::string expected = packageNote + *files;
  return written->size() == expected.size() &&
         std::equal(written->begin(), written->end(), expected.begin());
}

}  // namespace

namespace StaticDataPackage {

const std::vector<std::string>& RequiredStoreFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> required;
    for (const std::string_view name :
         {records::StoreFileNameOf<MiniDataTypes::MiniCar>(),
          records::StoreFileNameOf<MiniDataTypes::MiniCarClass>(),
          records::StoreFileNameOf<MiniDataTypes::MiniCarMake>(),
          records::StoreFileNameOf<MiniDataTypes::MiniEngine>(),
          records::StoreFileNameOf<MiniDataTypes::MiniEngineTorque>(),
          records::StoreFileNameOf<MiniDataTypes::MiniGearRatio>(),
          records::StoreFileNameOf<MiniDataTypes::MiniGameSettings>(),
          records::StoreFileNameOf<MiniDataTypes::MiniGameConstant>()}) {
      required.emplace_back(name);
    }
    return required;
  }();
  return names;
}

}  // namespace StaticDataPackage

namespace {

ArchiveUnpackRequest RequestFor(const std::filesystem::path& package,
                                const std::filesystem::path& folder) {
  ArchiveUnpackRequest request;
  request.archive = package;
  request.folder = folder;
  request.allowedNames.assign(records::kStoreFileNames.begin(), records::kStoreFileNames.end());
  request.requiredNames = StaticDataPackage::RequiredStoreFileNames();
  request.limits = ArchiveLimits::FromSettings("static_data");
  // The note checks the swap (see kUnpackedNoteName).
  request.flushFolder = false;
  return request;
}

Error UnpackError(const Error& error) {
  return StaticDataError(error.IntValue() == ArchiveErrorCode::CannotWrite
                             ? StaticDataErrorCode::CannotWrite
                             : StaticDataErrorCode::UnreadableFile,
                         "static data package " + error.LocalizedDescription());
}

// Writes the note of an unpack that succeeded (every file on disk and in place), then flushes the
// folder once, so that the renames are on disk when the unpack is done, the note's name with
// them. Without the note the next start unpacks again: slower, never wrong.
void WriteNote(const std::filesystem::path& folder, const std::optional<std::string>& packageNote,
               const std::vector<std::string>& names) {
  if (const std::optional<std::string> files =
          packageNote ? FolderNote(folder, names) : std::nullopt) {
    const std::string note = *packageNote + *files;
    if (AtomicFile::WriteUnflushed(
            folder / kUnpackedNoteName,
            std::span(reinterpret_cast<const uint8_t*>(note.data()), note.size()))) {
      WriteSteps::Done("write", kUnpackedNoteName);
    }
  }
  AtomicFile::SyncFolder(folder);
  WriteSteps::Done("flush", folder.string());
}

// Whether the package needs unpacking into the folder: when it does, the folder's note is removed
// (until the unpack writes it anew), and `packageNote` and `names` are the package's half of it.
bool NeedsUnpacking(const std::filesystem::path& package, const std::filesystem::path& folder,
                    std::optional<std::string>& packageNote, std::vector<std::string>& names) {
  // An unpack of this process still putting its files in place finishes first.
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  packageNote = PackageNote(package, names);
  if (packageNote && UnpackedAlready(folder, *packageNote, names)) return false;
  std::error_code ec;
  if (std::filesystem::remove(folder / kUnpackedNoteName, ec)) {
    WriteSteps::Done("remove", kUnpackedNoteName);
  }
  return true;
}

// UnpackOrKeepEarlier's answer to the unpack's error.
std::optional<Error> KeepEarlierOn(Error error, const std::filesystem::path& folder) {
  if (error.IntValue() != StaticDataErrorCode::CannotWrite) return error;
  for (const std::string& name : StaticDataPackage::RequiredStoreFileNames()) {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in || in.peek() == std::ifstream::traits_type::eof()) return error;
  }
  Debug::LogWarning(error.LocalizedDescription() +
                    "; loading the store files unpacked earlier in " + folder.string());
  return std::nullopt;
}

}  // namespace

namespace StaticDataPackage {

std::optional<Error> Unpack(const std::filesystem::path& package,
                            const std::filesystem::path& folder) {
  std::optional<std::string> packageNote;
  std::vector<std::string> names;
  if (!NeedsUnpacking(package, folder, packageNote, names)) return std::nullopt;
  if (const std::optional<Error> error = ArchiveUnpacker::Unpack(RequestFor(package, folder))) {
    return UnpackError(*error);
  }
  WriteNote(folder, packageNote, names);
  return std::nullopt;
}

std::optional<Error> UnpackOrKeepEarlier(const std::filesystem::path& package,
                                         const std::filesystem::path& folder) {
  std::optional<Error> error = Unpack(package, folder);
  if (!error) return std::nullopt;
  return KeepEarlierOn(std::move(*error), folder);
}

std::optional<Error> UnpackAndLoad(const std::filesystem::path& package,
                                   StaticDataLibraryManager& manager, WorkerPool* workers,
                                   bool* unpackFailed) {
  const std::filesystem::path folder = DataFolder::Path();
  if (unpackFailed) *unpackFailed = false;
  auto loadFromFolder = [&] {
    return workers ? manager.PopulateAllLibrariesFromLocalStores(*workers)
                   : manager.PopulateAllLibrariesFromLocalStores();
  };
  std::optional<std::string> packageNote;
  std::vector<std::string> names;
  if (!NeedsUnpacking(package, folder, packageNote, names)) return loadFromFolder();
  std::shared_ptr<const std::vector<ArchiveUnpacker::InflatedFile>> files;
  const std::optional<Error> error = ArchiveUnpacker::UnpackInBackground(
      RequestFor(package, folder), files,
      [folder, packageNote, names](const std::optional<Error>& error) {
        if (!error) {
          WriteNote(folder, packageNote, names);
        } else {
          Debug::LogWarning(UnpackError(*error).LocalizedDescription() +
                            "; the libraries are loaded from the package, and the next start "
                            "unpacks it again");
        }
      });
  if (error) {
    if (std::optional<Error> kept = KeepEarlierOn(UnpackError(*error), folder)) {
      if (unpackFailed) *unpackFailed = true;
      return kept;
    }
    return loadFromFolder();
  }
  // The libraries load from the bytes just inflated while the files are written.
  std::vector<StoreFileLoad> loads;
  for (IStaticDataLibrary* library : manager.Registry()) {
    const std::string& name = library->DataPopulator()->GetLocalFileName();
    const auto file = std::ranges::find(*files, name, &ArchiveUnpacker::InflatedFile::name);
    if (file == files->end()) continue;
    loads.push_back({library, {}, file->bytes.size(), file->bytes});
  }
  return PopulateLibrariesInOrder(std::move(loads), workers);
}

size_t RemoveLeftoverUnpackFolders(const std::filesystem::path& folder) {
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  constexpr std::string_view kUnpackTemporary = ".unpack.tmp-";
  std::vector<std::filesystem::path> leftovers;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->path().filename().string().starts_with(kUnpackTemporary) && !it->is_symlink(kind) &&
        it->is_directory(kind)) {
      leftovers.push_back(it->path());
    }
  }
  size_t removed = 0;
  for (const std::filesystem::path& leftover : leftovers) {
    std::error_code removeError;
    std::filesystem::remove_all(leftover, removeError);
    if (removeError) {
      Debug::LogWarning("cannot remove the leftover unpack folder " + leftover.string() + ": " +
                        removeError.message());
    } else {
      ++removed;
    }
  }
  return removed;
}

namespace {

// A package that holds no store file of any library would load nothing and look loaded.
Error NoStoreFileError() { return PackageError("holds no store file of any library"); }

// Whether the open archive has an entry for any library of the manager.
bool HoldsAnyStoreFile(StaticDataLibraryManager& manager, zip_t* archive) {
  for (IStaticDataLibrary* library : manager.Registry()) {
    if (zip_name_locate(archive, library->DataPopulator()->GetLocalFileName().c_str(), 0) >= 0) {
      return true;
    }
  }
  return false;
}

// Every library with an entry in the open archive, one after another on this thread.
std::optional<Error> PopulateFromArchive(StaticDataLibraryManager& manager, zip_t* archive) {
  if (!HoldsAnyStoreFile(manager, archive)) return NoStoreFileError();
  std::vector<uint8_t> bytes;
  for (IStaticDataLibrary* library : manager.Registry()) {
    IStaticDataPopulator* populator = library->DataPopulator();
    const zip_int64_t index = zip_name_locate(archive, populator->GetLocalFileName().c_str(), 0);
    if (index < 0) continue;
    if (std::optional<Error> error = ReadEntry(archive, static_cast<zip_uint64_t>(index), bytes)) {
      return error;
    }
    std::optional<Error> error = populator->PopulateLibraryFromStoreFile(bytes);
    ReleaseStoreFileBytes(bytes);
    if (error) return error;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Error> PopulateAllLibraries(StaticDataLibraryManager& manager,
                                          std::span<const uint8_t> package) {
  Zip archive;
  if (std::optional<Error> error = OpenFromMemory(package, archive)) return error;
  return PopulateFromArchive(manager, archive.get());
}

std::optional<Error> PopulateAllLibraries(StaticDataLibraryManager& manager,
                                          std::span<const uint8_t> package, WorkerPool& workers) {
  Zip archive;
  if (std::optional<Error> error = OpenFromMemory(package, archive)) return error;
  std::vector<StoreFileLoad> loads;
  loads.reserve(manager.Registry().size());
  uint64_t total = 0;
  for (IStaticDataLibrary* library : manager.Registry()) {
    const zip_int64_t index =
        zip_name_locate(archive.get(), library->DataPopulator()->GetLocalFileName().c_str(), 0);
    if (index < 0) continue;
    zip_stat_t stat;
    zip_stat_init(&stat);
    const uint64_t size =
        zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
                (stat.valid & ZIP_STAT_SIZE)
            ? stat.size
            : 0;
    total += size;
    // libzip reads one archive on one thread at a time: each entry opens the package anew.
    loads.push_back({library,
                     [package, index](std::vector<uint8_t>& bytes) {
                       Zip own;
                       if (std::optional<Error> error = OpenFromMemory(package, own)) return error;
                       return ReadEntry(own.get(), static_cast<zip_uint64_t>(index), bytes);
                     },
                     size});
  }
  if (loads.empty()) return NoStoreFileError();
  // A small package loads from the archive already open, on this thread.
  if (!LoadsOnWorkers(total)) return PopulateFromArchive(manager, archive.get());
  return PopulateLibrariesInOrder(std::move(loads), &workers);
}

}  // namespace StaticDataPackage
