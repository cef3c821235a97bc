// The game's wrapper of the Facebook SDK: initialisation, log-in with the log-in permissions,
// re-authorisation with the posting permission, the session, the player's profile and friend
// list through Graph requests, the posting-permission check and feed posts. The application id,
// permissions and Graph queries are settings (social/social_texts.h); the access token is never
// logged. SDK answers arrive on the main thread. One instance, made by SharedInstance.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/facebook_sdk.h"
#include "social/facebook_friend.h"

// A multicast callback: handlers added and removed by token.
template <class... Args>
class FacebookEvent {
 public:
  int Add(std::function<void(Args...)> handler) {
    handlers_.emplace_back(++last_, std::move(handler));
    return last_;
  }
  void Remove(int token) {
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
  }
  bool HasHandlers() const { return !handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Raise(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& entry : handlers) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
  int last_ = 0;
};

class FacebookServicesManager {
 public:
  static FacebookServicesManager& SharedInstance();
  // Whether SharedInstance has run (boot makes the manager 500 ms after launch).
  static bool Exists();
  // Drops the instance (tests).
  static void ResetSharedInstance();

  void Init();
  void InitDone() { fbInitDone = true; }
  void OnHideUnity(bool) {}
  void LoginWithPermissions();
  void LoginCallback(const FBResult& result);
  void Reauthorize();
  void ReauthorizeCallback(const FBResult& result);
  void Logout();
  bool IsSessionValid() const;
  std::string GetAccessToken() const;
  std::string UserID() const;
  void IsAllowedToPost(std::function<void(bool)> isPostingChecked);
  void GetUserInfo();
  void GetUserInfoDone(const FBResult& result);
  void GetFriends();
  void GetFriendsDone(const FBResult& result);
  void PostMessage(const std::string& message, FBResultCallback callback);
  // The second text is not posted.
  void PostMessageWithImageAndLink(const std::string& message, const std::string& unused,
                                   const std::string& name, const std::string& caption,
                                   const std::string& link, const std::string& pictureURL,
                                   FBResultCallback callback);

  std::vector<std::shared_ptr<FacebookFriend>> Friends;
  FacebookEvent<const std::vector<std::shared_ptr<FacebookFriend>>&> FriendsReceivedEvent;
  FacebookEvent<> FriendsFailedEvent;
  FacebookEvent<> ReauthorizationSuccessEvent;
  FacebookEvent<const FBResult&> ReauthorizationFailureEvent;
  std::string thirdPartyID;
  std::string fbid;
  bool fbInitDone = false;

 private:
  FacebookServicesManager();
  std::string appId_;
};
