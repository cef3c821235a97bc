// Fixed texts of the game server's HTTP operations: endpoint paths (below the base address),
// POST and reply keys, fixed values and the notifications the operations post. One text per
// role; docs/protocol.md ("Game server operations") lists them and the game server double follows
// them.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/chat_conversation.h"
#include "net/vc_networking_constants.h"

namespace VCWebPaths {
// Start-up and log-in.
inline constexpr std::string_view ServerTime = "server/time";
inline constexpr std::string_view FullUserData = "user/login";
inline constexpr std::string_view CarPage = "user/cars";
inline constexpr std::string_view Restore = "user/restore";
inline constexpr std::string_view SocketAddresses = "socket/addresses";
inline constexpr std::string_view StaticVersion = "static/version";
// Account, device, profile and player look-up.
inline constexpr std::string_view PushToken = "user/push_token";
inline constexpr std::string_view RaceInvitation = "user/race_invite";
inline constexpr std::string_view DriverLicence = "user/licence";
inline constexpr std::string_view Metrics = "metrics";
inline constexpr std::string_view UserInfo = "user/profile";
inline constexpr std::string_view FacebookInstall = "user/facebook_install";
inline constexpr std::string_view FacebookLink = "link/facebook";
inline constexpr std::string_view GameCenterLink = "link/game_center";
inline constexpr std::string_view GooglePlayLink = "link/google_play";
inline constexpr std::string_view GameCircleLink = "link/game_circle";
inline constexpr std::string_view GooglePlayUnlink = "unlink/google_play";
// Followed by "/<path word>/<graphic id>/<version>".
inline constexpr std::string_view ImageUpload = "image/upload";
inline constexpr std::string_view Misconduct = "user/report";
inline constexpr std::string_view GCMRegistration = "push/gcm";
inline constexpr std::string_view ADMRegistration = "push/adm";
// Followed by "/<user id>" (and, for one car, "/<user car id>").
inline constexpr std::string_view UserAndCars = "user/with_cars";
inline constexpr std::string_view ThumbnailCars = "user/thumb_cars";
inline constexpr std::string_view UserCar = "user/car";
// Engine repair, store, sales and rewards.
inline constexpr std::string_view RepairEngine = "engine/repair";
inline constexpr std::string_view RushEngine = "engine/rush";
inline constexpr std::string_view RushRepairAfterRace = "engine/rush_after_race";
inline constexpr std::string_view RepairComplete = "engine/repair_complete";
inline constexpr std::string_view Coupon = "store/coupon";
inline constexpr std::string_view SplashScreensViewed = "store/splash_viewed";
inline constexpr std::string_view HintRead = "user/hint_read";
inline constexpr std::string_view DailyBonus = "store/daily_bonus";
inline constexpr std::string_view StarterPackPurchase = "store/starter_pack";
inline constexpr std::string_view OfflineNotification = "user/offline_notification";
// CheckSales and checkIAPsalesForOrderPackageID.
inline constexpr std::string_view Sales = "store/sales";
inline constexpr std::string_view VideoReward = "store/video_reward";
inline constexpr std::string_view OfferwallPayments = "store/offerwall";
inline constexpr std::string_view StoreUser = "store/iap_user";
inline constexpr std::string_view PurchaseSync = "store/iap_sync";
inline constexpr std::string_view StoreSales = "store/iap_sales";
inline constexpr std::string_view StarterPackCheck = "store/starter_pack_check";
// Friends and gifts.
inline constexpr std::string_view FriendList = "friends/list";
inline constexpr std::string_view IgnoreList = "friends/ignore_list";
inline constexpr std::string_view FriendSearch = "friends/search";
inline constexpr std::string_view Ignore = "friends/ignore";
inline constexpr std::string_view UnIgnore = "friends/unignore";
// AddFriendWithUserID and SyncFriendAdded.
inline constexpr std::string_view AddFriend = "friends/add";
inline constexpr std::string_view RemoveFriend = "friends/remove";
inline constexpr std::string_view SocialFriends = "friends/social";
inline constexpr std::string_view ViralReward = "friends/viral_reward";
inline constexpr std::string_view SendGifts = "gifts/send";
inline constexpr std::string_view AcceptGifts = "gifts/accept";
inline constexpr std::string_view AcceptGiftsAndThank = "gifts/accept_thank";
inline constexpr std::string_view AcceptAllGifts = "gifts/accept_all";
inline constexpr std::string_view GiftList = "gifts/list";
inline constexpr std::string_view BoostPackage = "gifts/boost_package";
// Inventory, mystery boxes and broadcasts.
inline constexpr std::string_view InventorySlot = "inventory/slot";
inline constexpr std::string_view ClaimCarPart = "inventory/claim_car_part";
inline constexpr std::string_view ClaimEnginePart = "inventory/claim_engine_part";
inline constexpr std::string_view ClaimEngineKit = "inventory/claim_engine_kit";
inline constexpr std::string_view ClaimPartPackage = "inventory/claim_part_package";
inline constexpr std::string_view ClaimCarWheel = "inventory/claim_wheel";
inline constexpr std::string_view ClaimCarPiece = "inventory/claim_car_piece";
inline constexpr std::string_view ClaimPaint = "inventory/claim_paint";
inline constexpr std::string_view SellItem = "inventory/sell";
inline constexpr std::string_view MysteryBoxes = "mystery_box/list";
// Followed by "/<mystery box id>".
inline constexpr std::string_view BuyMysteryBox = "mystery_box/buy";
inline constexpr std::string_view BroadcastMessages = "broadcast/messages";
// The player's cars and their parts (the wheel operations share the part ones).
inline constexpr std::string_view BuyCar = "car/buy";
inline constexpr std::string_view BuyBackCar = "car/buy_back";
inline constexpr std::string_view RegisterCar = "car/register";
inline constexpr std::string_view SellCar = "car/sell";
inline constexpr std::string_view CurrentCar = "car/current";
inline constexpr std::string_view PaintCar = "car/paint";
inline constexpr std::string_view BuyPart = "part/buy";
inline constexpr std::string_view RushPart = "part/rush";
inline constexpr std::string_view StartInstall = "part/install";
inline constexpr std::string_view FinishInstall = "part/finish";
inline constexpr std::string_view Uninstall = "part/uninstall";
// Teams; the ones marked "+ id" are followed by "/<team id>" or "/<user id>".
inline constexpr std::string_view CreateTeam = "team/create";
inline constexpr std::string_view TeamStatusMessage = "team/status_message";
inline constexpr std::string_view CheckTeamName = "team/check_name";
inline constexpr std::string_view FindTeam = "team/find";
inline constexpr std::string_view DropTeam = "team/drop";  // + id
inline constexpr std::string_view GetTeam = "team/get";  // + id
inline constexpr std::string_view CreateApplication = "team/application/create";
inline constexpr std::string_view TeamApplications = "team/applications";  // + id
inline constexpr std::string_view UserApplications = "team/user_applications";  // + id
inline constexpr std::string_view UpdateApplication = "team/application/update";
inline constexpr std::string_view UpdateAllApplications = "team/application/update_all";
inline constexpr std::string_view CreateRecruitRequest = "team/recruit/create";
inline constexpr std::string_view TeamRecruitRequests = "team/recruits";  // + id
inline constexpr std::string_view UserInvitations = "team/invitations";  // + id
inline constexpr std::string_view FindRecruits = "team/recruit/find";
inline constexpr std::string_view UpdateRecruitRequest = "team/recruit/update";
inline constexpr std::string_view BankDeposit = "team/bank/deposit";
inline constexpr std::string_view BankRequest = "team/bank/request";
inline constexpr std::string_view BankAnswer = "team/bank/answer";
inline constexpr std::string_view BankClaim = "team/bank/claim";
inline constexpr std::string_view BankTransactions = "team/bank/transactions";
inline constexpr std::string_view LeaveTeam = "team/leave";
inline constexpr std::string_view MemberRank = "team/member/rank";
inline constexpr std::string_view RemoveMember = "team/member/remove";
inline constexpr std::string_view TeamChat = "team/chat";  // + id
// Turf wars.
inline constexpr std::string_view TurfWarLeaderboard = "turfwar/leaderboard";
inline constexpr std::string_view TurfWarPrizeBoard = "turfwar/prize_board";
inline constexpr std::string_view TurfWarRank = "turfwar/rank";
inline constexpr std::string_view TurfWarScoreBoard = "turfwar/score_board";
inline constexpr std::string_view TurfWarTeamCities = "turfwar/team_cities";
inline constexpr std::string_view TurfWarOwnership = "turfwar/ownership";
inline constexpr std::string_view TurfWarEventPoints = "turfwar/event_points";
inline constexpr std::string_view TurfWarUserClaim = "turfwar/user_claim";
inline constexpr std::string_view TurfWarEvents = "turfwar/events";
inline constexpr std::string_view TurfWarEligibleCars = "turfwar/eligible_cars";
inline constexpr std::string_view TurfWarCarValidity = "turfwar/car_valid";
inline constexpr std::string_view TurfWarClaimPrize = "turfwar/claim_prize";
inline constexpr std::string_view TurfWarCityDetails = "turfwar/city_details";
// The server's test endpoints.
inline constexpr std::string_view TestHttp500 = "test/http500";
inline constexpr std::string_view TestHttp404 = "test/http404";
inline constexpr std::string_view TestError = "test/error";
inline constexpr std::string_view TestErrorReload = "test/error_reload";
inline constexpr std::string_view TestBadJson = "test/bad_json";
inline constexpr std::string_view TestSyncError = "test/sync_error";
}  // namespace VCWebPaths

