// The alerts of the start-up steps. Every button of them posts ReloadAppNotification, Back
// included, so no alert can leave the chain stalled. Without an alert view they only log.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace LoadingStepAlert {
// The shared title and button keys with the failure's message key.
void ShowStepFailure(std::string_view messageKey);
// An alert of fixed texts whose one button reloads; `reloadInfo` goes with the notification.
void ShowReloadAlert(const std::string& title, const std::string& message, const std::string& button,
                     bool asFirstButton, const std::string& reloadKey = "", const std::string& reloadValue = "");
}  // namespace LoadingStepAlert
