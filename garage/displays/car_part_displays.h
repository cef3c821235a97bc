// The displays of body-part nodes: the part's cell (owned, installed, installing and locked
// marks, the countdown, the new mark, the part's picture, and while selected the part shown on the
// car) and its main view (weight and horsepower against the car as it stands, the stage texts of
// the part and of the fitted one, the owned or installed status, and the two halves' slide-in
// once per showing). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "garage/displays/garage_display_classes.h"
#include "ui/widgets/ui_event_button.h"

class VCGarageUpgradeCarPartTreeNode;
class VCGarageUpgradeKitCellButton;

class VCGarageUpgradeCarPartDisplay : public VCGarageUpgradeItemCellDisplay {
 public:
  using VCGarageUpgradeItemCellDisplay::VCGarageUpgradeItemCellDisplay;

  void MainViewSizeDidChange(int width, int height, bool animated) override;
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;

  void UpdateDisplay();
  void OnButtonClicked(UIEventButton* sender);
  void UpdateTimer(const NSNotification& notification);
  void UpdateNotification(const NSNotification& notification);

  VCGarageUpgradeKitCellButton* CellButton() const;
  // The picture's file name: a stage picture for categories 21 and 94, else the car's picture.
  static std::string PictureFileName(int32_t categoryId, int32_t stage, int32_t carId, int32_t partId);

 private:
  std::shared_ptr<VCGarageUpgradeCarPartTreeNode> CarPartNode() const;
  UIEventButtonEvent::Token tapToken_ = 0;
};

class VCGarageUpgradeCarPartMainViewDisplay : public GarageNodeViewDisplay {
 public:
  using GarageNodeViewDisplay::GarageNodeViewDisplay;

  void Destroy() override { PrepareToBeHidden(); }
  // Keeps part nodes only.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;

  void UpdateSize(int width, int height, bool animated);
  void UpdateDisplay();
  // Stages 0 to 5; empty from stage 6 on.
  static std::string PartStageToGroupString(int stage);
  static std::string PartStageToGroupNameString(int stage);
  void AnimateInViews();
  void UpdateNotification(const NSNotification& notification);

  bool animatedIn() const { return animatedIn_; }

 private:
  bool animatedIn_ = false;
};
