/*
 * Keeps one row for each user added to a room and finds rows by user id without walking the whole
 * list. Adding makes the row, hooks it to its user's presence and files it in an id map beside the
 * base tree's root list; these two must change together, so adding, removing and clearing touch
 * both. Searches by id go through RowsWithID, which repairs the map when a user's id has changed,
 * so even const lookups write to it. Copying and indexing read the root list instead.
 */
#include "model/race_lobby_user_tree.h"

#include <utility>

#include "foundation/juv_log.h"

namespace {

// A function-local static is built on first use, so a maker can be installed during another file's
// static initialisation. Until then the function is empty and Make gives the row no display.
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
  // This cannot move into the constructor: the weak delegate needs a shared_ptr that already owns
  // the node. A user added twice reports only to the row made last, since each Make replaces the
  // delegate.
  if (node->user_) node->user_->PresenceDelegate = node;
  if (const auto& maker = InstalledDisplayMaker()) node->SetCurrentTreeNodeDisplay(maker(node));
  return node;
}

void RaceLobbyUserNode::UpdateSelected(bool selected) {
  // Selecting calls into the tree below; a call back with the state already set ends here instead
  // of looping.
  if (selected == Selected()) return;
  AbstractTreeNode::UpdateSelected(selected);
  if (selected && Tree()) Tree()->ChangeSelectedTreeNode(shared_from_this(), true);
  // Selected() is read again, after the tree has acted, so the display shows the state the node
  // ended in rather than the one asked for.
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
  // A null root fails the cast too and is logged like a root of another kind.
  auto node = std::dynamic_pointer_cast<RaceLobbyUserNode>(root);
  if (!node) JUVLog::Error("Race room user list: a root is not a room user's row");
  return node;
}

void RaceLobbyUserTree::Add(const std::shared_ptr<SSUser>& user) {
  if (!user) return;
  AddRootTreeNode(RaceLobbyUserNode::Make(user));
}

void RaceLobbyUserTree::AddRootTreeNode(const std::shared_ptr<ITreeNode>& node) {
  // Add comes through here as well, so this is the one place where a new row is filed. Users with
  // ids 7, 9, 7 leave two rows under 7, the earlier first, and one under 9. A row without a user
  // id is only in the root list.
  SingleSelectionTree::AddRootTreeNode(node);
  if (auto row = std::dynamic_pointer_cast<RaceLobbyUserNode>(node);
      row && row->User() && row->User()->UserID) {
    rowsById_[*row->User()->UserID].push_back(std::move(row));
  }
}

void RaceLobbyUserTree::AddRange(const std::vector<std::shared_ptr<SSUser>>* users) {
  if (!users) return;
  for (const auto& user : *users) Add(user);
}

void RaceLobbyUserTree::Clear() {
  // Both must go: a row left in the map would stay alive and still be found by its id.
  SingleSelectionTree::Clear();
  rowsById_.clear();
}

void RaceLobbyUserTree::Remove(const std::shared_ptr<SSUser>& user) {
  if (!user || !user->UserID) return;
  const std::string id = *user->UserID;
  // Called for its effect as well as its answer: it drops outdated rows and refiles, so the find
  // below cannot miss and the list has a front.
  if (!RowsWithID(id)) return;
  const auto rows = rowsById_.find(id);
  // The match is by id, not by object: with two rows under one id, the earlier goes even if user
  // belongs to the later. Holding the row here keeps it alive through the steps below.
  const std::shared_ptr<RaceLobbyUserNode> node = std::move(rows->second.front());
  rows->second.erase(rows->second.begin());
  if (rows->second.empty()) rowsById_.erase(rows);
  // The base tree keeps a removed root in its row list, but a user who left must leave the list;
  // the other rows keep their order and the selection, unless it was this row.
  const bool wasSelected = SelectedTreeNode() == node;
  // The selection was compared before this call, while the tree still had the row among its roots.
  TakeOutRoot(node);
  // A user who left redraws no row, even while a view still holds the row.
  if (const auto& left = node->User(); left && left->PresenceDelegate.lock() == node)
    left->PresenceDelegate.reset();
  if (wasSelected) node->UpdateSelected(false);
}

bool RaceLobbyUserTree::Contains(const std::shared_ptr<SSUser>& user) const {
  return user && FindNodeWithUser(user) != nullptr;
}

const RaceLobbyUserTree::Rows* RaceLobbyUserTree::RowsWithID(const std::string& id) const {
  const auto hasID = [&id](const std::shared_ptr<RaceLobbyUserNode>& row) {
    return row && row->User() && row->User()->UserID == id;
  };
  if (const auto filed = rowsById_.find(id); filed != rowsById_.end()) {
    // A row filed under 7 whose user now has id 9 is dropped here when 7 is looked up; a later
    // lookup of 9, if nothing is filed there, finds it in the scan below.
    std::erase_if(filed->second, [&](const auto& row) { return !hasID(row); });
    if (!filed->second.empty()) return &filed->second;
    rowsById_.erase(filed);
  }
  // Nothing filed under the id: a row whose user has taken it since is found the slow way (the
  // ids of a room's users do not change in play, so this is the answer for a user not here).
  Rows found;
  for (const auto& root : GetRootTreeNodes()) {
    auto row = UserNodeOf(root);
    if (hasID(row)) found.push_back(std::move(row));
  }
  // A miss is not remembered, so each lookup of an absent id walks all the roots again.
  if (found.empty()) return nullptr;
  // The pointer is into the map: adding other ids leaves it valid, but erasing this id's list does
  // not, so use it at once.
  return &(rowsById_[id] = std::move(found));
}

std::shared_ptr<RaceLobbyUserNode> RaceLobbyUserTree::FindNodeWithUser(
    const std::shared_ptr<SSUser>& user) const {
  // Users without an id never match.
  if (!user || !user->UserID) return nullptr;
  const Rows* rows = RowsWithID(*user->UserID);
  // front() needs no check, because RowsWithID returns null rather than an empty list.
  return rows ? rows->front() : nullptr;
}

std::shared_ptr<SSUser> RaceLobbyUserTree::UserWithID(const std::string& id) const {
  const Rows* rows = RowsWithID(id);
  return rows ? rows->front()->User() : nullptr;
}

std::vector<std::shared_ptr<SSUser>> RaceLobbyUserTree::UsersWithID(const std::string& id) const {
  std::vector<std::shared_ptr<SSUser>> users;
  if (const Rows* rows = RowsWithID(id)) {
    for (const auto& row : *rows) users.push_back(row->User());
  }
  return users;
}

std::vector<std::shared_ptr<SSUser>> RaceLobbyUserTree::CopyOfUsers() const {
  std::vector<std::shared_ptr<SSUser>> users;
  users.reserve(GetRootTreeNodes().size());
  // Walks the roots, not the map, so users without an id are included.
  for (const auto& root : GetRootTreeNodes()) {
    const auto node = UserNodeOf(root);
    if (node && node->User()) users.push_back(node->User());
  }
  return users;
}

std::shared_ptr<IRaceLobbyUserNode> RaceLobbyUserTree::operator[](int32_t index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= Count()) return nullptr;
  return UserNodeOf(GetRootTreeNodes()[static_cast<size_t>(index)]);
}
