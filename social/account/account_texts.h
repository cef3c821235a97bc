// The fixed texts of the account screen, its card and the racer-name editing: class names,
// prefab paths, child and row names, sprites, formats, localisation keys and the built-in English
// texts. Listed in docs/protocol.md.
#pragma once

#include <string_view>

namespace AccountTexts {
// Class names and prefab paths.
inline constexpr const char* ScreenClass = "MyAccountViewController";
// The screen's child that takes the list's drags between its rows.
inline constexpr const char* DragAreaName = "DragArea";
inline constexpr const char* ScreenPath = "Account/MyAccountViewController";
// RegisterMyAccountInfoView tests this class name to see whether the card is already registered,
// then adds the card under it together with CardPath, so the two must stay a pair.
inline constexpr const char* CardClass = "MyAccountInfoView";
inline constexpr const char* CardPath = "Account/MyAccountInfoView";
inline constexpr const char* StatsCellClass = "MyAccountStatsCell";
inline constexpr const char* StatsCellPath = "Account/MyAccountStatsCell";
inline constexpr const char* HeaderClass = "MyAccountStatsHeaderView";
inline constexpr const char* HeaderPath = "Account/MyAccountStatsHeaderView";
// The row's builder is registered under this path and the card keeps the same path for loading it.
// A different path on either side leaves the suggestion list without rows.
inline constexpr const char* SuggestionRowPrefab = "Account/NameSuggestionRow";
// Sorted first in the account table (rows are "<section>_<row>").
inline constexpr const char* CardObjectName = "0";
// In plain text order "9_Footer" comes after names that start with 0 to 8. A section numbered 10
// would land before it, because "1" sorts before "9".
inline constexpr const char* FooterObjectName = "9_Footer";

// Notifications.
inline constexpr std::string_view TakeAvatarPhotoNotification = "TakeAvatarPhotoNotification";
inline constexpr std::string_view IosSignoutCompleteNotification = "IosSignoutCompleteNotification";

// The card.
inline constexpr const char* LevelFormatKey = "ACCOUNT_LEVEL_FORMAT";           // {0}
// {0} takes the XP gained inside the current level and {1} the XP the level spans, so 500 and
// 2000, not the player's total.
inline constexpr const char* ExperienceFormatKey = "ACCOUNT_EXPERIENCE_FORMAT";  // {0} {1}
// Stands in the name label as long as the licence is incomplete, and returns there when a save
// fails in that state.
inline constexpr const char* NamePlaceholderKey = "ACCOUNT_NAME_PLACEHOLDER";
// {0} takes the text of PlayGamesNameKey, which is localised on its own.
inline constexpr const char* NeedSignInFormatKey = "ACCOUNT_NEED_SIGN_IN_FORMAT";  // {0}
inline constexpr const char* PlayGamesNameKey = "ACCOUNT_PLAY_GAMES_NAME";
inline constexpr const char* AvatarImageName = "avatar";
inline constexpr const char* EditableSprite = "account_name_edit";
// Used only when the licence is complete and the waiting time still runs; SetupNameEditButton
// takes EditableSprite in the other cases.
inline constexpr const char* LockedSprite = "account_name_locked";

// Name editing.
inline constexpr const char* NotEnoughGemsFormatKey = "ACCOUNT_NAME_NOT_ENOUGH_GEMS";  // {0}
inline constexpr const char* BackKey = "COMMON_BACK";
// The button with this text opens the name box again, while the one with BackKey beside it has an
// empty callback and leaves the name as it was.
inline constexpr const char* TryAgainKey = "ACCOUNT_NAME_TRY_AGAIN";
// {0} takes the whole text built by WaitText, with its numbers, words and separators, not a single
// number.
inline constexpr const char* WaitFormatKey = "ACCOUNT_NAME_WAIT_FORMAT";  // {0}
// The singular words serve a count of exactly 1. Parts that are zero are left out of the wait
// text, so the plural words start at 2.
inline constexpr const char* DaySingularKey = "ACCOUNT_DAY";
inline constexpr const char* DayPluralKey = "ACCOUNT_DAYS";
inline constexpr const char* HourSingularKey = "ACCOUNT_HOUR";
inline constexpr const char* HourPluralKey = "ACCOUNT_HOURS";
inline constexpr const char* MinuteSingularKey = "ACCOUNT_MINUTE";
inline constexpr const char* MinutePluralKey = "ACCOUNT_MINUTES";
// Around each number of the wait text, and between the parts.
inline constexpr std::string_view WaitFragmentBefore = "";
inline constexpr std::string_view WaitFragmentAfter = " ";
// Set only between two parts that are shown: with English words, one day and five minutes read "1
// day, 5 minutes", with nothing left over for the missing hours.
inline constexpr std::string_view WaitSeparator = ", ";
inline constexpr const char* ConfirmTitleKey = "ACCOUNT_NAME_CONFIRM_TITLE";
// One message for both ends of the range: a name under ShortestName and one over LongestName show
// the same alert.
inline constexpr const char* InvalidNameKey = "ACCOUNT_NAME_INVALID";
inline constexpr const char* SameNameKey = "ACCOUNT_NAME_SAME";
inline constexpr const char* EmptyTitleKey = "ACCOUNT_NAME_EMPTY_TITLE";
inline constexpr const char* EmptyMessageKey = "ACCOUNT_NAME_EMPTY_MESSAGE";
inline constexpr const char* SavingKey = "ACCOUNT_NAME_SAVING";
inline constexpr const char* SuggestionCaptionKey = "ACCOUNT_NAME_SUGGESTION";
inline constexpr const char* SuggestionsEntry = "suggestions";
// Key in the error's user info whose string becomes the alert's title. A missing entry or one of
// another type leaves the title empty.
inline constexpr const char* TitleEntry = "title";
// BuildSuggestionRow creates the row's two labels under these names and CellForRowAtIndexPath
// finds them by the same names. A label that is not found is skipped without a message.
inline constexpr const char* CellCaptionLabel = "Caption";
inline constexpr const char* CellValueLabel = "Name";
// The least number of digits in a row's name, padded with zeros: 3 becomes "03". This keeps text
// order equal to number order up to row 99, while "100" would sort before "11".
inline constexpr int CellNameDigits = 2;
// A renamed racer's gender, as the licence screen sends it.
inline constexpr const char* Gender = "unknown";
// Both limits are inclusive and count Unicode code points after the spaces at the ends are
// trimmed, so 3 and 30 pass while 2 and 31 are refused.
inline constexpr int ShortestName = 3;
inline constexpr int LongestName = 30;
// The limit given to the text box. It is wider than LongestName, so an entry of 31 to 100
// characters can still reach the check in TextEntered and be answered with an alert.
inline constexpr int EntryLimit = 100;
}  // namespace AccountTexts

