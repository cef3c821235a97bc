// The double's mechanic-boost rules over HTTP: accepts within the window's limit and a new window
// once its hours have passed, accept-all oldest first, expired gifts dropped from the list,
// sends only to friends and once per restriction window, the thank-you gift back, and package
// purchases charging their price once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

// Every test here starts with two logged-in players who are already friends. Gifts seeded through
// Gift() run from buddy to player, so a gift the other way has to be sent over HTTP, under the
// rules for sending.
class GiftRulesTest : public DevServerTest {
 protected:
  // The base set-up comes first, because the log-ins and the friendship below need the running
  // server_.
  void SetUp() override {
    DevServerTest::SetUp();
    player = Login("gift-player");
    buddy = Login("gift-buddy");
    server_->WithState([&](devserver::StateStore& state) { state.AddFriend(player.userId, buddy.userId); });
  }
  // Reads the server's clock, not the machine's, so that the times follow AdvanceClock. The
  // fraction is dropped because gift times are whole seconds.
  int64_t Now() const { return static_cast<int64_t>(std::floor(server_->ServerTime())); }
  // Writes the gift straight into the store and so passes by the friend check and the
  // once-per-window rule of gifts/send; that is how one buddy can leave seven gifts at once. `ago`
  // back-dates it in seconds: Gift(600) was sent ten minutes ago.
  std::string Gift(int64_t ago = 60) {
    std::string id;
    server_->WithState([&](devserver::StateStore& state) {
      id = state.AddGift(buddy.userId, player.userId, 1, Now() - ago).giftId;
    });
    return id;
  }
  // Asks the store instead of a reply, so that a refused send or accept can be judged by what it
  // left behind.
  size_t GiftsTo(const std::string& userId) {
    size_t count = 0;
    server_->WithState([&](devserver::StateStore& state) { count = state.GiftsTo(userId).size(); });
    return count;
  }
  Session player;
  Session buddy;
};

TEST_F(GiftRulesTest, AcceptsStopAtTheWindowsLimitAndANewWindowStartsOnceItsHoursHavePassed) {
  std::vector<std::string> gifts;
  // The ages run from 600 down to 594 seconds, so gifts[0] is the oldest and the order is
  // definite. With a limit of five, accept_all takes gifts[0] to gifts[4] and leaves gifts[5] and
  // gifts[6].
  for (int i = 0; i < 7; ++i) gifts.push_back(Gift(600 - i));
  const HttpResult all = As(player, "gifts/accept_all", Json::object());
  ASSERT_EQ(all.ErrorCode(), 0) << all.body;
  EXPECT_EQ(all.payload["boostLeft"], 5);
  EXPECT_EQ(all.payload["numberOfGiftReceived"], 5);
  const int64_t start = all.payload["dateOfGiftReceived"].get<int64_t>();
  // The window starts at the accept itself, not at a gift's own date. Now() is read after the
  // reply, hence the few seconds of tolerance.
  EXPECT_NEAR(static_cast<double>(start), static_cast<double>(Now()), 5.0);
  // The two youngest are left.
  ASSERT_EQ(all.payload["giftsReceived"].size(), 2u);
  EXPECT_EQ(all.payload["giftsReceived"][0]["userGiftID"], gifts[5]);
  // A full window answers 670 to an accept by id and to accept_all alike, and the gift stays
  // pending for later.
  EXPECT_EQ(As(player, "gifts/accept", Json{{"giftIDs", {gifts[5]}}}).ErrorCode(), 670);
  EXPECT_EQ(As(player, "gifts/accept_all", Json::object()).ErrorCode(), 670);
  // 23 hours are still inside the window; the further hour below makes 24 and opens a new one. By
  // then gifts[5] is a little over 24 hours old, which is not yet too old to accept.
  server_->AdvanceClock(23 * 3600);
  EXPECT_EQ(As(player, "gifts/accept", Json{{"giftIDs", {gifts[5]}}}).ErrorCode(), 670);
  server_->AdvanceClock(3600);
  const HttpResult later = As(player, "gifts/accept", Json{{"giftIDs", {gifts[5]}}});
  ASSERT_EQ(later.ErrorCode(), 0) << later.body;
  // Boosts carry over from the old window (5 + 1 = 6), while the received count starts again at 1
  // and the window gets a later start.
  EXPECT_EQ(later.payload["boostLeft"], 6);
  EXPECT_EQ(later.payload["numberOfGiftReceived"], 1);
  EXPECT_GT(later.payload["dateOfGiftReceived"].get<int64_t>(), start);
}

