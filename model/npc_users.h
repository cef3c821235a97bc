// NpcUsers: a group of non-player users. A user added to the group points back to it; the group
// holds the users it was given, and a user that owns the group only by a back link, so that the
// two never keep each other alive. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "model/base_data.h"

class User;

class NpcUsers : public BaseData, public std::enable_shared_from_this<NpcUsers> {
 public:
  VELOCARE_MAPPED_CLASS(NpcUsers)
  // The users in the order they were set or added.
  std::vector<std::shared_ptr<User>> Users() const;
  void SetUsers(std::vector<std::shared_ptr<User>> users);
  // Appends the user (no duplicate check) and sets the user's group to this one.
  void AddUsersObject(const std::shared_ptr<User>& user);

 private:
  struct Member {
    std::shared_ptr<User> owned;
    std::weak_ptr<User> owner;
  };
  std::vector<Member> members_;
};
