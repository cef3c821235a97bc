// Friend, gift, inventory, mystery box and broadcast operations beyond their table rows: the
// social-sync interval, store-first ignore-list changes, the viral reward without a player, the
// bare GET of the mystery boxes and the typed values sent, against the game-server double signed in
// as its player (its record of each request is the oracle).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/vc_web_friends_requests.h"
#include "api/vc_web_inventory_requests.h"
#include "api/vc_web_user_car_requests.h"
#include "model/wheel_and_tire_configuration.h"
#include "foundation/game_timer.h"
#include "model/friend.h"
#include "tests/api/api_test_support.h"

namespace {

using apitest::Json;

class FriendsInventoryTest : public apitest::DoubleApiTest {
 protected:
  // The order matters: StartDouble creates the server that the other two steps use, and uid comes
  // from the user that the log-in reply filled in. SignIn also clears store.calls and notes the
  // request count, so Sent(0) is the first request of the test itself.
  void SetUp() override {
    StartDouble();
    SignIn(0, 0);
    PlainAnswersForFriendAndInventoryPaths();
    uid = store.user->UserID;
  }

  nettest::Outcome outcome;
  std::string uid;
};

// Only whole hours count: 3 h 59 min and 14,399 seconds are both still 3 and not due, while 14,400
// seconds make 4. A last sync that lies in the future, as after the clock was set back, is not due
// either.
TEST(FriendSyncRuleTest, ASyncIsDueWhenNeverDoneOrMoreThanThreeWholeHoursAgo) {
  EXPECT_TRUE(VCFriendSyncService::Due(std::nullopt, 1000));
  const double last = 1'000'000;
  EXPECT_FALSE(VCFriendSyncService::Due(last, last));
  EXPECT_FALSE(VCFriendSyncService::Due(last, last + 3 * 3600 + 59 * 60));
  EXPECT_FALSE(VCFriendSyncService::Due(last, last + 4 * 3600 - 1));
  EXPECT_TRUE(VCFriendSyncService::Due(last, last + 4 * 3600));
  EXPECT_FALSE(VCFriendSyncService::Due(last, last - 10 * 3600));
}

// The second call with "gc-1" falls inside the interval, so it neither sends a request nor calls
// its callback. The two callbacks counted belong to the first call and to the other network.
TEST_F(FriendsInventoryTest, TwoSocialSyncsWithinFourHoursSendOneRequest) {
  VCFriendSyncService sync;
  const auto installed = ServiceSlot<VCFriendSyncService>::InstallScoped(sync);
  int called = 0;
  auto count = [&](const Json&) { ++called; };
  VCWebFriendsRequests::AddFriendsWithGameCenterIDs({"gc-1"}, uid, count, nullptr);
  VCWebFriendsRequests::AddFriendsWithGameCenterIDs({"gc-1"}, uid, count, nullptr);
  // Another network keeps its own time.
  VCWebFriendsRequests::AddFriendsWithFacebookIDs({"fb-1"}, uid, count, nullptr);
  // Settle waits for more requests than its argument, so this means two since the sign-in. The
  // extra frames give an unwanted third one time to arrive before the count is checked.
  ASSERT_TRUE(Settle(signedIn + 1));
  engine.RunFrames(20);
  const auto sent = Record("friends/social");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(SentCount(), 2u);
  EXPECT_EQ(called, 2);
  // Both networks use the same path, and the type tells them apart.
  EXPECT_EQ(sent[0].payload["type"], 0);
  EXPECT_EQ(sent[1].payload["type"], 1);
  EXPECT_EQ(sent[1].payload["socialIDs"], Json::array({"fb-1"}));
}

// The first half has the server refuse and expects an untouched store; the second half lets the
// same call through and expects the store to change.
TEST_F(FriendsInventoryTest, IgnoringChangesTheLocalListOnlyOnceTheServerConfirmed) {
  ReplyError("friends/ignore", 607);
  VCWebFriendsRequests::IgnoreUserID("other-2", outcome.Success(), outcome.Failure());
  ASSERT_TRUE(Settle(signedIn));
  EXPECT_TRUE(store.calls.empty());
  EXPECT_EQ(outcome.failures, 1);

  // Replaces the scripted error, which would otherwise go on answering this path.
  Reply("friends/ignore", Json{{"ok", 1}});
  VCWebFriendsRequests::IgnoreUserID("other-2", outcome.Success(), outcome.Failure());
  VCWebFriendsRequests::UnIgnoreUserID("other-3", nullptr, nullptr);
  auto record = std::make_shared<Friend>();
  record->FriendID = "friend-4";
  // Adding a friend also takes them off the ignore list, hence the third store call expected
  // below.
  VCWebFriendsRequests::SyncFriendAdded(record, uid, nullptr, nullptr);
  // Four requests in all: the refused one at index 0, then the ignore, the un-ignore and the added
  // friend at 1 to 3.
  ASSERT_TRUE(Settle(signedIn + 3));
  EXPECT_EQ(store.calls, (std::vector<std::string>{"IgnoreUserID other-2", "UnIgnoreUserID other-3",
                                                   "UnIgnoreUserID friend-4"}));
  // Only the two ignore calls report to outcome, so one failure from before and one success here
  // account for both.
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.payload, Json({{"ok", 1}}));
  EXPECT_EQ(Sent(1)["friend"], Json({{"friendID", "other-2"}}));
  EXPECT_EQ(Sent(1)["userID"], uid);
  EXPECT_EQ(Sent(3)["friend"]["friendID"], "friend-4");
}

