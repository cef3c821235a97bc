// The nodes of a selection tree: a node holds its children, knows its parent and its tree, carries
// highlighted and selected flags, and owns the view that shows it and the factory that made that
// view. Screens derive their rows from AbstractParentTreeNode. Nodes are shared objects: create
// them with std::make_shared, since a parent hands itself to its children. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ITree;
class ITreeNode;
class GameObject;

using TreeNodeList = std::vector<std::shared_ptr<ITreeNode>>;

// The view of one node (a row of a list screen).
class ITreeNodeDisplay {
 public:
  virtual ~ITreeNodeDisplay() = default;
  virtual void Destroy() = 0;
  virtual void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) = 0;
  virtual GameObject* View() const = 0;
  virtual void SetView(GameObject* view) = 0;
  virtual void PrepareToBeShown() = 0;
  virtual void PrepareToBeHidden() = 0;
  virtual void ShowAsExpanded() = 0;
  virtual void ShowAsCollapsed() = 0;
  virtual void SetSelected(bool selected) = 0;
};

// Makes the views of nodes.
class ITreeNodeDisplayFactory {
 public:
  virtual ~ITreeNodeDisplayFactory() = default;
  virtual std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) = 0;
  virtual void Destroy() = 0;
};

// Hears about changes of a tree's selection.
class ITreeNodeSelectionDelegate {
 public:
  virtual ~ITreeNodeSelectionDelegate() = default;
  virtual void TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                           const std::shared_ptr<ITreeNode>& next) = 0;
  virtual void TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                          const std::shared_ptr<ITreeNode>& next) = 0;
  virtual void TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>& node) = 0;
  virtual void TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>& node) = 0;
};

class ITreeNode : public std::enable_shared_from_this<ITreeNode> {
 public:
  virtual ~ITreeNode() = default;
  virtual void Destroy() = 0;
  virtual bool Highlighted() const = 0;
  virtual bool Selected() const = 0;
  virtual bool IsRoot() const = 0;
  virtual bool Listable() const = 0;
  virtual const TreeNodeList& ChildrenNodes() const = 0;
  virtual std::shared_ptr<ITreeNode> ParentNode() const = 0;
  virtual void SetParentNode(const std::shared_ptr<ITreeNode>& parent) = 0;
  virtual void AddChildNode(const std::shared_ptr<ITreeNode>& node) = 0;
  virtual void AddChildNodes(const TreeNodeList& nodes) = 0;
  virtual void RemoveChildNode(const std::shared_ptr<ITreeNode>& node) = 0;
  // The tree is not owned: a tree detaches its nodes when it goes away.
  virtual ITree* Tree() const = 0;
  virtual void SetTree(ITree* tree) = 0;
  virtual std::shared_ptr<ITreeNodeDisplay> CurrentTreeNodeDisplay() const = 0;
  virtual void SetCurrentTreeNodeDisplay(std::shared_ptr<ITreeNodeDisplay> display) = 0;
  virtual std::shared_ptr<ITreeNodeDisplayFactory> TreeNodeDisplayFactory() const = 0;
  virtual void SetTreeNodeDisplayFactory(std::shared_ptr<ITreeNodeDisplayFactory> factory) = 0;
  virtual void SetHighlighted(bool highlighted) = 0;
  virtual void UpdateSelected(bool selected) = 0;
  virtual bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const = 0;
};

// The state every node shares. Concrete nodes add Listable and IsTreeNodeByTypeAndID.
class AbstractTreeNode : public ITreeNode {
 public:
  void UpdateSelected(bool selected) override { selected_ = selected; }
  bool IsRoot() const override { return ParentNode() == nullptr; }
  bool Selected() const override { return selected_; }
  bool Highlighted() const override { return highlighted_; }
  void SetHighlighted(bool highlighted) override { highlighted_ = highlighted; }
  // Releases the factory, then the display.
  void Destroy() override;

  const TreeNodeList& ChildrenNodes() const override { return children_; }
  std::shared_ptr<ITreeNode> ParentNode() const override { return parent_.lock(); }
  void SetParentNode(const std::shared_ptr<ITreeNode>& parent) override { parent_ = parent; }
  ITree* Tree() const override { return tree_; }
  void SetTree(ITree* tree) override { tree_ = tree; }
  std::shared_ptr<ITreeNodeDisplay> CurrentTreeNodeDisplay() const override { return display_; }
  void SetCurrentTreeNodeDisplay(std::shared_ptr<ITreeNodeDisplay> display) override {
    display_ = std::move(display);
  }
  std::shared_ptr<ITreeNodeDisplayFactory> TreeNodeDisplayFactory() const override {
    return factory_;
  }
  void SetTreeNodeDisplayFactory(std::shared_ptr<ITreeNodeDisplayFactory> factory) override {
    factory_ = std::move(factory);
  }

 protected:
  TreeNodeList children_;

 private:
  std::weak_ptr<ITreeNode> parent_;
  ITree* tree_ = nullptr;
  std::shared_ptr<ITreeNodeDisplay> display_;
  std::shared_ptr<ITreeNodeDisplayFactory> factory_;
  bool highlighted_ = false;
  bool selected_ = false;
};

// A node with children.
class AbstractParentTreeNode : public AbstractTreeNode {
 public:
  virtual bool IsChildOf(const std::shared_ptr<ITreeNode>& node) const;
  void AddChildNode(const std::shared_ptr<ITreeNode>& child) override;
  void AddChildNodes(const TreeNodeList& children) override;
  // Detaches the child from this node and from the tree; the child is not destroyed.
  void RemoveChildNode(const std::shared_ptr<ITreeNode>& child) override;

 private:
  std::shared_ptr<ITreeNode> Self();
};
