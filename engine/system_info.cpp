#include "engine/system_info.h"

#include <openssl/rand.h>

#include <cstdio>
#include <mutex>
#include <optional>

#include "engine/data_folder.h"
#include "engine/player_prefs.h"
#include "engine/settings.h"
#include "engine/state_reset.h"

namespace {
std::optional<int> g_width;
std::optional<int> g_height;
}  // namespace

std::string SystemInfo::deviceModel() { return Settings::GetString("device.model", "iPhone5,2"); }
std::string SystemInfo::deviceName() {
  return Settings::GetString("device.name", "Velocare Headless");
}
std::string SystemInfo::operatingSystem() {
  return Settings::GetString("device.os", "iPhone OS 7.0.4");
}
int SystemInfo::systemMemorySize() {
  return static_cast<int>(Settings::GetInt("device.memory_mb", 1024));
}
std::string SystemInfo::deviceType() { return Settings::GetString("device.type", "Handheld"); }
int SystemInfo::graphicsShaderLevel() {
  return static_cast<int>(Settings::GetInt("device.shader_level", 30));
}
bool Application::isEditor() { return Settings::GetBool("engine.is_editor", false); }

namespace {
// What the headless application was asked to hand over to the system, in order.
template <class T>
class Recorded {
 public:
  void Add(T value) {
    std::lock_guard lock(mutex_);
    values_.push_back(std::move(value));
  }
  std::vector<T> All() {
    std::lock_guard lock(mutex_);
    return values_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    values_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<T> values_;
};
Recorded<std::string>& Opened() {
  static Recorded<std::string> list;
  return list;
}
Recorded<Application::ExternalCallRecord>& External() {
  static Recorded<Application::ExternalCallRecord> list;
  return list;
}
}  // namespace

void Application::OpenURL(const std::string& url) { Opened().Add(url); }
std::vector<std::string> Application::OpenedURLs() { return Opened().All(); }
void Application::ClearOpenedURLs() { Opened().Clear(); }

void Application::ExternalCall(const std::string& functionName, const std::vector<std::string>& arguments) {
  External().Add({functionName, arguments});
}
std::vector<Application::ExternalCallRecord> Application::ExternalCalls() { return External().All(); }
void Application::ClearExternalCalls() { External().Clear(); }

std::filesystem::path Application::DocumentsPath() {
  const std::string configured = Settings::GetString("engine.documents_folder", "");
  if (!configured.empty()) return configured;
  std::filesystem::path data = DataFolder::Path();
  if (!data.has_filename()) data = data.parent_path();
  return data.parent_path() / (data.filename().string() + "-Documents");
}
std::string SystemInfo::systemLanguage() {
  return Settings::GetString("device.language", "English");
}

namespace {
// The configured id, else the one kept under `key`, else a new random one kept there.
std::string KeptIdentifier(const char* setting, const char* key) {
  if (auto configured = Settings::Get(setting); configured && !configured->empty()) {
    return *configured;
  }
  std::string id = PlayerPrefs::GetString(key);
  if (!id.empty()) return id;
  unsigned char bytes[20];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return "0000000000000000000000000000000000000000";
  char hex[41];
  for (size_t i = 0; i < sizeof bytes; ++i) std::snprintf(hex + 2 * i, 3, "%02x", bytes[i]);
  id.assign(hex, 40);
  PlayerPrefs::SetString(key, id);
  return id;
}
}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  return KeptIdentifier("device.unique_id", "engine.device_unique_identifier");
}

std::string SystemInfo::vendorIdentifier() {
  return KeptIdentifier("device.vendor_id", "engine.vendor_identifier");
}

std::string SystemInfo::advertisingIdentifier() {
  return KeptIdentifier("device.advertising_id", "engine.advertising_identifier");
}

int Screen::width() {
  return g_width ? *g_width : static_cast<int>(Settings::GetInt("screen.width", 1136));
}
int Screen::height() {
  return g_height ? *g_height : static_cast<int>(Settings::GetInt("screen.height", 640));
}
float Screen::dpi() { return static_cast<float>(Settings::GetDouble("screen.dpi", 326.0)); }
void Screen::SetResolution(int width, int height) {
  g_width = width;
  g_height = height;
}
void Screen::Reset() {
  g_width.reset();
  g_height.reset();
}