// The failure has to arrive during the call itself, since it is checked before any frame has run.
// The empty queue shows that no request was left waiting.
TEST_F(FriendsInventoryTest, TheViralRewardWithoutAPlayerFailsAtOnceWith999AndSendsNothing) {
  store.user.reset();
  VCWebFriendsRequests::SyncViralReward(5, outcome.Success(), outcome.Failure());
  ASSERT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.error->IntValue(), 999);
  EXPECT_EQ(outcome.error->ErrorDomain(), "VCWebFriendsRequests");
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->OperationCount(), 0u);
  // The same failure without callbacks must be harmless too.
  VCWebFriendsRequests::SyncViralReward(5, nullptr, nullptr);
  engine.RunFrames(20);
  EXPECT_EQ(SentCount(), 0u);
}

TEST_F(FriendsInventoryTest, MysteryBoxesAreABareGetHandedOverUnchanged) {
  Reply("mystery_box/list", Json::parse(R"({"boxes":[{"id":12}]})"));
  Json got;
  VCWebMysteryBoxRequests::GetMysteryBoxes([&](const Json& reply) { got = reply; }, nullptr);
  ASSERT_TRUE(Settle(signedIn));
  // Read from the full record rather than through Sent, because the method, the path and the
  // envelope are checked as well as the reply.
  const devserver::RecordedRequest request = server->Requests().at(signedIn);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "mystery_box/list");
  EXPECT_TRUE(request.envelopeMembers.empty()) << "a body was sent";
  EXPECT_EQ(got, Json::parse(R"({"boxes":[{"id":12}]})"));
}

// Four calls but three requests. The JSON comparisons are typed, so a diameter sent as the string
// "18" would not equal 18.
TEST_F(FriendsInventoryTest, NumbersGoOutAsNumbersAndAClaimWithoutACarSendsNothing) {
  VCWebInventoryItems::ClaimCarWheel("w-1", car, 18, nullptr, nullptr);
  VCWebMysteryBoxRequests::BuyMysteryBox(12, 1, CurrencyType::Free, nullptr, nullptr);
  // 5,000,000,000 is beyond the 32-bit limit of 2,147,483,647, so a time cut down to 32 bits on
  // the way would show.
  VCWebSimpleBroadcastMessages::GetSimpleBroadcastMessages(uid, int64_t{5'000'000'000}, nullptr,
                                                           nullptr);
  // The second argument is the car. Without one the claim is dropped, and the frames run after
  // Settle would let a stray request show up in the count.
  VCWebInventoryItems::ClaimCarPart("p-1", nullptr, nullptr, nullptr);
  ASSERT_TRUE(Settle(signedIn + 2));
  engine.RunFrames(20);
  ASSERT_EQ(SentCount(), 3u);
  EXPECT_EQ(Sent(0)["diameter"], 18);
  EXPECT_EQ(Sent(1)["currency"], 3);
  EXPECT_EQ(Sent(2)["since"], int64_t{5'000'000'000});
}

}  // namespace

namespace {

// Parts and wheels share one endpoint. A wheel is told apart by its type and its diameter, and its
// WheelID goes out as the id.
TEST_F(FriendsInventoryTest, AWheelGoesToThePartEndpointWithItsDiameterAsANumber) {
  class Part : public IIdentifiableObject {
   public:
    std::string ObjectID() const override { return "CarPart_3"; }
    std::string Type() const override { return "CarPart"; }
    int32_t ID() const override { return 3; }
    int32_t EnumID() const override { return 3; }
  };
  UserWheel wheel;
  wheel.WheelID = 21;
  wheel.Diameter = 17;
  // The temporary Part is gone before the first frame runs, so the request must take what it needs
  // from it during the call.
  VCWebUserCarRequests::BuyPart(*car, Part(), nullptr, nullptr);
  VCWebUserCarRequests::BuyWheel(*car, wheel, nullptr, nullptr);
  ASSERT_TRUE(Settle(signedIn + 1));
  const auto requests = Record("part/buy");
  // Checked before indexing. Record keeps the order of arrival, so the part bought first is at 0
  // and the wheel at 1.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(SentCount(), 2u);
  const Json part = requests[0].payload;
  const Json sentWheel = requests[1].payload;
  EXPECT_FALSE(part.contains("diameter"));
  EXPECT_EQ(part["type"], "CarPart");
  EXPECT_EQ(sentWheel["diameter"], 17);
  EXPECT_EQ(sentWheel["type"], "WheelToCar");
  EXPECT_EQ(sentWheel["id"], 21);
}

}  // namespace
