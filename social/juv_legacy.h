// The identity an earlier app of the same maker left on this device: its SQLite store
// Torvik.sqlite in the documents folder (Application::DocumentsPath), read once when the game has
// no identity of its own. JUVLegacyUtil is the reader (the native side on the phone), JUVLegacy
// the game's side: it turns the reader's text into a DeviceInfo and remembers that an identity
// was found. ApplicationUtil holds two helpers nothing calls. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "api/vc_web_services.h"

struct sqlite3;
class DeviceInfo;

namespace JUVLegacyUtil {
// One column's value: null, an integer, a real or a text (a blob reads as the empty text).
using Value = std::variant<std::monostate, int64_t, double, std::string>;
using Row = std::vector<Value>;
// The rows of the query, or none when it cannot be prepared (logged).
std::optional<std::vector<Row>> performQuery(const std::string& query, sqlite3* database);
// The first row's values joined with ",", or "" when there is no store, it cannot be opened or
// read, or it holds no row. The store is opened read-only.
std::string getLegacyInfo();
// The value as its row's text: decimal numbers, the text itself, "" for null.
std::string Text(const Value& value);
}  // namespace JUVLegacyUtil

// The reader's entry point: the result text, handed over to the caller.
std::string JUVGetLegacyInfo();

class JUVLegacy : public VCLegacyIdentityService {
 public:
  // Set once an identity was read in this run.
  static inline bool LegacyIdentityFound = false;

  // A new, initialised DeviceInfo with the earlier user id and hashed id, or null when there is
  // none. An id holding "," or an empty user id cannot be told apart and gives null (logged).
  static std::shared_ptr<DeviceInfo> GetLegacyDeviceInfoStatic();

  bool LegacyDeviceInfoFound() override { return LegacyIdentityFound; }
  std::shared_ptr<DeviceInfo> GetLegacyDeviceInfo() override { return GetLegacyDeviceInfoStatic(); }
};

namespace ApplicationUtil {
// Whether the content tool's class is registered in this program.
bool getIsContentTool();
// The data folder; on the desktop and editor platforms (0, 1, 7) with a fixed suffix.
std::string getRootAppPath();
}  // namespace ApplicationUtil

// Installs the identity service and the download step's flag for the whole run.
void InstallLegacyIdentity();
