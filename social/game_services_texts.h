// The fixed texts of the game-service sign-in: notifications, settings, scene-object names,
// the share dialog's second text, the crash-report key and the localisation keys. Listed in
// docs/protocol.md.
#pragma once

#include <string_view>

#include "ui/common_texts.h"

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
inline constexpr std::string_view GameCenterNameKey = "GAME_SERVICES_GAME_CENTER_NAME";
inline constexpr std::string_view PlayGamesNameKey = "GAME_SERVICES_PLAY_GAMES_NAME";
inline constexpr std::string_view GameCenterMismatchTitleKey = "GAME_SERVICES_GAME_CENTER_MISMATCH_TITLE";
inline constexpr std::string_view GameCenterMismatchMessageKey = "GAME_SERVICES_GAME_CENTER_MISMATCH_MESSAGE";
inline constexpr std::string_view PlayGamesMismatchTitleKey = "GAME_SERVICES_PLAY_GAMES_MISMATCH_TITLE";
inline constexpr std::string_view PlayGamesMismatchMessageKey = "GAME_SERVICES_PLAY_GAMES_MISMATCH_MESSAGE";
inline constexpr std::string_view MismatchStayKey = "GAME_SERVICES_MISMATCH_STAY";
inline constexpr std::string_view MismatchSwitchKey = "GAME_SERVICES_MISMATCH_SWITCH";
inline constexpr std::string_view DisassociationFailedTitleKey = "GAME_SERVICES_DISASSOCIATION_FAILED_TITLE";
inline constexpr std::string_view DisassociationFailedMessageKey = "GAME_SERVICES_DISASSOCIATION_FAILED_MESSAGE";
inline constexpr std::string_view DisassociationFailedButtonKey = CommonTexts::kOkKey;

// The Game Center friends mission event.
inline constexpr std::string_view GameCenterFriendsMissionEvent = "GameCenterFriends";

// The Play Games sign-in check: checks and the wait between them; the sign-out wait's checks.
inline constexpr int SignInChecks = 3;
inline constexpr double CheckIntervalSeconds = 1.0;
inline constexpr int SignOutChecks = 11;
}  // namespace GameServicesTexts
