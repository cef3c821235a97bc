// The texts, layout figures and server answer codes of the team page and of the people rows the
// team screens share.
#pragma once

namespace TeamPageTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
inline constexpr const char* kPlaceholderKey = "TEAM_STATUS_PLACEHOLDER";
inline constexpr const char* kMemberCountKey = "TEAM_MEMBER_COUNT";  // {0} of {1}
inline constexpr const char* kAcceptKey = "TEAM_ACCEPT";
inline constexpr const char* kApplyKey = "TEAM_APPLY";
// The page's other button titles.
inline constexpr const char* kLeaveKey = "TEAM_LEAVE";
inline constexpr const char* kEventsKey = "TEAM_EVENTS";
inline constexpr const char* kDeclineKey = "TEAM_DECLINE";
inline constexpr const char* kTeamFullTitleKey = "TEAM_FULL_TITLE";
inline constexpr const char* kTeamFullMessageKey = "TEAM_FULL_MESSAGE";
inline constexpr const char* kTeamGoneMessageKey = "TEAM_GONE_MESSAGE";
inline constexpr const char* kLeaderCannotLeaveKey = "TEAM_LEADER_CANNOT_LEAVE";
inline constexpr const char* kLeaveMessageKey = "TEAM_LEAVE_MESSAGE";
inline constexpr const char* kLeaveConfirmKey = "TEAM_LEAVE_CONFIRM";
inline constexpr const char* kPhotoErrorTitleKey = "TEAM_PHOTO_ERROR_TITLE";
// The member row's prefab, under the registry's row of its class.
inline constexpr const char* kRowPrefab = "Teams/TeamMemberRankCell";
// The invitation's team is gone: the accept refusal and the team read's answer.
inline constexpr int kTeamGoneOnAccept = 92;
inline constexpr int kTeamGoneOnRead = 84;
inline constexpr int kReloadDelayMs = 2000;
// The list panel's share of the second screen dimension, and what the container leaves free.
inline constexpr float kListHeightShare = 0.546875f;
inline constexpr float kListContainerInset = 290.0f;
// Ranks up to this one may change the team photo.
inline constexpr int kPhotoRankLimit = 2;
}  // namespace TeamPageTexts

// Texts shared by the rows and the member page.
namespace TeamRowTexts {
inline constexpr const char* kLevelCaptionKey = "TEAM_MEMBER_LEVEL";  // {0}: the level
inline constexpr const char* kInviteKey = "TEAM_INVITE";
inline constexpr const char* kInvitedKey = "TEAM_INVITED";
}  // namespace TeamRowTexts
