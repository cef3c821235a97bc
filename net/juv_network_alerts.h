// The transport's alerts: the user interface installs a presenter at start-up (the transport sits
// below it and never includes it); until one is installed an alert cannot be shown, which the
// caller learns from ShowAlert's false and treats as a plain failure, so that a request waiting for
// a button that nobody can press never holds its queue slot for ever. Also the retry-or-restart
// alert that the request error handlers share. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/error_message.h"
#include "foundation/slot_installation.h"

// One alert: its texts, up to two buttons and their actions. A missing title or button text
// gives an alert without it. The alert closes after a button's action has run.
struct JUVNetworkAlert {
  std::optional<std::string> Title;
  std::string Message;
  std::optional<std::string> FirstButton;
  std::optional<std::string> SecondButton;
  std::function<void()> FirstAction;
  std::function<void()> SecondAction;
  // Panel depth to raise the alert to; 0 leaves the presenter's own.
  int PanelDepth = 0;
};

class JUVNetworkAlertPresenter {
 public:
  virtual ~JUVNetworkAlertPresenter() = default;
  // Shows the alert with animation.
  virtual void ShowAlert(JUVNetworkAlert alert) = 0;

  // The installed presenter, or null.
  static JUVNetworkAlertPresenter* Get();
  // Installs for good (null removes the presenter).
  static void Install(JUVNetworkAlertPresenter* presenter);
  // Installs until the token goes, then puts back the one installed before.
  [[nodiscard]] static SlotInstallation<JUVNetworkAlertPresenter> InstallScoped(
      JUVNetworkAlertPresenter& presenter);
};

namespace JUVNetworkAlertTexts {
// Localisation keys of the two buttons of the retry-or-restart alert.
inline constexpr std::string_view RetryButtonKey = "NETWORK_ERROR_RETRY_BUTTON";
inline constexpr std::string_view RestartButtonKey = "NETWORK_ERROR_RESTART_BUTTON";
// Localisation key of the domain text of the errors handed to a request's failure callbacks.
inline constexpr std::string_view NetworkErrorDomainKey = "NETWORK_ERROR_DOMAIN";
}  // namespace JUVNetworkAlertTexts

namespace JUVNetworkAlerts {

// Shows the alert through the installed presenter; false (with the alert logged, the message
// left out) when none is installed.
bool ShowAlert(JUVNetworkAlert alert);

// The retry-or-restart alert: title and message of `message`, a retry button running `retry`,
// and a restart button running `fail` and then posting ReloadAppNotification. Without a
// presenter `fail` runs at once and nothing is posted.
void ShowRetryOrRestartAlert(const ErrorMessage& message, std::function<void()> retry,
                             std::function<void()> fail);

// The localised domain text of the errors handed to failure callbacks.
std::string LocalizedNetworkErrorDomain();

}  // namespace JUVNetworkAlerts
