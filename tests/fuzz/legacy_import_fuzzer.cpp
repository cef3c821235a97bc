// The earlier app's identity store (Torvik.sqlite in the documents folder), read once when the
// game has no identity of its own. Whatever the file holds, the reader gives an identity with
// both ids, or none.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings.h"
#include "model/device_info.h"
#include "social/juv_legacy.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    const fs::path path =
        fs::temp_directory_path() / ("velocare-fuzz-legacy-" + std::to_string(::getpid()));
    Settings::Set("engine.documents_folder", path.string());
    return path;
  }();
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "Torvik.sqlite", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), size);
  JUVLegacyUtil::getLegacyInfo();
  if (const std::shared_ptr<DeviceInfo> info = JUVLegacy::GetLegacyDeviceInfoStatic()) {
    fuzz::Check(info->UserID && !info->UserID->empty(), "an identity without a user id");
  }
  return 0;
}
