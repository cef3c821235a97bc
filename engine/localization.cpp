#include "engine/localization.h"

#include <map>
#include <mutex>

namespace {
struct Table {
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::string, std::less<>> builtIn;
  std::string language;
};
Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

std::string Localization::Get(const std::string& key) {
  std::lock_guard lock(TheTable().mutex);
  if (const auto it = TheTable().texts.find(key); it != TheTable().texts.end()) return it->second;
  if (const auto it = TheTable().builtIn.find(key); it != TheTable().builtIn.end()) return it->second;
  return key;
}

bool Localization::Exists(const std::string& key) {
  std::lock_guard lock(TheTable().mutex);
  return TheTable().texts.contains(key) || TheTable().builtIn.contains(key);
}

void Localization::SetBuiltIn(const std::string& key, const std::string& text) {
  std::lock_guard lock(TheTable().mutex);
  TheTable().builtIn[key] = text;
}

void Localization::Set(const std::string& key, const std::string& text) {
  std::lock_guard lock(TheTable().mutex);
  TheTable().texts[key] = text;
}

void Localization::Clear() {
  std::lock_guard lock(TheTable().mutex);
  TheTable().texts.clear();
}

void Localization::SetLanguage(const std::string& language) {
  std::lock_guard lock(TheTable().mutex);
  TheTable().language = language;
}

std::string Localization::Language() {
  std::lock_guard lock(TheTable().mutex);
  return TheTable().language;
}
