// The fixed texts of the racer-licence screen: class names, prefab paths and child names,
// localisation keys, the gender the licence sends and the error dictionary's keys
// (docs/protocol.md).
#pragma once

#include <string_view>

#include "ui/widgets/full_screen_text_box.h"

namespace RacerLicenseTexts {
inline constexpr const char* ScreenClass = "RacerLicenseViewController";
inline constexpr const char* ScreenPath = "Licence/RacerLicenseViewController";
inline constexpr const char* SuggestionCellPrefab = "Licence/SuggestionCell";
inline constexpr std::string_view TextBoxClass = kFullScreenTextBoxClass;
// A suggestion cell's name is its index in this many digits; its two labels.
inline constexpr int CellNameDigits = 3;
inline constexpr const char* CellCaptionLabel = "Caption";
inline constexpr const char* CellValueLabel = "Value";
inline constexpr const char* Gender = "unknown";
// The refusal's suggestions: the reply payload (under the network error's payload key) holds
// them under this entry; the error's title entry.
inline constexpr const char* SuggestionsEntry = "suggestions";
inline constexpr const char* TitleEntry = "title";
inline constexpr const char* UserImageUpdatedNotification = "UserImageUpdatedNotification";
inline constexpr const char* ImageKey = "texture";

inline constexpr const char* TitleKey = "LICENSE_TITLE";
inline constexpr const char* TooShortKey = "LICENSE_NAME_TOO_SHORT";
inline constexpr const char* InvalidNameKey = "LICENSE_NAME_INVALID";
inline constexpr const char* EmptyTitleKey = "LICENSE_NAME_EMPTY_TITLE";
inline constexpr const char* EmptyMessageKey = "LICENSE_NAME_EMPTY";
inline constexpr const char* SavingKey = "LICENSE_SAVING";
inline constexpr const char* SuggestionCaptionKey = "LICENSE_SUGGESTION";
inline constexpr const char* DefaultNameKey = "LICENSE_DEFAULT_NAME";
// The licence card's button titles.
inline constexpr const char* NameButtonKey = "LICENSE_NAME_BUTTON";
inline constexpr const char* EditButtonKey = "LICENSE_EDIT_BUTTON";
inline constexpr const char* PhotoButtonKey = "LICENSE_PHOTO_BUTTON";
}  // namespace RacerLicenseTexts
