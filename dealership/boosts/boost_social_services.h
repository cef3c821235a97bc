// What the mechanic boosts ask of the social subsystem above them: the Facebook session, friend
// list and log-in (BoostFacebookService), and the friends controller's friend look-up, friend
// sync and friend picker (BoostFriendsService). Each is a ServiceSlot whose neutral default has
// no session, no friends and shows no picker, so the boosts work before those exist; the
// composition root installs the real ones, tests install scripted ones. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/juv_log.h"
#include "model/model_services.h"

class Friend;

// A Facebook friend as the boosts see it; the friend matching fills VCId (the game user id).
struct BoostFacebookFriend {
  std::string Name;
  std::string FBId;
  std::string ProfilePicURL;
  std::string VCId;
};

using BoostFacebookFriends = std::vector<std::shared_ptr<BoostFacebookFriend>>;

class BoostFacebookService {
 public:
  virtual ~BoostFacebookService() = default;
  virtual bool IsSessionValid() { return false; }
  // The friends of the last friend load, in Facebook's order.
  virtual BoostFacebookFriends Friends() { return {}; }
  // Loads the friends; `done` runs once, true when they arrived, false when the load failed.
  virtual void GetFriends(std::function<void(bool)> done) {
    JUVLog::Warning("MechanicBoostManager: no Facebook friends to load");
    if (done) done(false);
  }
  // Starts the log-in; the outcome arrives as the log-in notifications.
  virtual void Login(bool /*associate*/, bool /*loadFriends*/) {
    JUVLog::Warning("MechanicBoostManager: no Facebook log-in");
  }
};

class BoostFriendsService {
 public:
  virtual ~BoostFriendsService() = default;
  // The player's friend with that game user id, or null.
  virtual std::shared_ptr<Friend> GetMyFriend(const std::string& /*userId*/) { return nullptr; }
  // Makes `friends` (the player's own list, changed in place) equal to the server's list.
  virtual void SyncFriends(std::vector<std::shared_ptr<Friend>>& /*friends*/,
                           const std::vector<std::shared_ptr<Friend>>& /*serverList*/) {}
  // The friend picker (all checked); `onSend` gets the selected friends.
  virtual void ShowFriendPicker(const std::string& /*title*/, const std::string& /*message*/,
                                const BoostFacebookFriends& /*friends*/,
                                std::function<void(const BoostFacebookFriends&)> /*onSend*/) {}
};

using BoostFacebook = ServiceSlot<BoostFacebookService>;
using BoostFriends = ServiceSlot<BoostFriendsService>;
