// The texts the game server double speaks: envelope members, frame keys, endpoint paths, payload
// keys and its own error codes. They follow docs/protocol.md (the section of the game server
// double lists every one); the client's own copies live with the client's transport, except the
// setting names, which are the client's.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "api/socket/vc_socket_constants.h"
#include "api/vc_web_constants.h"
#include "api/vc_web_race_requests.h"
#include "lobby/join/race_room_keys.h"
#include "car/sound/sound_names.h"
#include "net/juv_network_constants.h"
#include "net/vc_system_settings.h"

namespace devserver::texts {

// Signed request and reply envelopes.
inline constexpr std::string_view kPayload = "payload";
inline constexpr std::string_view kSyncSequence = "syncSequence";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kSessionKey = "sessionKey";
inline constexpr std::string_view kSignature = "signature";
inline constexpr std::string_view kReload = "reload";
inline constexpr std::string_view kErrorCode = "errorCode";

// Settings shared with the client (config/velocare.conf), by the client's own names; the server
// address names the program's default port.
inline constexpr std::string_view kServerUrlSetting = VCSystemSettings::ServerURLSetting;
inline constexpr int kDefaultPort = 8470;
inline constexpr std::string_view kSaltSetting = JUVNetworkConstants::SigningSaltSetting;
inline constexpr std::string_view kFormatSetting = JUVNetworkConstants::SignatureFormatSetting;
inline constexpr std::string_view kVersionSetting = JUVNetworkConstants::ClientVersionSetting;
inline constexpr std::string_view kTokenSeparatorSetting = VCSocketTexts::TokenSeparatorSetting;

// Text socket frames.
inline constexpr std::string_view kFrameAction = "a";
inline constexpr std::string_view kFrameData = "data";
inline constexpr std::string_view kFrameSignature = "h";
inline constexpr std::string_view kFrameSessionKey = "sk";
inline constexpr std::string_view kFramePacketId = "id";
inline constexpr std::string_view kFrameRpc = "isRPC";
inline constexpr std::string_view kFrameUserId = "u";
inline constexpr std::string_view kFrameErrorCode = "errorCode";
inline constexpr std::string_view kFrameErrorMessage = "errorMessage";
inline constexpr std::string_view kFrameSyncSequence = "syncSequence";

// Payload keys.
inline constexpr std::string_view kUserId = "userID";
inline constexpr std::string_view kDeviceId = "deviceID";
inline constexpr std::string_view kEngineDeviceId = "unityDeviceID";
inline constexpr std::string_view kUserName = "username";
inline constexpr std::string_view kTeamId = "teamID";
inline constexpr std::string_view kRequestId = "requestID";
// The team manager's socket messages: the member concerned, the new rank, the application.
inline constexpr std::string_view kMemberId = "memberID";
inline constexpr std::string_view kMemberRankId = "rankID";
inline constexpr std::string_view kApplicationId = "applicationID";
inline constexpr std::string_view kCandidateId = "candidateID";
inline constexpr std::string_view kTeamChangeScriptPrefix = "socket/";
inline constexpr std::string_view kLoginToken = "token";
inline constexpr std::string_view kTimeStamp = "timeStamp";
inline constexpr std::string_view kFriendIds = "friendIDs";
// The text of a private or team chat message.
inline constexpr std::string_view kChatText = "message";
// A race announcement's text and type (its race under kRaceId).
inline constexpr std::string_view kAnnouncementText = "announcement";
inline constexpr std::string_view kAnnouncementType = "announcementType";
inline constexpr std::string_view kFriendList = "friends";
inline constexpr std::string_view kPresence = "presence";
inline constexpr std::string_view kRoomId = "roomID";
inline constexpr std::string_view kClientVersion = "clientVersion";
inline constexpr std::string_view kStaticDataVersion = "staticDataVersion";
// The static-version reply, by the client's keys.
inline constexpr std::string_view kStaticVersionCheckInterval = VCWebKeys::StaticVersionCheckInterval;
inline constexpr std::string_view kStaticDataOutdated = VCWebKeys::StaticDataOutdated;
inline constexpr std::string_view kCarCount = "carCount";
inline constexpr std::string_view kPageSize = "pageSize";
inline constexpr std::string_view kUserCarId = "userCarID";
inline constexpr std::string_view kCarId = "carID";
inline constexpr std::string_view kBodyColorId = "bodyColorID";
inline constexpr std::string_view kCurrency = "currency";
inline constexpr std::string_view kColorId = "colorID";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kInstallableId = "id";
// The installables' type texts the double tells apart (a body part is any other).
inline constexpr std::string_view kEnginePartType = "EngineUpgradePart";
inline constexpr std::string_view kKitType = "Kit";
inline constexpr std::string_view kTireType = "TireToCar";
inline constexpr std::string_view kWheelDiameter = "diameter";
inline constexpr std::string_view kTeam = "team";  // request: the team to create
inline constexpr std::string_view kTeamReply = "Team";  // reply: the created team
inline constexpr std::string_view kTeamName = "teamName";
inline constexpr std::string_view kUserNonAtomic = "UserNonAtomic";
inline constexpr std::string_view kSyncActionList = "syncActions";
inline constexpr std::string_view kSyncAction = "action";
inline constexpr std::string_view kSyncData = "data";
inline constexpr std::string_view kSyncTime = "t";
inline constexpr std::string_view kWon = "won";
inline constexpr std::string_view kElapsedTime = "elapsedTime";
inline constexpr std::string_view kReactionTime = "reactionTime";
inline constexpr std::string_view kStreetCredit = "streetCredits";
inline constexpr std::string_view kPerfectLaunch = "perfectLaunch";
inline constexpr std::string_view kPerfectShifts = "perfectShifts";
inline constexpr std::string_view kFouled = "fouled";
inline constexpr std::string_view kBestET = "bestET";
inline constexpr std::string_view kBestRT = "bestRT";
inline constexpr std::string_view kCoins = "coins";
inline constexpr std::string_view kPoints = "points";
// The server second of the player's last rename, in the log-in's user and the licence reply.
inline constexpr std::string_view kLastEditedUsername = "dateLastEditedUsername";
inline constexpr std::string_view kUserCar = "UserCar";
inline constexpr std::string_view kBoosts = "boosts";
inline constexpr std::string_view kRaceId = "raceID";
inline constexpr std::string_view kRace = "race";
inline constexpr std::string_view kEngineDamage = "engineDamage";
inline constexpr std::string_view kNewServerAddress = "newServerAddress";
inline constexpr std::string_view kServerTime = "serverTime";

// Sync action names the double applies; every other entry is only recorded.
inline constexpr std::string_view kSyncSetCurrentCar = "SetCurrentCar";
inline constexpr std::string_view kSyncUpdateUserMission = "UpdateUserMission";
inline constexpr std::string_view kSyncSellCar = "SellCar";
inline constexpr std::string_view kSyncRegisterCar = "RegisterCar";
inline constexpr std::string_view kSyncBestTimes = "UpdateUserBestET";
// A finished campaign race (a fouled one is reported as RaceFoul): data.won, data.userCarID.
inline constexpr std::string_view kSyncRaceSummary = "RaceSummary";

// Endpoint paths, below the base address.
namespace paths {
inline constexpr std::string_view kServerTime = "server/time";
inline constexpr std::string_view kLogin = "user/login";
inline constexpr std::string_view kCarPage = "user/cars";
inline constexpr std::string_view kRestore = "user/restore";
inline constexpr std::string_view kIgnoreList = "friends/ignore_list";
inline constexpr std::string_view kSocketAddresses = "socket/addresses";
inline constexpr std::string_view kStaticVersion = "static/version";
inline constexpr std::string_view kSync = "sync";
inline constexpr std::string_view kBuyCar = "car/buy";
inline constexpr std::string_view kPaintCar = "car/paint";
inline constexpr std::string_view kBuyPart = "part/buy";
inline constexpr std::string_view kInstallPart = "part/install";
inline constexpr std::string_view kFinishPart = "part/finish";
inline constexpr std::string_view kRushPart = "part/rush";
inline constexpr std::string_view kBuyBackCar = "car/buy_back";
inline constexpr std::string_view kRushCarDelivery = "rushCarDelivery";
inline constexpr std::string_view kRepairEngine = "engine/repair";
inline constexpr std::string_view kRushRepairEngine = "engine/rush";
inline constexpr std::string_view kRushRepairAfterRace = "engine/rush_after_race";
inline constexpr std::string_view kRepairComplete = "engine/repair_complete";
inline constexpr std::string_view kCreateTeam = "team/create";
// Team reads: the team by "/<team id>", and lists the double keeps empty (by "/<team id>" or
// "/<user id>", the bank movements without an id).
inline constexpr std::string_view kGetTeamPrefix = "team/get/";
inline constexpr std::string_view kTeamListPrefixes[] = {"team/invitations/"};
// The invitations a team sent ("/<team id>").
inline constexpr std::string_view kTeamInvitationsPrefix = "team/recruits/";
inline constexpr std::string_view kTeamBankTransactions = "team/bank/transactions";
// The player's own team's status, and the team dissolved by its sole leader ("/<team id>").
inline constexpr std::string_view kTeamStatusMessage = "team/status_message";
inline constexpr std::string_view kDropTeamPrefix = "team/drop/";
inline constexpr std::string_view kStatusMessage = "statusMessage";
inline constexpr std::string_view kUserInvitationsPrefix = "team/invitations/";
// The team search (by "name"; an empty name gives the default list), a team's pending join
// applications ("/<team id>"), a player's own ("/<user id>"), and all of the player's team's set
// to one "status".
inline constexpr std::string_view kFindTeam = "team/find";
inline constexpr std::string_view kTeamApplicationsPrefix = "team/applications/";
inline constexpr std::string_view kUserApplicationsPrefix = "team/user_applications/";
inline constexpr std::string_view kUpdateAllApplications = "team/application/update_all";
inline constexpr std::string_view kSearchName = "name";
inline constexpr std::string_view kApplicationStatus = "status";
inline constexpr int64_t kTeamSearchLimit = 20;
inline constexpr std::string_view kTurfWarRank = "turfwar/rank";
inline constexpr std::string_view kTurfWarScoreBoard = "turfwar/score_board";
inline constexpr std::string_view kTurfWarTeamCities = "turfwar/team_cities";
inline constexpr std::string_view kTurfWarLeaderboard = "turfwar/leaderboard";
inline constexpr std::string_view kRaceFinishAI = "race/finish_ai";
// The race operations that answer from the double's race records; the last races path is
// followed by "/<user id>" and optionally "/<since time>".
inline constexpr std::string_view kRaceClaim = "race/claim";
inline constexpr std::string_view kRaceFinish = "race/finish";
inline constexpr std::string_view kLastRacesPrefix = "race/last/";
inline constexpr std::string_view kBoostAndDamage = "race/boost_damage";
// The race-socket servers of the room list (the client's path).
inline constexpr std::string_view kRaceChatRoom = VCWebRacePaths::ChatRoom;
inline constexpr std::string_view kTest500 = "test/http500";
inline constexpr std::string_view kTest404 = "test/http404";
inline constexpr std::string_view kTestError = "test/error";
inline constexpr std::string_view kTestErrorReload = "test/error_reload";
inline constexpr std::string_view kTestBadJson = "test/bad_json";
inline constexpr std::string_view kTestSyncError = "test/sync_error";
// Files (GET).
inline constexpr std::string_view kStaticDataFile = "files/static/static_data.zip";
inline constexpr std::string_view kLocalisationPrefix = "files/loc/";
inline constexpr std::string_view kBundlePrefix = "files/bundles/";
inline constexpr std::string_view kSoundPrefix = "files/sounds/";
// The streamed sound files under the sound prefix: <name><extension>, one per streamed sound and
// the music, as the client's sound downloads ask for them (the client's own names).
inline constexpr std::string_view kSoundExtension = SoundNames::kStreamExtension;
inline constexpr auto kStreamSoundNames = [] {
  std::array<std::string_view, SoundNames::kStreamSounds.size() + 1> names{};
  for (std::size_t i = 0; i < SoundNames::kStreamSounds.size(); ++i) names[i] = SoundNames::kStreamSounds[i].name;
  names.back() = SoundNames::kMusic;
  return names;
}();
// News splash images: any plain name below it answers the sample splash image.
inline constexpr std::string_view kSplashPrefix = "files/news/";
// WebSockets: the address ends with the user id query, to which the client appends the
// (percent-encoded) user id.
inline constexpr std::string_view kMainSocket = "socket";
inline constexpr std::string_view kRaceSocket = "race";
inline constexpr std::string_view kSocketUserQuery = "?userID=";
// The entry of one address in the socket address reply (a list of such dictionaries).
inline constexpr const char* kSocketAddressKey = "address";
// The base address the server time reply moves the client to, when asked to.
inline constexpr std::string_view kMovedBase = "moved";
// The session clock's control (a double started with the session clock; no game request): a
// POST whose JSON body {"seconds": S} moves the server clock S seconds on.
inline constexpr std::string_view kSessionClock = "session/clock";
inline constexpr const char* kSessionClockSecondsKey = "seconds";
inline constexpr const char* kSessionClockServerTimeKey = "serverTime";
}  // namespace paths

// The game server's own error codes (docs/protocol.md lists them with their meaning).
namespace errors {
// A racer's profile or car asked for a user id the double does not know: the racer is gone.
inline constexpr int kRacerGone = 3;
inline constexpr int kBadSignature = 601;
inline constexpr int kMalformedRequest = 602;
inline constexpr int kStaleSession = 603;
inline constexpr int kUnknownUser = 604;
inline constexpr int kNotEnoughCoins = 605;
inline constexpr int kNotEnoughPoints = 606;
inline constexpr int kUnknownItem = 607;
inline constexpr int kUnknownUserCar = 608;
inline constexpr int kAlreadyOwned = 609;
inline constexpr int kTeamRefused = 610;  // a refusal the codes 640-642 do not name
inline constexpr int kMissingValue = 611;
inline constexpr int kTestError = 612;
inline constexpr int kTestSyncError = 613;
inline constexpr int kBadToken = 614;
// A Facebook id that another account is linked to already.
inline constexpr int kFacebookLinkedElsewhere = 615;
// A box opened with more tokens than the player holds.
inline constexpr int kNotEnoughTokens = 616;
// An invite reward claimed with none left.
inline constexpr int kNoViralRewardsLeft = 617;
// A mystery box past its end date.
inline constexpr int kMysteryBoxExpired = 517;
// The driver's licence replies: saved anyway (242), the name refused with or without
// suggestions (244, 255, 256) and refused outright (245). The double refuses a name the client
// would not send with 255 and a rename before its interval with 245; the others only when a test
// scripts them.
inline constexpr int kLicenceSavedAnyway = 242;
inline constexpr int kLicenceNameTaken = 244;
inline constexpr int kLicenceRefused = 245;
inline constexpr int kLicenceNameRefused = 255;
inline constexpr int kLicenceNameWord = 256;
// Coupon refusals: unknown, expired, already redeemed, not for this player.
inline constexpr int kCouponUnknown = 300;
inline constexpr int kCouponExpired = 301;
inline constexpr int kCouponRedeemed = 302;
inline constexpr int kCouponNotForPlayer = 303;
// Refusals of other team operations besides 605 and 610.
inline constexpr int kTeamNameTaken = 640;
inline constexpr int kTeamNameRefused = 641;
inline constexpr int kAlreadyInTeam = 642;
// Team creation and the name check: too few coins, a taken name, a name the team-name rule
// refuses, a player already in a team; 114 only when a test scripts it.
inline constexpr int kCreateTeamNotEnoughCoins = 94;
inline constexpr int kCreateTeamNameTaken = 83;
inline constexpr int kCreateTeamNameRefused = 112;
inline constexpr int kCreateTeamAlreadyInTeam = 113;
// A team read for a team that is gone.
// Garage jobs.
inline constexpr int kNotInstalling = 650;      // a finish or rush of an item not installing
inline constexpr int kInstallationRunning = 651;  // a finish before the time is up
inline constexpr int kNotInstallable = 652;     // an install of an item installed or installing
inline constexpr int kNotBeingDelivered = 653;  // a delivery rush of a car already delivered
inline constexpr int kNotLost = 654;            // a buy-back of a car not lost
inline constexpr int kNoEngineDamage = 655;     // a repair of an engine without wear
inline constexpr int kRepairRunning = 656;      // a repair bought twice, or completed early
inline constexpr int kNoRepairRunning = 657;    // a rush or completion without a repair
// Store purchases: a receipt not signed with the store's key, or naming another transaction or
// product than the request; a transaction already processed (finished without a second grant).
inline constexpr int kBadReceipt = 660;
inline constexpr int kProcessedWithoutGrant = 203;
// A second daily log-in bonus claim on the same server day.
inline constexpr int kDailyBonusClaimed = 661;
// Rewarded videos: a currency video past the player's limit; a payout type the reward table has
// no entry for.
inline constexpr int kVideoLimitReached = 662;
inline constexpr int kNoVideoReward = 663;
inline constexpr int kNoTeam = 84;
// An invitation's team that is gone when the invitation is accepted.
inline constexpr int kInvitationTeamGone = 92;
// A team that is full (the game setting NumberOfTeamMembersLimit).
inline constexpr int kTeamFull = 643;
// Gift refusals: an accept beyond the window's limit, a gift id not pending to the player.
inline constexpr int kGiftLimitReached = 670;
inline constexpr int kUnknownGift = 671;
// Picture uploads: another player's or another team's picture, and an upload that is no PNG.
inline constexpr int kNotYourPicture = 680;
inline constexpr int kNotAPicture = 681;
inline constexpr int kServerFailure = 699;
// A claim status asked for an (event, city) where the player has none.
inline constexpr int kNoTurfWarStatus = 400;
// Prize-claim refusals: no prize earned there, already claimed, results not final yet (the
// event running or its results being validated), an event or city the season does not hold,
// a team event's prize for a player without a team.
inline constexpr int kClaimNoPrize = 415;
inline constexpr int kClaimAlreadyClaimed = 416;
inline constexpr int kClaimResultsPending = 417;
inline constexpr int kClaimUnknownEventOrCity = 418;
inline constexpr int kClaimNoTeam = 419;
}  // namespace errors

// Socket actions the double answers.
namespace actions {
inline constexpr int kPing = 0;
inline constexpr int kUserLogin = 1;
inline constexpr int kUserStatusUpdate = 13;
inline constexpr int kAuthenticationFailed = 16;
inline constexpr int kGetFriendList = 17;
// A friend's current race room (24), answered with the friend's room status (25).
inline constexpr int kGetFriendChatRoom = 24;
inline constexpr int kFriendChatRoomStatus = 25;
inline constexpr int kLoginToRaceSocket = 51;
inline constexpr int kEnterChatRoom = 54;
inline constexpr int kLeaveChatRoom = 55;
inline constexpr int kRaceSocketLoggedIn = 59;
// The race room's users asked for (591), answered with the room's list (592).
inline constexpr int kChatroomInfo = 591;
inline constexpr int kChatroomInfoResponse = 592;
inline constexpr int kMultiplayerBanned = 666;
inline constexpr int kChatMessage = 50;
inline constexpr int kTeamChatMessage = 72;
inline constexpr int kRaceChatRoomMessage = 56;
inline constexpr int kRaceAnnouncement = 61;
inline constexpr int kTeamMessage = 80;
inline constexpr int kJoinTeamChatRoom = 74;
inline constexpr int kTeammateList = 76;
inline constexpr int kTeamPresenceListReply = 77;
// Team changes (main socket): a member joined (70, also relayed to the team), left (89, relayed
// to the others as 71), an invitation declined (90) or accepted (91).
inline constexpr int kJoinTeam = 70;
inline constexpr int kMemberLeftRelay = 71;
inline constexpr int kTeamMemberLeft = 89;
inline constexpr int kTeamInvitationDeclined = 90;
inline constexpr int kTeamInvitationAccepted = 91;
// A team manager's changes (main socket): an application denied (83) or accepted (84), a member
// kicked (85, relayed to the team as 71), demoted (86) or promoted (87).
inline constexpr int kTeamApplicationDenied = 83;
inline constexpr int kTeamApplicationAccepted = 84;
inline constexpr int kTeamMemberKicked = 85;
inline constexpr int kTeamMemberDemoted = 86;
inline constexpr int kTeamMemberPromoted = 87;
// A join application with its message (81); an invitation a member sends to a teamless player
// (82; the script socket/82 with an error code refuses the next ones).
inline constexpr int kJoinTeamRequestSent = 81;
inline constexpr int kTeamRecruitRequestSent = 82;
inline constexpr int kRaceCompletedWon = 30;
inline constexpr int kRaceCompletedLostAfterTimeOut = 33;
inline constexpr int kRaceData = 36;
inline constexpr int kRaceWonFromServer = 34;
inline constexpr int kRaceLostFromServer = 35;
inline constexpr int kRaceTieFromServer = 344;
inline constexpr int kRaceBothLoseFromServer = 355;
inline constexpr int kRaceChallenge = 48;
inline constexpr int kBoostToggleOn = 64;
inline constexpr int kBoostToggleOff = 65;
inline constexpr int kGenericRpcReply = 200;
inline constexpr int kRpcReply = 201;
}  // namespace actions

// A team message (action 80): the notification it carries, and the payload entries the double
// checks (social/notification_texts.h): an approval (type 6) names the team in its avatar id.
namespace team_message {
inline constexpr std::string_view kNotification = VCSocketKeys::NotificationData;
inline constexpr std::string_view kMessageType = "messageType";
inline constexpr std::string_view kAvatarID = "avatarID";
inline constexpr int kApprovedType = 6;
// A denial goes to an applicant of the sender's team, who is no member.
inline constexpr int kDeniedType = 7;
}  // namespace team_message

// The script name of the boost switch RPCs (64 and 65).
inline constexpr std::string_view kBoostToggleScript = "socket/boost_toggle";

// The event points the double credits for a car traded in after a turf-war race; a pink slip won
// in a turf-war room offers the won car at that value.
inline constexpr int64_t kTradeInEventPoints = 1250;
// The event points the winner of a race in a turf-war room earns.
inline constexpr int64_t kTurfWarRaceEventPoints = 100;
// The entries of a prize-claim reply: the rank that earned it and the rewards paid.
inline constexpr std::string_view kClaimScore = "score";
inline constexpr std::string_view kClaimRewards = "rewards";
// The tier list of a prize-board reply.
inline constexpr std::string_view kPrizeTiers = "tiers";

// The race room: the payload keys of the race data and challenge messages, the race message's
// type key and the types the double reads.
namespace race {
inline constexpr std::string_view kTargetUser = VCSocketKeys::TargetUser;
inline constexpr std::string_view kRequestedRoomId = VCSocketKeys::RequestedRoomID;
inline constexpr std::string_view kRaceData = VCSocketKeys::RaceData;
inline constexpr std::string_view kMessageCode = VCSocketKeys::MessageCode;
inline constexpr std::string_view kErrorDetails = VCSocketKeys::ErrorDetails;
inline constexpr std::string_view kMessageType = "mt";
inline constexpr int kStagingPing = 5;
inline constexpr int kChallengeCode = 0;
// The call that settles the bets: the race starts.
inline constexpr int kCallCode = 5;
// The refusal of a challenge while the player has a race waiting for its claim.
inline constexpr int kPendingRaceError = 266;
// A stake message the ledger refuses (its pot or call not the ledger's, a negative amount, more
// than two cars, more than the payer holds), and the claim of a race still in play.
inline constexpr int kStakeRefusedError = 267;
inline constexpr int kRaceInPlayError = 159;
inline constexpr int kRaceIdAssigned = 12;
inline constexpr int kChickenOutResultsCode = 9;
// The street credit a racer loses for backing out.
inline constexpr int kBackOutStreetCredit = -5;
inline constexpr std::string_view kDefaultRoom = "room-1";
// The rooms: keys "room-<n>" (room-1 the beginners' room, type 0; the others type 1) and, for a
// log-in naming a turf-war event, "tw-<event>-<n>" (type 2); a room's id is "id-" and its key.
inline constexpr std::string_view kRoomPrefix = "room-";
inline constexpr std::string_view kTurfWarRoomPrefix = "tw-";
inline constexpr std::string_view kRoomIdPrefix = "id-";
inline constexpr std::string_view kBeginnersRoomName = "Beginners";
inline constexpr std::string_view kOpenRoomName = "Open ";
inline constexpr std::string_view kTurfWarRoomName = "Turf war ";
// A room's value is the fastest elapsed time (seconds) its computer racers may run: in the
// beginners' room a little slower than the sample's slowest stock car at its best (15.74 s), so a
// new player who launches and shifts well wins there; below the sample's fastest car (8.71 s)
// elsewhere.
inline constexpr double kBeginnersRoomValue = 16.5;
inline constexpr double kRoomValue = 8.0;
inline constexpr int kBeginnersRoomType = 0;
inline constexpr int kOpenRoomType = 1;
inline constexpr int kTurfWarRoomType = 2;
// The log-in's keys the double reads besides the token ones.
inline constexpr std::string_view kLoadBalancerUserId = VCSocketKeys::LoadBalancerUserID;
inline constexpr std::string_view kTurfWarEventId = VCSocketKeys::TurfWarEventID;
inline constexpr std::string_view kUserName = VCSocketKeys::UserName;
inline constexpr std::string_view kImgVersion = VCSocketKeys::ImageVersion;
inline constexpr std::string_view kStreetCredits = VCSocketKeys::StreetCredits;
inline constexpr std::string_view kCar = VCSocketKeys::Car;
// The log-in reply's entries (the client's keys; a room user is an SSUser dictionary).
inline constexpr std::string_view kUsers = RaceRoomKeys::Users;
inline constexpr std::string_view kReplyRoomId = RaceRoomKeys::RoomID;
inline constexpr std::string_view kReplyRoomKey = RaceRoomKeys::RoomKey;
inline constexpr std::string_view kReplyRoomName = RaceRoomKeys::RoomName;
inline constexpr std::string_view kReplyRoomType = RaceRoomKeys::RoomType;
inline constexpr std::string_view kReplyRoomValue = RaceRoomKeys::RoomValue;
inline constexpr std::string_view kReplyServerTime = RaceRoomKeys::ServerTime;
// Scripts (DevServer::Script) of a refused race log-in and a refused leave: their error code; a
// log-in script with hangUp is never answered, one with a payload patch has its reply patched.
inline constexpr std::string_view kLoginScript = "socket/51";
inline constexpr std::string_view kLeaveScript = "socket/55";
// The script name (DevServer::Script) of a scripted challenge refusal: its error code, and its
// payload as the reply's error details.
inline constexpr std::string_view kChallengeScript = "socket/48";
// The result flags of the outcome messages (the handlers' keys).
inline constexpr std::string_view kOpponentFouled = "opponentFouled";
inline constexpr std::string_view kPlayerDisqualified = "playerDisqualified";
inline constexpr std::string_view kOpponentDisqualified = "opponentDisqualified";
// The room's announcements of a live race: its start and its result (a pair of the announcement
// types), in the room's chat under the racers' names.
inline constexpr int kRaceStartAnnouncementType = 3;
inline constexpr int kRaceResultAnnouncementType = 4;
inline constexpr std::string_view kRacesAnnouncement = " races ";
inline constexpr std::string_view kBeatAnnouncement = " beat ";
inline constexpr std::string_view kAndAnnouncement = " and ";
inline constexpr std::string_view kTiedAnnouncement = " tied";
inline constexpr std::string_view kBothFouledAnnouncement = " both fouled";
}  // namespace race

}  // namespace devserver::texts
