#include "model/race_lobby_user_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

using CallLog = std::vector<std::string>;

// The racer cell of a row: records redraws and selection changes.
class CellDisplay : public ITreeNodeDisplay {
 public:
  CellDisplay(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Destroy() override { log_.push_back("destroy " + name_); }
  void _displayTreeNode(const std::shared_ptr<ITreeNode>&) override {}
  GameObject* View() const override { return nullptr; }
  void SetView(GameObject*) override {}
  void PrepareToBeShown() override { log_.push_back("redraw " + name_); }
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override {
    log_.push_back("cell " + name_ + (selected ? " selected" : " unselected"));
  }

 private:
  CallLog& log_;
  std::string name_;
};

class SelectionLog : public ITreeNodeSelectionDelegate {
 public:
  explicit SelectionLog(CallLog& log) : log_(log) {}
  void TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>&,
                                   const std::shared_ptr<ITreeNode>& next) override {
    log_.push_back("will select " + Name(next));
  }
  void TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>&,
                                  const std::shared_ptr<ITreeNode>& next) override {
    log_.push_back("did select " + Name(next));
  }
  void TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>& node) override {
    log_.push_back("reselect " + Name(node));
  }
  void TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>&) override {}

  static std::string Name(const std::shared_ptr<ITreeNode>& node) {
    const auto row = std::dynamic_pointer_cast<RaceLobbyUserNode>(node);
    return row && row->User() ? row->User()->UserID.value_or("?") : "none";
  }

 private:
  CallLog& log_;
};

// A row of another kind than a room user's.
class ForeignNode : public AbstractTreeNode {
 public:
  bool Listable() const override { return false; }
  void AddChildNode(const std::shared_ptr<ITreeNode>&) override {}
  void AddChildNodes(const TreeNodeList&) override {}
  void RemoveChildNode(const std::shared_ptr<ITreeNode>&) override {}
  bool IsTreeNodeByTypeAndID(const std::string&, int32_t) const override { return false; }
};

std::shared_ptr<SSUser> MakeUser(const std::string& id, int32_t userCarId = 0) {
  auto user = std::make_shared<SSUser>();
  user->UserID = id;
  user->NickName = "racer " + id;
  if (userCarId != 0) {
    user->SsUserCar = std::make_shared<SSUserCar>();
    user->SsUserCar->UserCarID = userCarId;
  }
  return user;
}

std::vector<std::string> Ids(const RaceLobbyUserTree& tree) {
  std::vector<std::string> ids;
  for (const auto& user : tree.CopyOfUsers()) ids.push_back(user->UserID.value_or("?"));
  return ids;
}

class RaceLobbyUserTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RaceLobbyUserNode::SetDisplayMaker([this](const std::shared_ptr<RaceLobbyUserNode>& node) {
      return std::make_shared<CellDisplay>(log, node->User() ? node->User()->UserID.value_or("?")
                                                             : "none");
    });
    tree.SelectedTreeNodeDelegate = &selection;
  }
  void TearDown() override { RaceLobbyUserNode::SetDisplayMaker(nullptr); }

  std::shared_ptr<RaceLobbyUserNode> Row(int32_t index) const {
    return std::dynamic_pointer_cast<RaceLobbyUserNode>(tree[index]);
  }

  CallLog log;
  SelectionLog selection{log};
  RaceLobbyUserTree tree;
};

TEST_F(RaceLobbyUserTreeTest, RowsKeepTheOrderTheyWereAddedInAndAreReadByIndex) {
  const auto a = MakeUser("10"), b = MakeUser("20"), c = MakeUser("30");
  tree.Add(a);
  tree.AddRange({b, nullptr, c});
  tree.Add(nullptr);
  tree.AddRange(nullptr);

  EXPECT_EQ(tree.Count(), 3);
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(tree[0]->User(), a);
  EXPECT_EQ(tree[2]->User(), c);
  EXPECT_EQ(tree[3], nullptr);
  EXPECT_EQ(tree[-1], nullptr);
  EXPECT_TRUE(Row(1)->ChildrenNodes().empty());
  EXPECT_EQ(Row(1)->Tree(), &tree);
  // Rows are found by the user's type and numeric id, as paths name them.
  EXPECT_EQ(tree.FindTreeNodeByPath("SSUser/20"), Row(1));
  EXPECT_EQ(tree.FindTreeNodeByPath("Friend/20"), nullptr);
}

