// A wheel of the customise tree on the upgrade screen: its cell (picture, owned, fitted, locked
// and new marks; the fitted wheel takes the selection), the main view's diameters (choosing one
// shows the wheel in that size on the car and re-evaluates the status bar) and the status bar
// (buy in the chosen diameter after a confirmation, or fit an owned wheel at once). A row whose
// catalogue wheel is missing shows the lock, offers nothing and previews nothing. Main thread
// only.
#pragma once

#include <memory>

#include "garage/displays/vc_garage_upgrade_base_displays.h"
#include "garage/screen/upgrade_status_bars.h"
#include "ui/widgets/ui_event_button.h"

class VCGarageUpgradeWheelTreeNode;
class WheelToCar;

class VCGarageUpgradeWheelDisplay : public VCGarageUpgradeMainViewDisplay {
 public:
  using VCGarageUpgradeMainViewDisplay::VCGarageUpgradeMainViewDisplay;

  void MainViewSizeDidChange(int width, int height, bool animated) override;
  void Destroy() override { PrepareToBeHidden(); }
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;
  void UpdateDisplay();
  void OnButtonClicked(UIEventButton* sender);
  void UpdateNotification(const NSNotification& notification);

 private:
  UIEventButtonEvent::Token tapToken_ = 0;
};

class VCGarageUpgradeWheelMainViewDisplay : public GarageNodeViewDisplay {
 public:
  using GarageNodeViewDisplay::GarageNodeViewDisplay;

  void Destroy() override { PrepareToBeHidden(); }
  // Keeps only wheel nodes.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  void PrepareToBeShown() override;
  // Puts the fitted wheel back while the node is still selected and a diameter is chosen.
  void PrepareToBeHidden() override;
  void UpdateDisplay();
  void UpdateSize(int width, int height, bool animated);
  void OnWheelSizeSelected(int diameter);
  int GetSelectedWheelSize() const { return selectedDiameter_; }
  void UpdateNotification(const NSNotification& notification) { (void)notification, UpdateDisplay(); }

 private:
  std::shared_ptr<VCGarageUpgradeWheelTreeNode> WheelNode() const;
  int selectedDiameter_ = -1;
};

class VCGarageUpgradeWheelStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay,
                                             public IVCGarageUpgradePartStatusBarDelegate {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void UpdateDisplay();
  void ActionButtonClicked() override;
  void ReduceTimeButtonClicked() override {}
  void UninstallButtonClicked() override {}
  void UpdateNotification(const NSNotification& notification);

 private:
  std::shared_ptr<VCGarageUpgradeWheelTreeNode> WheelNode() const;
  // The diameter chosen in the node's main view, or -1.
  int SelectedDiameter() const;
};
