/*
 * Links nodes to their parent and tree, and unlinks them again. A parent owns its children through
 * shared pointers while a child refers back weakly, so the links form no ownership cycle. Destroy
 * releases a node's own factory and display and leaves its children alone.
 */
#include "foundation/tree_node.h"

#include <algorithm>

#include "foundation/juv_log.h"

void AbstractTreeNode::Destroy() {
  if (factory_) {
    factory_->Destroy();
    factory_.reset();
  }
  if (display_) {
    display_->Destroy();
    display_.reset();
  }
}

bool AbstractParentTreeNode::IsChildOf(const std::shared_ptr<ITreeNode>& node) const {
  // A root's parent is null, so without the null check a root would count as a child of null.
  return node != nullptr && node == ParentNode();
}

std::shared_ptr<ITreeNode> AbstractParentTreeNode::Self() {
  // For a node that no shared_ptr owns, lock gives null where shared_from_this would throw.
  auto self = weak_from_this().lock();
  if (!self) JUVLog::Error("A tree node must be made with std::make_shared to take children");
  return self;
}

void AbstractParentTreeNode::AddChildNode(const std::shared_ptr<ITreeNode>& child) {
  if (!child) {
    JUVLog::Warning("AddChildNode: no child given");
    return;
  }
  child->SetTree(Tree());
  children_.push_back(child);
  child->SetParentNode(Self());
}

void AbstractParentTreeNode::AddChildNodes(const TreeNodeList& children) {
  const auto self = Self();
  TreeNodeList added;
  added.reserve(children.size());
  for (const auto& child : children) {
    if (!child) {
      JUVLog::Warning("AddChildNodes: skipped a missing child");
      continue;
    }
    child->SetTree(Tree());
    child->SetParentNode(self);
    added.push_back(child);
  }
  // Inserting from a separate list stays valid even when the argument is this node's own child
  // list.
  children_.insert(children_.end(), added.begin(), added.end());
}

void AbstractParentTreeNode::RemoveChildNode(const std::shared_ptr<ITreeNode>& child) {
  if (!child) return;
  // Removes the first occurrence, as a list removal does.
  if (const auto it = std::find(children_.begin(), children_.end(), child); it != children_.end())
    children_.erase(it);
  child->SetParentNode(nullptr);
  child->SetTree(nullptr);
}