namespace VCWebKeys {
inline constexpr std::string_view UserID = VCNetworkingConstants::UserIDKey;
inline constexpr std::string_view Data = VCNetworkingConstants::ObjectDataKey;
// The time of a sync action entry.
inline constexpr std::string_view Time = "t";
inline constexpr std::string_view ActionName = "action";
inline constexpr std::string_view ActionList = "actions";
inline constexpr std::string_view UserCarID = "userCarID";
inline constexpr std::string_view ClientVersion = "clientVersion";
inline constexpr std::string_view Platform = "platform";
inline constexpr std::string_view DeviceModel = "deviceModel";
inline constexpr std::string_view StaticDataVersion = "staticDataVersion";
inline constexpr std::string_view OrderPackageID = "orderPackageID";
inline constexpr std::string_view IDList = "ids";
inline constexpr std::string_view Type = "type";
inline constexpr std::string_view ImageVersion = "imageVersion";
inline constexpr std::string_view ItemID = "itemID";

// Start-up and log-in.
inline constexpr std::string_view ServerLanguage = "serverLanguage";
inline constexpr std::string_view NewServerAddress = "newServerAddress";
inline constexpr std::string_view EngineDeviceID = "unityDeviceID";
inline constexpr std::string_view DeviceID = "deviceID";
inline constexpr std::string_view AdvertisingID = "advertisingID";
inline constexpr std::string_view HashedID = "hashedID";
inline constexpr std::string_view DeviceName = "deviceName";
inline constexpr std::string_view DeviceVersion = "deviceVersion";
inline constexpr std::string_view DeviceUDID = "udid";
inline constexpr std::string_view FixedZero = "jailbroken";
inline constexpr std::string_view EncodedDeviceID = "encODIN";
inline constexpr std::string_view Reachability = "reachability";
inline constexpr std::string_view Referral = "referral";
inline constexpr std::string_view GameCenterID = "gameCenterID";
inline constexpr std::string_view GameCenterAlias = "gameCenterAlias";
inline constexpr std::string_view GooglePlayID = "googlePlayID";
inline constexpr std::string_view GooglePlayAlias = "googlePlayAlias";
inline constexpr std::string_view GameCircleID = "gameCircleID";
inline constexpr std::string_view GameCircleAlias = "gameCircleAlias";
inline constexpr std::string_view FacebookID = "facebookID";
inline constexpr std::string_view FacebookSecond = "facebookToken";
inline constexpr std::string_view TimeZone = "timeZone";
inline constexpr std::string_view Locale = "locale";
inline constexpr std::string_view Country = "country";
inline constexpr std::string_view LanguageCode = "languageCode";
inline constexpr std::string_view CarCount = "carCount";
inline constexpr std::string_view PageSize = "pageSize";
// The static-version reply: the seconds between two checks (a number, or its decimal text) and
// whether the player's static data is outdated (a bool).
inline constexpr std::string_view StaticVersionCheckInterval = "staticVersionCheckInSeconds";
inline constexpr std::string_view StaticDataOutdated = "staticDataOutdated";

// Account, device and profile.
inline constexpr std::string_view PushToken = "pushToken";
inline constexpr std::string_view PushNotification = "notification";
inline constexpr std::string_view TargetUser = "targetUserID";
inline constexpr std::string_view InvitationFlag = "invitation";
inline constexpr std::string_view UserName = "username";
inline constexpr std::string_view BirthDate = "dob";
inline constexpr std::string_view Gender = "gender";
inline constexpr std::string_view StatusMessage = "statusMessage";
inline constexpr std::string_view FacebookInstall = "facebookInstall";
inline constexpr std::string_view ImageList = "images";
inline constexpr std::string_view ImageData = "imageData";
inline constexpr std::string_view ImageName = "imageName";
inline constexpr std::string_view ContentType = "contentType";
inline constexpr std::string_view TeamID = "teamID";
inline constexpr std::string_view ReportedUser = "reportedUserID";
inline constexpr std::string_view GCMRegistration = "gcmRegistrationID";
inline constexpr std::string_view ADMRegistration = "admRegistrationID";
inline constexpr std::string_view ThumbnailCarList = "thumbCars";
inline constexpr std::string_view TeamImageVersion = "teamImageVersion";
// The notification payload of a race invitation.
inline constexpr std::string_view MessageType = "messageType";
inline constexpr std::string_view MessageText = "message";
inline constexpr std::string_view MessageUserID = "userID";

// Engine repair, store, sales and rewards.
inline constexpr std::string_view PointsBalance = "points";
inline constexpr std::string_view CouponCode = "coupon";
inline constexpr std::string_view HintID = "hintID";
inline constexpr std::string_view BonusDay = "day";
inline constexpr std::string_view StarterPackID = "starterPackID";
inline constexpr std::string_view UserCar = "UserCar";
inline constexpr std::string_view OfflineNotificationID = "offlineNotificationID";
inline constexpr std::string_view Biller = "biller";
inline constexpr std::string_view TransactionID = "transactionID";
inline constexpr std::string_view PayoutType = "payoutType";
inline constexpr std::string_view PartID = "partID";
inline constexpr std::string_view PlayerLevel = "level";
inline constexpr std::string_view Sales = "sales";

// Friends and gifts.
inline constexpr std::string_view Friend = "friend";
// The id key of a friend record.
inline constexpr std::string_view FriendID = "friendID";
inline constexpr std::string_view Search = "search";
inline constexpr std::string_view SocialIDList = "socialIDs";
inline constexpr std::string_view ViralReward = "viralReward";
inline constexpr std::string_view GiftID = "giftID";
inline constexpr std::string_view RecipientList = "recipientIDs";
inline constexpr std::string_view GiftList = "giftIDs";
inline constexpr std::string_view ThankGiftList = "thankGiftIDs";
inline constexpr std::string_view BoostPackage = "boostPackageID";
// Inventory, mystery boxes and broadcasts.
inline constexpr std::string_view WheelDiameter = "diameter";
inline constexpr std::string_view Currency = "currency";
inline constexpr std::string_view BoxCount = "count";
inline constexpr std::string_view BroadcastTime = "since";
// The player's cars.
inline constexpr std::string_view CarID = "carID";
inline constexpr std::string_view BodyColorID = "bodyColorID";
inline constexpr std::string_view PurchaseLocation = "purchaseLocation";
inline constexpr std::string_view ColorID = "colorID";
inline constexpr std::string_view InstallableID = "id";
// Teams.
inline constexpr std::string_view Name = "name";
inline constexpr std::string_view Application = "application";
inline constexpr std::string_view Status = "status";
inline constexpr std::string_view RecruitRequest = "recruitRequest";
inline constexpr std::string_view SearchText = "searchText";
inline constexpr std::string_view Offset = "offset";
inline constexpr std::string_view BankTransaction = "bankTransaction";
inline constexpr std::string_view BankDenied = "answer";
inline constexpr std::string_view MemberID = "memberID";
inline constexpr std::string_view MemberRank = "rank";
inline constexpr std::string_view TeamReply = "Team";
inline constexpr std::string_view NonAtomicReply = "UserNonAtomic";
// Turf wars.
inline constexpr std::string_view EventID = "eventID";
inline constexpr std::string_view CityID = "cityID";
inline constexpr std::string_view RaceID = "raceID";
inline constexpr std::string_view EligibilityID = "eligibilityID";
// The ids of the car validity check (the race-socket log-in's keys).
inline constexpr std::string_view TurfWarEventID = "turfWarEventID";
inline constexpr std::string_view TurfWarLegID = "turfWarLegID";
inline constexpr std::string_view TurfWarCityID = "turfWarCityID";
inline constexpr std::string_view Leaderboard = "leaderboard";
inline constexpr std::string_view LeaderboardEntry = "leaderboardEntry";
inline constexpr std::string_view MemberPoints = "memberPoints";
inline constexpr std::string_view Cities = "cities";
inline constexpr std::string_view Ownership = "ownership";
inline constexpr std::string_view EventPoints = "eventPoints";
inline constexpr std::string_view ClaimStatus = "status";
inline constexpr std::string_view Events = "events";
inline constexpr std::string_view EligibleCars = "eligibleCars";
inline constexpr std::string_view CityName = "name";
inline constexpr std::string_view PerkDescription = "perkDescription";
inline constexpr std::string_view PerkType = "perkType";
inline constexpr std::string_view Value = "value";
inline constexpr std::string_view EventName = "eventName";
inline constexpr std::string_view State = "state";
inline constexpr std::string_view Rewards = "rewards";
}  // namespace VCWebKeys

