/*
 * Keeps an ordered member list whose entries hold a user either strongly or weakly, and builds a
 * list of strong pointers from it on request.
 */
#include "model/npc_users.h"

#include "model/user.h"

std::vector<std::shared_ptr<User>> NpcUsers::Users() const {
  std::vector<std::shared_ptr<User>> users;
  users.reserve(members_.size());
  for (const Member& member : members_) {
    std::shared_ptr<User> user = member.owned ? member.owned : member.owner.lock();
    // Drops owners that no longer exist and nulls given to SetUsers, so the result can be shorter
    // than members_.
    if (user) users.push_back(std::move(user));
  }
  return users;
}

void NpcUsers::SetUsers(std::vector<std::shared_ptr<User>> users) {
  members_.clear();
  members_.reserve(users.size());
  for (std::shared_ptr<User>& user : users) members_.push_back({std::move(user), {}});
}

void NpcUsers::AddUsersObject(const std::shared_ptr<User>& user) {
  if (!user) return;
  if (user->npcUsers_.get() == this) {
    // The user owns this group: the group only points back.
    members_.push_back({nullptr, user});
    return;
  }
  members_.push_back({user, {}});
  user->npcUsers_.reset();
  user->npcUsersBack_ = weak_from_this();
}
