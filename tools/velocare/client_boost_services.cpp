// What the mechanic boosts ask of the social services, answered by the Facebook services manager
// and helper, and by the friends screen (friend look-up, friend sync and the friend picker). The
// markers and log-in notification names the boosts read are the social services' own.
#include "tools/velocare/client_boost_services.h"

#include <memory>

#include "dealership/boosts/boost_social_services.h"
#include "dealership/boosts/boost_texts.h"
#include "dealership/boosts/mechanic_boost_manager.h"
#include "social/facebook_services_helper.h"
#include "social/facebook_services_manager.h"
#include "social/friends/friends_controller.h"
#include "social/friends/friends_texts.h"
#include "social/friends/invite_facebook_friends_view.h"
#include "ui/navigation_commander.h"
#include "social/social_texts.h"
#include "ui/navbar/navigation_bar_services.h"

// The boosts declare these markers and names apart from the social services, and the two sides
// must agree. Comparing them here turns a change on one side alone into a build error, not a boost
// that waits for a notification under another name.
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
  // Exists is asked first, so without a manager the answer is false and the shared instance is not
  // touched.
  bool IsSessionValid() override { return FacebookServicesManager::Exists() && Facebook().IsSessionValid(); }
  BoostFacebookFriends Friends() override {
    BoostFacebookFriends friends;
    if (!FacebookServicesManager::Exists()) return friends;
    for (const auto& f : Facebook().Friends) {
      // Each entry is a new object, filled by position, so the order here must follow the struct's
      // fields. Null friends are skipped, and the result can be shorter than the manager's list.
      if (f) friends.push_back(std::make_shared<BoostFacebookFriend>(BoostFacebookFriend{f->Name(), f->FBId(), f->ProfilePicURL(), f->VCId()}));
    }
    return friends;
  }
  // Both handlers go once either event is raised.
  void GetFriends(std::function<void(bool)> done) override {
    FacebookServicesManager& manager = Facebook();
    // Each handler must remove both, but a token is known only once Add has returned. The pair is
    // therefore shared: both copies of finish see the values filled in below. With tokens 7 and 9,
    // a received event removes 7 from the one event and 9 from the other, then calls done(true).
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
    // Asked for last, so that an answer raised within this very call still finds both handlers in
    // place.
    manager.GetFriends();
  }
  void Login(bool associate, bool loadFriends) override {
    FacebookServicesHelper::SharedInstance().Login(associate, loadFriends);
  }
};

class ClientBoostFriends : public BoostFriendsService {
 public:
  std::shared_ptr<Friend> GetMyFriend(const std::string& userId) override {
    return FriendsController::GetMyFriend(userId);
  }
  void SyncFriends(std::vector<std::shared_ptr<Friend>>& friends,
                   const std::vector<std::shared_ptr<Friend>>& serverList) override {
    FriendsController::SyncFriends(friends, serverList);
  }
  void ShowFriendPicker(const std::string& title, const std::string& message, const BoostFacebookFriends& friends,
                        std::function<void(const BoostFacebookFriends&)> onSend) override {
    // Without a picker view nothing is shown and onSend is not called.
    auto* picker = NavigationCommander::SharedInstance().UIViewFromClassName<InviteFacebookFriendsView>(
        FriendsTexts::PickerClass);
    if (!picker) return;
    // The picker lists Facebook friends; each keeps its boost friend to hand back.
    InviteFacebookFriendsView::FriendList listed;
    // Keeps the caller's own objects for the callback, which runs after this function's locals may
    // be gone. It skips the same nulls as the listed entries.
    auto byId = std::make_shared<std::vector<std::shared_ptr<BoostFacebookFriend>>>();
    for (const auto& f : friends) {
      if (!f) continue;
      auto entry = std::make_shared<FacebookFriend>(f->Name, f->FBId, f->ProfilePicURL);
      entry->SetVCId(f->VCId);
      listed.push_back(std::move(entry));
      byId->push_back(f);
    }
    picker->Initialize(title, message,
                       [byId, onSend = std::move(onSend)](const InviteFacebookFriendsView::FriendList& chosen) {
                         BoostFacebookFriends picked;
                         // Maps the choice back by Facebook id, in the picker's order: from
                         // friends 11, 12 and 13, a choice of 13 and 11 gives the caller's objects
                         // for 13 and 11. An id that is not in the list is dropped, and the first
                         // match wins when an id occurs twice.
                         for (const auto& c : chosen) {
                           for (const auto& f : *byId) {
                             if (f->FBId == c->FBId()) {
                               picked.push_back(f);
                               break;
                             }
                           }
                         }
                         // An empty choice is passed on too, as an empty list.
                         if (onSend) onSend(picked);
                       },
                       std::move(listed));
  }
};

}  // namespace

void InstallBoostServices() {
  // Install receives a bare pointer, so the object must outlive this function. A static does, and
  // a second call hands over the same object again.
  static ClientBoostFacebook facebook;
  BoostFacebook::Install(&facebook);
  static ClientBoostFriends friends;
  BoostFriends::Install(&friends);
}

// ClientNavigationBarServices::ToggleBoost ends here, which keeps the boost manager's header out
// of that file.
void ClientBoostToggle(bool on, std::function<void()> success, std::function<void()> failure) {
  MechanicBoostManager::SharedInstance().ToggleBoost(on, std::move(success), std::move(failure));
}
