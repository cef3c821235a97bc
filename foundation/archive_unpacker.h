// Unpacks a zip archive into a folder, all or nothing: the static data package now, downloaded
// file bundles later. Only the entry names the caller allows are accepted; every entry's claimed
// size, the total and the compression ratio are checked against bounds before anything is
// written; each entry is inflated into a fresh temporary folder beside the target, its CRC
// checked and its file flushed to disk; only when every entry succeeded is the whole set renamed
// into place. On any failure the files in the target folder stay exactly as they were and no
// temporary file is left. Several processes may unpack into one folder at once: each works in a
// folder of its own, and the swaps take turns. Thread-safe (no shared state besides the files).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/error.h"

inline constexpr std::string_view ArchiveErrorDomain = "ArchiveErrorDomain";

namespace ArchiveErrorCode {
inline constexpr int32_t Unreadable = -1;   // missing, not a zip, truncated, a bad CRC
inline constexpr int32_t Refused = -2;      // a name not allowed, over a bound, a required name absent
inline constexpr int32_t CannotWrite = -3;  // the target folder is full, read-only or not ours
}  // namespace ArchiveErrorCode

// Bounds an archive must keep. Sizes are the inflated (uncompressed) sizes.
struct ArchiveLimits {
  uint64_t maxEntries = 1024;
  uint64_t maxEntryBytes = uint64_t{256} << 20;
  uint64_t maxTotalBytes = uint64_t{512} << 20;
  // Inflated size over stored size, checked for entries of at least kRatioCheckedFromBytes:
  // smaller entries cannot take much room however well they compress.
  uint64_t maxCompressionRatio = 200;
  static constexpr uint64_t kRatioCheckedFromBytes = uint64_t{1} << 20;

  // The bounds from the settings <prefix>.max_entries, .max_entry_bytes, .max_total_bytes and
  // .max_compression_ratio; a missing, malformed or non-positive value keeps the default above
  // (the last two with a warning naming the key).
  static ArchiveLimits FromSettings(std::string_view prefix);
};

struct ArchiveUnpackRequest {
  // The archive, as a file or (when the path is empty) as bytes in memory.
  std::filesystem::path archive;
  std::span<const uint8_t> archiveBytes;
  // The folder the files end up in, flat, under their entry names; created when missing.
  std::filesystem::path folder;
  // The entry names accepted (exact, case-sensitive); an entry of another name refuses the whole
  // archive.
  std::vector<std::string> allowedNames;
  // Names the archive must hold; an archive without them is refused, naming them.
  std::vector<std::string> requiredNames;
  ArchiveLimits limits;
  // Entries are written under their name without the folder part ("data/car.records" as
  // car.records), and that name is what allowedNames and requiredNames are checked against.
  // Entries that are only folders ("data/") are skipped. A name with an empty, "." or ".." part,
  // a leading "/", a backslash or a NUL is still refused, and so are two entries that come to
  // the same name.
  bool nameWithoutFolder = false;
  // Every file entry is written to this one name instead, in archive order, so the last entry
  // wins; allowedNames and requiredNames are then not consulted. Entry names are still checked
  // as above (folder parts allowed), every entry is still inflated and its CRC checked, and an
  // archive without a file entry is refused. The name itself must be a plain file name.
  std::optional<std::string> everyEntryAs;
  // Whether the unpack waits, after the swap, for the folder's new names to be on disk (the
  // files' bytes always are before any is renamed into place). A caller that records the
  // unpacked files' identities (inode, change time) after the unpack and checks them before use
  // may leave it: a swap that a system crash undid then fails that check and is unpacked again.
  bool flushFolder = true;
};

namespace ArchiveUnpacker {

// Unpacks as described above. The error's description names the archive or the file, the entry
// and, for a file-system failure, the system's reason. `unpacked` (when given) receives the names
// written, in archive order. Waits first for the background unpacks of this process (below).
std::optional<Error> Unpack(const ArchiveUnpackRequest& request,
                            std::vector<std::string>* unpacked = nullptr);

// A file of an unpack and its inflated bytes, its size and CRC checked.
struct InflatedFile {
  std::string name;
  std::span<const uint8_t> bytes;
};

// Unpack in two halves, for a caller that uses the files' bytes at once: every check of Unpack
// and the inflating of every entry (all of them held in memory) happen before this returns, and
// an error of theirs is returned with nothing written in the folder. Then the files are written,
// flushed and put in place on a thread of this process's own, all or nothing as Unpack does,
// and `finished` runs on that thread with the result (nullopt: every file is on disk and in
// place, the folder's names themselves as the request's flushFolder says). Until then the folder
// holds its old files, or during the swap a mix: nothing may read them before `finished`, or
// before WaitForBackgroundUnpacks returns. `files` receives the files that are being put in
// place, in archive order; their bytes stay valid while it is held. `finished` must not unpack.
std::optional<Error> UnpackInBackground(const ArchiveUnpackRequest& request,
                                        std::shared_ptr<const std::vector<InflatedFile>>& files,
                                        std::function<void(const std::optional<Error>&)> finished);

// Waits until every background unpack of this process has put its files in place (or failed)
// and run its `finished`. Unpack and UnpackInBackground wait so themselves, so that the unpacks of
// one process take effect in the order they were asked; a process that exits waits too.
void WaitForBackgroundUnpacks();

}  // namespace ArchiveUnpacker
