// The UI toolkit's localised texts: a key-to-text table that the game fills from its
// localisation files. A key without a text reads as the key itself, as the toolkit does.
// Thread-safe.
#pragma once

#include <string>

namespace Localization {
std::string Get(const std::string& key);
bool Exists(const std::string& key);
void Set(const std::string& key, const std::string& text);
void Clear();
// The language the texts are in (a name such as "English"); empty until set.
void SetLanguage(const std::string& language);
std::string Language();
}  // namespace Localization
