// A tree of list rows of which at most one is selected at a time. The tree holds its roots, finds
// nodes by index path or by a text path of type and id pairs, and reports selection changes to one
// listener. The tree does not own its listener. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/ns_index_path.h"
#include "foundation/tree_node.h"

class ITree {
 public:
  virtual ~ITree() = default;
  virtual int32_t GetNumberOfRootTreeNodes() const = 0;
  virtual const TreeNodeList& GetRootTreeNodes() const = 0;
  virtual std::shared_ptr<ITreeNode> GetTreeNodeAtIndexPath(const NSIndexPath& indexPath) const = 0;
  virtual void Clear() = 0;
  virtual std::shared_ptr<ITreeNode> SelectedTreeNode() const = 0;
  virtual std::shared_ptr<ITreeNode> FindTreeNodeByPath(std::string_view path) const = 0;
  virtual std::string GetTextRepresentationOfTree() const = 0;
  virtual void ChangeSelectedTreeNode(const std::shared_ptr<ITreeNode>& node,
                                      bool reselectCheck) = 0;
  virtual void TreeNodeUpdated(const std::shared_ptr<ITreeNode>& node) = 0;
};

// The roots attached to a tree, path search over them and the tree's text form.
class AbstractTree : public ITree {
 public:
  AbstractTree() = default;
  AbstractTree(const AbstractTree&) = delete;
  AbstractTree& operator=(const AbstractTree&) = delete;
  // Nodes still pointing here are detached, so none is left with a dangling tree.
  ~AbstractTree() override;

  // Pieces split at "/", empty pieces dropped, read as (type, id) pairs from the roots down.
  std::shared_ptr<ITreeNode> FindTreeNodeByPath(std::string_view path) const override;
  // One line per node, indented by depth: it shows the tree's shape.
  std::string GetTextRepresentationOfTree() const override;
  std::string RecursivelyAddToTextTreeLevel(const std::shared_ptr<ITreeNode>& node,
                                            int32_t level) const;

  static constexpr std::string_view kTextIndent = "  ";
  static constexpr std::string_view kTextLine = "node\n";

 protected:
  void _addTreeNode(const std::shared_ptr<ITreeNode>& node);
  void _removeTreeNode(const std::shared_ptr<ITreeNode>& node);
  void _addRootTreeNode(const std::shared_ptr<ITreeNode>& node);
  // Detaches the root, and detaches and destroys every node below it.
  void _recursivelyRemoveRootTreeNode(const std::shared_ptr<ITreeNode>& node);
  void DetachFromThisTree(const TreeNodeList& nodes);

  TreeNodeList attachedRoots_;
};

class SingleSelectionTree : public AbstractTree {
 public:
  SingleSelectionTree() = default;
  ~SingleSelectionTree() override;

  void AddRootTreeNode(const std::shared_ptr<ITreeNode>& node);
  void AddRootTreeNodes(const TreeNodeList* nodes);
  void AddRootTreeNodes(const TreeNodeList& nodes) { AddRootTreeNodes(&nodes); }
  // Appends the other tree's roots for display; they stay attached to the other tree.
  void Concatenate(const SingleSelectionTree& other);
  void RemoveTreeNode(const std::shared_ptr<ITreeNode>& node);
  // The root stays in the display list.
  void RecursivelyRemoveRootTreeNode(const std::shared_ptr<ITreeNode>& node);

  int32_t GetNumberOfRootTreeNodes() const override;
  const TreeNodeList& GetRootTreeNodes() const override { return roots_; }
  // At most two levels: a root, or a root's child; null for anything out of range.
  std::shared_ptr<ITreeNode> GetTreeNodeAtIndexPath(const NSIndexPath& indexPath) const override;
  // Destroys every node below the roots, detaches the roots and forgets the selection without
  // telling anyone.
  void Clear() override;
  std::shared_ptr<ITreeNode> SelectedTreeNode() const override { return selected_; }
  void ChangeSelectedTreeNode(const std::shared_ptr<ITreeNode>& node, bool reselectCheck) override;
  void TreeNodeUpdated(const std::shared_ptr<ITreeNode>& node) override;

  bool SelectionEnabled() const { return selectionEnabled_; }
  void SetSelectionEnabled(bool enabled) { selectionEnabled_ = enabled; }

  // Not owned: the listener must outlive the tree or be cleared first.
  ITreeNodeSelectionDelegate* SelectedTreeNodeDelegate = nullptr;

 protected:
  // Takes the root's first entry out of the display list, detaches it and destroys the nodes
  // below it; when it was the selection, nothing is selected any more (nobody is told).
  void TakeOutRoot(const std::shared_ptr<ITreeNode>& node);

 private:
  TreeNodeList roots_;
  std::shared_ptr<ITreeNode> selected_;
  bool selectionEnabled_ = true;
};
