// The mechanic boost manager against the game-server double and the Facebook stand-in: the
// switch through socket RPCs 64 and 65, the app-request read with the Graph deletions it makes,
// the friend matching, accepts within the window's limit, accept-and-thank, sends the double
// refuses, asks with their metrics, package purchases charging gems, and the alert of each
// operation.
#include <gtest/gtest.h>

#include "api/vc_web_constants.h"
#include "engine/localization.h"
#include "foundation/text_format.h"
#include "tests/dealership/boost_fixture.h"
#include "tests/support/log_capture.h"

namespace boosttest {
namespace {

namespace T = BoostTexts;
using Type = BoostAppRequest::Type;

// Each test works on two sets of books: the player as the client holds it, through user, and the
// player as the double holds it, through server. Setting one leaves the other alone, so a test
// that needs boosts, gems or gifts on both sides sets both.
class MechanicBoostManagerTest : public BoostFixture {
 protected:
  // Keeps the order of the list, so the comparisons below check the order of the requests as well
  // as which ones are there.
  static std::vector<std::string> Ids(const std::vector<BoostAppRequest>& requests) {
    std::vector<std::string> ids;
    for (const auto& r : requests) ids.push_back(r.FBRequestID);
    return ids;
  }
  // The sender's name is the same for every request, so a match with a friend has to come from the
  // id.
  static Json Request(const std::string& id, const std::string& from, const std::string& data) {
    return Json{{"id", id}, {"from", {{"id", from}, {"name", "someone"}}}, {"data", data}};
  }
  // Reads the app requests the stand-in answers with this text and waits for the read.
  void ReadAppRequests(const std::string& text, const std::string& error = "") {
    // The count is taken before the read starts, since the wait looks for a load beyond it. The
    // answer has to be scripted before the call too.
    const int before = loads.count;
    FBStandIn::ScriptAPI(std::string(T::AppRequestsPath), FBResult{text, error});
    boosts().GetFBAppRequests();
    // A fatal assertion in a helper leaves the helper, not the test: after a timeout the calling
    // test still runs on to its own checks.
    ASSERT_TRUE(RunUntil([&] { return loads.count > before; }));
  }
  // Gives nullptr when no friend is matched. The callers pass the result straight on, so a test
  // using it needs a match in place.
  std::shared_ptr<BoostFacebookFriend> FriendOnFacebook() {
    const auto& matched = boosts().FacebookAndVelocareFriendsAsFacebookFriends();
    return matched.empty() ? nullptr : matched.front();
  }
  // Sets the gift count and the window's start on the client's player alone; the double's own view
  // of the player stays as it was. startAgo is in seconds, so 3600 puts the start one hour before
  // kNow.
  void WindowOf(int32_t count, int64_t startAgo) {
    user->UserNonAtomic()->NumberOfGiftReceived = count;
    user->UserNonAtomic()->DateOfGiftReceived = kNow - startAgo;
  }
};

TEST_F(MechanicBoostManagerTest, TheSwitchGoesThroughRpc64And65AndTheDoubleStoresIt) {
  server->WithState([&](devserver::StateStore& state) { state.AddBoosts(userId, 3); });
  user->SetBoostLeft(3);
  ConnectMain();
  int successes = 0;
  boosts().ToggleBoost(true, [&] { ++successes; }, nullptr);
  // Checked before any frame runs: the local flag turns with the call, not with the reply. The
  // refusal test below depends on the same order.
  EXPECT_TRUE(user->BoostToggleOn());
  ASSERT_TRUE(RunUntil([&] { return successes == 1; }));
  EXPECT_EQ(FramesOf(64).size(), 1u);
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.BoostState(userId).toggleOn); });
  boosts().ToggleBoost(false, [&] { ++successes; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return successes == 2; }));
  EXPECT_EQ(FramesOf(65).size(), 1u);
  EXPECT_FALSE(user->BoostToggleOn());
  server->WithState([&](devserver::StateStore& state) { EXPECT_FALSE(state.BoostState(userId).toggleOn); });
}

