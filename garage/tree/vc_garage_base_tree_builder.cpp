/*
 * Builds the garage's selection tree by hanging item nodes under category nodes that are made on
 * demand. StartBuild must run first, since the add methods need the tree and root it creates;
 * FinishBuild then puts the root into the tree and returns it. The add methods differ in
 * placement: under the item's own category at the root, under the top category of its parent
 * chain, or at the bottom of the whole chain. They share a map from category id to node, so later
 * items join branches that exist already.
 */
#include "garage/tree/vc_garage_base_tree_builder.h"

#include <string>

#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "garage/tree/garage_tree_texts.h"
#include "model/car_part.h"
#include "model/part_category.h"
#include "model/part_category_helper.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "staticdata/static_data_library_manager.h"

// Returns the parent chain with the top-level category first, or null when it is broken. Failed
// lookups are cached too, so a broken chain is looked up once but warned about for each item. A
// non-null result holds at least one category, which lets callers use front() and size() - 1
// without a check. The pointer leads into chains_ and is not the caller's to keep beyond that
// entry.
const VCGarageBaseTreeBuilder::CategoryChain* VCGarageBaseTreeBuilder::ChainOrWarn(
    const PartCategory& category) {
  const int32_t id = category.PartCategoryID();
  auto it = chains_.find(id);
  if (it == chains_.end())
    it = chains_.emplace(id, PartCategoryHelper::CategoryChainToTop(id)).first;
  if (!it->second || it->second->empty()) {
    JUVLog::Warning("Garage tree: an item of part category " + std::to_string(id) +
                    " is left out: the category's parent chain is broken");
    return nullptr;
  }
  return &*it->second;
}

// One factory per kind of display is made here and shared by the nodes that use it.
VCGarageBaseTreeBuilder::VCGarageBaseTreeBuilder(std::shared_ptr<UserCar> car)
    : car_(std::move(car)),
      rootDisplayFactory_(std::make_shared<VCGarageUpgradeRootDisplayFactory>()),
      topCategoryDisplayFactory_(std::make_shared<VCGarageUpgradeRootPartCategoryDisplayFactory>()),
      subCategoryDisplayFactory_(std::make_shared<VCGarageUpgradePartCategoryDisplayFactory>()),
      categoryStatusBarFactory_(
          std::make_shared<VCGarageUpgradePartCategoryStatusBarDisplayFactory>()),
      proPartsDisplayFactory_(
          std::make_shared<VCGarageUpgradeProPartForPartCategoryDisplayFactory>()),
      carPartDisplayFactory_(std::make_shared<VCGarageUpgradeCarPartDisplayFactory>()),
      carPartStatusBarFactory_(std::make_shared<VCGarageUpgradePartStatusBarDisplayFactory>()),
      carPartMainViewFactory_(std::make_shared<VCGarageUpgradeCarPartMainViewDisplayFactory>()) {}

// Makes a new tree and an empty root even without a car; the result tells the caller whether there
// is a car to build for.
bool VCGarageBaseTreeBuilder::StartBuild() {
  JUVDebug::Assert(car_ != nullptr, "A garage tree is built for a car");
  tree_ = std::make_shared<SingleSelectionTree>();
  root_ = std::make_shared<VCGarageUpgradeRootTreeNode>();
  root_->SetTree(tree_.get());
  root_->SetTreeNodeDisplayFactory(rootDisplayFactory_);
  return car_ != nullptr;
}

std::shared_ptr<SingleSelectionTree> VCGarageBaseTreeBuilder::FinishBuild() {
  tree_->AddRootTreeNode(root_);
  return tree_;
}

// Null tells the caller to drop the item; the warning is already logged. The what and itemId
// arguments serve only that message.
std::shared_ptr<PartCategory> VCGarageBaseTreeBuilder::CategoryOrWarn(int32_t categoryId,
                                                                      const char* what,
                                                                      int32_t itemId) {
  auto category = StaticDataLibraryManager::SharedInstance()
                      .PartCategoryLibrary()
                      .GetPartCategoryByPartCategoryID(categoryId);
  if (!category) {
    JUVLog::Warning(std::string("Garage tree: ") + what + " " + std::to_string(itemId) +
                    " is left out: its part category " + std::to_string(categoryId) +
                    " is not in the catalogue");
  }
  return category;
}

