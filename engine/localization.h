// The UI toolkit's localised texts: one key-to-text table per language, filled from the game's
// localisation files, over single texts set by key and the built-in English texts the client
// ships for what it can show before (or without) them. A lookup reads the current language's
// table, then the texts set by key, then the built-in ones; a key with none reads as the key
// itself, as the toolkit does, and the first lookup of such a key while a language's table is
// current logs a warning. Thread-safe.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Localization {
std::string Get(const std::string& key);
bool Exists(const std::string& key);
// The keys Get was asked for while no text held them, in key order (a text set later does not
// take a key off the list).
std::vector<std::string> MissingKeys();
void Set(const std::string& key, const std::string& text);
// The built-in text of a key, read when no loaded text has it; Clear keeps these.
void SetBuiltIn(const std::string& key, const std::string& text);
// Forgets the loaded texts (single ones and the languages' tables).
void Clear();
// The language the texts are in (a name such as "English"); empty until set.
void SetLanguage(const std::string& language);
std::string Language();

using Dictionary = std::map<std::string, std::string, std::less<>>;
// Registers (or replaces) the table of a language; it is read while that language is current.
void Set(const std::string& language, const Dictionary& dictionary);
// Whether a table is registered for the language.
bool HasLanguage(const std::string& language);

// The font a label switches to for text its own font may not draw (the setting
// ui.system_font, default "System").
std::string GetSystemFont();
// Text of a right-to-left language laid out for a left-to-right label: the characters of each
// line in reverse order (line order kept). Invalid UTF-8 is returned unchanged.
std::string GetAdjustedRTLString(const std::string& text);
}  // namespace Localization
