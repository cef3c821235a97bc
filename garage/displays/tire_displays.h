// A tyre of the upgrade tree on the upgrade screen: its cell (owned, fitted and locked marks and
// its picture; the fitted tyre takes the selection when its cell refreshes; selected, the tyre is
// previewed on the car and hiding the cell puts the fitted one back) and the status bar (buy after
// a confirmation in the tyre's currency, fit an owned tyre at once, nothing for the fitted one).
// Main thread only.
#pragma once

#include <memory>

#include "garage/displays/vc_garage_upgrade_base_displays.h"
#include "garage/screen/upgrade_status_bars.h"
#include "ui/widgets/ui_event_button.h"

class TireToCar;

class VCGarageUpgradeTireDisplay : public VCGarageUpgradeMainViewDisplay {
 public:
  using VCGarageUpgradeMainViewDisplay::VCGarageUpgradeMainViewDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;
  void UpdateDisplay();
  void OnButtonClicked(UIEventButton* sender);
  void UpdateNotification(const NSNotification& notification);

  bool selected() const { return selected_; }

 private:
  bool selected_ = false;
  UIEventButtonEvent::Token tapToken_ = 0;
};

class VCGarageUpgradeTireStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay,
                                            public IVCGarageUpgradePartStatusBarDelegate {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void UpdateDisplay();
  void ActionButtonClicked() override;
  void ReduceTimeButtonClicked() override {}
  void UninstallButtonClicked() override {}
  void PartPurchasingNotification(const NSNotification& notification);
  void UpdateNotification(const NSNotification& notification);

 private:
  std::shared_ptr<::TireToCar> Row() const;
};
