// Linked into every test program: unless the environment already names a data folder, each test
// process gets a fresh temporary one, so no test ever writes into the user's real data folder.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ec);
}

const bool g_installed = [] {
  if (const char* set = std::getenv("VELOCARE_DATA_DIR"); set && *set) return false;
  std::string pattern = (std::filesystem::temp_directory_path() / "velocare-data-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  g_folder = pattern;
  setenv("VELOCARE_DATA_DIR", g_folder.c_str(), 1);
  std::atexit(RemoveFolder);
  return true;
}();

}  // namespace
