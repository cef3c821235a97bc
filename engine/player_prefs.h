// The preference store: one typed value (string, int or float) per key, kept in a SQLite file
// (prefs.sqlite) in the data folder. Every set is written through in its own transaction, so a
// value set survives the process being killed right afterwards. A read of a missing key, or of a
// key holding another type, gives the default. Thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class PlayerPrefsStore {
 public:
  // Opens (creating when missing) the store file.
  explicit PlayerPrefsStore(const std::filesystem::path& file);
  ~PlayerPrefsStore();
  PlayerPrefsStore(const PlayerPrefsStore&) = delete;
  PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Values are already durable; Save only checkpoints the journal.
  void Save();

  bool ok() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The process-wide store in the data folder, opened on first use.
namespace PlayerPrefs {
PlayerPrefsStore& Store();
void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int32_t value);
void SetFloat(const std::string& key, float value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
void Save();
}  // namespace PlayerPrefs
