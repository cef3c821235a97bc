// The garage's tree builders turn a car and the catalogue into the selection tree of the upgrade
// screen (VCGaragePartUpgradeTreeBuilder) or of the customise screen
// (VCGarageCustomizeTreeBuilder). The base holds the build's state (the car, the category nodes
// made so far, the root and the tree) and the display factories every node of the build shares,
// and hangs nodes under their part categories. A builder serves one build. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/single_selection_tree.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"

class CarPart;
class PartCategory;
class UserCar;

class VCGarageBaseTreeBuilder {
 public:
  explicit VCGarageBaseTreeBuilder(std::shared_ptr<UserCar> car);
  virtual ~VCGarageBaseTreeBuilder() = default;
  VCGarageBaseTreeBuilder(const VCGarageBaseTreeBuilder&) = delete;
  VCGarageBaseTreeBuilder& operator=(const VCGarageBaseTreeBuilder&) = delete;

  // Builds and returns the tree. Without a car the tree holds the root alone (logged).
  virtual std::shared_ptr<SingleSelectionTree> BuildTree() = 0;

  // Hangs the node under its own category, which sits directly under the root.
  void addTreeNodeCategoryToRoot(const std::shared_ptr<PartCategory>& category,
                                 const std::shared_ptr<ITreeNode>& node);
  // Hangs the node directly under the top-level ancestor of its category.
  void addTreeNodeToRootPartCategoryToTree(const std::shared_ptr<PartCategory>& category,
                                           const std::shared_ptr<ITreeNode>& node);
  // Hangs the node under its category, making every missing category between it and the root;
  // with `pro`, inside the category's pro-parts group.
  void addTreeNodeByPartCategoryToTree(const std::shared_ptr<PartCategory>& category,
                                       const std::shared_ptr<ITreeNode>& node, bool pro);
  // The node's first child that is a pro-parts group, or null.
  static std::shared_ptr<VCGarageUpgradeProPartForPartCategoryTreeNode>
  FindProPartTreeNodeForPartCategoryTreeNode(const std::shared_ptr<ITreeNode>& categoryNode);
  // A category node of the category's kind (the kit families 33, 34 and 35 have their own), with
  // the build's tree and the category status-bar factory; the caller gives the display factory.
  std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> CreateTreeNodeForPartCategory(
      const std::shared_ptr<PartCategory>& category);
  // A body part that the store sells or the current car owns, under its category.
  void addCarPartToTree(const std::shared_ptr<CarPart>& part);

 protected:
  // Makes the tree and the root of this build; false (logged) without a car.
  bool StartBuild();
  std::shared_ptr<SingleSelectionTree> FinishBuild();
  // The catalogue category of the id, or null (logged, naming what is skipped).
  static std::shared_ptr<PartCategory> CategoryOrWarn(int32_t categoryId, const char* what,
                                                      int32_t itemId);
  using CategoryChain = std::vector<std::shared_ptr<PartCategory>>;
  // The categories from the top-level one down to the category, walked once per build; null
  // (logged, the walk logs why) when the chain is broken, and then the item is left out.
  const CategoryChain* ChainOrWarn(const PartCategory& category);
  std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> CategoryNode(int32_t categoryId) const;
  void AddToRoot(const std::shared_ptr<VCGarageUpgradePartCategoryTreeNode>& node);
  // A new pro-parts group of the build holding the leaf.
  std::shared_ptr<VCGarageUpgradeProPartForPartCategoryTreeNode> NewProPartsGroup(
      const std::shared_ptr<ITreeNode>& leaf);

  std::shared_ptr<UserCar> car_;
  std::unordered_map<int32_t, std::shared_ptr<VCGarageUpgradePartCategoryTreeNode>> categoryNodes_;
  std::unordered_map<int32_t, std::optional<CategoryChain>> chains_;
  std::shared_ptr<VCGarageUpgradeRootTreeNode> root_;
  std::shared_ptr<SingleSelectionTree> tree_;

  const std::shared_ptr<VCGarageUpgradeRootDisplayFactory> rootDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradeRootPartCategoryDisplayFactory> topCategoryDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradePartCategoryDisplayFactory> subCategoryDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradePartCategoryStatusBarDisplayFactory>
      categoryStatusBarFactory_;
  const std::shared_ptr<VCGarageUpgradeProPartForPartCategoryDisplayFactory>
      proPartsDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradeCarPartDisplayFactory> carPartDisplayFactory_;
  const std::shared_ptr<VCGarageUpgradePartStatusBarDisplayFactory> carPartStatusBarFactory_;
  const std::shared_ptr<VCGarageUpgradeCarPartMainViewDisplayFactory> carPartMainViewFactory_;
};
