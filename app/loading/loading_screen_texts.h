// Fixed texts of the loading screens: background texture resources, localisation keys of the
// overlay's titles, hints and download captions, the overlay's data keys, the avatar's name and
// the prefab child names (listed in docs/protocol.md).
#pragma once

#include <array>
#include <string_view>

#include "app/loading/loading_finish_texts.h"
#include "ui/navigation_commander.h"

namespace LoadingScreenTexts {
inline constexpr std::string_view ReloadPreloadingControllerClassName = "ReloadPreloadingController";

// Background textures: prefix + the low-memory or the normal suffix.
inline constexpr std::string_view StartBackgroundPrefix = "Textures/Loading/StartBackground";
inline constexpr std::string_view OverlayBackgroundPrefix = "Textures/Loading/OverlayBackground";
inline constexpr std::string_view LowMemorySuffix = "_LowRes";
inline constexpr std::string_view NormalSuffix = "_HiRes";

// The overlay's data: the screen name (the same key the last start-up step and the screen
// stack use) and the overlay state (0..3).
inline constexpr std::string_view ScreenNameKey = LoadingFinishTexts::OverlayScreenNameKey;
inline constexpr std::string_view OverlayStateKey = "overlayState";
static_assert(ScreenNameKey == std::string_view(NavigationCommander::kLoadingTextDataKey));

// Titles: the default one, and the format whose {0} is the screen name.
inline constexpr std::string_view DefaultTitleKey = "LOADING_OVERLAY_TITLE";
inline constexpr std::string_view TitleFormatKey = "LOADING_OVERLAY_TITLE_FORMAT";
// Campaign event: the special event's text, and the class text whose {0} is the class name.
inline constexpr std::string_view SpecialEventKey = "LOADING_OVERLAY_SPECIAL_EVENT";
inline constexpr std::string_view EventClassFormatKey = "LOADING_OVERLAY_EVENT_CLASS_FORMAT";
// Downloads: a car ({0} make, {1} name, {2} year) and a part ({0} and {1}, given empty).
inline constexpr std::string_view CarDownloadFormatKey = "LOADING_OVERLAY_DOWNLOADING_CAR";
inline constexpr std::string_view PartDownloadFormatKey = "LOADING_OVERLAY_DOWNLOADING_PART";

// The 16 rotating hints, hint n at index n - 1.
inline constexpr int HintCount = 16;
inline constexpr std::array<std::string_view, HintCount> HintKeys = {
    "LOADING_HINT_1",  "LOADING_HINT_2",  "LOADING_HINT_3",  "LOADING_HINT_4",
    "LOADING_HINT_5",  "LOADING_HINT_6",  "LOADING_HINT_7",  "LOADING_HINT_8",
    "LOADING_HINT_9",  "LOADING_HINT_10", "LOADING_HINT_11", "LOADING_HINT_12",
    "LOADING_HINT_13", "LOADING_HINT_14", "LOADING_HINT_15", "LOADING_HINT_16"};

// The name handed with the opponent's avatar request.
inline constexpr std::string_view OpponentAvatarName = "LoadingOpponentAvatar";

// Child names of the prefabs.
inline constexpr std::string_view BackgroundName = "Background";
inline constexpr std::string_view StepLabelName = "StepLabel";
inline constexpr std::string_view SecondLabelName = "DetailLabel";
inline constexpr std::string_view SpinnerName = "Spinner";
inline constexpr std::string_view ProgressFrameName = "ProgressFrame";
inline constexpr std::string_view ProgressFillName = "ProgressFill";
inline constexpr std::string_view SecondaryPanelName = "SecondaryPanel";
inline constexpr std::string_view EventInfoName = "EventInfo";
inline constexpr std::string_view TitleLabelName = "TitleLabel";
inline constexpr std::string_view HintLabelName = "HintLabel";
inline constexpr std::string_view OpponentName = "Opponent";
inline constexpr std::string_view OpponentNameLabelName = "OpponentNameLabel";
inline constexpr std::string_view OpponentAvatarChildName = "OpponentAvatar";
inline constexpr std::string_view ClassBadgeParentName = "ClassBadgeGroup";
inline constexpr std::string_view ClassBadgeName = "ClassBadge";
inline constexpr std::string_view SpecialBadgeName = "SpecialEventBadge";
inline constexpr std::string_view DecorationName = "Decoration";
}  // namespace LoadingScreenTexts
