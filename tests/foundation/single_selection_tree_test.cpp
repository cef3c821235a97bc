#include "foundation/single_selection_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/upgrade_tree_helper.h"

namespace {

// Every call on the nodes and the listener, in order, as readable lines.
using CallLog = std::vector<std::string>;

class RecordingDisplay : public ITreeNodeDisplay {
 public:
  RecordingDisplay(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Destroy() override { log_.push_back("display destroyed " + name_); }
  void _displayTreeNode(const std::shared_ptr<ITreeNode>&) override {}
  GameObject* View() const override { return nullptr; }
  void SetView(GameObject*) override {}
  void PrepareToBeShown() override {}
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool) override {}

 private:
  CallLog& log_;
  std::string name_;
};

class RecordingFactory : public ITreeNodeDisplayFactory {
 public:
  RecordingFactory(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>&) override {
    return nullptr;
  }
  void Destroy() override { log_.push_back("factory destroyed " + name_); }

 private:
  CallLog& log_;
  std::string name_;
};

class TestNode : public AbstractParentTreeNode {
 public:
  TestNode(CallLog& log, std::string type, int32_t id)
      : log_(log), type_(std::move(type)), id_(id) {}
  bool Listable() const override { return true; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override {
    return type == type_ && id == id_;
  }
  void UpdateSelected(bool selected) override {
    log_.push_back("UpdateSelected " + Name() + (selected ? " true" : " false"));
    AbstractParentTreeNode::UpdateSelected(selected);
  }
  void Destroy() override {
    ++destroyCount;
    AbstractParentTreeNode::Destroy();
  }
  std::string Name() const { return type_ + std::to_string(id_); }
  int destroyCount = 0;

 private:
  CallLog& log_;
  std::string type_;
  int32_t id_;
};

std::string NameOf(const std::shared_ptr<ITreeNode>& node) {
  return node ? std::static_pointer_cast<TestNode>(node)->Name() : "null";
}

class RecordingDelegate : public ITreeNodeSelectionDelegate {
 public:
  explicit RecordingDelegate(CallLog& log) : log_(log) {}
  void TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                   const std::shared_ptr<ITreeNode>& next) override {
    log_.push_back("Will " + NameOf(previous) + " " + NameOf(next));
  }
  void TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                  const std::shared_ptr<ITreeNode>& next) override {
    log_.push_back("Did " + NameOf(previous) + " " + NameOf(next));
  }
  void TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>& node) override {
    log_.push_back("Reselect " + NameOf(node));
  }
  void TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>& node) override {
    log_.push_back("Updated " + NameOf(node));
  }

 private:
  CallLog& log_;
};

// Two roots: car 1 (with part 10, part 11 holding kit 5) and car 2 (no children).
struct TreeFixture : ::testing::Test {
  CallLog log;
  RecordingDelegate listener{log};
  SingleSelectionTree tree;
  std::shared_ptr<TestNode> car1 = Make("car", 1);
  std::shared_ptr<TestNode> car2 = Make("car", 2);
  std::shared_ptr<TestNode> part10 = Make("part", 10);
  std::shared_ptr<TestNode> part11 = Make("part", 11);
  std::shared_ptr<TestNode> kit5 = Make("kit", 5);

  std::shared_ptr<TestNode> Make(const std::string& type, int32_t id) {
    return std::make_shared<TestNode>(log, type, id);
  }

  void SetUp() override {
    tree.SelectedTreeNodeDelegate = &listener;
    tree.AddRootTreeNodes(TreeNodeList{car1, car2});
    car1->AddChildNodes({part10, part11});
    part11->AddChildNode(kit5);
    log.clear();
  }
};

