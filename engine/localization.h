// The UI toolkit's localised texts: a key-to-text table that the game fills from its
// localisation files, over the built-in English texts the client ships for what it can show
// before (or without) them. A key with neither reads as the key itself, as the toolkit does.
// Thread-safe.
#pragma once

#include <string>

namespace Localization {
std::string Get(const std::string& key);
bool Exists(const std::string& key);
void Set(const std::string& key, const std::string& text);
// The built-in text of a key, read when no loaded text has it; Clear keeps these.
void SetBuiltIn(const std::string& key, const std::string& text);
// Forgets the loaded texts.
void Clear();
// The language the texts are in (a name such as "English"); empty until set.
void SetLanguage(const std::string& language);
std::string Language();
}  // namespace Localization
