#include "engine/settings.h"
#include "engine/settings_generation.h"
#include "engine/state_reset.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <atomic>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/data_folder.h"
#include "engine/install_paths.h"
#include "engine/log.h"
#include "engine/setting_ranges.h"

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The lines' keys and values; each malformed line adds a warning to the list instead of logging
// it, so that a caller holding the settings lock logs only once it has let go (a log listener may
// read a setting).
std::map<std::string, std::string> ParseLines(const std::string& text, const std::string& origin,
                                              std::vector<std::string>& warnings) {
  std::map<std::string, std::string> result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const auto eq = trimmed.find('=');
    if (eq == std::string::npos || Trim(trimmed.substr(0, eq)).empty()) {
      warnings.push_back("settings: skipped malformed line " + std::to_string(number) +
                         (origin.empty() ? "" : " of " + origin));
      continue;
    }
    result[Trim(trimmed.substr(0, eq))] = Trim(trimmed.substr(eq + 1));
  }
  return result;
}

std::map<std::string, std::string> ReadFile(const std::filesystem::path& path,
                                            std::vector<std::string>& warnings) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseLines(text.str(), path.string(), warnings);
}

struct SettingsState {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> overrides;

  // The files' warnings are added to the list, for the caller to log without the lock.
  void Load(std::vector<std::string>& warnings) {
    if (loaded) return;
    loaded = true;
    files = ReadFile(Settings::DefaultsFile(), warnings);
    for (auto& [key, value] : ReadFile(DataFolder::Path() / "settings.conf", warnings)) {
      files[key] = value;
    }
  }
};

// Starts at 1, so that a reader's cache marked 0 is never current.
std::atomic<uint64_t> g_generation{1};

SettingsState& TheSettingsState() {
  static SettingsState state;
  return state;
}

// The shortest text that reads back as the same number.
template <class T>
std::string NumberText(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A value outside its key's declared range gives the default, with one warning naming all three.
template <class T, class Range>
T InRange(const std::string& key, T value, T fallback, const Range* range) {
  if (!range || (value >= range->min && value <= range->max)) return value;
  Debug::LogWarning("setting " + key + " = " + NumberText(value) + " is outside its range " +
                    NumberText(range->min) + " to " + NumberText(range->max) + "; using " +
                    NumberText(fallback));
  return fallback;
}

}  // namespace

std::filesystem::path Settings::DefaultsFile() {
  if (const char* env = std::getenv("VELOCARE_CONFIG"); env && *env) return env;
  if (std::optional<std::filesystem::path> installed = InstallPaths::Find("velocare.conf")) {
    return *installed;
  }
  // Programs run where they were built (tests, benchmarks) read the source tree's file.
  return std::filesystem::path(VELOCARE_SOURCE_DIR) / "config" / "velocare.conf";
}

std::map<std::string, std::string> Settings::ParseKeyValueText(const std::string& text,
                                                               const std::string& origin) {
  std::vector<std::string> warnings;
  std::map<std::string, std::string> result = ParseLines(text, origin, warnings);
  for (const std::string& warning : warnings) Debug::LogWarning(warning);
  return result;
}

std::optional<std::string> Settings::Get(const std::string& key) {
  std::vector<std::string> warnings;
  std::optional<std::string> value;
  {
    std::lock_guard lock(TheSettingsState().mutex);
    SettingsState& state = TheSettingsState();
    if (auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
    state.Load(warnings);
    if (auto it = state.files.find(key); it != state.files.end()) value = it->second;
  }
  for (const std::string& warning : warnings) Debug::LogWarning(warning);
  return value;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  return Get(key).value_or(fallback);
}

int64_t Settings::GetInt(const std::string& key, int64_t fallback) {
  const auto text = Get(key);
  if (!text) return fallback;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size()) {
    Debug::LogWarning("setting " + key + " is not an integer");
    return fallback;
  }
  return InRange(key, value, fallback, SettingRanges::FindInt(key));
}

double Settings::GetDouble(const std::string& key, double fallback) {
  const auto text = Get(key);
  if (!text) return fallback;
  double value = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
    Debug::LogWarning("setting " + key + " = " + *text + " is not a finite number; using " +
                      NumberText(fallback));
    return fallback;
  }
  return InRange(key, value, fallback, SettingRanges::FindDouble(key));
}

bool Settings::GetBool(const std::string& key, bool fallback) {
  const auto text = Get(key);
  if (!text) return fallback;
  if (*text == "1" || *text == "true" || *text == "yes" || *text == "on") return true;
  if (*text == "0" || *text == "false" || *text == "no" || *text == "off") return false;
  Debug::LogWarning("setting " + key + " is not a boolean");
  return fallback;
}

void Settings::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(TheSettingsState().mutex);
  TheSettingsState().overrides[key] = value;
  g_generation.fetch_add(1, std::memory_order_release);
}

void Settings::Unset(const std::string& key) {
  std::lock_guard lock(TheSettingsState().mutex);
  TheSettingsState().overrides.erase(key);
  g_generation.fetch_add(1, std::memory_order_release);
}

void Settings::Reset() {
  std::lock_guard lock(TheSettingsState().mutex);
  TheSettingsState().overrides.clear();
  TheSettingsState().files.clear();
  TheSettingsState().loaded = false;
  g_generation.fetch_add(1, std::memory_order_release);
}

uint64_t Settings::Generation() { return g_generation.load(std::memory_order_acquire); }