// The double refuses the switch; the local flag stays on.
TEST_F(MechanicBoostManagerTest, ARefusedSwitchLeavesTheLocalFlagAsSet) {
  user->SetBoostLeft(2);
  devserver::ScriptedReply refusal;
  refusal.errorCode = 321;
  // Scripted before the switch is sent, so that the double answers the frame with the error
  // instead of storing the new state.
  server->Script("socket/boost_toggle", refusal);
  ConnectMain();
  int failures = 0;
  boosts().ToggleBoost(true, nullptr, [&] { ++failures; });
  ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
  EXPECT_EQ(FramesOf(64).size(), 1u);
  EXPECT_TRUE(user->BoostToggleOn());
  server->WithState([&](devserver::StateStore& state) { EXPECT_FALSE(state.BoostState(userId).toggleOn); });
}

TEST_F(MechanicBoostManagerTest, AppRequestsKeepTheFirstAskAndMatchedGiftsAndDeleteRepeatsExpiredAndUnknownOnes) {
  auto other = std::make_shared<Friend>();
  other->FriendID = "u-300";
  other->FacebookID = "fb-300";
  friends.friends.push_back(other);
  ReceivedGift("g-fresh", 3600);
  // 80 hours is past the 72 a gift lasts, while g-fresh is one hour old. The sender is u-300, so
  // r4 below finds a matching gift, but an expired one.
  ReceivedGift("g-old", 80 * 3600, "u-300");
  // r1 is the first ask and stays; r2 is a second ask from the same friend, with text round the
  // keyword, and goes. r3 meets g-fresh and stays, r4 meets the expired g-old and goes, r6 has
  // unknown data and goes. r5 comes from an account that is no friend's: it is neither held nor
  // deleted. The bare number and the entry without an id are passed over without stopping the
  // read.
  const Json data = Json::array({Request("r1", kFriendFacebookId, "boost_request"),
                                 Request("r2", kFriendFacebookId, "x boost_request x"),
                                 Request("r3", kFriendFacebookId, "boost_gift"),
                                 Request("r4", "fb-300", "boost_gift"),
                                 Request("r5", "fb-999", "boost_gift"),
                                 Request("r6", kFriendFacebookId, "hello"),
                                 42,
                                 Json{{"from", {{"id", "fb-200"}}}, {"data", "boost_gift"}}});
  ReadAppRequests(Json{{"data", data}}.dump());
  EXPECT_EQ(loads.count, 1);
  EXPECT_EQ(Ids(boosts().FBHelpRequests), (std::vector<std::string>{"r1"}));
  EXPECT_EQ(boosts().FBHelpRequests.front().RequestType, Type::BoostRequest);
  EXPECT_EQ(Ids(boosts().FBGifts), (std::vector<std::string>{"r3"}));
  EXPECT_EQ(GraphCalls("DELETE"), (std::vector<std::string>{"r2", "r4", "r6"}));
  // The read also clears the expired gift from the player's own list, not just its request on
  // Facebook.
  const auto& gifts = UserDataManager::SharedInstance().ExtraLoginInfo->UserGiftsReceived;
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts.front()->UserGiftID, "g-fresh");
}

// Opening the free tab again reads the same requests: the held ones are neither added again nor
// deleted.
TEST_F(MechanicBoostManagerTest, ReadingTheSameRequestsTwiceKeepsOneOfEachAndDeletesNothing) {
  // r3 needs a received gift from its sender on both reads; without one it would not be held as a
  // gift.
  ReceivedGift("g-fresh", 3600);
  const std::string text =
      Json{{"data", Json::array({Request("r1", kFriendFacebookId, "boost_request"),
                                 Request("r3", kFriendFacebookId, "boost_gift")})}}
          .dump();
  ReadAppRequests(text);
  ReadAppRequests(text);
  EXPECT_EQ(loads.count, 2);
  EXPECT_EQ(Ids(boosts().FBHelpRequests), (std::vector<std::string>{"r1"}));
  EXPECT_EQ(Ids(boosts().FBGifts), (std::vector<std::string>{"r3"}));
  EXPECT_TRUE(GraphCalls("DELETE").empty());
  // Both reads went out to Graph, so the single copies come from the comparison with the held
  // requests and not from a skipped second read.
  EXPECT_EQ(GraphCalls("GET").size(), 2u);
}

