// Folders marked as excluded from device backups. A phone would keep them out of its cloud
// backup; headless the marks are only recorded, in the order made, for whoever reads them.
// Thread-safe.
#pragma once

#include <string>
#include <vector>

namespace iPhone {
// Marks a folder; marking one twice records it once.
void SetNoBackupFlag(const std::string& path);
std::vector<std::string> NoBackupFlags();
}  // namespace iPhone
