/*
 * Composes the failure text, sets up the navigation commander's alert view with it and shows it;
 * the restart begins only when the button's callback posts the notification.
 */
#include "app/unity/steps/car_load_restart_alert.h"

#include "app/unity/steps/scene_step_texts.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "net/juv_network_constants.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace CarLoadRestartAlert {

void Show(const std::string& detail) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error(std::string(SceneStepTexts::NoAlertLog));
    return;
  }
  std::string message = Localization::Get(std::string(SceneStepTexts::CarLoadFailedMessageKey));
  // The separating space is added only together with a detail: "Failed" and "car 7" give "Failed
  // car 7", while an empty detail leaves the message unchanged.
  if (!detail.empty()) message += " " + detail;
  alert->InitWithTitle(
      Localization::Get(std::string(SceneStepTexts::ErrorTitleKey)), message,
      Localization::Get(std::string(SceneStepTexts::RestartButtonKey)), "",
      [](bool) {
        NSNotificationCenter::DefaultCenter().PostNotification(
            JUVNetworkConstants::ReloadAppNotification);
      },
      [](bool) {});
  alert->ShowWithAnimation(true);
}

}  // namespace CarLoadRestartAlert
