// A kit of the upgrade tree on the upgrade screen: its cell (owned, fitted and installing marks,
// its picture and name, the installation countdown each second) and its status bar (buy after a
// confirmation in the kit's currency, install an owned kit at once, finish an installing one now
// for gems or cut its time with a rewarded video, nothing once fitted). Main thread only.
#pragma once

#include <memory>

#include "garage/displays/vc_garage_upgrade_base_displays.h"
#include "garage/screen/upgrade_status_bars.h"
#include "ui/widgets/ui_event_button.h"

class Kit;
class UserKit;

class VCGarageUpgradeKitDisplay : public VCGarageUpgradeMainViewDisplay {
 public:
  using VCGarageUpgradeMainViewDisplay::VCGarageUpgradeMainViewDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;
  void UpdateDisplay();
  void UpdatePartName() {}
  void OnButtonClicked(UIEventButton* sender);
  void UpdateTimer(const NSNotification& notification);
  void UpdateNotification(const NSNotification& notification);

 private:
  UIEventButtonEvent::Token tapToken_ = 0;
};

// Not a VCGarageUpgradeBaseStatusBarDisplay: the status-bar resize and animation calls pass it by.
class VCGarageUpgradeKitStatusBarDisplay : public GarageNodeViewDisplay,
                                           public IVCGarageUpgradePartStatusBarDelegate {
 public:
  using GarageNodeViewDisplay::GarageNodeViewDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void UpdateDisplay();
  void ActionButtonClicked() override;
  void ReduceTimeButtonClicked() override;
  void UninstallButtonClicked() override {}
  void KitPurchasingNotification(const NSNotification& notification) { (void)notification; }
  void UpdateNotification(const NSNotification& notification);

 private:
  std::shared_ptr<::Kit> KitOf() const;
};

namespace GarageKitDisplays {
// The engine's owned kit of the kit's id on the player's car, or null.
std::shared_ptr<UserKit> OwnedKit(const Kit& kit);
}  // namespace GarageKitDisplays
