// Fixed texts of the start-up chain: notification names, text keys, literals of the download
// counter, breadcrumbs and preference keys (listed in docs/protocol.md).
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/common_texts.h"

namespace LoadingTexts {
// Posted by the loading screen when it is up; starts a new chain.
inline constexpr std::string_view StartAppLoadNotification = "StartAppLoadNotification";
// Posted by the last step.
inline constexpr std::string_view AppLoadedNotification = "AppLoadedNotification";
inline constexpr std::string_view LoadingControllerClassName = "LoadingController";

// The download counter: "<text> (<done> / <total>)".
inline constexpr std::string_view DownloadingKey = "LOADING_DOWNLOADING";
inline constexpr std::string_view CountOpen = " (";
inline constexpr std::string_view CountSeparator = " / ";
inline constexpr std::string_view CountClose = ")";

inline constexpr std::string_view ReloadBreadcrumb = "Loading: reload";

// Step labels (localised).
inline constexpr std::string_view InitStepKey = "LOADING_STEP_CONNECTING";
inline constexpr std::string_view StaticDataStepKey = "LOADING_STEP_GAME_DATA";
inline constexpr std::string_view UserStepKey = "LOADING_STEP_PLAYER";
inline constexpr std::string_view LocalizationStepKey = "LOADING_STEP_LANGUAGE";
// Shown while the static data loads (not localised: the texts may not be there yet).
inline constexpr std::string_view StaticDataLoadingLabel = "Loading game data...";

// The step failure alert: one title and button key, one message key per failure.
inline constexpr std::string_view StepFailureTitleKey = "LOADING_FAILED_TITLE";
inline constexpr std::string_view StepFailureButtonKey = "LOADING_RELOAD";
inline constexpr std::string_view StaticDataFailureKey = "LOADING_FAILED_GAME_DATA";
inline constexpr std::string_view LoginFailureKey = "LOADING_FAILED_LOGIN";
inline constexpr std::string_view LocalizationFailureKey = "LOADING_FAILED_LANGUAGE";
inline constexpr std::string_view ContentFailureKey = "LOADING_FAILED_CONTENT";
// The log-in reply without a user id: the code -1 texts and one button.
inline constexpr int32_t NoUserErrorCode = -1;
inline constexpr std::string_view NoUserButtonKey = CommonTexts::kOkKey;
inline constexpr std::string_view NoUserReloadKey = "reason";
inline constexpr std::string_view NoUserReloadValue = "noUserID";
// The clock alert (not localised).
inline constexpr std::string_view ClockAlertTitle = "Clock";
inline constexpr std::string_view ClockAlertMessage =
    "Your device's date and time look wrong. Set them to automatic and restart the game.";
inline constexpr std::string_view ClockAlertButton = "Restart";

// The stored content version and the current one.
inline constexpr std::string_view ContentVersionKey = "ContentVersion";
inline constexpr float CurrentContentVersion = 4.61f;
// The disk-space check's context.
inline constexpr std::string_view DiskSpaceContext = "Loading";
// The referral reference of a log-in the device identifies.
inline constexpr std::string_view DefaultLref = "app";
// Install-tracker texts.
inline constexpr std::string_view AppOpenFirst = "launch";
inline constexpr std::string_view AppOpenSecond = "loading";
inline constexpr std::string_view LoginEventName = "login";
inline constexpr std::string_view LoginEventData = "loading";

// Breadcrumbs.
inline constexpr std::string_view InitSucceeded = "Loading: server time received";
inline constexpr std::string_view InitDone = "Loading: configuration applied";
inline constexpr std::string_view StaticDataStart = "Loading: game data";
inline constexpr std::string_view StaticDataReceived = "Loading: game data received";
inline constexpr std::string_view StaticDataLoaded = "Loading: game data loaded";
inline constexpr std::string_view StaticDataFailed = "Loading: game data failed";
inline constexpr std::string_view UserStart = "Loading: log-in";
inline constexpr std::string_view UserReceived = "Loading: player data received";
inline constexpr std::string_view UserWithoutId = "Loading: player data without a user id";
inline constexpr std::string_view UserDone = "Loading: player set up";
inline constexpr std::string_view LocalizationStart = "Loading: language";
inline constexpr std::string_view LocalizationReceived = "Loading: language received";
inline constexpr std::string_view LocalizationFailed = "Loading: language failed";
}  // namespace LoadingTexts

// The init reply's keys (the server-time operation's reply).
namespace InitReplyKeys {
inline constexpr std::string_view ServerTime = "serverTime";
inline constexpr std::string_view RequiredFreeSpaceMB = "requiredFreeSpaceMB";
inline constexpr std::string_view StaticDataURL = "staticDataURL";
inline constexpr std::string_view AssetBaseURL = "assetBaseURL";
inline constexpr std::string_view UserAssetBaseURL = "userAssetBaseURL";
inline constexpr std::string_view UnityAssetBaseURL = "unityAssetBaseURL";
inline constexpr std::string_view LocalizationVersion = "localizationVersion";
inline constexpr std::string_view LocalizationFileURL = "localizationFileURL";
inline constexpr std::string_view LocalizationValidThrough = "localizationValidThrough";
inline constexpr std::string_view StaticDataVersion = "staticDataVersion";
inline constexpr std::string_view LowMemoryOverride = "lowMemoryOverride";
inline constexpr std::string_view LowCPUOverride = "lowCPUOverride";
inline constexpr std::string_view ForceStaticDataReload = "forceStaticDataReload";
// Separator of the engine asset address parts.
inline constexpr std::string_view UnityAssetSeparator = "/";
}  // namespace InitReplyKeys