// Null means that no node is registered for the category yet, which is how the add methods decide
// between joining a branch and making one.
std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> VCGarageBaseTreeBuilder::CategoryNode(
    int32_t categoryId) const {
  const auto it = categoryNodes_.find(categoryId);
  return it == categoryNodes_.end() ? nullptr : it->second;
}

void VCGarageBaseTreeBuilder::AddToRoot(
    const std::shared_ptr<VCGarageUpgradePartCategoryTreeNode>& node) {
  node->SetTreeNodeDisplayFactory(topCategoryDisplayFactory_);
  // Registered by id so that the next item of this category finds this node instead of making a
  // second one.
  categoryNodes_[node->PartCategory()->PartCategoryID()] = node;
  root_->AddChildNode(node);
}

// The group starts with its first leaf, so it is never empty, and it comes back unattached: the
// caller must add it to a category.
std::shared_ptr<VCGarageUpgradeProPartForPartCategoryTreeNode>
VCGarageBaseTreeBuilder::NewProPartsGroup(const std::shared_ptr<ITreeNode>& leaf) {
  auto group = std::make_shared<VCGarageUpgradeProPartForPartCategoryTreeNode>();
  group->SetTree(tree_.get());
  group->AddChildNode(leaf);
  group->SetTreeNodeDisplayFactory(proPartsDisplayFactory_);
  return group;
}

std::shared_ptr<VCGarageUpgradeProPartForPartCategoryTreeNode>
VCGarageBaseTreeBuilder::FindProPartTreeNodeForPartCategoryTreeNode(
    const std::shared_ptr<ITreeNode>& categoryNode) {
  if (!categoryNode) return nullptr;
  // A category holds at most one group, added after the parts of lower stages: looking from the
  // end finds the same group sooner.
  const TreeNodeList& children = categoryNode->ChildrenNodes();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto& child = *it;
    if (auto group =
            std::dynamic_pointer_cast<VCGarageUpgradeProPartForPartCategoryTreeNode>(child))
      return group;
  }
  return nullptr;
}

// The new node gets no display factory here, because that depends on its level: AddToRoot sets the
// one for top categories, and the chain walk sets the one for lower categories.
std::shared_ptr<VCGarageUpgradePartCategoryTreeNode>
VCGarageBaseTreeBuilder::CreateTreeNodeForPartCategory(
    const std::shared_ptr<PartCategory>& category) {
  std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> node;
  switch (category->PartCategoryID()) {
    case GarageCategories::Turbo:
    case GarageCategories::Supercharger:
      node = std::make_shared<VCGarageUpgradeForcedInductionPartCategoryTreeNode>(category);
      break;
    case GarageCategories::Nitrous:
      node = std::make_shared<VCGarageUpgradeNitrousOxideKitPartCategoryTreeNode>(category);
      break;
    default:
      node = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(category);
  }
  node->StatusBarDisplayFactory = categoryStatusBarFactory_;
  node->SetTree(tree_.get());
  return node;
}

// Ignores the category's parents: a category without a node is placed directly under the root. If
// it already has one, the item joins it wherever that node hangs.
void VCGarageBaseTreeBuilder::addTreeNodeCategoryToRoot(
    const std::shared_ptr<PartCategory>& category, const std::shared_ptr<ITreeNode>& node) {
  if (!category || !node) return;
  if (const auto existing = CategoryNode(category->PartCategoryID())) {
    existing->AddChildNode(node);
    return;
  }
  // Always the plain kind here.
  auto made = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(category);
  made->SetTree(tree_.get());
  made->AddChildNode(node);
  made->StatusBarDisplayFactory = categoryStatusBarFactory_;
  AddToRoot(made);
}

// Only the top of the chain is used, so an item whose category lies two levels down still becomes
// a direct child of the top-level category, with no nodes for the levels between.
void VCGarageBaseTreeBuilder::addTreeNodeToRootPartCategoryToTree(
    const std::shared_ptr<PartCategory>& category, const std::shared_ptr<ITreeNode>& node) {
  if (!category || !node) return;
  const auto chain = ChainOrWarn(*category);
  if (!chain) return;
  const std::shared_ptr<PartCategory>& top = chain->front();
  if (const auto existing = CategoryNode(top->PartCategoryID())) {
    existing->AddChildNode(node);
    return;
  }
  auto made = CreateTreeNodeForPartCategory(top);
  made->AddChildNode(node);
  AddToRoot(made);
}

