// The alert a scene step shows when a car or scenery bundle cannot be put into the scene: the
// error title, the car-load failure text and one restart button, which posts
// ReloadAppNotification. Without an alert view it only logs. Main thread only.
#pragma once

#include <string>

namespace CarLoadRestartAlert {

// `detail`, when not empty, follows the message.
void Show(const std::string& detail = "");

}  // namespace CarLoadRestartAlert