TEST_F(RaceLobbyUserTreeTest, UsersMatchByIdAndTheFirstRowOfAnIdIsRemovedFirst) {
  const auto first = MakeUser("7");
  const auto again = MakeUser("7");  // Another record of the same user.
  tree.AddRange({MakeUser("1"), first, MakeUser("2"), again});
  ASSERT_EQ(tree.Count(), 4);

  EXPECT_EQ(tree.FindNodeWithUser(MakeUser("7"))->User(), first);
  EXPECT_TRUE(tree.Contains(MakeUser("7")));
  EXPECT_FALSE(tree.Contains(MakeUser("70")));
  EXPECT_FALSE(tree.Contains(nullptr));

  tree.Remove(MakeUser("7"));
  EXPECT_EQ(tree.Count(), 3);
  EXPECT_EQ(tree[2]->User(), again);
  EXPECT_EQ(tree.FindNodeWithUser(first)->User(), again);

  // A user not in the room and a null user change nothing.
  tree.Remove(MakeUser("99"));
  tree.Remove(nullptr);
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"1", "2", "7"}));
}

// A record's id may be set after its row is in the room (a user's details filled in later): the
// row is found by the id the user has now, by every lookup, and no longer by the old one.
TEST_F(RaceLobbyUserTreeTest, AUserWhoseIdChangedIsFoundByItsNewIdOnly) {
  const auto a = MakeUser("1"), b = MakeUser("2"), c = MakeUser("3");
  tree.AddRange({a, b, c});
  ASSERT_TRUE(tree.Contains(MakeUser("2")));  // Found once under its first id.

  b->UserID = "20";
  EXPECT_FALSE(tree.Contains(MakeUser("2")));
  EXPECT_EQ(tree.FindNodeWithUser(MakeUser("20")), Row(1));
  EXPECT_EQ(tree.UserWithID("20"), b);
  EXPECT_EQ(tree.UsersWithID("20"), (std::vector<std::shared_ptr<SSUser>>{b}));

  // Taking an id an earlier row has: the earlier row is found first, the other once it left.
  c->UserID = "1";
  EXPECT_EQ(tree.UserWithID("1"), a);
  tree.Remove(MakeUser("1"));
  EXPECT_EQ(tree.UserWithID("1"), c);
  EXPECT_EQ(tree.UserWithID("3"), nullptr);
  tree.Remove(MakeUser("20"));
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Row(0)->User(), c);
}

TEST_F(RaceLobbyUserTreeTest, UsersWithoutAnIdNeverMatch) {
  auto anonymous = std::make_shared<SSUser>();
  tree.Add(anonymous);
  EXPECT_EQ(tree.Count(), 1);
  EXPECT_FALSE(tree.Contains(std::make_shared<SSUser>()));
  tree.Remove(std::make_shared<SSUser>());
  EXPECT_EQ(tree.Count(), 1);
}

TEST_F(RaceLobbyUserTreeTest, APresenceChangeRedrawsOnlyThatUsersCell) {
  const auto a = MakeUser("1"), b = MakeUser("2");
  tree.AddRange({a, b});
  log.clear();

  b->SetPresence(SSUserPresence::InChallenge);
  EXPECT_EQ(log, (CallLog{"redraw 2"}));

  // A user that never joined a room list changes silently.
  log.clear();
  MakeUser("3")->SetPresence(SSUserPresence::InChallenge);
  EXPECT_TRUE(log.empty());

  // A user who left no longer redraws a row, even one a view still holds.
  const auto heldRow = tree.FindNodeWithUser(b);
  tree.Remove(b);
  log.clear();
  b->SetPresence(SSUserPresence::Online);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(heldRow->User(), b);
}

TEST_F(RaceLobbyUserTreeTest, SelectingARowMakesItTheSelectionAndUnselectingOnlyTouchesTheRow) {
  tree.AddRange({MakeUser("1"), MakeUser("2")});
  log.clear();

  Row(0)->UpdateSelected(true);
  EXPECT_EQ(tree.SelectedTreeNode(), Row(0));
  EXPECT_EQ(log, (CallLog{"will select 1", "did select 1", "cell 1 selected"}));

  log.clear();
  Row(1)->UpdateSelected(true);
  EXPECT_EQ(tree.SelectedTreeNode(), Row(1));
  EXPECT_FALSE(Row(0)->Selected());
  EXPECT_EQ(log, (CallLog{"will select 2", "cell 1 unselected", "did select 2", "cell 2 selected"}));

  // Unselecting tells neither the tree nor the delegate.
  log.clear();
  Row(1)->UpdateSelected(false);
  EXPECT_EQ(log, (CallLog{"cell 2 unselected"}));
  EXPECT_EQ(tree.SelectedTreeNode(), Row(1));
  // An unchanged state does nothing.
  log.clear();
  Row(1)->UpdateSelected(false);
  EXPECT_TRUE(log.empty());
}