TEST_F(MechanicBoostManagerTest, BadAppRequestResultsChangeNothingAndStillEndTheLoad) {
  ReceivedGift("g-fresh", 3600);
  // In turn: a transport error, text that is no JSON, an array at the top, no data, data that is
  // no list, a list entry that is no object, and an empty answer without an error.
  const std::vector<FBResult> results = {{"", "network down"},      {"not json", ""}, {"[1,2]", ""},
                                         {"{}", ""},                {"{\"data\":5}", ""},
                                         {"{\"data\":[\"x\"]}", ""}, {"", ""}};
  for (const FBResult& result : results) {
    SCOPED_TRACE(result.Text + "|" + result.Error);
    ReadAppRequests(result.Text, result.Error);
  }
  // Each bad result ends its load exactly once. A screen that counts finished loads would
  // otherwise wait on.
  EXPECT_EQ(loads.count, static_cast<int>(results.size()));
  EXPECT_TRUE(boosts().FBHelpRequests.empty());
  EXPECT_TRUE(boosts().FBGifts.empty());
  EXPECT_TRUE(GraphCalls("DELETE").empty());
  // A read that fails, or brings no request for the gift, does not drop the gift itself.
  EXPECT_EQ(UserDataManager::SharedInstance().ExtraLoginInfo->UserGiftsReceived.size(), 1u);
}

TEST_F(MechanicBoostManagerTest, TwoFriendsWithOneFacebookIdMatchTheLaterModifiedOne) {
  const auto make = [](const std::string& id, const std::string& facebookId, int32_t modified) {
    auto f = std::make_shared<Friend>();
    f->FriendID = id;
    f->FacebookID = facebookId;
    f->DateModified = modified;
    return f;
  };
  // The latest of the three sharing fb-1 stands in the middle (5, 9, 7), so taking simply the
  // first or the last would fail. u-d has no counterpart among the Facebook friends, and fb-9 none
  // among the players, so both drop out.
  user->Friends = {make("u-a", "fb-1", 5), make("u-b", "fb-1", 9), make("u-c", "fb-1", 7), make("u-d", "fb-2", 1)};
  facebook.friends = {std::make_shared<BoostFacebookFriend>(BoostFacebookFriend{"One", "fb-1", "", ""}),
                      std::make_shared<BoostFacebookFriend>(BoostFacebookFriend{"None", "fb-9", "", ""})};
  // The matching has to run again here, after both friend lists were replaced.
  boosts().GetFacebookAndVelocareFriends();
  const auto& matched = boosts().FacebookAndVelocareFriends();
  ASSERT_EQ(matched.size(), 1u);
  EXPECT_EQ(matched.front()->FriendID, "u-b");
  EXPECT_EQ(boosts().FacebookAndVelocareFriendsAsFacebookFriends().front()->VCId, "u-b");
  ASSERT_NE(boosts().GetFacebookFriend("u-b"), nullptr);
  EXPECT_EQ(boosts().GetFacebookFriend("u-b")->Name, "One");
  // The players that lost the match cannot be looked up, although they carry the same Facebook id.
  EXPECT_EQ(boosts().GetFacebookFriend("u-a"), nullptr);
}