namespace VCWebTexts {
inline constexpr std::string_view Platform = "headless";
// The reachability texts by the engine's reachability: none, carrier network, local network.
inline constexpr std::string_view ReachabilityTexts[3] = {"none", "carrier", "wifi"};
inline constexpr std::string_view DefaultLanguage = "en";
inline constexpr std::string_view DefaultCountry = "US";
inline constexpr std::string_view LocaleSeparator = "_";
// The language file is the stored language followed by this.
inline constexpr std::string_view LanguageFileSuffix = ".txt";
// The car-page progress: localised loading text, this, page, separator, pages, closing text.
inline constexpr const char* LoadingTextKey = "LOADING";
inline constexpr const char* LoadingTextFallback = "Loading";
inline constexpr std::string_view PageProgressOpening = " cars ";
inline constexpr std::string_view PageProgressSeparator = "/";
inline constexpr std::string_view PageProgressClosing = "...";
inline constexpr std::string_view DefaultGender = "unknown";
inline constexpr std::string_view RaceInvitationText = " challenged you to a race!";
// The name of the notification message type of value 15, sent as a name in race invitations.
inline constexpr std::string_view RaceInvitationMessageType = "RaceInvite";
inline constexpr std::string_view ImageContentType = "image/png";
inline constexpr std::string_view PathSeparator = "/";
// The method text GetMysteryBoxes passes (it does not change what is sent).
inline constexpr std::string_view GetMethodText = "GET";
// At most this many address moves in a row; the next is refused.
inline constexpr int MaxServerAddressMoves = 3;
// The purchase location marker's value (a car bought from the inventory screen).
inline constexpr std::string_view InventoryPurchaseLocation = "inventory";
// The bank answer marker's value (a request turned down).
inline constexpr std::string_view BankDeniedText = "denied";
// The chat store's key of the team conversation.
inline constexpr std::string_view TeamConversationKey = ChatConversationIDs::Team;
// The domain of the viral reward's local error (no player).
inline constexpr std::string_view FriendsErrorDomain = "VCWebFriendsRequests";
}  // namespace VCWebTexts

