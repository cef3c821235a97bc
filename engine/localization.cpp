#include "engine/localization.h"

#include <map>
#include <mutex>

namespace {
struct Table {
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> texts;
  std::string language;
};
Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

std::string Localization::Get(const std::string& key) {
  std::lock_guard lock(TheTable().mutex);
  const auto it = TheTable().texts.find(key);
  return it == TheTable().texts.end() ? key : it->second;
}

bool Localization::Exists(const std::string& key) {
  std::lock_guard lock(TheTable().mutex);
  return TheTable().texts.contains(key);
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