// Places the item at the bottom of its category chain, making the missing levels from the bottom
// up. With chain A, B, C and no nodes yet, C is made around the leaf, B around C, then A around B,
// and A goes to the root. A later item of C stops at once at the existing C; one of a new category
// D below B makes D and hangs it on B.
void VCGarageBaseTreeBuilder::addTreeNodeByPartCategoryToTree(
    const std::shared_ptr<PartCategory>& category, const std::shared_ptr<ITreeNode>& node,
    bool pro) {
  if (!category || !node) return;
  const auto chain = ChainOrWarn(*category);
  if (!chain) return;
  // The leaf goes into the lowest category, inside its pro-parts group when asked.
  const auto attachLeaf = [&](const std::shared_ptr<VCGarageUpgradePartCategoryTreeNode>& owner) {
    if (!pro) {
      owner->AddChildNode(node);
    } else if (const auto group = FindProPartTreeNodeForPartCategoryTreeNode(owner)) {
      group->AddChildNode(node);
    } else {
      owner->AddChildNode(NewProPartsGroup(node));
    }
  };
  // From the category up to the child of the top-level category: the first category that has a
  // node takes the chain made so far (or the leaf) and the walk ends there.
  std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> made;
  // The unsigned level cannot wrap: the chain is not empty and the loop ends before level 0. A
  // chain of one category skips the loop.
  for (size_t level = chain->size() - 1; level >= 1; --level) {
    const std::shared_ptr<PartCategory>& current = (*chain)[level];
    if (const auto existing = CategoryNode(current->PartCategoryID())) {
      // Once made is set, the leaf already sits inside it, so only the branch is attached;
      // otherwise the leaf would be added twice.
      if (made) {
        existing->AddChildNode(made);
      } else {
        attachLeaf(existing);
      }
      existing->SetTree(tree_.get());
      return;
    }
    auto created = CreateTreeNodeForPartCategory(current);
    if (made) {
      created->AddChildNode(made);
    } else {
      attachLeaf(created);
    }
    created->SetTreeNodeDisplayFactory(subCategoryDisplayFactory_);
    categoryNodes_[current->PartCategoryID()] = created;
    made = created;
  }
  // The top-level category.
  const std::shared_ptr<PartCategory>& top = chain->front();
  const auto existing = CategoryNode(top->PartCategoryID());
  // A longer chain has either returned from the loop or set made by now.
  if (!made) {
    // The chain began at the top-level category.
    if (existing) {
      attachLeaf(existing);
      existing->SetTree(tree_.get());
      return;
    }
    auto created = CreateTreeNodeForPartCategory(top);
    attachLeaf(created);
    AddToRoot(created);
    return;
  }
  if (existing) {
    existing->AddChildNode(made);
    existing->SetTreeNodeDisplayFactory(topCategoryDisplayFactory_);
    return;
  }
  auto created = CreateTreeNodeForPartCategory(top);
  created->AddChildNode(made);
  AddToRoot(created);
}

// Lists a body part under its own category at the root. No parent chain is looked up, so a broken
// one does not keep the part out.
void VCGarageBaseTreeBuilder::addCarPartToTree(const std::shared_ptr<CarPart>& part) {
  if (!part) return;
  const auto current = VCGarageUpgradeBaseTreeNode::UserCar();
  const bool owned = current && BusinessExtension::UserCarBusinessExtension::OwnedPartWithPartID(
                                    *current, part->PartID());
  // A part that cannot be bought is still listed if the current car owns it; with no current car,
  // only purchasable parts pass.
  if (!part->IsPurchasable() && !owned) return;
  const auto category = CategoryOrWarn(part->PartCategoryID(), "body part", part->PartID());
  if (!category) return;
  auto node = std::make_shared<VCGarageUpgradeCarPartTreeNode>(part);
  node->SetTree(tree_.get());
  node->SetTreeNodeDisplayFactory(carPartDisplayFactory_);
  node->StatusBarDisplayFactory = carPartStatusBarFactory_;
  node->MainViewDisplayFactory = carPartMainViewFactory_;
  addTreeNodeCategoryToRoot(category, node);
}
