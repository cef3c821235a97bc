/*
 * Collects descendants through ChildrenNodes and climbs to ancestors through ParentNode. Both
 * directions stop at kMaxDepth, so a chain of links that loops back ends with a logged error. What
 * a stopped walk returns differs: the collecting walks keep what they have, while the ownership
 * and root questions answer false and null.
 */
#include "foundation/upgrade_tree_helper.h"

#include "foundation/juv_log.h"

namespace {

void AddDescendants(const std::shared_ptr<ITreeNode>& node, TreeNodeList& list, int depth) {
  // Cuts only this branch: nodes already appended stay in the list and the callers above go on
  // with their next child. The caller sees no failure but the log entry.
  if (depth > UpgradeTreeHelper::kMaxDepth) {
    JUVLog::Error("Tree walk stopped: the children nest deeper than the limit (a cycle?)");
    return;
  }
  for (const auto& child : node->ChildrenNodes()) {
    if (!child) continue;
    list.push_back(child);
    AddDescendants(child, list, depth + 1);
  }
}

void ReportCycle() {
  JUVLog::Error("Tree walk stopped: the parent chain is longer than the limit");
}

}  // namespace

bool UpgradeTreeHelper::IsTreeNodeOwnedBy(const std::shared_ptr<ITreeNode>& node,
                                          const std::shared_ptr<ITreeNode>& owner) {
  auto current = node;
  for (int steps = 0; steps <= kMaxDepth; ++steps) {
    // Must come before the null test: a null owner matches once the climb passes the root, and a
    // null node with a null owner matches at once.
    if (current == owner) return true;
    if (!current) return false;
    current = current->ParentNode();
  }
  ReportCycle();
  return false;
}

void UpgradeTreeHelper::RecursivelyAddChildrenOfPartTreeNodeToArray(
    const std::shared_ptr<ITreeNode>& node, TreeNodeList& list) {
  if (node) AddDescendants(node, list, 0);
}

TreeNodeList UpgradeTreeHelper::RecursivelyGetAllChildNodesBelongingToPartTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  TreeNodeList list;
  RecursivelyAddChildrenOfPartTreeNodeToArray(node, list);
  return list;
}

std::vector<std::shared_ptr<ITreeNodeDisplay>>
UpgradeTreeHelper::GetListOfTreeNodeDisplaysThatWillNeedToChangeSizeIfTreeNodeChanges(
    const std::shared_ptr<ITreeNode>& node) {
  std::vector<std::shared_ptr<ITreeNodeDisplay>> displays;
  if (!node) return displays;
  auto current = node->ParentNode();
  for (int steps = 0; current; ++steps, current = current->ParentNode()) {
    if (steps > kMaxDepth) {
      ReportCycle();
      break;
    }
    if (auto display = current->CurrentTreeNodeDisplay()) displays.push_back(std::move(display));
  }
  return displays;
}

std::shared_ptr<ITreeNode> UpgradeTreeHelper::GetRootTreeNodeOfTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  auto current = node;
  for (int steps = 0; current; ++steps) {
    auto parent = current->ParentNode();
    // Tested before the step limit, so a root reached on the last permitted step is still
    // returned.
    if (!parent) return current;
    if (steps > kMaxDepth) {
      ReportCycle();
      return nullptr;
    }
    current = std::move(parent);
  }
  return nullptr;
}