TEST_F(TreeFixture, SelectingAThenBCallsInTheDocumentedOrder) {
  tree.ChangeSelectedTreeNode(part10, false);
  log.clear();
  tree.ChangeSelectedTreeNode(part11, false);
  EXPECT_EQ(log, (CallLog{"Will part10 part11", "UpdateSelected part10 false",
                          "UpdateSelected part11 true", "Did part10 part11"}));
  EXPECT_EQ(tree.SelectedTreeNode(), part11);
  EXPECT_FALSE(part10->Selected());
  EXPECT_TRUE(part11->Selected());
}

TEST_F(TreeFixture, ReselectionReportsOnlyForAHighlightedNodeWithTheCheck) {
  tree.ChangeSelectedTreeNode(car1, false);
  struct Case {
    bool highlighted;
    bool reselectCheck;
    CallLog expected;
  };
  const std::vector<Case> cases = {
      {true, true, {"Reselect car1"}},
      {false, true, {}},
      {true, false, {}},
      {false, false, {}},
  };
  for (const auto& c : cases) {
    log.clear();
    car1->SetHighlighted(c.highlighted);
    tree.ChangeSelectedTreeNode(car1, c.reselectCheck);
    EXPECT_EQ(log, c.expected) << c.highlighted << c.reselectCheck;
    EXPECT_EQ(tree.SelectedTreeNode(), car1);
  }
}

TEST_F(TreeFixture, DeselectingTellsWillButNotDid) {
  tree.ChangeSelectedTreeNode(car2, false);
  log.clear();
  tree.ChangeSelectedTreeNode(nullptr, false);
  EXPECT_EQ(log, (CallLog{"Will car2 null", "UpdateSelected car2 false"}));
  EXPECT_EQ(tree.SelectedTreeNode(), nullptr);
}

TEST_F(TreeFixture, DisabledSelectionChangesNothingAndCallsNothing) {
  tree.SetSelectionEnabled(false);
  car1->SetHighlighted(true);
  tree.ChangeSelectedTreeNode(car1, true);
  tree.ChangeSelectedTreeNode(car2, false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tree.SelectedTreeNode(), nullptr);
}

