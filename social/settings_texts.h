// Fixed texts of the settings rows (docs/protocol.md, "Settings rows").
#pragma once

#include <string_view>

namespace SettingsTexts {
// Class names and prefab paths of the registry rows.
inline constexpr std::string_view SettingsCellClass = "SettingsCell";
inline constexpr std::string_view SettingsCellPath = "Settings/SettingsCell";
inline constexpr std::string_view SettingsFooterViewClass = "SettingsFooterView";
inline constexpr std::string_view SettingsFooterViewPath = "Settings/SettingsFooterView";
inline constexpr std::string_view RewardPrefab = "UI/Settings/CouponReward";

// The cell's parts.
inline constexpr const char* TitleLabel = "TitleLabel";
inline constexpr const char* Switch = "Switch";
inline constexpr const char* SwitchKnob = "Switch/Knob";
inline constexpr const char* SwitchTrack = "Switch/Track";
inline constexpr const char* Slider = "Slider";
inline constexpr const char* Button = "Button";
inline constexpr const char* ButtonTitle = "Button/Title";
inline constexpr const char* Button2Group = "Button2Group";
inline constexpr const char* Button2 = "Button2Group/Button2";
inline constexpr const char* Button2Title = "Button2Group/Button2/Title";
inline constexpr const char* SubtitleLabel = "SubtitleLabel";
inline constexpr const char* CouponInput = "CouponInput";
inline constexpr const char* LanguageGroup = "LanguageGroup";
inline constexpr const char* LanguageLabel = "LanguageGroup/LanguageLabel";
inline constexpr const char* LanguagePopup = "LanguageGroup/LanguagePopup";
inline constexpr const char* Background = "Background";
inline constexpr const char* FooterLabel = "FooterLabel";
// The reward view's parts: the child of the other currency is removed.
inline constexpr const char* RewardCurrencySprite = "CurrencySprite";
inline constexpr const char* RewardAmountLabel = "AmountLabel";
inline constexpr const char* RewardCashOnly = "CashOnly";
inline constexpr const char* RewardGemsOnly = "GemsOnly";
inline constexpr std::string_view CashSprite = "currency_cash";
inline constexpr std::string_view GemsSprite = "currency_gems";
inline constexpr float SubtitleBackgroundHeight = 240.0f;

// Localisation keys.
inline constexpr std::string_view CouponErrorTitle = "SETTINGS_COUPON_ERROR_TITLE";
inline constexpr std::string_view CouponEmptyMessage = "SETTINGS_COUPON_EMPTY_MESSAGE";
inline constexpr std::string_view CouponRedeeming = "SETTINGS_COUPON_REDEEMING";
// Server codes 300 to 303: unknown, expired, already redeemed, not for this player.
inline constexpr int CouponFirstCode = 300;
inline constexpr std::string_view CouponCodeMessages[4] = {
    "SETTINGS_COUPON_UNKNOWN_MESSAGE", "SETTINGS_COUPON_EXPIRED_MESSAGE", "SETTINGS_COUPON_REDEEMED_MESSAGE",
    "SETTINGS_COUPON_NOT_FOR_PLAYER_MESSAGE"};
inline constexpr std::string_view GeneralErrorTitle = "SETTINGS_ERROR_TITLE";
inline constexpr std::string_view CouponFailedMessage = "SETTINGS_COUPON_FAILED_MESSAGE";
inline constexpr std::string_view CouponSuccessTitle = "SETTINGS_COUPON_SUCCESS_TITLE";
inline constexpr std::string_view CouponSuccessMessage = "SETTINGS_COUPON_SUCCESS_MESSAGE";
// The language confirmation: "{0}" is the language's display-name key.
inline constexpr std::string_view LanguageTitleFormat = "SETTINGS_LANGUAGE_TITLE_{0}";
inline constexpr std::string_view LanguageMessageFormat = "SETTINGS_LANGUAGE_MESSAGE_{0}";
inline constexpr std::string_view LanguageConfirmFormat = "SETTINGS_LANGUAGE_CONFIRM_{0}";
// The footer: a format filled with the client version and the game's name.
inline constexpr std::string_view FooterFormat = "SETTINGS_FOOTER_FORMAT";
inline constexpr std::string_view FooterGameName = "Velocare";

// The failure dictionary and the reply.
inline constexpr std::string_view TitleKey = "title";
inline constexpr std::string_view MessageKey = "message";
inline constexpr std::string_view DataKey = "data";
inline constexpr std::string_view CoinsKey = "coins";
inline constexpr std::string_view GemsKey = "gems";
inline constexpr std::string_view NoRewardError = "SettingsCell: the coupon reply has no data or gems entry";
}  // namespace SettingsTexts
