// The static data package: the zip of every store file, one entry per record type under its store
// file name, as the server hands it out. It can be unpacked into a folder (entry by entry, byte for
// byte, flat) for the libraries to load from their store files, or loaded straight from memory.
// Main thread only (it fills the libraries).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "foundation/error.h"

class StaticDataLibraryManager;
class WorkerPool;

namespace StaticDataPackage {

// Writes every entry of the package to `folder` under its name, each file replaced atomically. An
// entry whose name is not a plain file name (a path, "..", empty) is refused with an error before
// anything is written; an unreadable package is an error.
std::optional<Error> Unpack(const std::filesystem::path& package,
                            const std::filesystem::path& folder);

// Loads every registered library of `manager` from the package's entry of its store file, in
// registration order; libraries without an entry are skipped. Fails as
// PopulateAllLibrariesFromLocalStores does.
std::optional<Error> PopulateAllLibraries(StaticDataLibraryManager& manager,
                                          std::span<const uint8_t> package);
// The same, with the entries inflated and decoded ahead on the workers; each library still takes
// its records on this thread, in order, and the result and errors are the same. The package's
// bytes must stay as they are until this returns.
std::optional<Error> PopulateAllLibraries(StaticDataLibraryManager& manager,
                                          std::span<const uint8_t> package, WorkerPool& workers);

}  // namespace StaticDataPackage
