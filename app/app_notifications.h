// Notifications about the application as a whole, posted by the life cycle and observed by the
// screens that react to them (the loading screen stops its animation when the app leaves).
#pragma once

#include <string_view>

namespace AppNotifications {
// Posted when the app goes to the background.
inline constexpr std::string_view ApplicationEnteredBackgroundNotification =
    "ApplicationEnteredBackgroundNotification";
}  // namespace AppNotifications
