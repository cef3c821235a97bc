// VCGarageCustomizeTreeBuilder: builds the customise screen's tree for a car: the paint category
// with the car's colours and then the colours of every car, the graphics, the wheels grouped by
// brand and the cosmetic body parts. The paint and wheels categories are always there, even
// empty; the others only with an item. Main thread only.
#pragma once

#include <memory>
#include <unordered_map>

#include "garage/tree/vc_garage_base_tree_builder.h"

class CarColor;
class WheelToCar;

class VCGarageCustomizeTreeBuilder : public VCGarageBaseTreeBuilder {
 public:
  explicit VCGarageCustomizeTreeBuilder(std::shared_ptr<UserCar> car);

  std::shared_ptr<SingleSelectionTree> BuildTree() override;

  void addCarColorToTree(const std::shared_ptr<CarColor>& color);
  void addWheelToTree(const std::shared_ptr<WheelToCar>& row);

 private:
  void AddCarPartsOfCategory(int32_t categoryId);

  const std::shared_ptr<VCGarageUpgradeBrandDisplayFactory> brandDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradePartCategoryStatusBarDisplayFactory> brandStatusBarFactory_;
  const std::shared_ptr<VCGarageUpgradeWheelDisplayFactory> wheelDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradeWheelStatusBarDisplayFactory> wheelStatusBarFactory_;
  const std::shared_ptr<VCGarageUpgradeWheelMainViewDisplayFactory> wheelMainViewFactory_;
  const std::shared_ptr<VCGarageUpgradeCarColorDisplayFactory> colorDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradeCarColorStatusBarDisplayFactory> colorStatusBarFactory_;

  const std::shared_ptr<VCGarageUpgradeCarColorCategoryTreeNode> paintNode_;
  // Null (logged) when the catalogue has no wheels category: the wheels are then left out.
  std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> wheelsNode_;
  std::unordered_map<int32_t, std::shared_ptr<VCGarageUpgradeBrandTreeNode>> brandNodes_;
};
