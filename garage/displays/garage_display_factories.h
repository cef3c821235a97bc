// The display factories that the garage trees hand to their nodes, one class per kind of node and
// screen region. A factory makes the displays of the nodes that ask it; these make none yet and
// hold nothing, so Destroy has nothing to release. Main thread only.
#pragma once

#include <memory>

#include "foundation/tree_node.h"

// What every garage factory shares.
class VCGarageUpgradeDisplayFactory : public ITreeNodeDisplayFactory {
 public:
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& /*node*/) override {
    return nullptr;
  }
  void Destroy() override {}
};

#define VELOCARE_GARAGE_DISPLAY_FACTORY(Name) \
  class Name final : public VCGarageUpgradeDisplayFactory {};
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeRootDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeRootPartCategoryDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradePartCategoryDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradePartCategoryStatusBarDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeProPartForPartCategoryDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeCarPartDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradePartStatusBarDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeCarPartMainViewDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradePartDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeKitDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeTireDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeKitStatusBarDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeTireStatusBarDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradePartMainViewDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeKitMainViewDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeTireMainViewDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeBrandDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeWheelDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeWheelStatusBarDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeWheelMainViewDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeCarColorDisplayFactory)
VELOCARE_GARAGE_DISPLAY_FACTORY(VCGarageUpgradeCarColorStatusBarDisplayFactory)
#undef VELOCARE_GARAGE_DISPLAY_FACTORY
