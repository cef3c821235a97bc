// VCGaragePartUpgradeTreeBuilder: builds the upgrade screen's tree for a car: its tyres by grip,
// its engine's parts by stage (pro stages in a group of their own), its performance body parts
// by stage and its kits. The root's categories come in the order first reached. Main thread only.
#pragma once

#include <memory>

#include "garage/tree/vc_garage_base_tree_builder.h"

class EnginePart;
class Kit;
class TireToCar;

class VCGaragePartUpgradeTreeBuilder : public VCGarageBaseTreeBuilder {
 public:
  explicit VCGaragePartUpgradeTreeBuilder(std::shared_ptr<UserCar> car);

  std::shared_ptr<SingleSelectionTree> BuildTree() override;

  void addEnginePartToTree(const std::shared_ptr<EnginePart>& part);
  void addKitToTree(const std::shared_ptr<Kit>& kit);
  void addTireToTree(const std::shared_ptr<TireToCar>& row);

 private:
  const std::shared_ptr<VCGarageUpgradePartDisplayFactory> partDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradeKitDisplayFactory> kitDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradeTireDisplayFactory> tireDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradePartStatusBarDisplayFactory> partStatusBarFactory_;
  const std::shared_ptr<VCGarageUpgradeKitStatusBarDisplayFactory> kitStatusBarFactory_;
  const std::shared_ptr<VCGarageUpgradeTireStatusBarDisplayFactory> tireStatusBarFactory_;
  const std::shared_ptr<VCGarageUpgradePartMainViewDisplayFactory> partMainViewFactory_;
  const std::shared_ptr<VCGarageUpgradeKitMainViewDisplayFactory> kitMainViewFactory_;
  const std::shared_ptr<VCGarageUpgradeTireMainViewDisplayFactory> tireMainViewFactory_;
};
