// The texts, layout figures and server answer codes of the team creation and member invitation
// screens.
#pragma once

#include <string>

#include "engine/color.h"
#include "model/text_limits.h"

class TeamType;

namespace TeamCreateTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
inline constexpr const char* kNamePlaceholderKey = "TEAM_CREATE_NAME_PLACEHOLDER";
inline constexpr const char* kCreateFormatKey = "TEAM_CREATE_BUTTON";        // {0}: the cost in thousands
inline constexpr const char* kLevelLabelFormatKey = "TEAM_CREATE_LEVEL";     // {0}: the level
inline constexpr const char* kLevelRowFormatKey = "TEAM_CREATE_LEVEL_ROW";   // {0}: the level
inline constexpr const char* kTypeZeroKey = "TEAM_CREATE_TYPE_0";  // the type of TeamTypeID 0
inline constexpr const char* kTypeOneKey = "TEAM_CREATE_TYPE_1";   // the type of TeamTypeID 1
inline constexpr const char* kNameTakenKey = "TEAM_CREATE_NAME_TAKEN";
inline constexpr const char* kEnterNameKey = "TEAM_CREATE_ENTER_NAME";
inline constexpr const char* kNotEnoughCashKey = "TEAM_CREATE_NOT_ENOUGH_CASH";
inline constexpr const char* kLevelTitleKey = "TEAM_CREATE_LEVEL_TITLE";
inline constexpr const char* kLevelMessageKey = "TEAM_CREATE_LEVEL_MESSAGE";  // {0}: the requirement
inline constexpr const char* kCreatedKey = "TEAM_CREATE_DONE";
inline constexpr const char* kPhotoFailedKey = "TEAM_CREATE_PHOTO_FAILED";
inline constexpr const char* kTypePickerTitleKey = "TEAM_CREATE_TYPE_TITLE";
inline constexpr const char* kLevelPickerTitleKey = "TEAM_CREATE_LEVEL_PICKER_TITLE";
inline constexpr const char* kFailureTitleKey = "TEAM_CREATE_FAILED_TITLE";
inline constexpr const char* kNoCashFailureKey = "TEAM_CREATE_FAILED_CASH";     // code 94
inline constexpr const char* kOtherFailureKey = "TEAM_CREATE_FAILED_OTHER";     // code 114
inline constexpr const char* kErrorTitleKey = "TEAM_CREATE_ERROR_TITLE";        // codes 112, 113
// Button titles: the photo's, and the Change beside the team type and the lowest level.
inline constexpr const char* kPhotoButtonKey = "TEAM_CREATE_PHOTO_BUTTON";
inline constexpr const char* kChangeButtonKey = "TEAM_CREATE_CHANGE";
// Invitations.
inline constexpr const char* kTeamFullTitleKey = "TEAM_FULL_TITLE";
inline constexpr const char* kTeamFullMessageKey = "TEAM_INVITE_FULL_MESSAGE";
inline constexpr const char* kInviteFailedTitleKey = "TEAM_INVITE_FAILED_TITLE";
inline constexpr const char* kInviteRefusedKey = "TEAM_INVITE_REFUSED";  // code 94

// The currency store and its back-button parameter.
inline constexpr const char* kCurrencyStoreClassName = "CurrencyController";
inline constexpr const char* kStoreShowBackKey = "showBack";
// The name's colours: checked free (or not checked), and refused by the check.
inline constexpr Color kNameColor = Color::white();
inline constexpr Color kNameWarningColor{0.9f, 0.2f, 0.2f, 1.0f};
inline constexpr int kNameLimit = TextLimits::kLongestTeamName;
inline constexpr float kEditSeconds = 0.35f;
inline constexpr float kOverlayStartAlpha = 0.3f;
inline constexpr float kOverlayAlpha = 0.65f;
inline constexpr float kWidenedNameShare = 0.75f;
inline constexpr float kDescriptionShare = 0.85f;
inline constexpr float kDescriptionEditingDrop = 120.0f;
inline constexpr float kListHeightShare = 0.546875f;
inline constexpr float kContainerInset = 290.0f;
// The creation refusals the screen tells apart.
inline constexpr int kNoCashCode = 94;
inline constexpr int kNameTakenCode = 83;
inline constexpr int kNameTooLongCode = 112;
inline constexpr int kInTeamCode = 113;
inline constexpr int kOtherCode = 114;
inline constexpr int kInviteRefusedCode = 94;
}  // namespace TeamCreateTexts

// The type-label rule: type 0 and 1 have texts of their own, any other its description.
std::string TeamTypeLabelText(const TeamType* type);
