// The displays of engine-part nodes: the part's cell in the bottom bar (stage name, owned,
// installed, installing, locked and new marks, the countdown, and the automatic selection of the
// part being fitted or fitted) and its main view (state, stage and brand of the part and of the
// fitted one, five figures against the car as it stands, the dyno curves and a slide-in of the
// columns once per showing). Both refresh on the installers' notifications. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "garage/displays/garage_display_classes.h"
#include "ui/widgets/ui_event_button.h"

class IPart;
class Part;
class UserCar;
class VCGarageUpgradePartCellButton;
class VCGarageUpgradePartTreeNode;

class VCGarageUpgradePartDisplay : public VCGarageUpgradeItemCellDisplay {
 public:
  using VCGarageUpgradeItemCellDisplay::VCGarageUpgradeItemCellDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;

  const std::string& PartName() const { return partName_; }
  void SetPartName(const std::string& name);

  void UpdateDisplay();
  void UpdatePartName();
  void OnButtonClicked(UIEventButton* sender);
  void UpdateTimer(const NSNotification& notification);
  void UpdateNotification(const NSNotification& notification);

  // The cell button of the view, or none.
  VCGarageUpgradePartCellButton* CellButton() const;

 private:
  std::shared_ptr<VCGarageUpgradePartTreeNode> PartNode() const;
  std::string partName_;
  UIEventButtonEvent::Token tapToken_ = 0;
};

class VCGarageUpgradePartMainViewDisplay : public VCGarageUpgradeSlidingMainViewDisplay {
 public:
  using VCGarageUpgradeSlidingMainViewDisplay::VCGarageUpgradeSlidingMainViewDisplay;

  // Keeps part nodes only.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  void PrepareToBeShown() override;

  void UpdateDisplay();
  static std::string BrandDisplayName(const IPart& part);
  void UpdateNotification(const NSNotification& notification);
};