TEST_F(MechanicBoostManagerTest, AnAcceptTakesTheGiftOnTheDoubleAndAppliesItsReply) {
  const std::string gift = GiftFromFriend();
  // The same id goes into the client's list: the double must hold the gift to grant it, and the
  // client must hold it for the check that the accept removes it.
  ReceivedGift(gift);
  boosts().AcceptGiftedBoosts({gift});
  ASSERT_TRUE(WaitForFinish());
  EXPECT_EQ(Record(std::string(VCWebPaths::AcceptGifts)).size(), 1u);
  EXPECT_EQ(DoubleBoosts(), 1);
  EXPECT_EQ(user->BoostLeft(), 1);
  EXPECT_EQ(user->UserNonAtomic()->NumberOfGiftReceived, 1);
  // The clock moves on while the request runs, hence a tolerance of 30 seconds instead of an exact
  // time.
  EXPECT_NEAR(static_cast<double>(user->UserNonAtomic()->DateOfGiftReceived), static_cast<double>(kNow), 30.0);
  EXPECT_TRUE(UserDataManager::SharedInstance().ExtraLoginInfo->UserGiftsReceived.empty());
  EXPECT_TRUE(AlertShows(T::AcceptedKey));
  EXPECT_FALSE(SpinnerOpen());
  EXPECT_EQ(boosts().CurrentGiftOperation(), MechanicBoostManager::GiftOperation::None);
}

// The window's hours on the device clock: at the limit an accept is refused before any request
// within the window and goes through once the window is over.
TEST_F(MechanicBoostManagerTest, AtTheLimitAcceptsWaitForTheWindowToPass) {
  struct Case {
    int64_t windowStartedHoursAgo;
    bool accepted;
  };
  // 23 hours is still inside the window and 25 is outside, so the end of the window lies between
  // the two.
  for (const Case c : {Case{1, false}, Case{23, false}, Case{25, true}}) {
    SCOPED_TRACE(c.windowStartedHoursAgo);
    const std::string gift = GiftFromFriend();
    WindowOf(5, c.windowStartedHoursAgo * 3600);
    // Requests and finished operations add up over the cases, so each case compares with its own
    // starting counts.
    const size_t before = Record(std::string(VCWebPaths::AcceptGifts)).size();
    const int finishedBefore = finished;
    boosts().AcceptGiftedBoosts({gift});
    EXPECT_EQ(boosts().CanAcceptMoreGifts(), c.accepted);
    if (c.accepted) {
      ASSERT_TRUE(WaitForFinish(finishedBefore + 1));
      EXPECT_EQ(Record(std::string(VCWebPaths::AcceptGifts)).size(), before + 1);
    } else {
      // A refusal finishes no operation, so there is nothing to wait for; a few frames give a
      // wrongly sent request the chance to show up.
      engine->RunFrames(5);
      EXPECT_TRUE(AlertShows(T::GiftLimitKey));
      EXPECT_EQ(finished, finishedBefore);
      EXPECT_EQ(Record(std::string(VCWebPaths::AcceptGifts)).size(), before);
    }
    CloseAlerts();
  }
  WindowOf(7, 3600);
  // The limit of 5 less the 7 received gives -2: the result is not held at zero, and code that
  // shows or compares it has to expect negative numbers.
  EXPECT_EQ(boosts().FreeBoostsLeftUnclaimed(), -2);
}

TEST_F(MechanicBoostManagerTest, AcceptAndThankOverTheLimitStillOpensTheSendAndTheDoubleThanksTheSender) {
  const std::string gift = GiftFromFriend();
  ReceivedGift(gift);
  // The client's window is full, but the double was told nothing of it and still grants the gift
  // below.
  WindowOf(5, 3600);
  FBStandIn::ScriptAppRequest(FBResult{"{\"request\":\"req-1\",\"to\":[\"fb-200\"]}", ""});
  boosts().AcceptGiftedBoostsAndThank({gift}, {FriendOnFacebook()});
  // Shown before the operation finishes: on this path the limit alert is a notice and does not
  // stop the send.
  EXPECT_TRUE(AlertShows(T::GiftLimitKey));
  ASSERT_TRUE(WaitForFinish());
  ASSERT_EQ(AppRequestCalls().size(), 1u);
  EXPECT_NE(AppRequestCalls().front().find("|fb-200|boost_gift|"), std::string::npos);
  EXPECT_EQ(Record(std::string(VCWebPaths::AcceptGiftsAndThank)).size(), 1u);
  // The accept and the thank-you travel in one request; a plain accept beside it would take the
  // gift twice.
  EXPECT_TRUE(Record(std::string(VCWebPaths::AcceptGifts)).empty());
  EXPECT_EQ(DoubleBoosts(), 1);
  server->WithState([&](devserver::StateStore& state) { EXPECT_EQ(state.GiftsTo(friendId).size(), 1u); });
  EXPECT_TRUE(AlertShows(T::AcceptedAndThankedKey));
}