// Server codes that reach an operation's failure callback directly, without the retry alert.
namespace VCWebBypassCodes {
// The driver's licence: name taken, too short, too long, bad characters, refused word, bad birth
// date, too young, changed too recently.
inline constexpr int32_t DriverLicence[5] = {242, 244, 245, 255, 256};
// A coupon: unknown, expired, already redeemed, not for this player.
inline constexpr int32_t Coupon[4] = {300, 301, 302, 303};
inline constexpr int32_t GameCenterLink = 6;
inline constexpr int32_t GooglePlayLink = 63;
inline constexpr int32_t GameCircleLink = 69;
// Team creation: not enough coins, refused, name taken, name refused, already in a team.
inline constexpr int32_t CreateTeam[5] = {94, 83, 112, 113, 114};
inline constexpr int32_t GetTeam = 84;
// A team's applications: "none" reaches the caller, which shows its empty state.
inline constexpr int32_t GetApplications = 84;
inline constexpr int32_t UpdateTeamApplication[2] = {94, 89};
// A rewarded-video claim the server refuses for good: a malformed claim, no currency videos left,
// no reward for the payout type. Asking the player to send it again could only be refused again.
inline constexpr int32_t VideoReward[3] = {611, 662, 663};
}  // namespace VCWebBypassCodes

