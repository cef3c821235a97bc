// The two names under which camera operators, camera effects and fades post an animation signal
// (the extra object is the signal's text). Posters use one or the other, so a listener for a
// signal observes both.
#pragma once

#include <string_view>

namespace CameraSignalNotifications {
inline constexpr std::string_view UnityCameraOperatorAnimationSignalNotification =
    "UnityCameraOperatorAnimationSignalNotification";
inline constexpr std::string_view CameraOperatorAnimationSignalNotification =
    "CameraOperatorAnimationSignalNotification";
inline constexpr std::string_view kBoth[] = {UnityCameraOperatorAnimationSignalNotification,
                                             CameraOperatorAnimationSignalNotification};

}  // namespace CameraSignalNotifications
