// The customise tree's wheel brands and paint colours on the upgrade screen. A brand's cell shows
// its logo and new-parts mark; selected, the brand takes the bottom bar with its own cell in
// front of its wheels, and a second tap goes back up. A paint swatch previews its colour on the
// player's car while selected; hiding the swatches puts the car's colour back. The paint status
// bar offers the colour for its price unless the car has it already. Main thread only.
#pragma once

#include <memory>

#include "garage/displays/vc_garage_upgrade_base_displays.h"
#include "garage/screen/upgrade_status_bars.h"
#include "ui/widgets/ui_event_button.h"

class CarColor;
class VCGarageUpgradeBrandTreeNode;
class VCGarageUpgradeCarColorTreeNode;

class VCGarageUpgradeBrandDisplay : public VCGarageUpgradeBaseBottomScrollCyclerDisplay {
 public:
  using VCGarageUpgradeBaseBottomScrollCyclerDisplay::VCGarageUpgradeBaseBottomScrollCyclerDisplay;

  // The brand's own cell stands in front of its wheels.
  Transform* GetBottomBarFrontView() override;
  // Makes the cell through the brand factory when there is none, then fills it.
  void PrepareToBeShown() override;
  // Hides the wheels' cells, then destroys the brand's cell.
  void PrepareToBeHidden() override;
  void SetSelected(bool selected) override;
  // Empties the recycled cell and puts the wheel's view at the index into it.
  void ConfigureViewAtIndex(int index, Transform* cell) override;
  void OnButtonClicked(UIEventButton* sender);

  bool selected() const { return selected_; }

 private:
  std::shared_ptr<VCGarageUpgradeBrandTreeNode> BrandNode() const;
  bool selected_ = false;
};

class VCGarageUpgradeCarColorDisplay : public VCGarageUpgradeStatusBarDisplay {
 public:
  using VCGarageUpgradeStatusBarDisplay::VCGarageUpgradeStatusBarDisplay;

  void PrepareToBeShown() override;
  // Puts the car's own colour back and destroys the swatch.
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  // Selected, previews the colour on the car; the swatch's background shows the selection.
  void SetSelected(bool selected) override;
  void UpdateDisplay();
  void OnButtonClicked(UIEventButton* sender);

 private:
  std::shared_ptr<::CarColor> Color() const;
  UIEventButtonEvent::Token tapToken_ = 0;
};

class VCGarageUpgradeCarColorStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay,
                                                public IVCGarageUpgradePartStatusBarDelegate {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void UpdateDisplay();
  // Buys the colour after a confirmation in its currency; ignored while a purchase is asked.
  void ActionButtonClicked() override;
  void ReduceTimeButtonClicked() override {}
  void UninstallButtonClicked() override {}
  void PartPurchasingNotification(const NSNotification& notification);
  void UpdateNotification(const NSNotification& notification);

 private:
  std::shared_ptr<VCGarageUpgradeCarColorTreeNode> ColorNode() const;
};