TEST_F(MechanicBoostManagerTest, ACancelledThankYouStillAcceptsTheGifts) {
  const std::string gift = GiftFromFriend();
  ReceivedGift(gift);
  FBStandIn::ScriptAppRequest(FBResult{"{\"cancelled\":true}", ""});
  boosts().AcceptGiftedBoostsAndThank({gift}, {FriendOnFacebook()});
  ASSERT_TRUE(WaitForFinish());
  // Cancelling the Facebook dialog drops the thank-you and falls back to the plain accept, so the
  // player still gets the boost.
  EXPECT_EQ(Record(std::string(VCWebPaths::AcceptGifts)).size(), 1u);
  EXPECT_TRUE(Record(std::string(VCWebPaths::AcceptGiftsAndThank)).empty());
  EXPECT_EQ(DoubleBoosts(), 1);
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.GiftsTo(friendId).empty()); });
}

TEST_F(MechanicBoostManagerTest, ASendAnswersTheFriendsAskAndTheDoubleHoldsTheGift) {
  // The ask has to be held before the send, or there would be nothing for the send to answer and
  // delete.
  ReadAppRequests(Json{{"data", Json::array({Request("ask-1", kFriendFacebookId, "boost_request")})}}.dump());
  FBStandIn::ScriptAppRequest(FBResult{"{\"request\":\"req-2\"}", ""});
  boosts().SendBoosts({FriendOnFacebook()});
  ASSERT_TRUE(WaitForFinish());
  EXPECT_TRUE(boosts().FBHelpRequests.empty());
  EXPECT_EQ(GraphCalls("DELETE"), (std::vector<std::string>{"ask-1"}));
  const auto sends = Record(std::string(VCWebPaths::SendGifts));
  ASSERT_EQ(sends.size(), 1u);
  // The recipients are player ids, not Facebook ids. The scripted reply has no "to" list, so they
  // come from the friends handed to SendBoosts.
  EXPECT_EQ(sends.front().payload["recipientIDs"], Json::array({friendId}));
  server->WithState([&](devserver::StateStore& state) { EXPECT_EQ(state.GiftsTo(friendId).size(), 1u); });
  ASSERT_EQ(UserDataManager::SharedInstance().ExtraLoginInfo->UserGiftsSent.size(), 1u);
  EXPECT_TRUE(AlertShows(T::SentOneKey));
}

// The double refuses a second gift to the same friend within the restriction window.
TEST_F(MechanicBoostManagerTest, ASendTheDoubleRefusesNamesTheOneFriendAndShowsNoSuccess) {
  // The placeholder makes the alert carry the friend's name, so the check below can tell whom it
  // names.
  Localization::Set(T::CouldNotSendToFriendKey, "Could not send to {0}");
  server->WithState([&](devserver::StateStore& state) { state.RecordGiftSent(userId, friendId, kNow - 3600); });
  FBStandIn::ScriptAppRequest(FBResult{"{\"request\":\"req-3\"}", ""});
  boosts().SendBoosts({FriendOnFacebook()});
  ASSERT_TRUE(WaitForFinish());
  EXPECT_TRUE(AlertShows("Could not send to Tove"));
  // A success alert on top of the refusal would make this two.
  EXPECT_EQ(AlertCount(), 1u);
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.GiftsTo(friendId).empty()); });
}

