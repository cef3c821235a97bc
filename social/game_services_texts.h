// The fixed texts of the game-service sign-in: notifications, settings, scene-object names,
// the share dialog's second text, the crash-report key and the localisation keys. Listed in
// docs/protocol.md.
#pragma once

#include <string_view>

namespace GameServicesTexts {
inline constexpr std::string_view LoggedInWithAssociatedUserSuccessNotification =
    "LoggedInWithAssociatedUserSuccessNotification";
inline constexpr std::string_view LoggedInWithAssociatedUserFailedNotification =
    "LoggedInWithAssociatedUserFailedNotification";
inline constexpr std::string_view GooglePlaySignedOutNotification = "GooglePlaySignedOutNotification";
inline constexpr std::string_view GooglePlayDisassociationSuccessfulNotification =
    "GooglePlayDisassociationSuccessfulNotification";
inline constexpr std::string_view GooglePlayDisassociationUnsuccessfulNotification =
    "GooglePlayDisassociationUnsuccessfulNotification";

// The Play Games client id (config/velocare.conf) and its default.
inline constexpr const char* PlayGamesClientIdSetting = "play_games.client_id";
inline constexpr const char* DefaultPlayGamesClientId = "velocare-play-games.apps.googleusercontent.com";
// The second text of every share dialog (the address shared with the message).
inline constexpr const char* ShareLinkSetting = "play_games.share_link";
inline constexpr const char* DefaultShareLink = "https://velocare.example/";

inline constexpr std::string_view HelperObjectName = "GooglePlayServicesHelper";
inline constexpr std::string_view ManagerObjectName = "GooglePlayServicesManager";
inline constexpr std::string_view UsernameCustomDataKey = "GameServicesUsername";

// Localisation keys.
inline constexpr std::string_view GameCenterNameKey = "GameServicesGameCenterName";
inline constexpr std::string_view PlayGamesNameKey = "GameServicesPlayGamesName";
inline constexpr std::string_view GameCenterMismatchTitleKey = "GameServicesGameCenterMismatchTitle";
inline constexpr std::string_view GameCenterMismatchMessageKey = "GameServicesGameCenterMismatchMessage";
inline constexpr std::string_view PlayGamesMismatchTitleKey = "GameServicesPlayGamesMismatchTitle";
inline constexpr std::string_view PlayGamesMismatchMessageKey = "GameServicesPlayGamesMismatchMessage";
inline constexpr std::string_view MismatchStayKey = "GameServicesMismatchStay";
inline constexpr std::string_view MismatchSwitchKey = "GameServicesMismatchSwitch";
inline constexpr std::string_view DisassociationFailedTitleKey = "GameServicesDisassociationFailedTitle";
inline constexpr std::string_view DisassociationFailedMessageKey = "GameServicesDisassociationFailedMessage";
inline constexpr std::string_view DisassociationFailedButtonKey = "CommonOK";

// The Game Center friends mission event.
inline constexpr std::string_view GameCenterFriendsMissionEvent = "GameCenterFriends";

// The Play Games sign-in check: checks and the wait between them; the sign-out wait's checks.
inline constexpr int SignInChecks = 3;
inline constexpr double CheckIntervalSeconds = 1.0;
inline constexpr int SignOutChecks = 11;
}  // namespace GameServicesTexts
