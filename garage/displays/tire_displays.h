// A tyre of the upgrade tree on the upgrade screen: its cell (owned, fitted and locked marks and
// its picture; the fitted tyre takes the selection when its cell refreshes; selected, the tyre is
// previewed on the car and hiding the cell puts the fitted one back), its main view (grip and
// weight against the fitted tyre) and the status bar (buy after a confirmation in the tyre's
// currency, fit an owned tyre at once, nothing for the fitted one). Main thread only.
#pragma once

#include <memory>

#include "garage/displays/garage_display_classes.h"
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

// The main view: grip and weight of the car with its fitted tyre against the car with this one,
// the stage texts and descriptions of both tyres (the fitted side only while the front tyre is
// the fitted one), and the owned or fitted status.
class VCGarageUpgradeTireMainViewDisplay : public VCGarageUpgradeNodeMainViewDisplay {
 public:
  using VCGarageUpgradeNodeMainViewDisplay::VCGarageUpgradeNodeMainViewDisplay;

  // Keeps tyre nodes only.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void UpdateDisplay();
  void UpdateNotification(const NSNotification& notification);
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
