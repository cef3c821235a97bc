// What the car and engine libraries do when the game asks for a car or engine the catalogue does
// not hold: the data on the device no longer matches the player's, so unless the player is busy
// in a live race challenge the screens go back one step and a one-button alert offers to restart,
// its button asking the start-up to reload the application (ReloadAppNotification). The user
// interface and the race lobby implement CatalogueInterruption; until they install one nothing
// is shown (the headless client has no screens). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/slot_installation.h"

class CatalogueInterruption {
 public:
  using ButtonAction = std::function<void(bool)>;

  virtual ~CatalogueInterruption() = default;
  virtual bool IsPlayerBusyInARaceChallenge() { return false; }
  virtual void PopToPreviousMenu() {}
  // A one-button alert; the button runs onButton.
  virtual void ShowAlert(const std::string& /*title*/, const std::string& /*message*/,
                         const std::string& /*button*/, ButtonAction /*onButton*/) {}

  // The installed implementation, or the one that shows nothing.
  static CatalogueInterruption& Get();
  // Installs for good (null goes back to the one that shows nothing).
  static void Install(CatalogueInterruption* interruption);
  // Installs until the token goes, then puts back the one installed before.
  [[nodiscard]] static SlotInstallation<CatalogueInterruption> InstallScoped(
      CatalogueInterruption& interruption);
};

namespace CatalogueInterruptionTexts {
inline constexpr std::string_view AlertTitleKey = "STATIC_DATA_MISSING_TITLE";
inline constexpr std::string_view AlertMessageKey = "STATIC_DATA_MISSING_MESSAGE";
// Shared with the other one-button alerts.
inline constexpr std::string_view AlertButtonKey = "OK_BUTTON";
inline constexpr std::string_view ReloadNotification = "ReloadAppNotification";
inline constexpr std::string_view ReloadReasonKey = "ReloadReason";
inline constexpr std::string_view MissingCarReason = "MissingCatalogueCar";
inline constexpr std::string_view MissingEngineReason = "MissingCatalogueEngine";
}  // namespace CatalogueInterruptionTexts

// Logs "<what> <id> is not in the static data catalogue", then, unless the player is busy in a
// race challenge, pops one menu and shows the restart alert whose button posts the reload request
// with `reloadReason`.
void ReportUnknownCatalogueID(std::string_view what, int id, std::string_view reloadReason);
