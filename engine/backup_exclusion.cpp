/*
 * Records folder marks in a process-wide list under one mutex; paths compare as exact text, and
 * readers get a copy.
 */
#include "engine/backup_exclusion.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex g_mutex;
std::vector<std::string> g_paths;
}  // namespace

void iPhone::SetNoBackupFlag(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (std::find(g_paths.begin(), g_paths.end(), path) == g_paths.end()) g_paths.push_back(path);
}

std::vector<std::string> iPhone::NoBackupFlags() {
  std::lock_guard lock(g_mutex);
  return g_paths;
}
