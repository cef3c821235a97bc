// The mechanic boosts against the game-server double: the dealership's double fixture with the
// player's main socket logged in at the double, the Facebook stand-in and the boost manager
// reset, a scripted friends controller and Facebook service, a second player of the double who is
// the player's friend on both sides, and helpers to read the alerts and the stand-in's Graph calls.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/socket/vc_socket_requests.h"
#include "dealership/boosts/boost_texts.h"
#include "dealership/boosts/mechanic_boost_manager.h"
#include "engine/ui/ui_label.h"
#include "model/friend.h"
#include "model/user_gift.h"
#include "net/juv_network_socket_manager.h"
#include "platform/facebook_sdk.h"
#include "tests/dealership/double_fixture.h"
#include "tests/support/socket_teardown.h"

namespace boosttest {

using showroomtest::kNow;
using Json = nlohmann::ordered_json;

// Friends by user id; every picker shown is recorded and answered with all its friends, or with
// the selection the test set.
struct FriendsDouble : BoostFriendsService {
  std::vector<std::shared_ptr<Friend>> friends;
  int pickers = 0;
  std::string pickerTitle;
  BoostFacebookFriends shown;
  std::function<void(const BoostFacebookFriends&)> onSend;
  int syncs = 0;
  std::shared_ptr<Friend> GetMyFriend(const std::string& userId) override {
    for (const auto& f : friends) {
      if (f->FriendID == userId) return f;
    }
    return nullptr;
  }
  void SyncFriends(std::vector<std::shared_ptr<Friend>>& current,
                   const std::vector<std::shared_ptr<Friend>>& serverList) override {
    ++syncs;
    friends = serverList;
    current = serverList;
  }
  void ShowFriendPicker(const std::string& title, const std::string& /*message*/, const BoostFacebookFriends& list,
                        std::function<void(const BoostFacebookFriends&)> send) override {
    ++pickers;
    pickerTitle = title;
    shown = list;
    onSend = std::move(send);
  }
};

struct FacebookDouble : BoostFacebookService {
  bool session = true;
  bool friendsLoad = true;
  int logins = 0;
  BoostFacebookFriends friends;
  bool IsSessionValid() override { return session; }
  BoostFacebookFriends Friends() override { return friends; }
  void GetFriends(std::function<void(bool)> done) override {
    if (done) done(friendsLoad);
  }
  void Login(bool, bool) override { ++logins; }
};

class BoostFixture : public showroomtest::DealershipOnDoubleFixture {
 protected:
  static constexpr const char* kFriendFacebookId = "fb-200";
  static constexpr const char* kFriendName = "Tove";

  void SetUp() override {
    DealershipOnDoubleFixture::SetUp();
    FBStandIn::Reset();
    MechanicBoostManager::ResetForTests();
    AlignClockAndRepairPrices();
    server->WithState([&](devserver::StateStore& state) {
      friendId = state.CreatePlayer("boost-friend", 0, 0).userId;
      state.AddFriend(userId, friendId);
      state.LinkFacebookID(friendId, kFriendFacebookId);
    });
    user = std::make_shared<User>();
    user->UserID = userId;
    network.userID = userId;
    UserDataManager::SharedInstance().SetUser(user);
    auto buddy = std::make_shared<Friend>();
    buddy->FriendID = friendId;
    buddy->FacebookID = kFriendFacebookId;
    user->Friends.push_back(buddy);
    friends.friends = user->Friends;
    facebook.friends = {std::make_shared<BoostFacebookFriend>(BoostFacebookFriend{kFriendName, kFriendFacebookId, "", ""})};
    auto& settings = StaticDataManager::SharedInstance().GameSettings();
    settings.MaxGiftReceivePerInterval = 5;
    settings.GiftReceiveIntervalInHour = 24;
    settings.GiftSentTimeRestrictionInHour = 24;
    settings.GiftExpiryInHour = 72;
  }
  void TearDown() override {
    testsupport::CloseSocketsAndForgetHandlers(*engine);
    DealershipOnDoubleFixture::TearDown();
  }

  static MechanicBoostManager& boosts() { return MechanicBoostManager::SharedInstance(); }

  // The main socket, logged in at the double.
  void ConnectMain() {
    const std::string url = "ws://127.0.0.1:" + std::to_string(server->port()) + "/socket?userID=";
    JUVNetworkSocketManager::Instance().CreateAndOpenSocket(
        "MainSocket", userId, false, {url},
        [](bool, JUVNetworkSocket& s) {
          s.RequestQueue()->AddOperation(VCSocketRequests::CreateLoginToMainSocketRequest(true));
        },
        SocketServerAction::CommandAcknowledgement, nullptr);
    auto socket = JUVNetworkSocketManager::Instance().GetSocket("MainSocket");
    ASSERT_TRUE(RunUntil([&] {
      return socket->State() == JUVNetworkSocketState::Ready && server->SocketConnections(userId, "main") > 0;
    }));
  }

