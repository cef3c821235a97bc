// Fixed texts and numbers of the socket catalogue: the action codes the game sends, the payload
// keys (one text per role, the same in every message), the settings of the log-in token and the
// log and report texts. docs/protocol.md lists them for the server double.
#pragma once

#include <string_view>

#include "model/team_payload_keys.h"
#include "net/socket_server_action.h"

namespace VCSocketActions {
inline constexpr SocketServerAction Ping = SocketServerAction::Ping;
inline constexpr SocketServerAction UserLogin{1};
inline constexpr SocketServerAction SetUserDefaultCar{12};
inline constexpr SocketServerAction UserStatusUpdate{13};
inline constexpr SocketServerAction GetFriendList{17};
inline constexpr SocketServerAction AddFriend{18};
inline constexpr SocketServerAction RemoveFriend{19};
inline constexpr SocketServerAction GetFriendChatRoom{24};
inline constexpr SocketServerAction ChatMessage{50};
inline constexpr SocketServerAction LoginToRaceSocket{51};
inline constexpr SocketServerAction LeaveChatRoom{55};
inline constexpr SocketServerAction RaceSocketLoggedIn{59};
inline constexpr SocketServerAction BoostToggleOn{64};
inline constexpr SocketServerAction BoostToggleOff{65};
inline constexpr SocketServerAction JoinTeam{70};
inline constexpr SocketServerAction LeaveTeam{71};
inline constexpr SocketServerAction TeamChatMessage{72};
inline constexpr SocketServerAction JoinTeamChatRoom{74};
inline constexpr SocketServerAction LeaveTeamChatRoom{75};
inline constexpr SocketServerAction TeammateList{76};
inline constexpr SocketServerAction TeamMemberKicked{79};
inline constexpr SocketServerAction JoinTeamRequestSent{81};
inline constexpr SocketServerAction TeamRecruitRequestSent{82};
inline constexpr SocketServerAction TeamApplicationDenied{83};
inline constexpr SocketServerAction TeamApplicationAccepted{84};
inline constexpr SocketServerAction TeamMemberKickedNotice{85};
inline constexpr SocketServerAction TeamMemberDemoted{86};
inline constexpr SocketServerAction TeamMemberPromoted{87};
inline constexpr SocketServerAction TeamMemberLeft{89};
inline constexpr SocketServerAction TeamInvitationDeclined{90};
inline constexpr SocketServerAction TeamInvitationAccepted{91};
// The reply action of the boost RPCs.
inline constexpr SocketServerAction GenericRPCReply{200};
}  // namespace VCSocketActions

namespace VCSocketKeys {
// The roles the team requests share take their keys.
inline constexpr const char* UserID = team_payload::kUserID;
inline constexpr const char* UserName = "username";
inline constexpr const char* TeamID = team_payload::kTeamID;
inline constexpr const char* RoomID = "roomID";
inline constexpr const char* RequestedRoomID = "requestedRoomID";
inline constexpr const char* TargetUser = "targetUserID";
inline constexpr const char* MessageText = team_payload::kMessage;
inline constexpr const char* TimeStamp = "timeStamp";
inline constexpr const char* LoginToken = "token";
inline constexpr const char* Flag = "flag";
inline constexpr const char* Presence = "presence";
inline constexpr const char* ImageVersion = "imgVersion";
inline constexpr const char* StreetCredits = team_payload::kStreetCredits;
inline constexpr const char* Car = "car";
inline constexpr const char* LoadBalancerUserID = "lbUserID";
inline constexpr const char* TurfWarEventID = "turfWarEventID";
inline constexpr const char* TurfWarLegID = "turfWarLegID";
inline constexpr const char* TurfWarCityID = "turfWarCityID";
inline constexpr const char* LeaveReason = "reason";
inline constexpr const char* FriendIDs = "friendIDs";
inline constexpr const char* NotificationData = "notification";
inline constexpr const char* FriendRecord = "friend";
inline constexpr const char* PlayerRecord = "user";
inline constexpr const char* MemberUserID = "memberID";
inline constexpr const char* MemberImageVersion = "memberImgVersion";
inline constexpr const char* FixedEntry = "mode";
inline constexpr const char* CandidateID = team_payload::kCandidateID;
inline constexpr const char* RequestID = "requestID";
inline constexpr const char* ApplicationID = team_payload::kApplicationID;
inline constexpr const char* MemberRank = "rankID";
// The three car values added to the car record of the race log-in.
inline constexpr const char* CarWeight = "weight";
inline constexpr const char* CarHpIncrease = "hpIncrease";
inline constexpr const char* CarBoostHpIncrease = "boostHPIncrease";
}  // namespace VCSocketKeys

namespace VCSocketTexts {
// The token separator, a setting shared with the server (the salt is the signed envelopes').
inline constexpr const char* TokenSeparatorSetting = "socket.token_separator";
inline constexpr const char* DefaultTokenSeparator = "|";
// The value of the leave message's fixed entry.
inline constexpr const char* LeaveReasonValue = "left";
// The fixed entry of the team join and approval messages.
inline constexpr int FixedEntryValue = 4;
// The fixed id of the team conversation.
inline constexpr const char* TeamConversationID = "TeamChat";
inline constexpr const char* LeaveRaceRoomBreadcrumb = "VCSocketRequests: leaving the race room";
inline constexpr const char* NotificationRefused =
    "VCSocketRequests.SendNotificationToUserID: no player id, no target or no notification; "
    "nothing sent";
inline constexpr const char* NoPlayer = "VCSocketRequests: no player is signed in; nothing sent";
inline constexpr const char* BoostOnFailed = "VCSocketRequests: the boost could not be switched on";
inline constexpr const char* BoostOffFailed =
    "VCSocketRequests: the boost could not be switched off";
inline constexpr const char* NotFiniteCarValue =
    "VCSocketRequests: a car value of the race log-in is not a finite number; sent as 0";
// Crash-report keys of a boost failure.
inline constexpr const char* ReportTypeKey = "ReportType";
inline constexpr const char* ReportSocketKey = "SocketName";
inline constexpr const char* ReportSocketValidKey = "SocketIsValid";
}  // namespace VCSocketTexts
