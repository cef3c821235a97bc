// The static data package: the zip of every store file, one entry per record type under its store
// file name, as the server hands it out. It can be unpacked into a folder (entry by entry, byte for
// byte, flat) for the libraries to load from their store files, or loaded straight from memory.
// Main thread only (it fills the libraries).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/error.h"

class StaticDataLibraryManager;
class WorkerPool;

namespace StaticDataPackage {

// The store files the catalogue cannot work without: a package lacking any is refused.
const std::vector<std::string>& RequiredStoreFileNames();

// Unpacks the package into `folder`, all or nothing (foundation/archive_unpacker.h): only store
// file names are accepted, the bounds are the settings static_data.max_entries,
// .max_entry_bytes, .max_total_bytes and .max_compression_ratio, and a package lacking a required
// store file is refused. On failure the folder's files stay as they were; the error is
// StaticDataErrorCode::CannotWrite when the folder could not be written, else UnreadableFile.
// A successful unpack leaves the note "static_data.unpacked" in the folder; while the package
// (its size and each entry's name, size and CRC) and the unpacked files (their size, inode and
// change time) still match it, Unpack returns at once without touching the folder.
std::optional<Error> Unpack(const std::filesystem::path& package,
                            const std::filesystem::path& folder);

// Unpack, except that when the folder cannot be written (full, read-only) but holds every
// required store file, readable, from an earlier unpack, the reason is logged and the earlier
// files are kept for loading: no error then.
std::optional<Error> UnpackOrKeepEarlier(const std::filesystem::path& package,
                                         const std::filesystem::path& folder);

// The client's start: UnpackOrKeepEarlier of the package into the data folder (DataFolder), then
// every library of `manager` loaded as PopulateAllLibrariesFromLocalStores does (with the
// workers when given). A package that needs unpacking loads from the entries just inflated, while
// its files are written, flushed and put in place in the background
// (ArchiveUnpacker::UnpackInBackground); the note is written only once they are, so a start that
// ends first, or a system crash, leaves a folder that the next start unpacks again. A failure of
// that background half is logged: the libraries hold the package all the same. Whatever reads the
// store files or unpacks again waits for it first (PopulateAllLibrariesFromLocalStores, Unpack).
// On an error, *unpackFailed (when given) tells whether the unpack failed (else the load did).
std::optional<Error> UnpackAndLoad(const std::filesystem::path& package,
                                   StaticDataLibraryManager& manager, WorkerPool* workers,
                                   bool* unpackFailed = nullptr);

// Removes every temporary unpack folder (".unpack.tmp-*") directly in `folder`, whoever left it.
// Only for a process holding the folder's lock (engine/data_folder_lock.h): then no other client
// is unpacking there, so what is left is a killed unpack's. Returns how many went; a folder that
// cannot be removed is logged.
size_t RemoveLeftoverUnpackFolders(const std::filesystem::path& folder);

// Loads every registered library of `manager` from the package's entry of its store file, in
// registration order; libraries without an entry are skipped, but a package without an entry
// for any library (an empty archive) is an error (UnreadableFile). Otherwise fails as
// PopulateAllLibrariesFromLocalStores does.
std::optional<Error> PopulateAllLibraries(StaticDataLibraryManager& manager,
                                          std::span<const uint8_t> package);
// The same, with the entries inflated and decoded ahead on the workers; each library still takes
// its records on this thread, in order, and the result and errors are the same. The package's
// bytes must stay as they are until this returns.
std::optional<Error> PopulateAllLibraries(StaticDataLibraryManager& manager,
                                          std::span<const uint8_t> package, WorkerPool& workers);

}  // namespace StaticDataPackage
