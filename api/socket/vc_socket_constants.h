// Fixed texts and numbers of the socket catalogue: the action codes the game sends, the payload
// keys (one text per role, the same in every message), the settings of the log-in token and the
// log and report texts. docs/protocol.md lists them for the server double.
#pragma once

#include <string_view>

#include "model/chat_conversation.h"
#include "model/team_payload_keys.h"
#include "net/socket_server_action.h"

namespace VCSocketActions {
// Takes its code from SocketServerAction itself; the actions below are defined by number.
inline constexpr SocketServerAction Ping = SocketServerAction::Ping;
// These numbers identify the messages to the server, so a change on one side alone makes a message
// mean something else there.
inline constexpr SocketServerAction UserLogin{1};
// UpdateRaceRoomCurrentCar sends this on the race socket with the player's id and the full car
// record.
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
// Sent on the race socket with the player's id and the credits value passed in. The race codes
// from here on stand apart from the numeric order above.
inline constexpr SocketServerAction UpdateStreetCredits{26};
// Goes out with the opponent's id and the current event of type 0.
inline constexpr SocketServerAction UpdateEventPoints{27};
inline constexpr SocketServerAction RaceCompletedWon{30};
// The four results form a small grid: a loss adds 1 and a time-out adds 2. Lost after a time-out
// is therefore 30 + 1 + 2 = 33.
inline constexpr SocketServerAction RaceCompletedLost{31};
inline constexpr SocketServerAction RaceCompletedWonAfterTimeOut{32};
inline constexpr SocketServerAction RaceCompletedLostAfterTimeOut{33};
// Shared by the binary and the JSON form of race data, so the code alone does not tell them apart.
inline constexpr SocketServerAction RaceData{36};
// One action serves each step of a challenge; the step itself is in the message code entry.
// Depending on that step it is sent as an RPC or as a plain message.
inline constexpr SocketServerAction RaceChallenge{48};
inline constexpr SocketServerAction RaceChatRoomMessage{56};
inline constexpr SocketServerAction ChatRoomInfo{591};
// The reply action of the boost and race challenge RPCs.
inline constexpr SocketServerAction GenericRPCReply{200};
}  // namespace VCSocketActions

