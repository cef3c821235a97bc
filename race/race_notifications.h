// The notification names that the races post and the ones they observe of the scene direction.
// One text per name, shared by every subsystem that posts or observes them.
#pragma once

#include <string_view>

// Posted by a race when a car fouls (no payload); the race manager observes it.
inline constexpr std::string_view SomeoneFouledNotification = "SomeoneFouledNotification";
// Posted by a race that ended on its time limit (no payload).
inline constexpr std::string_view NeverRanOrRanSuperSlowNotification =
    "NeverRanOrRanSuperSlowNotification";
// Posted by the finish cinematic's camera when it starts and when it is done (no payload).
inline constexpr std::string_view FinishLineCameraStartNotification =
    "FinishLineCameraStartNotification";
inline constexpr std::string_view FinishLineCameraCompleteNotification =
    "FinishLineCameraCompleteNotification";