namespace AccountScreenTexts {
inline constexpr const char* TitleKey = "ACCOUNT_TITLE";
inline constexpr const char* CampaignTitleKey = "ACCOUNT_SECTION_CAMPAIGN";
inline constexpr const char* LanguageTitleKey = "ACCOUNT_SECTION_LANGUAGE";
inline constexpr const char* SoundTitleKey = "ACCOUNT_SECTION_SOUND";
inline constexpr const char* NotificationsTitleKey = "ACCOUNT_SECTION_NOTIFICATIONS";
inline constexpr const char* SupportTitleKey = "ACCOUNT_SECTION_SUPPORT";
inline constexpr const char* CouponTitleKey = "ACCOUNT_SECTION_COUPON";
// The statistics rows: title key and icon sprite.
inline constexpr const char* BestETKey = "ACCOUNT_STAT_BEST_ET";
inline constexpr const char* BestRTKey = "ACCOUNT_STAT_BEST_RT";
inline constexpr const char* StreetCreditsKey = "ACCOUNT_STAT_STREET_CREDITS";
inline constexpr const char* BiggestWinKey = "ACCOUNT_STAT_BIGGEST_WIN";
inline constexpr const char* WinRatioKey = "ACCOUNT_STAT_WIN_RATIO";
inline constexpr const char* RacesWonKey = "ACCOUNT_STAT_RACES_WON";
inline constexpr const char* RacesRunKey = "ACCOUNT_STAT_RACES_RUN";
inline constexpr const char* CarsOwnedKey = "ACCOUNT_STAT_CARS_OWNED";
inline constexpr const char* FastestCarKey = "ACCOUNT_STAT_FASTEST_CAR";
// The icons follow the order of the title keys above, one for each. A new statistic needs an entry
// in both groups.
inline constexpr const char* BestETIcon = "stat_icon_et";
inline constexpr const char* BestRTIcon = "stat_icon_rt";
inline constexpr const char* StreetCreditsIcon = "stat_icon_street_credits";
inline constexpr const char* BiggestWinIcon = "stat_icon_biggest_win";
inline constexpr const char* WinRatioIcon = "stat_icon_win_ratio";
inline constexpr const char* RacesWonIcon = "stat_icon_races_won";
inline constexpr const char* RacesRunIcon = "stat_icon_races_run";
inline constexpr const char* CarsOwnedIcon = "stat_icon_cars_owned";
inline constexpr const char* FastestCarIcon = "stat_icon_fastest_car";
inline constexpr const char* CashIcon = "icon_cash";
// Times and the ratio.
inline constexpr const char* DecimalFormat = "%.3f";
// The campaign rows: icon prefix + class name in upper case + suffix; the class title format.
inline constexpr const char* ClassIconPrefix = "class_badge_";
inline constexpr const char* ClassIconSuffix = "";
inline constexpr const char* ClassTitleFormatKey = "ACCOUNT_CLASS_FORMAT";  // {0}
inline constexpr const char* CheckedSprite = "stat_checked";
inline constexpr const char* UncheckedSprite = "stat_unchecked";
// The settings rows' keys and titles.
inline constexpr const char* MusicKey = "music";
inline constexpr const char* EffectsKey = "effects";
inline constexpr const char* MusicTitleKey = "ACCOUNT_MUSIC";
inline constexpr const char* EffectsTitleKey = "ACCOUNT_EFFECTS";
inline constexpr const char* NotiFriendsKey = "NotiFriends";
inline constexpr const char* NotiTeamKey = "NotiTeam";
inline constexpr const char* NotiCarDeliveryKey = "NotiCarDelivery";
inline constexpr const char* NotiRepairCompletedKey = "NotiRepairCompleted";
inline constexpr const char* NotiPartsCompletedKey = "NotiPartsCompleted";
inline constexpr const char* HelpTitleKey = "ACCOUNT_HELP";
inline constexpr const char* HelpButtonKey = "ACCOUNT_HELP_BUTTON";
inline constexpr const char* HelpUrl = "https://support.velocare.example/";
inline constexpr const char* TermsTitleKey = "ACCOUNT_TERMS";
inline constexpr const char* TermsButtonKey = "ACCOUNT_TERMS_BUTTON";
inline constexpr const char* TermsUrl = "https://velocare.example/terms";
inline constexpr const char* PrivacyButtonKey = "ACCOUNT_PRIVACY_BUTTON";
inline constexpr const char* PrivacyUrl = "https://velocare.example/privacy";
inline constexpr const char* CouponRowKey = "ACCOUNT_COUPON";
inline constexpr const char* CouponButtonKey = "ACCOUNT_COUPON_BUTTON";
inline constexpr const char* LanguageRowKey = "ACCOUNT_LANGUAGE";
// Below this a volume slider counts as muted.
inline constexpr float MuteThreshold = 0.08f;
// A header sorts before its rows.
inline constexpr const char* HeaderSuffix = "_";
// With section 3, a header named "3" plus HeaderSuffix is "3_" and its second row is "3_1" when
// counted from zero. The shorter text is the start of the longer one and so sorts first.
inline constexpr const char* RowSeparator = "_";
}  // namespace AccountScreenTexts
