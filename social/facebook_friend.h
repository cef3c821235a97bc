// A Facebook friend as the friend lists show it (IFacebookFriend, FacebookFriend, a forwarding
// decorator and the invite list's selectable one), and an app request read from a Graph reply
// (FacebookRequest).
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class IFacebookFriend {
 public:
  virtual ~IFacebookFriend() = default;
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual std::string FBId() const = 0;
  virtual void SetFBId(const std::string& id) = 0;
  virtual std::string ProfilePicURL() const = 0;
  virtual void SetProfilePicURL(const std::string& url) = 0;
  virtual std::string VCId() const = 0;
  virtual void SetVCId(const std::string& id) = 0;
};

class FacebookFriend : public IFacebookFriend {
 public:
  FacebookFriend() = default;
  FacebookFriend(std::string name, std::string fbId, std::string profilePicURL)
      : name_(std::move(name)), fbId_(std::move(fbId)), picture_(std::move(profilePicURL)) {}
  std::string Name() const override { return name_; }
  void SetName(const std::string& name) override { name_ = name; }
  std::string FBId() const override { return fbId_; }
  void SetFBId(const std::string& id) override { fbId_ = id; }
  std::string ProfilePicURL() const override { return picture_; }
  void SetProfilePicURL(const std::string& url) override { picture_ = url; }
  std::string VCId() const override { return vcId_; }
  void SetVCId(const std::string& id) override { vcId_ = id; }

 private:
  std::string name_;
  std::string fbId_;
  std::string picture_;
  std::string vcId_;
};

// Forwards every get and set to the wrapped friend.
class FacebookFriendDecorator : public IFacebookFriend {
 public:
  explicit FacebookFriendDecorator(std::shared_ptr<IFacebookFriend> wrapped) : wrapped_(std::move(wrapped)) {}
  std::string Name() const override { return wrapped_->Name(); }
  void SetName(const std::string& name) override { wrapped_->SetName(name); }
  std::string FBId() const override { return wrapped_->FBId(); }
  void SetFBId(const std::string& id) override { wrapped_->SetFBId(id); }
  std::string ProfilePicURL() const override { return wrapped_->ProfilePicURL(); }
  void SetProfilePicURL(const std::string& url) override { wrapped_->SetProfilePicURL(url); }
  std::string VCId() const override { return wrapped_->VCId(); }
  void SetVCId(const std::string& id) override { wrapped_->SetVCId(id); }

 private:
  std::shared_ptr<IFacebookFriend> wrapped_;
};

class SelectableFacebookFriendDecorator : public FacebookFriendDecorator {
 public:
  using FacebookFriendDecorator::FacebookFriendDecorator;
  bool Selected = false;
};

class FacebookRequest {
 public:
  enum class FacebookRequestType { BoostGift = 0, BoostRequest = 1 };

  std::string FBRequestID;
  std::string FromFBID;
  FacebookRequestType RequestType = FacebookRequestType::BoostGift;

  // The request of a Graph app-request dictionary; entries missing or of another kind leave
  // their field at its default.
  static FacebookRequest DictionaryToObject(const nlohmann::ordered_json& dictionary);
};
