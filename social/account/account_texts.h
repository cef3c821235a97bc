// The fixed texts of the account screen, its card and the racer-name editing: class names,
// prefab paths, child and row names, sprites, formats, localisation keys and the built-in English
// texts. Listed in docs/protocol.md.
#pragma once

#include <string_view>

namespace AccountTexts {
// Class names and prefab paths.
inline constexpr const char* ScreenClass = "MyAccountViewController";
inline constexpr const char* ScreenPath = "Account/MyAccountViewController";
inline constexpr const char* CardClass = "MyAccountInfoView";
inline constexpr const char* CardPath = "Account/MyAccountInfoView";
inline constexpr const char* StatsCellClass = "MyAccountStatsCell";
inline constexpr const char* StatsCellPath = "Account/MyAccountStatsCell";
inline constexpr const char* HeaderClass = "MyAccountStatsHeaderView";
inline constexpr const char* HeaderPath = "Account/MyAccountStatsHeaderView";
inline constexpr const char* SuggestionRowPrefab = "Account/NameSuggestionRow";
inline constexpr const char* CardObjectName = "AccountInfo";

// Notifications.
inline constexpr std::string_view TakeAvatarPhotoNotification = "TakeAvatarPhotoNotification";
inline constexpr std::string_view IosSignoutCompleteNotification = "IosSignoutCompleteNotification";

// The card.
inline constexpr const char* LevelFormatKey = "ACCOUNT_LEVEL_FORMAT";           // {0}
inline constexpr const char* ExperienceFormatKey = "ACCOUNT_EXPERIENCE_FORMAT";  // {0} {1}
inline constexpr const char* NamePlaceholderKey = "ACCOUNT_NAME_PLACEHOLDER";
inline constexpr const char* NeedSignInFormatKey = "ACCOUNT_NEED_SIGN_IN_FORMAT";  // {0}
inline constexpr const char* PlayGamesNameKey = "ACCOUNT_PLAY_GAMES_NAME";
inline constexpr const char* OkKey = "CommonOK";
inline constexpr const char* AvatarImageName = "avatar";
inline constexpr const char* EditableSprite = "account_name_edit";
inline constexpr const char* LockedSprite = "account_name_locked";

// Name editing.
inline constexpr const char* NotEnoughGemsFormatKey = "ACCOUNT_NAME_NOT_ENOUGH_GEMS";  // {0}
inline constexpr const char* CancelKey = "CommonCancel";
inline constexpr const char* BackKey = "CommonBack";
inline constexpr const char* TryAgainKey = "ACCOUNT_NAME_TRY_AGAIN";
inline constexpr const char* WaitFormatKey = "ACCOUNT_NAME_WAIT_FORMAT";  // {0}
inline constexpr const char* DaySingularKey = "ACCOUNT_DAY";
inline constexpr const char* DayPluralKey = "ACCOUNT_DAYS";
inline constexpr const char* HourSingularKey = "ACCOUNT_HOUR";
inline constexpr const char* HourPluralKey = "ACCOUNT_HOURS";
inline constexpr const char* MinuteSingularKey = "ACCOUNT_MINUTE";
inline constexpr const char* MinutePluralKey = "ACCOUNT_MINUTES";
// Around each number of the wait text, and between the parts.
inline constexpr std::string_view WaitFragmentBefore = "";
inline constexpr std::string_view WaitFragmentAfter = " ";
inline constexpr std::string_view WaitSeparator = ", ";
inline constexpr const char* ConfirmTitleKey = "ACCOUNT_NAME_CONFIRM_TITLE";
inline constexpr const char* InvalidNameKey = "ACCOUNT_NAME_INVALID";
inline constexpr const char* SameNameKey = "ACCOUNT_NAME_SAME";
inline constexpr const char* EmptyTitleKey = "ACCOUNT_NAME_EMPTY_TITLE";
inline constexpr const char* EmptyMessageKey = "ACCOUNT_NAME_EMPTY_MESSAGE";
inline constexpr const char* SavingKey = "ACCOUNT_NAME_SAVING";
inline constexpr const char* SuggestionCaptionKey = "ACCOUNT_NAME_SUGGESTION";
inline constexpr const char* SuggestionsEntry = "suggestions";
inline constexpr const char* TitleEntry = "title";
inline constexpr const char* CellCaptionLabel = "Caption";
inline constexpr const char* CellValueLabel = "Name";
inline constexpr int CellNameDigits = 2;
// A renamed racer's gender, as the licence screen sends it.
inline constexpr const char* Gender = "unknown";
inline constexpr int ShortestName = 3;
inline constexpr int LongestName = 30;
inline constexpr int EntryLimit = 100;
}  // namespace AccountTexts
