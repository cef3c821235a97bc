// The headless client's static data: the package unpacked into the data folder and loaded into
// every library at start, and the `velocare data` command that prints what was loaded.
#pragma once

#include <filesystem>

// The package the client loads: the setting static_data.package, else static_data.zip installed
// with the client (beside it in a build folder: the sample package).
std::filesystem::path StaticDataPackagePath();

// Unpacks the package into the data folder (keeping an earlier unpack when the folder cannot be
// written) and loads every library from it. Reports a failure on stderr and returns false.
bool LoadStaticDataAtStart();

// Prints the record count of every library in registration order, then every game setting and
// game constant. Returns the process exit code.
int RunDataCommand();