TEST_F(TreeFixture, SelectionWithoutListenerStillUpdatesNodes) {
  tree.SelectedTreeNodeDelegate = nullptr;
  tree.ChangeSelectedTreeNode(kit5, true);
  tree.TreeNodeUpdated(kit5);
  EXPECT_EQ(log, CallLog{"UpdateSelected kit5 true"});
  tree.SelectedTreeNodeDelegate = &listener;
  tree.TreeNodeUpdated(kit5);
  tree.TreeNodeUpdated(nullptr);
  EXPECT_EQ(log.back(), "Updated kit5");
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TreeFixture, PathSearchReadsTypeAndIdPairsFromTheRootsDown) {
  struct Case {
    std::string path;
    std::shared_ptr<TestNode> expected;
  };
  const std::vector<Case> cases = {
      {"car/1", car1},
      {"car/2", car2},
      {"car/1/part/11", part11},
      {"car/1/part/11/kit/5", kit5},
      {"//car//1/part/11///", part11},
      {"/car/1/", car1},
      {"car/2/part/10", nullptr},  // part 10 hangs below car 1 only
      {"part/10", nullptr},        // not a root
      {"car/3", nullptr},
      {"car/1/part", nullptr},  // odd number of pieces
      {"car", nullptr},
      {"", nullptr},
      {"///", nullptr},
      {"car/x", nullptr},  // "x" reads as 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(tree.FindTreeNodeByPath(c.path), c.expected) << '"' << c.path << '"';

  const auto zero = Make("car", 0);
  tree.AddRootTreeNode(zero);
  EXPECT_EQ(tree.FindTreeNodeByPath("car/x"), zero);
}

TEST_F(TreeFixture, IndexPathsAreBoundsChecked) {
  struct Case {
    NSIndexPath path;
    std::shared_ptr<TestNode> expected;
  };
  const std::vector<Case> cases = {
      {NSIndexPath::IndexPathWithIndex(0), car1},
      {NSIndexPath(1), car2},
      {NSIndexPath{0, 1}, part11},
      {NSIndexPath{0, 0}, part10},
      {NSIndexPath(2), nullptr},  // equals the number of roots
      {NSIndexPath(-1), nullptr},
      {NSIndexPath(), nullptr},
      {NSIndexPath{0, 1, 0}, nullptr},  // three levels
      {NSIndexPath{0, 2}, nullptr},     // past car 1's children
      {NSIndexPath{1, 0}, nullptr},     // car 2 has none
      {NSIndexPath{0, -1}, nullptr},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(tree.GetTreeNodeAtIndexPath(cases[i].path), cases[i].expected) << "case " << i;
  EXPECT_EQ(NSIndexPath{4}.IndexAtPosition(1), -1);
}

TEST_F(TreeFixture, ClearDestroysDescendantsOnceAndDetachesRoots) {
  part11->SetCurrentTreeNodeDisplay(std::make_shared<RecordingDisplay>(log, "part11"));
  part11->SetTreeNodeDisplayFactory(std::make_shared<RecordingFactory>(log, "part11"));
  car1->SetCurrentTreeNodeDisplay(std::make_shared<RecordingDisplay>(log, "car1"));
  tree.ChangeSelectedTreeNode(kit5, false);
  log.clear();

  tree.Clear();

  EXPECT_EQ(tree.GetNumberOfRootTreeNodes(), 0);
  EXPECT_EQ(tree.SelectedTreeNode(), nullptr);
  EXPECT_EQ(tree.FindTreeNodeByPath("car/1"), nullptr);
  EXPECT_EQ(tree.GetTextRepresentationOfTree(), "");
  for (const auto& node : {part10, part11, kit5}) {
    EXPECT_EQ(node->destroyCount, 1) << node->Name();
    EXPECT_EQ(node->Tree(), nullptr) << node->Name();
  }
  for (const auto& root : {car1, car2}) {
    EXPECT_EQ(root->destroyCount, 0) << root->Name();
    EXPECT_EQ(root->Tree(), nullptr) << root->Name();
  }
  // The selection is dropped silently; the factory goes before the display; roots keep theirs.
  EXPECT_EQ(log, (CallLog{"factory destroyed part11", "display destroyed part11"}));
  EXPECT_EQ(part11->CurrentTreeNodeDisplay(), nullptr);
  EXPECT_NE(car1->CurrentTreeNodeDisplay(), nullptr);
  // Parent links and child lists are left as they were.
  EXPECT_EQ(kit5->ParentNode(), part11);
  EXPECT_EQ(car1->ChildrenNodes().size(), 2u);
}

TEST_F(TreeFixture, ChildrenFollowTheirParentsTree) {
  for (const auto& node : {car1, car2, part10, part11, kit5}) EXPECT_EQ(node->Tree(), &tree);
  EXPECT_TRUE(car1->IsRoot());
  EXPECT_FALSE(kit5->IsRoot());
  EXPECT_TRUE(part10->IsChildOf(car1));
  EXPECT_FALSE(part10->IsChildOf(car2));
  EXPECT_FALSE(part10->IsChildOf(nullptr));

  car1->RemoveChildNode(part10);
  EXPECT_EQ(part10->ParentNode(), nullptr);
  EXPECT_EQ(part10->Tree(), nullptr);
  EXPECT_EQ(part10->destroyCount, 0);
  EXPECT_EQ(car1->ChildrenNodes(), (TreeNodeList{part11}));
}

TEST_F(TreeFixture, TextFormIndentsEachNodeByItsDepth) {
  const std::string indent(AbstractTree::kTextIndent);
  const std::string line(AbstractTree::kTextLine);
  const std::string expected = indent + line +                    // car 1
                               indent + indent + line +           // part 10
                               indent + indent + line +           // part 11
                               indent + indent + indent + line +  // kit 5
                               indent + line;                     // car 2
  EXPECT_EQ(tree.GetTextRepresentationOfTree(), expected);
}

TEST_F(TreeFixture, ConcatenatedRootsAreListedButStayWithTheirTree) {
  SingleSelectionTree other;
  const auto extra = Make("car", 9);
  other.AddRootTreeNode(extra);
  tree.Concatenate(other);
  EXPECT_EQ(tree.GetNumberOfRootTreeNodes(), 3);
  EXPECT_EQ(tree.GetTreeNodeAtIndexPath(NSIndexPath(2)), extra);
  EXPECT_EQ(extra->Tree(), &other);
  EXPECT_EQ(tree.FindTreeNodeByPath("car/9"), nullptr);  // not attached here
}

TEST_F(TreeFixture, DestroyedTreeLeavesNoDanglingTreeLinks) {
  auto local = std::make_unique<SingleSelectionTree>();
  const auto root = Make("car", 7);
  const auto child = Make("part", 70);
  local->AddRootTreeNode(root);
  root->AddChildNode(child);
  EXPECT_EQ(child->Tree(), local.get());
  local.reset();
  EXPECT_EQ(root->Tree(), nullptr);
  EXPECT_EQ(child->Tree(), nullptr);
  // The fixture's nodes belong to another tree and are untouched.
  EXPECT_EQ(car1->Tree(), &tree);
}

TEST_F(TreeFixture, HelperWalksOwnershipDescendantsAndAncestors) {
  using H = UpgradeTreeHelper;
  EXPECT_TRUE(H::IsTreeNodeOwnedBy(kit5, kit5));
  EXPECT_TRUE(H::IsTreeNodeOwnedBy(kit5, part11));
  EXPECT_TRUE(H::IsTreeNodeOwnedBy(kit5, car1));
  EXPECT_TRUE(H::IsTreeNodeOwnedBy(kit5, nullptr));
  EXPECT_FALSE(H::IsTreeNodeOwnedBy(part11, kit5));
  EXPECT_FALSE(H::IsTreeNodeOwnedBy(kit5, car2));

  EXPECT_EQ(H::RecursivelyGetAllChildNodesBelongingToPartTreeNode(car1),
            (TreeNodeList{part10, part11, kit5}));
  EXPECT_TRUE(H::RecursivelyGetAllChildNodesBelongingToPartTreeNode(car2).empty());

  const auto carView = std::make_shared<RecordingDisplay>(log, "car1");
  const auto partView = std::make_shared<RecordingDisplay>(log, "part11");
  car1->SetCurrentTreeNodeDisplay(carView);
  part11->SetCurrentTreeNodeDisplay(partView);
  kit5->SetCurrentTreeNodeDisplay(std::make_shared<RecordingDisplay>(log, "kit5"));
  EXPECT_EQ(H::GetListOfTreeNodeDisplaysThatWillNeedToChangeSizeIfTreeNodeChanges(kit5),
            (std::vector<std::shared_ptr<ITreeNodeDisplay>>{partView, carView}));

  EXPECT_EQ(H::GetRootTreeNodeOfTreeNode(kit5), car1);
  EXPECT_EQ(H::GetRootTreeNodeOfTreeNode(car2), car2);
  EXPECT_EQ(H::GetRootTreeNodeOfTreeNode(nullptr), nullptr);
}

TEST(UpgradeTreeHelperTest, AParentCycleEndsTheWalkInsteadOfLoopingForever) {
  CallLog log;
  const auto a = std::make_shared<TestNode>(log, "a", 1);
  const auto b = std::make_shared<TestNode>(log, "b", 2);
  a->SetParentNode(b);
  b->SetParentNode(a);
  EXPECT_FALSE(UpgradeTreeHelper::IsTreeNodeOwnedBy(a, nullptr));
  EXPECT_EQ(UpgradeTreeHelper::GetRootTreeNodeOfTreeNode(a), nullptr);
}

}  // namespace
