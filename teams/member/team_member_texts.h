// The texts, layout figures and server answer codes of the member page and the event points
// screen.
#pragma once

namespace TeamMemberTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
inline constexpr const char* kLevelCaptionKey = "TEAM_MEMBER_LEVEL";  // {0}: the level
inline constexpr const char* kCarErrorTitleKey = "TEAM_MEMBER_CAR_ERROR_TITLE";
inline constexpr const char* kCarErrorMessageKey = "TEAM_MEMBER_CAR_ERROR_MESSAGE";
inline constexpr const char* kRankTitleKey = "TEAM_MEMBER_RANK_TITLE";
inline constexpr const char* kLeaderRankInfoKey = "TEAM_MEMBER_LEADER_RANK_INFO";
// {0}: the name of rank 2; the leader's and another rank's text.
inline constexpr const char* kLeadershipByLeaderKey = "TEAM_MEMBER_LEADERSHIP_BY_LEADER";
inline constexpr const char* kLeadershipKey = "TEAM_MEMBER_LEADERSHIP";
// {0}: promote or demote, {1}: the member's name, {2}: the new rank's name.
inline constexpr const char* kRankChangeKey = "TEAM_MEMBER_RANK_CHANGE";
inline constexpr const char* kPromoteKey = "TEAM_MEMBER_PROMOTE";
inline constexpr const char* kDemoteKey = "TEAM_MEMBER_DEMOTE";
inline constexpr const char* kKickQuestionKey = "TEAM_MEMBER_KICK_QUESTION";  // {0}: the name
inline constexpr const char* kKickKey = "TEAM_MEMBER_KICK";
inline constexpr const char* kTeamFullTitleKey = "TEAM_FULL_TITLE";
inline constexpr const char* kTeamFullMessageKey = "TEAM_FULL_MESSAGE";
inline constexpr const char* kApplicationGoneKey = "TEAM_MEMBER_APPLICATION_GONE";     // 94
inline constexpr const char* kApplicantTakenKey = "TEAM_MEMBER_APPLICANT_HAS_TEAM";   // 89
inline constexpr const char* kJoinedTeamKey = "TEAM_MEMBER_JOINED_TEAM";  // {0}: the team's name
inline constexpr const char* kRemoveFriendKey = "TEAM_MEMBER_REMOVE_FRIEND";
inline constexpr const char* kRemoveKey = "TEAM_MEMBER_REMOVE";
inline constexpr const char* kAddingFriendKey = "TEAM_MEMBER_ADDING_FRIEND";
inline constexpr const char* kFriendAddedKey = "TEAM_MEMBER_FRIEND_ADDED";
inline constexpr const char* kAddFriendFailedKey = "TEAM_MEMBER_ADD_FRIEND_FAILED";
inline constexpr const char* kReconnectTitleKey = "TEAM_MEMBER_RECONNECT_TITLE";
inline constexpr const char* kReconnectMessageKey = "TEAM_MEMBER_RECONNECT_MESSAGE";
inline constexpr const char* kTooFastKey = "TEAM_MEMBER_TOO_FAST";
inline constexpr const char* kNotAvailableKey = "TEAM_MEMBER_NOT_AVAILABLE";
inline constexpr const char* kChallengingKey = "TEAM_MEMBER_CHALLENGING";
// Badge sprites of ranks 1 to 3 (the roster row's), the page's rank presentation.
inline constexpr int kApplicationGoneCode = 94;
inline constexpr int kApplicantTakenCode = 89;
inline constexpr int kRacerGoneCode = 3;
// A challenge is refused when the player's car is rated more than this above the member's.
inline constexpr double kSpeedRatingLimit = 15.0;
inline constexpr float kFadeSeconds = 0.35f;
// The applicant table moves left by its width, its padding and this.
inline constexpr float kApplicantTableShift = 40.0f;
}  // namespace TeamMemberTexts

namespace TeamEventPointsTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
inline constexpr const char* kNoEventKey = "TEAM_EVENT_POINTS_NO_EVENT";
inline constexpr const char* kRankFormatKey = "TEAM_EVENT_POINTS_RANK";  // {0}: the rank
inline constexpr const char* kRowPrefab = "Teams/TeamEventPointsCell";
inline constexpr int kTickMs = 1000;
// The table's scroll panel: the first screen dimension by this share of the second.
inline constexpr float kTableHeightShare = 0.6875f;
}  // namespace TeamEventPointsTexts
