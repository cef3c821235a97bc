/*
 * Builds the start-up alerts on the navigation commander's alert view. ShowStepFailure localises
 * its keys and hands them to ShowReloadAlert, which ties both button callbacks to the same reload
 * notification.
 */
#include "app/loading/loading_step_alert.h"

#include "app/loading/loading_texts.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "net/juv_network_constants.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace LoadingStepAlert {

void ShowReloadAlert(const std::string& title, const std::string& message, const std::string& button,
                     bool asFirstButton, const std::string& reloadKey, const std::string& reloadValue) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("Loading: no alert view for \"" + message + "\"");
    return;
  }
  nlohmann::ordered_json info = nullptr;
  // An empty key leaves the info a JSON null; "reason" with "noUserID" gives {"reason":
  // "noUserID"}.
  if (!reloadKey.empty()) info = nlohmann::ordered_json{{reloadKey, reloadValue}};
  // Captures info by value, because the button is pressed after this function has returned.
  const AlertCallback reload = [info](bool) {
    NSNotificationCenter::DefaultCenter().PostNotification(JUVNetworkConstants::ReloadAppNotification, info);
  };
  // Only the slot of the text differs: the other button's text stays empty, yet its callback
  // reloads too.
  if (asFirstButton) {
    alert->InitWithTitle(title, message, button, "", reload, reload);
  } else {
    alert->InitWithTitle(title, message, "", button, reload, reload);
  }
  alert->ShowWithAnimation(true);
}

void ShowStepFailure(std::string_view messageKey) {
  ShowReloadAlert(Localization::Get(std::string(LoadingTexts::StepFailureTitleKey)),
                  Localization::Get(std::string(messageKey)),
                  Localization::Get(std::string(LoadingTexts::StepFailureButtonKey)), false);
}

}  // namespace LoadingStepAlert
