// The persistent data folder: one directory per installation where preferences, saves and caches
// live. Chosen once per process: an explicit path (the command line), else VELOCARE_DATA_DIR,
// else $XDG_DATA_HOME/velocare, else ~/.local/share/velocare. Created on first use. Thread-safe.
#pragma once

#include <filesystem>
#include <string>

namespace DataFolder {

// Sets the folder before its first use; later calls after first use are ignored with a warning.
void Configure(const std::filesystem::path& path);

// The folder, created when missing.
const std::filesystem::path& Path();

// Application.persistentDataPath as text.
std::string PersistentDataPath();

// A temporary/cache folder below the data folder, created when missing.
std::filesystem::path CachePath();

// Free bytes on the data folder's file system; 0 on error, with a warning naming the errno.
double FreeSpaceBytes();

}  // namespace DataFolder