TEST_F(MechanicBoostManagerTest, FailuresShowTheServersCodeOrTheGenericMessage) {
  Localization::Set(T::ErrorCodeMessageKey, "Failed ({0})");
  // The double holds no gift with this id, so its own error code ends up in the message.
  boosts().AcceptGiftedBoosts({"gift-999"});
  ASSERT_TRUE(WaitForFinish());
  EXPECT_TRUE(AlertShows("Failed (671)"));
  EXPECT_TRUE(AlertShows(T::GiftingFailedTitleKey));
  CloseAlerts();
  // A dialog error, an empty answer, a cancel and a reply without a request id all end a send
  // alike. A cancel is treated differently elsewhere: accept-and-thank goes on with the accept,
  // and an ask ends without an alert.
  for (const FBResult& result : {FBResult{"", "dialog error"}, FBResult{"", ""}, FBResult{"{\"cancelled\":true}", ""},
                                 FBResult{"{\"other\":1}", ""}}) {
    SCOPED_TRACE(result.Text + "|" + result.Error);
    const int before = finished;
    FBStandIn::ScriptAppRequest(result);
    boosts().SendBoosts({FriendOnFacebook()});
    ASSERT_TRUE(WaitForFinish(before + 1));
    EXPECT_TRUE(AlertShows(T::GenericFailureKey));
    CloseAlerts();
  }
  // The gift request waits for the dialog's success, so none of these failures reached the double.
  EXPECT_TRUE(Record(std::string(VCWebPaths::SendGifts)).empty());
}

TEST_F(MechanicBoostManagerTest, AnAskReportsItsMetricsAndACancelledOneEndsSilently) {
  FBStandIn::ScriptAppRequest(FBResult{"{\"request\":\"ask\"}", ""});
  // The first list goes to Facebook, the second to the metrics, where the ids are joined by a
  // comma into one value.
  boosts().AskForBoosts({"fb-200", "fb-300"}, {"u1", "u2"});
  ASSERT_TRUE(WaitForFinish());
  EXPECT_TRUE(AlertShows(T::AskedSeveralKey));
  // The metrics request is waited for separately, as the end of the ask does not prove that it has
  // arrived.
  ASSERT_TRUE(RunUntil([&] { return !Record(std::string(VCWebPaths::Metrics)).empty(); }));
  const Json entry = Record(std::string(VCWebPaths::Metrics)).front().payload["actions"][0];
  EXPECT_EQ(entry.dump().find("\"u1,u2\"") != std::string::npos, true) << entry.dump();
  CloseAlerts();
  FBStandIn::ScriptAppRequest(FBResult{"{\"cancelled\":true}", ""});
  boosts().AskForBoosts({"fb-200"}, {"u1"});
  // The argument is the total of finished operations in the test, so 2 means the cancelled ask
  // counts as finished as well.
  ASSERT_TRUE(WaitForFinish(2));
  engine->RunFrames(5);
  EXPECT_EQ(AlertCount(), 0u);
  EXPECT_EQ(Record(std::string(VCWebPaths::Metrics)).size(), 1u);
}

TEST_F(MechanicBoostManagerTest, APackageIsChargedInGemsByTheDoubleAndRefusedWithoutThem) {
  // Charge adds the amounts given: the double's player now has 25 gems. The package costs 20 and
  // brings 10 boosts, which leaves 5.
  server->WithState([&](devserver::StateStore& state) { state.Charge(userId, 0, 25); });
  user->SetPoints(25);
  boosts().BuyBoostPackage(2);
  ASSERT_TRUE(WaitForFinish());
  EXPECT_EQ(DoublePoints(), 5);
  EXPECT_EQ(DoubleBoosts(), 10);
  EXPECT_EQ(user->Points(), 5);
  EXPECT_EQ(user->BoostLeft(), 10);
  EXPECT_TRUE(AlertShows(T::PackageBoughtKey));
  CloseAlerts();
  Localization::Set(T::ErrorCodeMessageKey, "Failed ({0})");
  // With 5 gems against a price of 20 the manager still sends the purchase; the refusal is the
  // double's. The check before any request belongs to the screen.
  boosts().BuyBoostPackage(2);
  ASSERT_TRUE(WaitForFinish(2));
  EXPECT_TRUE(AlertShows("Failed (606)"));
  EXPECT_EQ(DoubleBoosts(), 10);
}

