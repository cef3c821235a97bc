/*
 * Passes alerts to one installed presenter and tells the caller when there is none. Presenter
 * installation and lookup share a single pointer, which ShowAlert reads anew for each alert.
 * ShowRetryOrRestartAlert builds on ShowAlert and uses its result to settle a request that no
 * button could answer.
 */
#include "net/juv_network_alerts.h"

#include <utility>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "staticdata/catalogue_interruption.h"

namespace {
// Returns a reference to the pointer itself, so that Get, Install and the scoped token all work on
// the same variable.
JUVNetworkAlertPresenter*& Slot() {
  static JUVNetworkAlertPresenter* presenter = nullptr;
  return presenter;
}
}  // namespace

JUVNetworkAlertPresenter* JUVNetworkAlertPresenter::Get() { return Slot(); }

void JUVNetworkAlertPresenter::Install(JUVNetworkAlertPresenter* presenter) { Slot() = presenter; }

SlotInstallation<JUVNetworkAlertPresenter> JUVNetworkAlertPresenter::InstallScoped(
    JUVNetworkAlertPresenter& presenter) {
  return SlotInstallation<JUVNetworkAlertPresenter>(Slot(), presenter);
}

namespace JUVNetworkAlerts {

bool ShowAlert(JUVNetworkAlert alert) {
  JUVNetworkAlertPresenter* presenter = JUVNetworkAlertPresenter::Get();
  if (!presenter) {
    // The message may quote the server; the title is enough to say which alert it was.
    JUVLog::Error("JUVNetworkAlerts: no alert presenter is installed; the alert '" +
                  alert.Title.value_or("") + "' is not shown");
    return false;
  }
  presenter->ShowAlert(std::move(alert));
  return true;
}

void ShowRetryOrRestartAlert(const ErrorMessage& message, std::function<void()> retry,
                             std::function<void()> fail) {
  JUVNetworkAlert alert;
  alert.Title = message.Title;
  alert.Message = message.Message;
  alert.FirstButton = Localization::Get(std::string(JUVNetworkAlertTexts::RetryButtonKey));
  alert.SecondButton = Localization::Get(std::string(JUVNetworkAlertTexts::RestartButtonKey));
  alert.FirstAction = retry;
  // An empty std::function throws when called, hence the test. The failure runs before the
  // notification, so the request is settled before the reload starts.
  alert.SecondAction = [fail] {
    if (fail) fail();
    NSNotificationCenter::DefaultCenter().PostNotification(
        CatalogueInterruptionTexts::ReloadNotification);
  };
  // The lambda above holds its own copy of fail, so fail is still usable here after the alert has
  // been moved away.
  if (!ShowAlert(std::move(alert)) && fail) fail();
}

std::string LocalizedNetworkErrorDomain() {
  return Localization::Get(std::string(JUVNetworkAlertTexts::NetworkErrorDomainKey));
}

}  // namespace JUVNetworkAlerts
