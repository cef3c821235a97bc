// The contents preview of a mystery box as a flat selection tree: one root node per preview item,
// the next guaranteed bonus first (while the player still has one to reach), then the box's
// featured prizes by their order. Each node makes its row from the preview row's prefab through
// its own display factory; the crate screen configures and places the rows. The two parent-node
// kinds (a bonus heading, a box heading) exist in the model but nothing builds them. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "foundation/single_selection_tree.h"
#include "foundation/tree_node.h"

class IMysteryBoxPreviewListable;
class MysteryBox;
class MysteryBoxBonus;

class MysteryBoxContentsPreviewTree : public AbstractTree {
 public:
  int32_t GetNumberOfRootTreeNodes() const override { return static_cast<int32_t>(RootTreeNodes.size()); }
  const TreeNodeList& GetRootTreeNodes() const override { return RootTreeNodes; }
  std::shared_ptr<ITreeNode> GetTreeNodeAtIndexPath(const NSIndexPath& indexPath) const override;
  void Clear() override;
  std::shared_ptr<ITreeNode> SelectedTreeNode() const override { return selected_; }
  // Stores the node; nothing is told and the flag changes nothing.
  void ChangeSelectedTreeNode(const std::shared_ptr<ITreeNode>& node, bool reselectCheck) override;
  void TreeNodeUpdated(const std::shared_ptr<ITreeNode>& /*node*/) override {}
  // Deactivates and destroys the row of every root node; the nodes stay.
  void DestroyAllViews();
  void AddRootTreeNode(const std::shared_ptr<ITreeNode>& node);

  // In display order.
  TreeNodeList RootTreeNodes;

 private:
  std::shared_ptr<ITreeNode> selected_;
};

class MysteryBoxTreeBuilder {
 public:
  explicit MysteryBoxTreeBuilder(std::shared_ptr<MysteryBox> box) : box_(std::move(box)) {}
  // A new tree; without a box, or with nothing to preview, it has no nodes.
  std::unique_ptr<MysteryBoxContentsPreviewTree> BuildTree() const;

 private:
  std::shared_ptr<MysteryBox> box_;
};

// A node's payload is matched by its type text and id.
class MysteryBoxItemTreeNode : public AbstractParentTreeNode {
 public:
  explicit MysteryBoxItemTreeNode(std::shared_ptr<IMysteryBoxPreviewListable> listable)
      : listable_(std::move(listable)) {}
  const std::shared_ptr<IMysteryBoxPreviewListable>& ListableItem() const { return listable_; }
  bool Listable() const override { return listable_ != nullptr; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;

 private:
  std::shared_ptr<IMysteryBoxPreviewListable> listable_;
};

class MysteryBoxGuaranteedItemParentTreeNode : public AbstractParentTreeNode {
 public:
  MysteryBoxGuaranteedItemParentTreeNode() = default;
  explicit MysteryBoxGuaranteedItemParentTreeNode(std::shared_ptr<MysteryBoxBonus> bonus)
      : MysteryBoxBonusItem(std::move(bonus)) {}
  std::shared_ptr<MysteryBoxBonus> MysteryBoxBonusItem;
  bool Listable() const override { return MysteryBoxBonusItem != nullptr; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
};

class MysteryBoxItemParentTreeNode : public AbstractParentTreeNode {
 public:
  MysteryBoxItemParentTreeNode() = default;
  explicit MysteryBoxItemParentTreeNode(std::shared_ptr<::MysteryBox> box)
      : MysteryBox(std::move(box)) {}
  std::shared_ptr<::MysteryBox> MysteryBox;
  bool Listable() const override { return MysteryBox != nullptr; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
};

// Holds the row made for its node; every other operation does nothing.
class MysteryBoxTreeNodeDisplay : public ITreeNodeDisplay {
 public:
  void Destroy() override {}
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& /*node*/) override {}
  GameObject* View() const override { return view_.Get(); }
  void SetView(GameObject* view) override { view_ = view ? view->handle() : Handle<GameObject>(); }
  void PrepareToBeShown() override {}
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool /*selected*/) override {}

 private:
  Handle<GameObject> view_;
};

// Makes a node's row from the preview row's prefab (loaded when the factory is made); a prefab
// that cannot be loaded or instantiated leaves the display without a row.
class MysteryBoxItemTreeNodeDisplayFactory : public ITreeNodeDisplayFactory {
 public:
  MysteryBoxItemTreeNodeDisplayFactory();
  explicit MysteryBoxItemTreeNodeDisplayFactory(std::string_view prefabPath);
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  // Forgets the prefab.
  void Destroy() override { prefab_ = {}; }

 private:
  Handle<GameObject> prefab_;
};