TEST_F(RaceLobbyUserTreeTest, RemovingAUserKeepsTheSelectionUnlessItWasThatUser) {
  const auto a = MakeUser("1"), b = MakeUser("2"), c = MakeUser("3");
  tree.AddRange({a, b, c});
  Row(2)->UpdateSelected(true);
  const auto selected = Row(2);
  log.clear();

  tree.Remove(a);
  EXPECT_EQ(tree.SelectedTreeNode(), selected);
  EXPECT_TRUE(selected->Selected());
  EXPECT_TRUE(log.empty());  // Neither the delegate nor any cell heard of it.

  tree.Remove(c);
  EXPECT_EQ(tree.SelectedTreeNode(), nullptr);
  EXPECT_FALSE(selected->Selected());
  EXPECT_EQ(selected->Tree(), nullptr);
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"2"}));
}

// The room changes as the session store makes them: a join fills an emptied list, a refresh
// works from a copy of the users, an entering user replaces an older record, a leaving user
// takes every row of the id with it.
TEST_F(RaceLobbyUserTreeTest, JoinRefreshEnterAndLeaveLeaveTheRoomInOrder) {
  tree.AddRange({MakeUser("old1"), MakeUser("old2")});
  tree.Clear();  // Joining another room.
  const auto me = MakeUser("me", 1), ann = MakeUser("ann", 2), bob = MakeUser("bob", 3),
             cy = MakeUser("cy", 4);
  tree.AddRange({me, ann, bob, cy});
  ASSERT_EQ(Ids(tree), (std::vector<std::string>{"me", "ann", "bob", "cy"}));

  // Refresh: bob changed cars (left, then entered with a new record), ann's presence changed,
  // dee is new, cy is gone.
  CallLog left, entered;
  auto unconfirmed = tree.CopyOfUsers();
  const auto confirm = [&](const std::shared_ptr<SSUser>& user) {
    std::erase(unconfirmed, user);
  };
  const auto bobNewCar = MakeUser("bob", 30);
  if (tree.Contains(bob)) {
    tree.Remove(bob);
    left.push_back("bob");
  }
  tree.Add(bobNewCar);
  entered.push_back("bob");
  confirm(bob);
  log.clear();
  ann->SetPresence(SSUserPresence::Busy);
  EXPECT_EQ(log, (CallLog{"redraw ann"}));
  confirm(ann);
  confirm(me);
  tree.Add(MakeUser("dee"));
  for (const auto& user : unconfirmed) {
    if (user->UserID == me->UserID) continue;
    tree.Remove(user);
    left.push_back(*user->UserID);
  }
  EXPECT_EQ(left, (CallLog{"bob", "cy"}));
  EXPECT_EQ(entered, (CallLog{"bob"}));
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"me", "ann", "bob", "dee"}));
  EXPECT_EQ(tree.FindNodeWithUser(bob)->User(), bobNewCar);

  // Enter: a newer record of ann replaces the old one.
  const auto annAgain = MakeUser("ann", 2);
  tree.Remove(annAgain);
  tree.Add(annAgain);
  EXPECT_EQ(tree.FindNodeWithUser(ann)->User(), annAgain);
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"me", "bob", "dee", "ann"}));

  // Leave: every row of the id goes.
  tree.Add(MakeUser("dee"));
  while (tree.Contains(MakeUser("dee"))) tree.Remove(MakeUser("dee"));
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"me", "bob", "ann"}));
  EXPECT_EQ(tree.Count(), 3);
}

TEST_F(RaceLobbyUserTreeTest, ARootOfAnotherKindIsAnErrorAndNoRow) {
  tree.Add(MakeUser("1"));
  tree.AddRootTreeNode(std::make_shared<ForeignNode>());
  tree.Add(MakeUser("2"));
  testsupport::LogCapture logs;

  EXPECT_EQ(tree[1], nullptr);
  EXPECT_EQ(Ids(tree), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(tree.Contains(MakeUser("2")));
  EXPECT_FALSE(logs.Errors().empty());
}

TEST_F(RaceLobbyUserTreeTest, RowsHaveNoDisplayWhileNoneIsInstalled) {
  RaceLobbyUserNode::SetDisplayMaker(nullptr);
  const auto user = MakeUser("1");
  tree.Add(user);
  EXPECT_EQ(Row(0)->CurrentTreeNodeDisplay(), nullptr);
  user->SetPresence(SSUserPresence::Busy);  // No cell to redraw: nothing happens.
  Row(0)->UpdateSelected(true);
  EXPECT_EQ(tree.SelectedTreeNode(), Row(0));
  EXPECT_TRUE(Row(0)->Listable());
}

}  // namespace