  std::vector<devserver::RecordedFrame> FramesOf(int action) const {
    std::vector<devserver::RecordedFrame> out;
    for (const auto& frame : server->Frames()) {
      if (frame.action == action) out.push_back(frame);
    }
    return out;
  }

  // A gift on the double from the friend, received that many seconds before Now; its id.
  std::string GiftFromFriend(int64_t ago = 3600) {
    std::string id;
    server->WithState([&](devserver::StateStore& state) {
      id = state.AddGift(friendId, userId, 1, kNow - ago).giftId;
    });
    return id;
  }
  // The same gift in the client's received list.
  std::shared_ptr<UserGiftReceived> ReceivedGift(const std::string& giftId, int64_t ago = 3600,
                                                 const std::string& sender = "") {
    auto gift = std::make_shared<UserGiftReceived>();
    gift->UserGiftID = giftId;
    gift->SenderID = sender.empty() ? friendId : sender;
    gift->DateReceived = GameTimer::GetDateTimeFromEpoch(static_cast<double>(kNow - ago));
    gift->GiftID = 1;
    UserDataManager::SharedInstance().ExtraLoginInfo->UserGiftsReceived.push_back(gift);
    return gift;
  }
  int64_t DoubleBoosts() {
    int64_t boosts = -1;
    server->WithState([&](devserver::StateStore& state) { boosts = state.Player(userId)->boosts; });
    return boosts;
  }
  int64_t DoublePoints() {
    int64_t points = -1;
    server->WithState([&](devserver::StateStore& state) { points = state.Player(userId)->points; });
    return points;
  }

  // Runs frames until the next gifting operation has finished.
  bool WaitForFinish(int count = 1) {
    return RunUntil([&] { return finished >= count; });
  }

  // The Graph calls of the stand-in with this method ("GET", "DELETE").
  static std::vector<std::string> GraphCalls(const std::string& method) {
    std::vector<std::string> out;
    for (const std::string& call : FBStandIn::RecordedCalls()) {
      if (call.rfind("API ", 0) == 0 && call.size() > method.size() &&
          call.compare(call.size() - method.size() - 1, std::string::npos, "|" + method) == 0) {
        out.push_back(call.substr(4, call.size() - method.size() - 5));
      }
    }
    return out;
  }
  static std::vector<std::string> AppRequestCalls() {
    std::vector<std::string> out;
    for (const std::string& call : FBStandIn::RecordedCalls()) {
      if (call.rfind("AppRequest ", 0) == 0) out.push_back(call.substr(11));
    }
    return out;
  }

  // Whether the top alert shows the text in one of its labels.
  static bool AlertShows(const std::string& text) {
    JUVAlertView* alert = TopAlert();
    if (!alert) return false;
    for (UILabel* label : alert->gameObject()->GetComponentsInChildren<UILabel>(true)) {
      if (label->text() == text) return true;
    }
    return false;
  }
  // Closes every alert, as Back would, and lets the frames take them down.
  void CloseAlerts() {
    for (int i = 0; i < 10 && AlertCount() > 0; ++i) {
      if (JUVAlertView* alert = TopAlert()) alert->ClosePopup();
      engine->RunFrames(UIDriver::kTapFrames + 1);
    }
    ASSERT_EQ(AlertCount(), 0u);
  }
  static size_t AlertCount() {
    size_t count = 0;
    for (AbstractPopup* popup : nav().ManagedPopups()) count += dynamic_cast<JUVAlertView*>(popup) ? 1 : 0;
    return count;
  }

  std::string friendId;
  std::shared_ptr<User> user;
  FriendsDouble friends;
  FacebookDouble facebook;
  SlotInstallation<BoostFriendsService> friendsSlot = BoostFriends::InstallScoped(friends);
  SlotInstallation<BoostFacebookService> facebookSlot = BoostFacebook::InstallScoped(facebook);
  // Counts a notification.
  struct Counter : NotificationObserver {
    explicit Counter(std::string_view name) {
      NSNotificationCenter::DefaultCenter().AddObserver<&Counter::Heard>(this, name);
    }
    int count = 0;
    void Heard(const NSNotification&) { ++count; }
  };
  Counter finishes{BoostTexts::BoostGiftOperationFinishedNotification};
  Counter loads{BoostTexts::BoostAppRequestsLoadedNotification};
  const int& finished = finishes.count;
};

}  // namespace boosttest