TEST_F(GiftRulesTest, OnlyPendingGiftsOfThePlayerAreAcceptedAndExpiredOnesAreDropped) {
  // 73 hours is past a gift's life, so this one must be missing from the list and its id must no
  // longer be accepted.
  const std::string old = Gift(73 * 3600);
  const std::string fresh = Gift(60);
  const HttpResult list = As(player, "gifts/list", Json::object());
  ASSERT_EQ(list.ErrorCode(), 0);
  ASSERT_EQ(list.payload["giftsReceived"].size(), 1u);
  EXPECT_EQ(list.payload["giftsReceived"][0]["userGiftID"], fresh);
  EXPECT_EQ(list.payload["giftsReceived"][0]["senderID"], buddy.userId);
  EXPECT_EQ(As(player, "gifts/accept", Json{{"giftIDs", {old}}}).ErrorCode(), 671);
  // Someone else's gift, a made-up id, a mistyped list, an empty one.
  EXPECT_EQ(As(buddy, "gifts/accept", Json{{"giftIDs", {fresh}}}).ErrorCode(), 671);
  // The codes split by cause: 671 is a well-formed list naming a gift that is not pending for the
  // asker, 611 is a giftIDs value that is not a filled list.
  EXPECT_EQ(As(player, "gifts/accept", Json{{"giftIDs", {"gift-x1"}}}).ErrorCode(), 671);
  EXPECT_EQ(As(player, "gifts/accept", Json{{"giftIDs", "gift-1"}}).ErrorCode(), 611);
  EXPECT_EQ(As(player, "gifts/accept", Json{{"giftIDs", Json::array()}}).ErrorCode(), 611);
  // None of the refused accepts may have used up the fresh gift, buddy's attempt on it included.
  EXPECT_EQ(GiftsTo(player.userId), 1u);
}

TEST_F(GiftRulesTest, GiftsGoToFriendsOncePerRestrictionWindowAndThanksGoBackToTheSender) {
  const HttpResult sent = As(player, "gifts/send", Json{{"giftID", 1}, {"recipientIDs", {buddy.userId}}});
  ASSERT_EQ(sent.ErrorCode(), 0) << sent.body;
  EXPECT_EQ(sent.payload["sendResult"], true);
  ASSERT_EQ(sent.payload["giftsSent"].size(), 1u);
  EXPECT_EQ(sent.payload["giftsSent"][0]["recipientID"], buddy.userId);
  EXPECT_EQ(GiftsTo(buddy.userId), 1u);
  // The repeat within the window and the send to a stranger below both show as sendResult false,
  // and the store counts prove that no gift was written. Only the request without recipients is
  // checked for an error code.
  EXPECT_EQ(As(player, "gifts/send", Json{{"giftID", 1}, {"recipientIDs", {buddy.userId}}}).payload["sendResult"], false);
  const Session stranger = Login("gift-stranger");
  EXPECT_EQ(As(player, "gifts/send", Json{{"giftID", 1}, {"recipientIDs", {stranger.userId}}}).payload["sendResult"], false);
  EXPECT_EQ(GiftsTo(stranger.userId), 0u);
  EXPECT_EQ(GiftsTo(buddy.userId), 1u);
  EXPECT_EQ(As(player, "gifts/send", Json{{"giftID", 1}}).ErrorCode(), 611);
  // The friend thanks: the player's gift is taken and one goes back.
  std::string back;
  // Buddy holds exactly one gift at this point, as counted above, so front() is the one the player
  // sent.
  server_->WithState([&](devserver::StateStore& state) { back = state.GiftsTo(buddy.userId).front().giftId; });
  // accept_thank is given gift ids, not a player: whoever sent the gift receives the thanks. Buddy
  // had no boosts, so the accepted gift makes it 1.
  const HttpResult thanked = As(buddy, "gifts/accept_thank", Json{{"thankGiftIDs", {back}}});
  ASSERT_EQ(thanked.ErrorCode(), 0) << thanked.body;
  EXPECT_EQ(thanked.payload["boostLeft"], 1);
  EXPECT_EQ(thanked.payload["sendResult"], true);
  EXPECT_EQ(GiftsTo(buddy.userId), 0u);
  EXPECT_EQ(GiftsTo(player.userId), 1u);
}

