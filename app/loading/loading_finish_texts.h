// Fixed texts of the later start-up steps: step labels, breadcrumbs, the sound download's path
// part, the overlays' class names and the home overlay's data (listed in docs/protocol.md).
#pragma once

#include <string_view>

namespace LoadingFinishTexts {
inline constexpr std::string_view PendingRaceStepKey = "LOADING_STEP_PENDING_RACE";
inline constexpr std::string_view PendingRaceRetryKey = "LOADING_STEP_PENDING_RACE_RETRY";
inline constexpr std::string_view FinalizeStepKey = "LOADING_STEP_FINISHING";
// Path part of a streamed sound's download address, between the asset base address and the name.
inline constexpr std::string_view SoundDownloadPath = "sounds/";

inline constexpr std::string_view TutorialRaceOverlayClassName = "TutorialRaceOverlayView";
inline constexpr std::string_view TutorialLoadingOverlayClassName = "TutorialLoadingUnityOverlayView";
// The home screen's loading overlay gets one entry: this key with the localised title.
inline constexpr std::string_view OverlayScreenNameKey = "screenName";
inline constexpr std::string_view HomeScreenNameKey = "LOADING_HOME_TITLE";

inline constexpr std::string_view DownloadStart = "Loading: downloads";
inline constexpr std::string_view DownloadDone = "Loading: downloads done";
inline constexpr std::string_view DownloadFailed = "Loading: downloads failed";
inline constexpr std::string_view SoundStart = "Loading: streamed sound";
inline constexpr std::string_view PendingRaceStart = "Loading: pending race";
inline constexpr std::string_view PendingRaceClaimed = "Loading: pending race claimed";
inline constexpr std::string_view PendingRaceFailed = "Loading: pending race claim failed";
inline constexpr std::string_view FinalizeStart = "Loading: final set-up";
}  // namespace LoadingFinishTexts