namespace VCWebNotifications {
inline constexpr std::string_view NetworkConnectedSuccess = "NetworkConnectedSuccessNotification";
inline constexpr std::string_view UserDataReceivedSuccess = "UserDataReceivedSuccessNotification";
inline constexpr std::string_view UserDataReceivedFailure = "UserDataReceivedFailureNotification";
inline constexpr std::string_view UserContentLoadingFinished =
    "UserContentLoadingFinishedNotification";
inline constexpr std::string_view StaticDataReceivedSuccess =
    "StaticDataReceivedSuccessNotification";
inline constexpr std::string_view StaticDataReceivedFailure =
    "StaticDataReceivedFailureNotification";
inline constexpr std::string_view LocalizationReceivedSuccess =
    "LocalizationReceivedSuccessNotification";
inline constexpr std::string_view LocalizationReceivedFailure =
    "LocalizationReceivedFailureNotification";
inline constexpr std::string_view SocketServerAddressesReceived =
    "SocketServerAddressesReceivedNotification";
inline constexpr std::string_view SocketServerAddressesFailed =
    "SocketServerAddressesFailedNotification";
inline constexpr std::string_view StaticVersionReceived = "StaticVersionReceivedNotification";
inline constexpr std::string_view FacebookAssociationSuccessful =
    "FacebookAssociationSuccessfulNotification";
inline constexpr std::string_view FacebookAssociationUnsuccessful =
    "FacebookAssociationUnsuccessfulNotification";
}  // namespace VCWebNotifications
