// Device and screen facts of the machine the game believes it runs on. Headless, so every fact
// comes from settings (device.*, screen.*) with phone-like defaults; tests may change the screen.
// Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace SystemInfo {
std::string deviceModel();
std::string deviceName();
std::string operatingSystem();
// A stable id for this installation: the setting device.unique_id, else one made on first use
// and kept in the preference store.
std::string deviceUniqueIdentifier();
// The platform's per-vendor id of this installation: the setting device.vendor_id, else one made
// on first use and kept in the preference store.
std::string vendorIdentifier();
// The platform's advertising id of this device: the setting device.advertising_id, else one made
// on first use and kept in the preference store.
std::string advertisingIdentifier();
int systemMemorySize();
// The device's kind: the setting device.type ("Handheld", "Console", "Desktop" or "Unknown";
// default Handheld).
std::string deviceType();
// The graphics shader level: the setting device.shader_level (default 30).
int graphicsShaderLevel();
std::string systemLanguage();
}  // namespace SystemInfo

namespace Application {
// Whether the engine runs inside its editor: the setting engine.is_editor (default false).
bool isEditor();
// Hands an address to the system to open. Headless, the address is only recorded.
void OpenURL(const std::string& url);
// The addresses opened so far, oldest first; ClearOpenedURLs forgets them (tests).
std::vector<std::string> OpenedURLs();
void ClearOpenedURLs();
// Calls a function of the web page that hosts the game with its arguments. Headless there is no
// page: the call is only recorded.
struct ExternalCallRecord {
  std::string functionName;
  std::vector<std::string> arguments;
};
void ExternalCall(const std::string& functionName, const std::vector<std::string>& arguments = {});
// The external calls made so far, oldest first; ClearExternalCalls forgets them (tests).
std::vector<ExternalCallRecord> ExternalCalls();
void ClearExternalCalls();
// The user's documents folder of this installation: the setting engine.documents_folder, else a
// folder beside the data folder named after it with "-Documents" appended. Not created here.
std::filesystem::path DocumentsPath();
}  // namespace Application

namespace Screen {
int width();
int height();
float dpi();
// Changing the size (tests) affects later reads.
void SetResolution(int width, int height);
}  // namespace Screen
