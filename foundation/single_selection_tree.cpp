/*
 * Keeps two lists of roots: those attached to this tree, which path search and the text form walk,
 * and those on display, which index paths and the root count use. Adding a root enters it in both,
 * while concatenating extends only the display list. Nodes point back at their tree, so removal
 * and destruction must clear that pointer. Selection changes go through one method, which updates
 * the nodes and tells the listener in a fixed order.
 */
#include "foundation/single_selection_tree.h"

#include <algorithm>
#include <vector>

#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "foundation/upgrade_tree_helper.h"

AbstractTree::~AbstractTree() {
  DetachFromThisTree(attachedRoots_);
}

void AbstractTree::DetachFromThisTree(const TreeNodeList& nodes) {
  for (const auto& root : nodes) {
    if (!root) continue;
    // A displayed root may belong to another tree after Concatenate; the test leaves its pointer,
    // and those of its children, alone.
    if (root->Tree() == this) root->SetTree(nullptr);
    for (const auto& node :
         UpgradeTreeHelper::RecursivelyGetAllChildNodesBelongingToPartTreeNode(root))
      if (node->Tree() == this) node->SetTree(nullptr);
  }
}

void AbstractTree::_addTreeNode(const std::shared_ptr<ITreeNode>& node) {
  node->SetTree(this);
}

void AbstractTree::_removeTreeNode(const std::shared_ptr<ITreeNode>& node) {
  if (node) node->SetTree(nullptr);
}

void AbstractTree::_addRootTreeNode(const std::shared_ptr<ITreeNode>& node) {
  attachedRoots_.push_back(node);
  _addTreeNode(node);
}

void AbstractTree::_recursivelyRemoveRootTreeNode(const std::shared_ptr<ITreeNode>& node) {
  // Collected before anything is detached or destroyed, so the loop below does not depend on child
  // lists that Destroy might change.
  const auto descendants =
      UpgradeTreeHelper::RecursivelyGetAllChildNodesBelongingToPartTreeNode(node);
  if (const auto it = std::find(attachedRoots_.begin(), attachedRoots_.end(), node);
      it != attachedRoots_.end())
    attachedRoots_.erase(it);
  for (const auto& descendant : descendants) {
    // Detached first, so a node no longer points at this tree while it is being destroyed.
    descendant->SetTree(nullptr);
    descendant->Destroy();
  }
  node->SetTree(nullptr);
}

// "a/1/b/2" looks for a root of type "a" with id 1, then among its children for type "b" with id
// 2. An odd number of pieces, or no pieces, finds nothing, and so does a pair without a match.
// Roots that were only concatenated are not searched.
std::shared_ptr<ITreeNode> AbstractTree::FindTreeNodeByPath(std::string_view path) const {
  std::vector<std::string_view> pieces;
  for (size_t start = 0; start <= path.size();) {
    // Without a further "/", find gives npos and min turns it into the end of the text; start then
    // passes the end and the loop stops.
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) pieces.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (pieces.empty() || pieces.size() % 2 != 0) return nullptr;

  const TreeNodeList* level = &attachedRoots_;
  std::shared_ptr<ITreeNode> found;
  for (size_t i = 0; i < pieces.size(); i += 2) {
    const std::string type(pieces[i]);
    const int32_t id = StringX::IntValue(pieces[i + 1]);
    // The level may still point into the children of the node dropped here; the list that holds
    // that node keeps it alive.
    found = nullptr;
    for (const auto& node : *level) {
      if (node && node->IsTreeNodeByTypeAndID(type, id)) {
        found = node;
        break;
      }
    }
    if (!found) return nullptr;
    level = &found->ChildrenNodes();
  }
  return found;
}

std::string AbstractTree::GetTextRepresentationOfTree() const {
  std::string text;
  for (const auto& root : attachedRoots_) text += RecursivelyAddToTextTreeLevel(root, 0);
  return text;
}

std::string AbstractTree::RecursivelyAddToTextTreeLevel(const std::shared_ptr<ITreeNode>& node,
                                                        int32_t level) const {
  if (!node) return {};
  if (level > UpgradeTreeHelper::kMaxDepth) {
    JUVLog::Error("Tree text stopped: the children nest deeper than the limit (a cycle?)");
    return {};
  }
  std::string text;
  // Counts up to and including the level, so a root already has one indent and its child two.
  for (int32_t i = 0; i <= level; ++i) text += kTextIndent;
  text += kTextLine;
  for (const auto& child : node->ChildrenNodes())
    text += RecursivelyAddToTextTreeLevel(child, level + 1);
  return text;
}

SingleSelectionTree::~SingleSelectionTree() {
  // The display list is gone by the time the base destructor runs, so nodes reachable only through
  // it must be detached here.
  DetachFromThisTree(roots_);
}