namespace VCSocketKeys {
// The roles the team requests share take their keys.
inline constexpr const char* UserID = team_payload::kUserID;
inline constexpr const char* UserName = "username";
inline constexpr const char* TeamID = team_payload::kTeamID;
// Null in JSON race data, completed races and race chat when no room is kept. A challenge without
// a room is not sent at all.
inline constexpr const char* RoomID = "roomID";
inline constexpr const char* RequestedRoomID = "requestedRoomID";
// Normally text, but the event points message puts the number 0 here when the opponent's id is
// empty.
inline constexpr const char* TargetUser = "targetUserID";
inline constexpr const char* MessageText = team_payload::kMessage;
inline constexpr const char* TimeStamp = "timeStamp";
inline constexpr const char* LoginToken = "token";
// Race challenge messages send false here.
inline constexpr const char* Flag = "flag";
inline constexpr const char* Presence = "presence";
inline constexpr const char* ImageVersion = "imgVersion";
inline constexpr const char* StreetCredits = team_payload::kStreetCredits;
// Holds the whole car record, not just an id.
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
// Race room and live challenge messages.
inline constexpr const char* RaceRecord = "race";
// The number of the SSRaceMessageCode. The debug record uses the same key and adds the code's name
// beside it.
inline constexpr const char* MessageCode = "messageCode";
// Present in a challenge only while the race debug log is switched on; the debug record repeats it
// under the same key.
inline constexpr const char* UniqueID = "uniqueID";
// Used by the JSON form only; the binary form carries the encoded record after a header instead.
inline constexpr const char* RaceData = "raceData";
// ErrorDetailsRaceID below is this same text, so renaming the key also changes where a refused
// challenge's race id is looked up.
inline constexpr const char* RaceID = "raceID";
// Sent as 0 or 1, whatever count the caller passed.
inline constexpr const char* Slipped = "slipped";
inline constexpr const char* UsedNitrous = "usedNOS";
inline constexpr const char* Subject = "subject";
// The reply details of a refused challenge: the error details dictionary and its race id.
inline constexpr const char* ErrorDetails = "errorDetails";
inline constexpr const char* ErrorDetailsRaceID = RaceID;
// The challenge debug record.
inline constexpr const char* DebugReportType = "reportType";
inline constexpr const char* DebugClientRaceID = "clientRaceID";
inline constexpr const char* DebugChallengerID = "challengerID";
inline constexpr const char* DebugChallengedID = "challengedID";
// Null when unknown, unlike the challenger and challenged ids, which fall back to a placeholder
// word.
inline constexpr const char* DebugCurrentUserID = "currentUserID";
inline constexpr const char* DebugCodeName = "messageCodeName";
inline constexpr const char* DebugText = "text";
inline constexpr const char* DebugServerTime = "serverTime";
// The three car values added to the car record of the race log-in.
inline constexpr const char* CarWeight = "weight";
// Sent as a whole number of thousandths, like the other two car values: 12.5 goes out as 12500.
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
inline constexpr const char* TeamConversationID = ChatConversationIDs::Team;
inline constexpr const char* LeaveRaceRoomBreadcrumb = "VCSocketRequests: leaving the race room";
inline constexpr const char* NotificationRefused =
    "VCSocketRequests.SendNotificationToUserID: no player id, no target or no notification; "
    "nothing sent";
// Also the text of an exception in SendChallenge, by which it reaches the challenge service.
inline constexpr const char* NoPlayer = "VCSocketRequests: no player is signed in; nothing sent";
inline constexpr const char* BoostOnFailed = "VCSocketRequests: the boost could not be switched on";
inline constexpr const char* BoostOffFailed =
    "VCSocketRequests: the boost could not be switched off";
// Thousandths logs this and puts 0 in the record, so the message still goes out.
inline constexpr const char* NotFiniteCarValue =
    "VCSocketRequests: a car value of the race log-in is not a finite number; sent as 0";
// Race room and live challenges.
inline constexpr const char* NoRoomForChallenge =
    "VCSocketRequests: no race room is kept; the challenge message is not sent";
// Arises only from the RPC entry; the other entry sends such a code as a plain message.
inline constexpr const char* ChallengeCodeNotRPC =
    "VCSocketRequests: this challenge message code is not sent as an RPC";
// One text covers both missing sides, so it does not tell which id was absent.
inline constexpr const char* ChallengeWithoutParty =
    "VCSocketRequests: the race has no challenger or no challenged user";
inline constexpr const char* ChallengeCarWithoutRaceData =
    "VCSocketRequests: the race's car has no race physics";
// The breadcrumb prefixes end in a colon and a space because the value is appended directly.
inline constexpr const char* ChallengeBreadcrumbUser = "RaceChallenge user: ";
inline constexpr const char* ChallengeBreadcrumbRoom = "RaceChallenge room: ";
inline constexpr const char* ChallengeBreadcrumbTarget = "RaceChallenge target: ";
inline constexpr const char* ChallengeBreadcrumbRace = "RaceChallenge race: ";
inline constexpr const char* ChallengeBreadcrumbCode = "RaceChallenge code: ";
inline constexpr const char* ChallengeSentDebugText = "sent";
inline constexpr const char* DebugReportTypeValue = "RaceChallenge";
// Stands in for absent race and party ids; a missing unique id has its own text below.
inline constexpr const char* DebugPlaceholder = "none";
inline constexpr const char* DebugNoUniqueID = "no unique id";
// When a refused challenge carries an error code, this is the one value that leads to a claim. The
// alert for a two-pink-slip race shows it as well.
inline constexpr int PendingRaceErrorCode = 266;
inline constexpr const char* PendingRaceOtherCode =
    "VCSocketRequests: the refused challenge names no pending race; no claim";
// Spells the code out as text, so it must be changed together with PendingRaceErrorCode. It is
// left on each successful claim reply, before the race in it is examined.
inline constexpr const char* PendingRaceClaimedBreadcrumb =
    "RaceChallenge: pending race claimed, code 266";
inline constexpr const char* PendingRacePinkSlipBreadcrumb =
    "RaceChallenge: the pending race is a two-pink-slip race; reload";
// Left just before the race is handed to the challenge service, so it marks the start of that step
// and not its end.
inline constexpr const char* PendingRaceAppliedBreadcrumb = "RaceChallenge: pending race applied";
// The claim alert: localisation keys of its title, message (followed by the code) and button.
inline constexpr const char* ClaimAlertTitleKey = "ERROR_TITLE";
// A space and the code are appended in code, so the localised text should end without either.
inline constexpr const char* ClaimAlertMessageKey = "PENDING_RACE_CLAIM_MESSAGE";
// The button with this label posts the notification to reload the app.
inline constexpr const char* ClaimAlertButtonKey = "RESTART_BUTTON";
inline constexpr const char* RaceDataRefusedNoPlayer =
    "VCSocketRequests: race data without a signed-in player id; nothing sent";
inline constexpr const char* RaceDataRefusedNoMessage =
    "VCSocketRequests: race data without a message; nothing sent";
// Ends in "at " because the game timer's time follows directly.
inline constexpr const char* CompletedRaceConsoleLine = "VCSocketRequests: completed race sent at ";
inline constexpr const char* NoEventForEventPoints =
    "VCSocketRequests: the live turf-war event has no current event of type 0; nothing sent";
inline constexpr const char* RaceRoomChatSubject = "raceRoom";
// The conversation id of the race room chat.
inline constexpr const char* RaceRoomConversationID = ChatConversationIDs::RaceRoom;
// Posted with a VCSocketChatLine as extra information; observers have to read it as that type.
inline constexpr const char* RaceChatRoomMessageNotification = "RaceChatRoomMessageNotification";
// Crash-report keys of a boost failure.
inline constexpr const char* ReportTypeKey = "ReportType";
inline constexpr const char* ReportSocketKey = "SocketName";
inline constexpr const char* ReportSocketValidKey = "SocketIsValid";
}  // namespace VCSocketTexts