TEST_F(GiftRulesTest, APackageIsChargedOnceForEachPurchaseWithinTheBalance) {
  // 25 gems and 1000 cash.
  server_->WithState([&](devserver::StateStore& state) {
    const auto row = state.Player(player.userId);
    // Charge adds signed amounts, so passing the wanted balance less the present one sets it
    // exactly. A purse of 3000 coins gets 1000 - 3000 = -2000 and ends at 1000.
    state.Charge(player.userId, 1000 - row->coins, 25 - row->points);
  });
  const HttpResult bought = As(player, "gifts/boost_package", Json{{"boostPackageID", 2}});
  ASSERT_EQ(bought.ErrorCode(), 0) << bought.body;
  EXPECT_EQ(bought.payload["boostLeft"], 10);
  // Package 2 takes 20 of the 25 gems and gives 10 boosts. The 5 left cannot pay for a second one,
  // which is refused with 606; too little cash is 605.
  EXPECT_EQ(bought.payload["points"], 5);
  EXPECT_EQ(As(player, "gifts/boost_package", Json{{"boostPackageID", 2}}).ErrorCode(), 606);
  // The cash package costs 1500.
  EXPECT_EQ(As(player, "gifts/boost_package", Json{{"boostPackageID", 1}}).ErrorCode(), 605);
  // An unknown package is 607, a request that names none is 611.
  EXPECT_EQ(As(player, "gifts/boost_package", Json{{"boostPackageID", 99}}).ErrorCode(), 607);
  EXPECT_EQ(As(player, "gifts/boost_package", Json::object()).ErrorCode(), 611);
  // After one purchase and four refusals the cash is untouched and the boosts are those of the
  // single purchase.
  EXPECT_EQ(Coins(player.userId), 1000);
  int64_t boosts = 0;
  server_->WithState([&](devserver::StateStore& state) { boosts = state.Player(player.userId)->boosts; });
  EXPECT_EQ(boosts, 10);
}

}  // namespace
}  // namespace rawclient

namespace rawclient {
namespace {

// Leaves the server unstarted, because the gifting friends are start options: each test has to set
// them before it starts a double.
class GiftingFriendTest : public DevServerTest {
 protected:
  void SetUp() override {}
};

TEST_F(GiftingFriendTest, ANewPlayerStartsAsTheGiftingFriendsFriendWithHisOneGiftWaiting) {
  // Has to come before the log-in, as the friendship and the gift are expected in the new player's
  // very first reply.
  StartServer([](devserver::DevServerOptions& o) { o.giftingFriends = {{"Rhea Vance", "100000000000102"}}; });
  const Session player = Login("gifted-player");
  // The log-in already names the waiting gift, as the gift list does.
  const Json extras = player.payload.value("extraLoginInfo", Json::object());
  ASSERT_EQ(extras.value("userGiftsReceived", Json::array()).size(), 1u) << player.payload.dump();
  EXPECT_EQ(extras.value("userGiftsSent", Json()), Json::array());
  // And its record names her as a friend with her Facebook id.
  const Json loginFriends = player.payload["user"].value("friends", Json::array());
  ASSERT_EQ(loginFriends.size(), 1u) << player.payload.dump();
  EXPECT_EQ(loginFriends[0]["facebookID"], "100000000000102");
  const HttpResult friends = As(player, "friends/list", Json::object());
  ASSERT_EQ(friends.ErrorCode(), 0) << friends.body;
  const Json list = friends.payload.value("friends", Json::array());
  ASSERT_EQ(list.size(), 1u) << friends.body;
  const Json rhea = list[0];
  EXPECT_EQ(rhea["username"], "Rhea Vance");
  EXPECT_EQ(rhea["facebookID"], "100000000000102");
  const HttpResult gifts = As(player, "gifts/list", Json::object());
  ASSERT_EQ(gifts.payload["giftsReceived"].size(), 1u) << gifts.body;
  // The list names the sender by player id, so it must match the friendID of the friends list and
  // not the Facebook id.
  EXPECT_EQ(gifts.payload["giftsReceived"][0]["senderID"], rhea["friendID"]);
  // The gift is an ordinary one: accepted once for one boost, and then gone.
  const HttpResult all = As(player, "gifts/accept_all", Json::object());
  ASSERT_EQ(all.ErrorCode(), 0) << all.body;
  EXPECT_EQ(all.payload["boostLeft"], 1);
  EXPECT_TRUE(all.payload["giftsReceived"].empty());
  // The friendship goes both ways: she may send the player a gift of her own.
  std::string rheaId = rhea["friendID"].get<std::string>();
  server_->WithState([&](devserver::StateStore& state) {
    const auto mine = state.Friends(rheaId);
    EXPECT_NE(std::find(mine.begin(), mine.end(), player.userId), mine.end());
  });
  // A second new player gets a gift of his own.
  EXPECT_EQ(As(Login("gifted-player-2"), "gifts/list", Json::object()).payload["giftsReceived"].size(), 1u);
}

// Two gifting friends share one Facebook id here. The double is built directly from Options() so
// that the error Start() returns can be read; Start() must refuse instead of letting one friend
// take the other's place.
TEST_F(GiftingFriendTest, AFacebookIdThatAnotherPlayerHoldsStopsTheStart) {
  devserver::DevServerOptions options = Options();
  options.giftingFriends = {{"Rhea", "100000000000102"}, {"Ari", "100000000000102"}};
  devserver::DevServer server(options);
  const auto error = server.Start();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("belongs to another player"), std::string::npos) << *error;
}

}  // namespace
}  // namespace rawclient