void SingleSelectionTree::AddRootTreeNode(const std::shared_ptr<ITreeNode>& node) {
  if (!node) {
    JUVLog::Warning("AddRootTreeNode: no node given");
    return;
  }
  _addRootTreeNode(node);
  roots_.push_back(node);
}

void SingleSelectionTree::AddRootTreeNodes(const TreeNodeList* nodes) {
  if (!nodes) return;
  for (const auto& node : *nodes) AddRootTreeNode(node);
}

void SingleSelectionTree::Concatenate(const SingleSelectionTree& other) {
  if (&other == this) {
    // Inserting a vector's own range into itself is not allowed, because growth invalidates the
    // iterators; the copy avoids that. Each root is then listed twice.
    const TreeNodeList copy = roots_;
    roots_.insert(roots_.end(), copy.begin(), copy.end());
    return;
  }
  roots_.insert(roots_.end(), other.roots_.begin(), other.roots_.end());
}

// Clears only the node's pointer to its tree; both root lists and the selection stay as they are.
void SingleSelectionTree::RemoveTreeNode(const std::shared_ptr<ITreeNode>& node) {
  _removeTreeNode(node);
}

void SingleSelectionTree::RecursivelyRemoveRootTreeNode(const std::shared_ptr<ITreeNode>& node) {
  if (node) _recursivelyRemoveRootTreeNode(node);
}

void SingleSelectionTree::TakeOutRoot(const std::shared_ptr<ITreeNode>& node) {
  if (!node) return;
  // Leaves the display list and the selection before the nodes below are destroyed, so code run by
  // that destruction no longer finds the root here.
  if (const auto it = std::find(roots_.begin(), roots_.end(), node); it != roots_.end())
    roots_.erase(it);
  if (selected_ == node) selected_ = nullptr;
  _recursivelyRemoveRootTreeNode(node);
}

int32_t SingleSelectionTree::GetNumberOfRootTreeNodes() const {
  return static_cast<int32_t>(roots_.size());
}

// The path (1, 2) gives the third child of the second root.
std::shared_ptr<ITreeNode> SingleSelectionTree::GetTreeNodeAtIndexPath(
    const NSIndexPath& indexPath) const {
  if (indexPath.Length() > 2) return nullptr;
  const int32_t first = indexPath.IndexAtPosition(0);
  if (first < 0 || first >= GetNumberOfRootTreeNodes()) return nullptr;
  const auto& root = roots_[static_cast<size_t>(first)];
  if (!root) return nullptr;
  if (indexPath.Length() == 1) return root;
  const int32_t second = indexPath.IndexAtPosition(1);
  const auto& children = root->ChildrenNodes();
  if (second < 0 || static_cast<size_t>(second) >= children.size()) return nullptr;
  return children[static_cast<size_t>(second)];
}

void SingleSelectionTree::Clear() {
  // A removal may call back into screens; walk a copy.
  const TreeNodeList roots = roots_;
  for (const auto& root : roots) RecursivelyRemoveRootTreeNode(root);
  roots_.clear();
  selected_ = nullptr;
}

// The listener hears of the change while the old node is still selected, and again once the new
// one is. Passing null clears the selection and sends only the first of these calls. While
// selection is disabled nothing changes, not even by null.
void SingleSelectionTree::ChangeSelectedTreeNode(const std::shared_ptr<ITreeNode>& node,
                                                 bool reselectCheck) {
  if (!selectionEnabled_) return;
  // Must come before the comparison with the current selection, which would otherwise swallow a
  // tap on the node already selected.
  if (reselectCheck && node && node->Highlighted() && SelectedTreeNodeDelegate) {
    SelectedTreeNodeDelegate->TreeNodeDidReselectSelection(node);
    return;
  }
  if (node == selected_) return;
  // A copy of the pointer, which keeps the old node alive for the last call after selected_ has
  // moved on.
  const auto previous = selected_;
  if (SelectedTreeNodeDelegate)
    SelectedTreeNodeDelegate->TreeNodeWillChangeSelection(previous, node);
  if (previous) previous->UpdateSelected(false);
  // Set before the node is updated, so code called from that update already sees the new
  // selection, and a nested request for the same node can end early.
  selected_ = node;
  if (!node) return;
  if (!node->Selected()) node->UpdateSelected(true);
  if (SelectedTreeNodeDelegate)
    SelectedTreeNodeDelegate->TreeNodeDidChangeSelection(previous, node);
}

void SingleSelectionTree::TreeNodeUpdated(const std::shared_ptr<ITreeNode>& node) {
  if (node && SelectedTreeNodeDelegate) SelectedTreeNodeDelegate->TreeNodeHasBeenUpdated(node);
}
