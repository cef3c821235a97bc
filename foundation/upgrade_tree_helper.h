// Walks over selection-tree nodes: ownership, descendants, ancestor views, the root. Stateless.
#pragma once

#include <memory>
#include <vector>

#include "foundation/tree_node.h"

class GameObject;

class UpgradeTreeHelper {
 public:
  // Deepest parent chain or subtree walked before a walk gives up as a cycle.
  static constexpr int kMaxDepth = 4096;

  // True when the owner is the node or one of its ancestors; a null owner is everyone's owner.
  static bool IsTreeNodeOwnedBy(const std::shared_ptr<ITreeNode>& node,
                                const std::shared_ptr<ITreeNode>& owner);
  // Appends every descendant in depth-first pre-order.
  static void RecursivelyAddChildrenOfPartTreeNodeToArray(const std::shared_ptr<ITreeNode>& node,
                                                          TreeNodeList& list);
  static TreeNodeList RecursivelyGetAllChildNodesBelongingToPartTreeNode(
      const std::shared_ptr<ITreeNode>& node);
  // The displays of the node's ancestors that have one, nearest first.
  static std::vector<std::shared_ptr<ITreeNodeDisplay>>
  GetListOfTreeNodeDisplaysThatWillNeedToChangeSizeIfTreeNodeChanges(
      const std::shared_ptr<ITreeNode>& node);
  // The topmost ancestor; the node itself when it has no parent; null for null.
  static std::shared_ptr<ITreeNode> GetRootTreeNodeOfTreeNode(
      const std::shared_ptr<ITreeNode>& node);

  // Layout hooks that list screens never needed.
  static bool ShouldPartCategoryIDBeListedInUpgradesSection(int32_t) { return false; }
  static float GetWidthOfParentNodesDisplayWithTreeNode(const std::shared_ptr<ITreeNode>&) {
    return 0.0f;
  }
  static std::vector<std::shared_ptr<ITreeNodeDisplay>>*
  GetListOfTreeNodeDisplaysThatWillNeedToChangePositionIfTreeNodeChanges(
      const std::shared_ptr<ITreeNode>&) {
    return nullptr;
  }
  static void SetViewsWidthToWidthOfParentNodesDisplayCurrentTreeNode(
      GameObject*, const std::shared_ptr<ITreeNode>&) {}
  static void SetViewAndAllSubviewsToWidthOfParentNodesDisplayCurrentTreeNode(
      GameObject*, const std::shared_ptr<ITreeNode>&) {}
};
