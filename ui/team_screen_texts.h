// The team screens' class names and the key texts of their parameters, one text per parameter,
// shared by every screen that opens a team screen with data (docs/protocol.md). Values go in the
// data's JSON; records (a Team, a TeamMember, an invitation, an application, a User) go in its
// object side-table under the same key.
#pragma once

namespace TeamScreenTexts {

// Screens by class name.
inline constexpr const char* kTeamPage = "TeamViewController";
inline constexpr const char* kTeamStart = "TeamStartController";
inline constexpr const char* kTeamFind = "TeamFindController";
inline constexpr const char* kTeamCreate = "TeamCreateController";
inline constexpr const char* kTeamRequests = "TeamRequestController";
inline constexpr const char* kTeamEventPoints = "TeamEventPointsController";
inline constexpr const char* kTeamJoinMessageEntry = "TeamJoinMessageEntryController";
inline constexpr const char* kTeamMemberDetails = "TeamMemberDetailsController";
inline constexpr const char* kTeamInviteMembers = "TeamInviteMembersController";

// Parameter keys.
inline constexpr const char* kTeamKey = "team";
inline constexpr const char* kModeKey = "mode";
inline constexpr const char* kRefreshKey = "refresh";
inline constexpr const char* kOwnTeamKey = "ownTeam";
inline constexpr const char* kInvitationKey = "invitation";
inline constexpr const char* kApplicationKey = "application";
inline constexpr const char* kMemberKey = "member";
inline constexpr const char* kUserIdKey = "userID";
inline constexpr const char* kPlayerRecordKey = "playerRecord";
inline constexpr const char* kNextScreenKey = "nextScreen";
inline constexpr const char* kNextScreenDataKey = "nextScreenData";

// Team page modes; the member page adds the applicant mode.
inline constexpr int kInvitationMode = 0;
inline constexpr int kManagerMode = 1;
inline constexpr int kMemberMode = 2;
inline constexpr int kVisitorMode = 3;
inline constexpr int kApplicantMode = 5;

}  // namespace TeamScreenTexts
