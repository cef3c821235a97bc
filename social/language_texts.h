// Fixed texts of the language selection (docs/protocol.md, "Language selection").
#pragma once

#include <string_view>

namespace LanguageTexts {
// Used when neither the stored nor the device language is one the game has.
inline constexpr std::string_view DefaultLanguage = "English";
// The language written right to left.
inline constexpr std::string_view RightToLeftLanguage = "Arabic";
// Preference key of the chosen language, and what it reads as when nothing is stored.
inline constexpr std::string_view LanguagePreferenceKey = "PlayerLanguage";
inline constexpr std::string_view UnsetLanguage = "NotSet";
// A language's localisation-file version is kept under its name followed by this.
inline constexpr std::string_view LocVersionSuffix = "_LocVersion";
// The language whose first two letters are not its code, and the text its code is taken from.
inline constexpr std::string_view SpecialCodeLanguage = "Chinese";
inline constexpr std::string_view SpecialCodeText = "Zhongwen";
// Warnings.
inline constexpr std::string_view RefusedFileName = "JUVLanguageSelection: not a plain file name: ";
inline constexpr std::string_view NotUtf8 = "JUVLanguageSelection: localisation file is not UTF-8: ";
}  // namespace LanguageTexts
