// The users present in the current race room as a selection tree: one root node per room user,
// in the order they were added, so the lobby's racer list can show them, select one and redraw a
// user's cell when the user's presence changes. The session store holds the tree of the current
// room; the lobby manager is its selection delegate. Rows are found by their user's id through
// a map, so that a room of thousands refreshes in time linear in its size; a user whose id
// changed after its row was added is still found by the id it has now. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/single_selection_tree.h"
#include "model/ss_user.h"

// What the lobby views read of a row of the room list.
class IRaceLobbyUserNode {
 public:
  virtual ~IRaceLobbyUserNode() = default;
  virtual std::shared_ptr<SSUser> User() const = 0;
};

// The row of one room user. It has no children and is its user's presence delegate, so a
// presence change redraws the row. Make nodes with Make: the user holds the node weakly.
class RaceLobbyUserNode : public AbstractTreeNode,
                          public IRaceLobbyUserNode,
                          public IUserPresenceDelegate {
 public:
  // Makes the row's display (the lobby's racer cell); installed at start-up by the lobby views.
  // While none is installed, rows have no display.
  using DisplayMaker =
      std::function<std::shared_ptr<ITreeNodeDisplay>(const std::shared_ptr<RaceLobbyUserNode>&)>;
  static void SetDisplayMaker(DisplayMaker maker);

  // The node of user (which may be null): becomes the user's presence delegate and gets its
  // display from the installed maker.
  static std::shared_ptr<RaceLobbyUserNode> Make(std::shared_ptr<SSUser> user);

  std::shared_ptr<SSUser> User() const override { return user_; }
  // The user is also the node's listable.
  void SetUser(std::shared_ptr<SSUser> user) { user_ = std::move(user); }
  bool Listable() const override { return user_ != nullptr; }

  // A room user has no children: these do nothing.
  void AddChildNode(const std::shared_ptr<ITreeNode>&) override {}
  void AddChildNodes(const TreeNodeList&) override {}
  void RemoveChildNode(const std::shared_ptr<ITreeNode>&) override {}

  // Nothing when unchanged. Selecting makes this node its tree's selection; then the display,
  // when there is one, shows the new state.
  void UpdateSelected(bool selected) override;
  // The user's listing type and numeric id.
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;

  void WillUpdatePresence(SSUser&, SSUserPresence) override {}
  // Redraws the user's cell.
  void DidUpdatePresence(SSUser& user, SSUserPresence presence) override;

  // Use Make.
  explicit RaceLobbyUserNode(std::shared_ptr<SSUser> user) : user_(std::move(user)) {}

 private:
  std::shared_ptr<SSUser> user_;
};

class RaceLobbyUserTree : public SingleSelectionTree {
 public:
  RaceLobbyUserTree() = default;

  int32_t Count() const { return GetNumberOfRootTreeNodes(); }

  // A null user is ignored; the same user added twice gives two rows.
  void Add(const std::shared_ptr<SSUser>& user);
  // A root of any kind; a room user's row is found by its user's id like the rows Add makes.
  void AddRootTreeNode(const std::shared_ptr<ITreeNode>& node);
  void AddRange(const std::vector<std::shared_ptr<SSUser>>* users);
  void AddRange(const std::vector<std::shared_ptr<SSUser>>& users) { AddRange(&users); }
  // Takes out the first row of a user with user's id; nothing for null or a user not here. The
  // row leaves the list (count, index, search and copy no longer see it); the selection stays
  // where it was unless it was that row, in which case nothing is selected. The user is no
  // longer told to redraw the row on presence changes.
  void Remove(const std::shared_ptr<SSUser>& user);
  bool Contains(const std::shared_ptr<SSUser>& user) const;
  // The first row whose user has the same UserID as user (users without an id never match);
  // null when none.
  std::shared_ptr<RaceLobbyUserNode> FindNodeWithUser(const std::shared_ptr<SSUser>& user) const;
  // The user of the first row whose user has this id; null when none.
  std::shared_ptr<SSUser> UserWithID(const std::string& id) const;
  // The users of every row whose user has this id, in row order.
  std::vector<std::shared_ptr<SSUser>> UsersWithID(const std::string& id) const;
  // The rows' users in order, rows without a user skipped.
  std::vector<std::shared_ptr<SSUser>> CopyOfUsers() const;
  void Clear() override;
  // The row at index; null when index is negative or not below Count.
  std::shared_ptr<IRaceLobbyUserNode> operator[](int32_t index) const;

 private:
  // Every root is a room user's row; another kind of root is an invalid-type error (logged,
  // then treated as no row).
  std::shared_ptr<RaceLobbyUserNode> UserNodeOf(const std::shared_ptr<ITreeNode>& root) const;
  using Rows = std::vector<std::shared_ptr<RaceLobbyUserNode>>;
  // The rows whose user has this id now, in row order; null when none. A row whose user took
  // another id since it was filed is dropped from the id's list on the way; an id with no list
  // left is looked for among all the rows (a user that took this id), and filed again.
  const Rows* RowsWithID(const std::string& id) const;
  // The rows of each user id as filed when each row was added or last found, in row order (rows
  // whose user has no id are not here). Lookups refile, hence mutable.
  mutable std::unordered_map<std::string, Rows> rowsById_;
};
