#include "model/race_lobby_user_tree.h"

#include <utility>

#include "foundation/juv_log.h"

namespace {

RaceLobbyUserNode::DisplayMaker& InstalledDisplayMaker() {
  static RaceLobbyUserNode::DisplayMaker maker;
  return maker;
}

}  // namespace

void RaceLobbyUserNode::SetDisplayMaker(DisplayMaker maker) {
  InstalledDisplayMaker() = std::move(maker);
}

std::shared_ptr<RaceLobbyUserNode> RaceLobbyUserNode::Make(std::shared_ptr<SSUser> user) {
  auto node = std::make_shared<RaceLobbyUserNode>(std::move(user));
  if (node->user_) node->user_->PresenceDelegate = node;
  if (const auto& maker = InstalledDisplayMaker()) node->SetCurrentTreeNodeDisplay(maker(node));
  return node;
}

void RaceLobbyUserNode::UpdateSelected(bool selected) {
  if (selected == Selected()) return;
  AbstractTreeNode::UpdateSelected(selected);
  if (selected && Tree()) Tree()->ChangeSelectedTreeNode(shared_from_this(), true);
  if (const auto display = CurrentTreeNodeDisplay()) display->SetSelected(Selected());
}

bool RaceLobbyUserNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return user_ && user_->Type() == type && user_->ID() == id;
}

void RaceLobbyUserNode::DidUpdatePresence(SSUser&, SSUserPresence) {
  if (const auto display = CurrentTreeNodeDisplay()) display->PrepareToBeShown();
}

std::shared_ptr<RaceLobbyUserNode> RaceLobbyUserTree::UserNodeOf(
    const std::shared_ptr<ITreeNode>& root) const {
  auto node = std::dynamic_pointer_cast<RaceLobbyUserNode>(root);
  if (!node) JUVLog::Error("Race room user list: a root is not a room user's row");
  return node;
}

void RaceLobbyUserTree::Add(const std::shared_ptr<SSUser>& user) {
  if (!user) return;
  AddRootTreeNode(RaceLobbyUserNode::Make(user));
}

void RaceLobbyUserTree::AddRange(const std::vector<std::shared_ptr<SSUser>>* users) {
  if (!users) return;
  for (const auto& user : *users) Add(user);
}

void RaceLobbyUserTree::Remove(const std::shared_ptr<SSUser>& user) {
  if (!user) return;
  const auto node = FindNodeWithUser(user);
  if (!node) return;

  // The base tree keeps a removed root in its row list, but a user who left must leave the list:
  // every row is taken out (with its subtree) and the others are laid out again in their order,
  // keeping the selection.
  const TreeNodeList kept = [&] {
    TreeNodeList rows;
    rows.reserve(GetRootTreeNodes().size());
    for (const auto& root : GetRootTreeNodes())
      if (root != node) rows.push_back(root);
    return rows;
  }();
  const auto selected = SelectedTreeNode();
  Clear();
  AddRootTreeNodes(kept);
  // A user who left redraws no row, even while a view still holds the row.
  if (const auto& user = node->User(); user && user->PresenceDelegate.lock() == node)
    user->PresenceDelegate.reset();
  if (selected == node) {
    node->UpdateSelected(false);
  } else if (selected) {
    // Put the selection back as it was, without telling the delegate of a change it never saw.
    const auto delegate = std::exchange(SelectedTreeNodeDelegate, nullptr);
    const bool enabled = SelectionEnabled();
    SetSelectionEnabled(true);
    ChangeSelectedTreeNode(selected, false);
    SetSelectionEnabled(enabled);
    SelectedTreeNodeDelegate = delegate;
  }
}

bool RaceLobbyUserTree::Contains(const std::shared_ptr<SSUser>& user) const {
  return user && FindNodeWithUser(user) != nullptr;
}

std::shared_ptr<RaceLobbyUserNode> RaceLobbyUserTree::FindNodeWithUser(
    const std::shared_ptr<SSUser>& user) const {
  if (!user) return nullptr;
  for (const auto& root : GetRootTreeNodes()) {
    auto node = UserNodeOf(root);
    // Users without an id never match.
    if (node && node->User() && node->User()->UserID && node->User()->UserID == user->UserID)
      return node;
  }
  return nullptr;
}

std::vector<std::shared_ptr<SSUser>> RaceLobbyUserTree::CopyOfUsers() const {
  std::vector<std::shared_ptr<SSUser>> users;
  users.reserve(GetRootTreeNodes().size());
  for (const auto& root : GetRootTreeNodes()) {
    const auto node = UserNodeOf(root);
    if (node && node->User()) users.push_back(node->User());
  }
  return users;
}

std::shared_ptr<IRaceLobbyUserNode> RaceLobbyUserTree::operator[](int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return UserNodeOf(GetRootTreeNodes()[static_cast<size_t>(index)]);
}
