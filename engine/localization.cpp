/*
 * Answers text lookups from layered maps in one process-wide table, and reverses the lines of
 * right-to-left text. The current language is just a name looked up on each call, so tables and
 * language may be set in either order. One mutex guards the whole table and is not recursive, so
 * code holding it must not call another function here that locks it.
 */
#include "engine/localization.h"
#include "engine/state_reset.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"

namespace {
struct LanguageTable {
  std::mutex mutex;
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::string, std::less<>> builtIn;
  std::map<std::string, Localization::Dictionary, std::less<>> languages;
  std::string language;
  // Keys asked for that nothing held, and those of them warned about (each once).
  std::set<std::string, std::less<>> missing;
  std::set<std::string, std::less<>> warned;
};
LanguageTable& TheLanguageTable() {
  static LanguageTable table;
  return table;
}
}  // namespace

std::string Localization::Get(const std::string& key) {
  {
    // The lock ends with this block, before the warning is logged: a log callback that asks for a
    // text would otherwise lock a mutex its own thread already holds.
    std::lock_guard lock(TheLanguageTable().mutex);
    if (const auto table = TheLanguageTable().languages.find(TheLanguageTable().language); table != TheLanguageTable().languages.end()) {
      if (const auto it = table->second.find(key); it != table->second.end()) return it->second;
    }
    if (const auto it = TheLanguageTable().texts.find(key); it != TheLanguageTable().texts.end()) return it->second;
    if (const auto it = TheLanguageTable().builtIn.find(key); it != TheLanguageTable().builtIn.end()) return it->second;
    // A screen asks for its texts every time it lays itself out: one warning per key is enough.
    // Before any language's table is loaded the keys the language package will bring are missing
    // as a matter of course (start-up builds its screens first), so only a miss with a language
    // loaded is worth a warning.
    TheLanguageTable().missing.insert(key);
    const bool languageLoaded = TheLanguageTable().languages.contains(TheLanguageTable().language);
    // The order of the two tests matters: with no table loaded the key is not added to warned, so
    // its first miss after one is loaded still warns.
    if (!languageLoaded || !TheLanguageTable().warned.insert(key).second) return key;
  }
  Debug::LogWarning("Localization: no text for the key " + key + "; the key itself is shown");
  return key;
}

std::vector<std::string> Localization::MissingKeys() {
  std::lock_guard lock(TheLanguageTable().mutex);
  return {TheLanguageTable().missing.begin(), TheLanguageTable().missing.end()};
}

bool Localization::Exists(const std::string& key) {
  std::lock_guard lock(TheLanguageTable().mutex);
  if (const auto table = TheLanguageTable().languages.find(TheLanguageTable().language);
      table != TheLanguageTable().languages.end() && table->second.contains(key)) {
    return true;
  }
  return TheLanguageTable().texts.contains(key) || TheLanguageTable().builtIn.contains(key);
}

void Localization::SetBuiltIn(const std::string& key, const std::string& text) {
  std::lock_guard lock(TheLanguageTable().mutex);
  TheLanguageTable().builtIn[key] = text;
}

void Localization::Set(const std::string& key, const std::string& text) {
  std::lock_guard lock(TheLanguageTable().mutex);
  TheLanguageTable().texts[key] = text;
}

void Localization::Clear() {
  std::lock_guard lock(TheLanguageTable().mutex);
  TheLanguageTable().texts.clear();
  // The current language's name stays, so a table registered for it later is used without another
  // SetLanguage.
  TheLanguageTable().languages.clear();
}

// Goes further than Clear: the current language and the missing keys are forgotten too, while the
// built-in texts and the record of warned keys stay.
void Localization::Reset() {
  std::lock_guard lock(TheLanguageTable().mutex);
  TheLanguageTable().texts.clear();
  TheLanguageTable().languages.clear();
  TheLanguageTable().language.clear();
  TheLanguageTable().missing.clear();
}

void Localization::SetLanguage(const std::string& language) {
  std::lock_guard lock(TheLanguageTable().mutex);
  TheLanguageTable().language = language;
}

std::string Localization::Language() {
  std::lock_guard lock(TheLanguageTable().mutex);
  return TheLanguageTable().language;
}

void Localization::Set(const std::string& language, const Dictionary& dictionary) {
  std::lock_guard lock(TheLanguageTable().mutex);
  TheLanguageTable().languages[language] = dictionary;
}

bool Localization::HasLanguage(const std::string& language) {
  std::lock_guard lock(TheLanguageTable().mutex);
  return TheLanguageTable().languages.contains(language);
}

std::string Localization::GetSystemFont() { return Settings::GetString("ui.system_font", "System"); }

namespace {
// Length of the UTF-8 sequence starting at text[i]; 0 when it is not a valid one.
size_t SequenceLength(const std::string& text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4, and a
  // continuation byte such as 0x80 gives 0.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text is refused too, which keeps the loop below within
  // bounds.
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
  // Views into text, one per character, so a multi-byte character moves as a whole and its bytes
  // keep their order.
  std::vector<std::string_view> line;
  auto flush = [&] {
    for (auto it = line.rbegin(); it != line.rend(); ++it) result += *it;
    line.clear();
  };
  // Lines "ab" and "cd" come out as "ba" and "dc", still in that order.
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
  // The last line may end without a newline and is then still waiting here.
  flush();
  return result;
}
