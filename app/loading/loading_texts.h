// Fixed texts of the start-up chain: notification names, text keys, literals of the download
// counter, breadcrumbs and preference keys (listed in docs/protocol.md).
#pragma once

#include <string_view>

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
}  // namespace LoadingTexts