// A package purchase's reply that cannot be read (no whole-number boost balance; a reply that is
// no dictionary at all fails in the transport already) is a failure: the failure alert, not the
// bought one, and nothing of the reply applied.
TEST_F(MechanicBoostManagerTest, AnUnreadablePackageReplyIsAFailureWithNothingApplied) {
  // Far more than three purchases cost, so a lack of gems cannot be the reason for the failures
  // below.
  server->WithState([&](devserver::StateStore& state) { state.Charge(userId, 0, 200); });
  user->SetPoints(25);
  user->SetBoostLeft(4);
  int purchases = 0;
  // The last balance is 2^32 + 10: cut to 32 bits it would read as a believable 10, so the range
  // has to be checked before narrowing. The points of 1 beside a bad balance must not be applied
  // either, which the unchanged 25 shows.
  for (const Json& payload : {Json::object(), Json{{"boostLeft", "many"}, {"points", 1}},
                              Json{{"boostLeft", 4294967306LL}, {"points", 1}}}) {
    SCOPED_TRACE(payload.dump());
    // Used up by one purchase, so each round gets its own payload.
    server->Script("gifts/boost_package", {.payload = payload, .once = true});
    boosts().BuyBoostPackage(2);
    ASSERT_TRUE(WaitForFinish(++purchases));
    EXPECT_TRUE(AlertShows(T::GenericFailureKey));
    EXPECT_FALSE(AlertShows(T::PackageBoughtKey));
    EXPECT_EQ(user->Points(), 25);
    EXPECT_EQ(user->BoostLeft(), 4);
    CloseAlerts();
  }
}

// The cash package: the double charges the cash and answers with the new cash balance, which the
// top bar shows at once (not at the next log-in).
TEST_F(MechanicBoostManagerTest, ACashPackageTakesTheCashBalanceOfTheReply) {
  int64_t before = 0;
  server->WithState([&](devserver::StateStore& state) {
    // Adds 2000 to whatever cash the player starts with, so the balance is read back and the check
    // after the purchase is relative to it.
    state.Charge(userId, 2000, 0);
    before = state.Player(userId)->coins;
  });
  ASSERT_GE(before, 1500);
  user->SetCoins(static_cast<int32_t>(before));
  // Has to exist before the purchase to catch a warning logged while the reply is applied.
  testsupport::LogCapture log;
  boosts().BuyBoostPackage(1);
  ASSERT_TRUE(WaitForFinish());
  EXPECT_EQ(user->Coins(), before - 1500);
  EXPECT_EQ(DoubleBoosts(), 3);
  EXPECT_EQ(user->BoostLeft(), 3);
  EXPECT_TRUE(log.Warnings().empty()) << "every balance was in the reply";
}

// Replies that are no dictionary, or hold values of the wrong kind, change nothing and still end
// the operation as a success.
TEST_F(MechanicBoostManagerTest, UnreadableRepliesChangeNothingAndFinishAsSuccess) {
  user->SetBoostLeft(4);
  user->SetPoints(9);
  // The same unreadable boost balance fails a package purchase above; here no purchase is under
  // way, and the operation ends as a success.
  for (const Json& reply : {Json("text"), Json::array({1}), Json{{"boostLeft", "many"}, {"points", 1.5}},
                            Json{{"giftsReceived", 3}, {"sendResult", "no"}}}) {
    SCOPED_TRACE(reply.dump());
    const int before = finished;
    boosts().FinishGiftingOpSuccess(reply);
    // No wait is needed: the finish is reported within the call itself.
    EXPECT_EQ(finished, before + 1);
  }
  EXPECT_EQ(user->BoostLeft(), 4);
  EXPECT_EQ(user->Points(), 9);
  EXPECT_EQ(AlertCount(), 0u);
}

}  // namespace
}  // namespace boosttest
