// What the mechanic boosts ask of the social services, answered by the Facebook services manager
// and helper; the friends controller is not built yet, so its slot keeps the neutral default (no
// friends, no picker). The markers and log-in notification names the boosts read are the social
// services' own.
#include "tools/velocare/client_boost_services.h"

#include <memory>

#include "dealership/boosts/boost_social_services.h"
#include "dealership/boosts/boost_texts.h"
#include "dealership/boosts/mechanic_boost_manager.h"
#include "social/facebook_services_helper.h"
#include "social/facebook_services_manager.h"
#include "social/social_texts.h"
#include "ui/navbar/navigation_bar_services.h"

static_assert(BoostTexts::GiftMarker == SocialTexts::BoostGiftMarker);
static_assert(BoostTexts::AskMarker == SocialTexts::BoostRequestMarker);
static_assert(BoostTexts::FacebookLoggedInNotification == SocialTexts::FacebookLoggedInNotification);
static_assert(BoostTexts::FacebookLogInFailedNotification == SocialTexts::FacebookLogInFailedNotification);
static_assert(BoostTexts::GraphData == SocialTexts::GraphData && BoostTexts::GraphId == SocialTexts::GraphId &&
              BoostTexts::GraphFrom == SocialTexts::GraphFrom);

namespace {

FacebookServicesManager& Facebook() { return FacebookServicesManager::SharedInstance(); }

class ClientBoostFacebook : public BoostFacebookService {
 public:
  bool IsSessionValid() override { return FacebookServicesManager::Exists() && Facebook().IsSessionValid(); }
  BoostFacebookFriends Friends() override {
    BoostFacebookFriends friends;
    if (!FacebookServicesManager::Exists()) return friends;
    for (const auto& f : Facebook().Friends) {
      if (f) friends.push_back(std::make_shared<BoostFacebookFriend>(BoostFacebookFriend{f->Name(), f->FBId(), f->ProfilePicURL(), f->VCId()}));
    }
    return friends;
  }
  // Both handlers go once either event is raised.
  void GetFriends(std::function<void(bool)> done) override {
    FacebookServicesManager& manager = Facebook();
    auto tokens = std::make_shared<std::pair<int, int>>(0, 0);
    auto finish = [tokens, done = std::move(done)](bool received) {
      FacebookServicesManager& m = FacebookServicesManager::SharedInstance();
      m.FriendsReceivedEvent.Remove(tokens->first);
      m.FriendsFailedEvent.Remove(tokens->second);
      if (done) done(received);
    };
    tokens->first = manager.FriendsReceivedEvent.Add(
        [finish](const std::vector<std::shared_ptr<FacebookFriend>>&) { finish(true); });
    tokens->second = manager.FriendsFailedEvent.Add([finish] { finish(false); });
    manager.GetFriends();
  }
  void Login(bool associate, bool loadFriends) override {
    FacebookServicesHelper::SharedInstance().Login(associate, loadFriends);
  }
};

}  // namespace

void InstallBoostServices() {
  static ClientBoostFacebook facebook;
  BoostFacebook::Install(&facebook);
}

void ClientBoostToggle(bool on, std::function<void()> success, std::function<void()> failure) {
  MechanicBoostManager::SharedInstance().ToggleBoost(on, std::move(success), std::move(failure));
}
