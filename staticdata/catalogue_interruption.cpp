/*
 * Keeps one process-wide pointer to the object that can interrupt the player, and sends the
 * reaction to an unknown id through it. Installing writes the pointer; reading falls back to a
 * do-nothing instance while it is null, so the report calls its result without a check.
 */
#include "staticdata/catalogue_interruption.h"

#include <nlohmann/json.hpp>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

namespace {
// Returned by reference because Install assigns the slot and InstallScoped hands the slot itself
// to its token.
CatalogueInterruption*& Installed() {
  static CatalogueInterruption* interruption = nullptr;
  return interruption;
}
}  // namespace

CatalogueInterruption& CatalogueInterruption::Get() {
  static CatalogueInterruption showsNothing;
  CatalogueInterruption* installed = Installed();
  return installed ? *installed : showsNothing;
}

void CatalogueInterruption::Install(CatalogueInterruption* interruption) {
  Installed() = interruption;
}

SlotInstallation<CatalogueInterruption> CatalogueInterruption::InstallScoped(
    CatalogueInterruption& interruption) {
  return SlotInstallation<CatalogueInterruption>(Installed(), interruption);
}

void ReportUnknownCatalogueID(std::string_view what, int id, std::string_view reloadReason) {
  namespace Texts = CatalogueInterruptionTexts;
  JUVLog::Warning(std::string(what) + " " + std::to_string(id) +
                  " is not in the static data catalogue");
  CatalogueInterruption& interruption = CatalogueInterruption::Get();
  // The warning is already logged at this point, so a busy player is spared only the menu change
  // and the alert.
  if (interruption.IsPlayerBusyInARaceChallenge()) return;
  interruption.PopToPreviousMenu();
  // An owned copy for the button's closure, which may run after the caller's text behind the view
  // is gone.
  std::string reason(reloadReason);
  interruption.ShowAlert(Localization::Get(std::string(Texts::AlertTitleKey)),
                         Localization::Get(std::string(Texts::AlertMessageKey)),
                         Localization::Get(std::string(Texts::AlertButtonKey)),
                         [reason](bool /*ignored*/) {
                           nlohmann::ordered_json entry = nlohmann::ordered_json::object();
                           entry[std::string(Texts::ReloadReasonKey)] = reason;
                           NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
                               Texts::ReloadNotification, std::move(entry));
                         });
}
