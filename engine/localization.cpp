#include "engine/localization.h"
#include "engine/state_reset.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"

namespace {
struct Table {
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::string, std::less<>> builtIn;
  std::map<std::string, Localization::Dictionary, std::less<>> languages;
  std::string language;
  // Keys asked for that nothing held, each warned about once.
  std::set<std::string, std::less<>> missing;
};
Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

std::string Localization::Get(const std::string& key) {
  {
    std::lock_guard lock(TheTable().mutex);
    if (const auto table = TheTable().languages.find(TheTable().language); table != TheTable().languages.end()) {
      if (const auto it = table->second.find(key); it != table->second.end()) return it->second;
    }
    if (const auto it = TheTable().texts.find(key); it != TheTable().texts.end()) return it->second;
    if (const auto it = TheTable().builtIn.find(key); it != TheTable().builtIn.end()) return it->second;
    // A screen asks for its texts every time it lays itself out: one warning per key is enough.
    // Before any language's table is loaded the keys the language package will bring are missing
    // as a matter of course (start-up builds its screens first), so only a miss with a language
    // loaded is worth a warning.
    const bool languageLoaded = TheTable().languages.contains(TheTable().language);
    if (!TheTable().missing.insert(key).second || !languageLoaded) return key;
  }
  Debug::LogWarning("Localization: no text for the key " + key + "; the key itself is shown");
  return key;
}

std::vector<std::string> Localization::MissingKeys() {
  std::lock_guard lock(TheTable().mutex);
  return {TheTable().missing.begin(), TheTable().missing.end()};
}

bool Localization::Exists(const std::string& key) {
  std::lock_guard lock(TheTable().mutex);
  if (const auto table = TheTable().languages.find(TheTable().language);
      table != TheTable().languages.end() && table->second.contains(key)) {
    return true;
  }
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
  TheTable().languages.clear();
}

void Localization::Reset() {
  std::lock_guard lock(TheTable().mutex);
  TheTable().texts.clear();
  TheTable().languages.clear();
  TheTable().language.clear();
  TheTable().missing.clear();
}

void Localization::SetLanguage(const std::string& language) {
  std::lock_guard lock(TheTable().mutex);
  TheTable().language = language;
}

std::string Localization::Language() {
  std::lock_guard lock(TheTable().mutex);
  return TheTable().language;
}

void Localization::Set(const std::string& language, const Dictionary& dictionary) {
  std::lock_guard lock(TheTable().mutex);
  TheTable().languages[language] = dictionary;
}

bool Localization::HasLanguage(const std::string& language) {
  std::lock_guard lock(TheTable().mutex);
  return TheTable().languages.contains(language);
}

std::string Localization::GetSystemFont() { return Settings::GetString("ui.system_font", "System"); }

namespace {
// Length of the UTF-8 sequence starting at text[i]; 0 when it is not a valid one.
size_t SequenceLength(const std::string& text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}
}  // namespace

std::string Localization::GetAdjustedRTLString(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  std::vector<std::string_view> line;
  auto flush = [&] {
    for (auto it = line.rbegin(); it != line.rend(); ++it) result += *it;
    line.clear();
  };
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceLength(text, i);
    if (length == 0) return text;
    if (text[i] == '\n') {
      flush();
      result += '\n';
    } else {
      line.emplace_back(text.data() + i, length);
    }
    i += length;
  }
  flush();
  return result;
}
