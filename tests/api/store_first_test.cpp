// Replies that change the player's store change it only once they have arrived and checked; the
// repair purchase lets the frames run through its pause; mapped look-ups and picture addresses.
// Against the game-server double signed in as its player: its own rules answer the repairs and
// rushes, scripted replies the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/vc_web_requests.h"
#include "engine/texture.h"
#include "foundation/security.h"
#include "model/thumb_user_car.h"
#include "model/user_records.h"
#include "tests/api/api_test_support.h"
#include "tests/support/test_images.h"

namespace {

using apitest::Json;
using apitest::KeysOf;

// Joins its arguments with colons instead of building a real address, so an expected string shows
// which method was called and with what: URLForTeam("team-1", 5) gives "team:team-1:5".
class RecordingImages : public VCImageAddressService {
 public:
  // The result becomes a segment of the upload path, so type 2 is scripted as
  // "image/upload/kind2/...".
  std::string UserImageTypeToString(int32_t type) override { return "kind" + std::to_string(type); }
  std::string URLForTeam(const std::string& teamId, int32_t version) override {
    return "team:" + teamId + ":" + std::to_string(version);
  }
  std::string URLForUser(const std::string& userId, int32_t type, const std::string& graphicId,
                         int32_t version, int32_t index) override {
    return "user:" + userId + ":" + std::to_string(type) + ":" + graphicId + ":" +
           std::to_string(version) + ":" + std::to_string(index);
  }
};

// The player holds 1000 coins and 47 points on the double and 5 points in the store; the double
// prices repairs and rushes of car 1 by the engine's wear, which a test sets first.
class StoreFirstTest : public apitest::DoubleApiTest {
 protected:
  // The double has to run before the sign-in, and `carCall` is built last because it reads the id
  // of `car`.
  void SetUp() override {
    StartDouble();
    SignIn(1000, 47);
    // Differs from the double's 47 on purpose: a store still at 5 shows that no balance was taken
    // from a reply.
    store.user->SetPoints(5);
    carCall = "RushRepairsForUserCar " + std::to_string(car->UserCarID);
  }

  // The double's car worn (a little), its repair started that many seconds ago when given.
  void Wear(std::optional<double> startedAgo = std::nullopt) {
    // The server time is cut to whole seconds before the subtraction: at 1234.7 a repair started
    // 10 seconds ago gets start 1224. Without a value the start is 0.0, meaning no repair is
    // running.
    const double start = startedAgo ? std::trunc(server->ServerTime()) - *startedAgo : 0.0;
    server->WithState([&](devserver::StateStore& state) { state.SetEngineWear(car->UserCarID, 1.0, start); });
  }
  // Reads the balance the double itself keeps, so a test can compare it with the store's copy. The
  // player must exist there, as the pointer is dereferenced unchecked.
  int64_t DoublePoints() {
    int64_t points = -1;
    server->WithState([&](devserver::StateStore& state) { points = state.Player(store.user->UserID)->points; });
    return points;
  }

  // Both lists grow by one entry per callback, so their sizes show a callback that ran twice or
  // not at all.
  std::vector<std::shared_ptr<UserCar>> succeeded;
  std::vector<Error> failed;
  std::string carCall;
  // The returned action captures the fixture by `this`, so it must not be called after the test
  // has ended.
  VCWebRequests::UserCarAction Success() {
    return [this](const std::shared_ptr<UserCar>& value) { succeeded.push_back(value); };
  }
  VCWebRequests::ErrorAction Failure() {
    return [this](const Error& error) { failed.push_back(error); };
  }
};

TEST_F(StoreFirstTest, ARushedRepairTakesThePointsBalanceThenRushesThenCallsBack) {
  // A rush needs a repair already under way, hence the start ten seconds back.
  Wear(10.0);
  VCWebRequests::BuyRushEngine(car, Success(), Failure());
  // The number counts the requests the test has sent since signing in, so it goes up by one with
  // each further request.
  SettleAt(1);
  // The price follows from the wear, so the test asks the double for the balance left instead of
  // fixing a number; 47 is merely the upper bound.
  const int64_t balance = DoublePoints();
  EXPECT_LE(balance, 47);
  EXPECT_EQ(store.user->Points(), balance);
  // The store double noted its points at the moment of the rush. Had the rush come before the
  // balance was set, this would be 5.
  EXPECT_EQ(store.pointsWhenRushed, balance);
  EXPECT_EQ(store.calls, std::vector<std::string>{carCall});
  ASSERT_EQ(succeeded.size(), 1u);
  // Compares pointers: the callback gets the very car object that was passed in, not a copy.
  EXPECT_EQ(succeeded[0], car);
}

TEST_F(StoreFirstTest, ARushedRepairWithoutThePointsKeyKeepsTheBalanceAndStillRushes) {
  // An empty object is a valid reply here. The missing key must not be read as a balance of 0, so
  // the 5 stays.
  Reply("engine/rush_after_race", Json::object());
  VCWebRequests::BuyRushRepairEngine(car, Success(), Failure());
  SettleAt(1);
  EXPECT_EQ(store.user->Points(), 5);
  EXPECT_EQ(store.calls, std::vector<std::string>{carCall});
  EXPECT_EQ(succeeded.size(), 1u);
}

TEST_F(StoreFirstTest, ARushedRepairReplyOfTheWrongShapeChangesNothingAndCallsNothing) {
  size_t sent = 0;
  // An array in place of the object, then points as text, as a fraction, and as a number too large
  // for 32 bits (the signed limit is 2147483647).
  for (const char* payload : {"[1,2]", R"({"points":"12"})", R"({"points":1.5})",
                              R"({"points":9999999999})"}) {
    SCOPED_TRACE(payload);
    // Alerts and queues are emptied for each payload, so the alert checked at the end belongs to
    // this reply and nothing queued earlier carries over.
    services.alerts.clear();
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    Reply("engine/rush", Json::parse(payload));
    VCWebRequests::BuyRushEngine(car, Success(), Failure());
    SettleAt(++sent);
    EXPECT_EQ(store.user->Points(), 5);
    // The store's calls are not cleared between payloads, so this also covers the replies before.
    EXPECT_TRUE(store.calls.empty());
    EXPECT_TRUE(succeeded.empty());
    EXPECT_TRUE(failed.empty());
    // The request's unexpected-failure path: the restart alert.
    EXPECT_FALSE(services.alerts.empty());
  }
}

TEST_F(StoreFirstTest, AFailedPurchaseLeavesTheStoreAsItWas) {
  // The scripted code comes back as the error's IntValue; two different codes tell the two
  // purchases apart.
  ReplyError("engine/rush", 606);
  ReplyError("engine/repair", 605);
  VCWebRequests::BuyRushEngine(car, Success(), Failure());
  SettleAt(1);
  VCWebRequests::BuyRepairEngine(car, nullptr, Failure());
  SettleAt(2);
  // Runs past the five-second pause of a repair purchase, so a store change or callback delayed by
  // it would show up below.
  engine.RunFor(6.0);
  EXPECT_TRUE(store.calls.empty());
  EXPECT_EQ(store.user->Points(), 5);
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0].IntValue(), 606);
  EXPECT_EQ(failed[1].IntValue(), 605);
  // An error code from the server goes to the failure callback and raises no alert, unlike a reply
  // of the wrong shape.
  EXPECT_TRUE(services.alerts.empty());
}

TEST_F(StoreFirstTest, TheRepairPurchaseStartsTheRepairThenLetsFramesRunForFiveSeconds) {
  // Worn but with no repair running, so that there is a repair to start.
  Wear();
  std::vector<Json> results;
  VCWebRequests::BuyRepairEngine(car, [&](const Json& value) { results.push_back(value); },
                                 Failure());
  // Stops as soon as the store has been called, which makes the clock and frame readings below the
  // start of the pause.
  ASSERT_TRUE(engine.RunUntil([&] { return !store.calls.empty(); }, 400'000));
  EXPECT_EQ(store.calls,
            std::vector<std::string>{"StartUserCarEngineRepair " + std::to_string(car->UserCarID)});
  const double started = engine.unscaledTime();
  const int64_t frames = engine.frameCount();
  ASSERT_TRUE(engine.RunUntil([&] { return !results.empty(); }, 10'000));
  EXPECT_GE(engine.unscaledTime() - started, 4.99);
  EXPECT_LE(engine.unscaledTime() - started, 5.1);
  // 295 frames in about five seconds is some 59 a second: the pause is spread over running frames.
  // A wait that blocked the engine would let hardly any pass.
  EXPECT_GE(engine.frameCount() - frames, 295);
  EXPECT_EQ(results, std::vector<Json>{Json(true)});
  // Another stretch longer than the pause, to show that the result is not delivered a second time.
  engine.RunFor(6.0);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(failed.empty());
}

TEST_F(StoreFirstTest, TheStarterPackHandsOverTheBoughtCarOrFailsWith149) {
  Reply("store/starter_pack", Json{{"UserCar", Json{{"__type", "UserCar"}, {"userCarID", 12}}}});
  std::vector<Error> packFailures;
  // Kept apart from the fixture's `failed`, since the third purchase below passes no failure
  // action at all.
  auto packFailure = [&](const Error& error) { packFailures.push_back(error); };
  VCWebRequests::BuyStarterPack(3, Success(), packFailure);
  SettleAt(1);
  ASSERT_EQ(succeeded.size(), 1u);
  ASSERT_TRUE(succeeded[0]);
  EXPECT_EQ(succeeded[0]->UserCarID, 12);

  // The request itself succeeds, but the reply holds no "UserCar", so the purchase ends in the
  // failure callback with the client's own code and an empty domain.
  Reply("store/starter_pack", Json{{"coins", 10}});
  VCWebRequests::BuyStarterPack(3, Success(), packFailure);
  SettleAt(2);
  ASSERT_EQ(packFailures.size(), 1u);
  EXPECT_EQ(packFailures[0].IntValue(), VCWebRequests::MissingCarErrorCode);
  EXPECT_EQ(packFailures[0].ErrorDomain(), "");
  // Without a failure callback nothing is called.
  VCWebRequests::BuyStarterPack(3, Success(), nullptr);
  // Neither list grows: without a failure callback the missing car is not passed to the success
  // callback as null either.
  SettleAt(3);
  EXPECT_EQ(succeeded.size(), 1u);
  EXPECT_EQ(packFailures.size(), 1u);
}

TEST_F(StoreFirstTest, StoreSalesReachTheSalesManagerOnlyWhenThereAreSome) {
  size_t sent = 0;
  // An empty list, a missing key and a reply that is no object must all be passed over quietly;
  // the last payload alone has a sale.
  for (const char* payload : {R"({"sales":[]})", R"({"other":1})", "[1]", R"({"sales":[{"id":1}]})"}) {
    Reply("store/iap_sales", Json::parse(payload));
    VCWebRequests::CheckInAppSales(4, nullptr);
    SettleAt(++sent);
  }
  ASSERT_EQ(sales.processed.size(), 1u);
  // The manager gets the bare list, without the object around it.
  EXPECT_EQ(sales.processed[0], Json::parse(R"([{"id":1}])"));
}

TEST_F(StoreFirstTest, OfferPaymentsAreSentByTheirIdsAndAnEmptyListWithoutAny) {
  // The request goes out even with no payments in the store, carrying an empty "ids" array.
  VCWebRequests::ClaimOfferwallPayments(nullptr, nullptr);
  SettleAt(1);
  for (const char* id : {"p-1", "p-2"}) {
    auto payment = std::make_shared<UserOfferPayment>();
    payment->Id = id;
    store.info->UserOfferPayments.push_back(payment);
  }
  VCWebRequests::ClaimOfferwallPayments(nullptr, nullptr);
  SettleAt(2);
  const auto sent = Record("store/offerwall");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].payload["ids"], Json::array());
  // The ids keep the order of the store's list.
  EXPECT_EQ(sent[1].payload["ids"], Json::array({"p-1", "p-2"}));
}

TEST_F(StoreFirstTest, TheLicenceSendsTheDefaultGenderAndNoBirthDateWhenThereIsNone) {
  store.user->SetUsername("Racer");
  VCWebRequests::UpdateUserLicenseInfo(nullptr, nullptr);
  SettleAt(1);
  const auto sent = Record("user/licence");
  ASSERT_EQ(sent.size(), 1u);
  // Comparing the vectors checks the order of the keys as well as their presence, and rules out an
  // extra key such as a birth date.
  EXPECT_EQ(sent[0].payloadKeys, (std::vector<std::string>{"username", "gender", "userID", "t"}));
  EXPECT_EQ(sent[0].payload["gender"], "unknown");
  EXPECT_TRUE(sent[0].payload["t"].is_number_integer());
}

TEST_F(StoreFirstTest, MetricsWithoutAPlayerSendOnlyTheActionList) {
  // With no user in the store there is no id to send, so the payload must be built without reading
  // one.
  store.user.reset();
  VCWebRequests::SendMetrics(Json{{"screen", "garage"}}, "opened");
  SettleAt(1);
  const auto sent = Record("metrics");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payloadKeys, std::vector<std::string>{"actions"});
  EXPECT_EQ(KeysOf(sent[0].payload["actions"][0]),
            (std::vector<std::string>{"action", "objectData", "t"}));
  EXPECT_TRUE(sent[0].payload["actions"][0]["t"].is_number());
}

TEST_F(StoreFirstTest, LookUpsMapTheirRepliesAndRefuseTheWrongClass) {
  // The same player reply serves both look-ups: accepted where a user is asked for, refused where
  // a car is.
  const Json otherPlayer{{"__type", "User"}, {"userID", "other-1"}};
  std::vector<std::shared_ptr<User>> users;
  Reply("user/with_cars/other-1", otherPlayer);
  VCWebRequests::GetUserAndCarsWithUserID("other-1", false,
                                          [&](const std::shared_ptr<User>& u) { users.push_back(u); },
                                          nullptr);
  SettleAt(1);
  ASSERT_EQ(users.size(), 1u);
  ASSERT_TRUE(users[0]);
  EXPECT_EQ(users[0]->UserID, "other-1");

  // A car asked for, a player given: the reply is refused, the callback not called.
  Reply("user/car/other-1/7", otherPlayer);
  VCWebRequests::GetUserCarForUser("other-1", 7, false, Success(), nullptr);
  SettleAt(2);
  EXPECT_TRUE(succeeded.empty());
  EXPECT_FALSE(services.alerts.empty());
}

TEST_F(StoreFirstTest, ThumbnailCarsAreReadInOrderAndAMissingListIsEmpty) {
  const std::string path = "user/thumb_cars/other-1";
  // One entry per callback, so a callback with an empty list can be told from no callback.
  std::vector<std::vector<std::shared_ptr<ThumbUserCar>>> lists;
  auto keep = [&](const std::vector<std::shared_ptr<ThumbUserCar>>& cars) { lists.push_back(cars); };
  Reply(path, Json::parse(R"({"thumbCars":[{"userCarID":3,"carID":9},{"userCarID":4,"carID":10}]})"));
  VCWebRequests::GetThumbUserCarsForUser("other-1", false, keep, nullptr);
  SettleAt(1);
  Reply(path, Json{{"none", 1}});
  VCWebRequests::GetThumbUserCarsForUser("other-1", false, keep, nullptr);
  SettleAt(2);
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 2u);
  EXPECT_EQ(lists[0][1]->UserCarID(), 4);
  EXPECT_TRUE(lists[1].empty());

  // Continues from the two requests already settled above.
  size_t sent = 2;
  // Refused, unlike a missing key: a reply that is no object, an object where the list belongs,
  // and a list entry that is no object.
  for (const char* payload : {"[1]", R"({"thumbCars":{"a":1}})", R"({"thumbCars":[1]})"}) {
    services.alerts.clear();
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    Reply(path, Json::parse(payload));
    VCWebRequests::GetThumbUserCarsForUser("other-1", false, keep, nullptr);
    SettleAt(++sent);
    EXPECT_EQ(lists.size(), 2u) << payload;
    EXPECT_FALSE(services.alerts.empty()) << payload;
  }
}

TEST_F(StoreFirstTest, PictureUploadsSendAPngAndAnswerWithTheNewAddress) {
  RecordingImages images;
  // The guard keeps the recording service installed until the test ends. `images` is declared
  // first so that it is destroyed after the guard.
  const auto installed = ServiceSlot<VCImageAddressService>::InstallScoped(images);
  Texture2D picture(1, 1);
  ASSERT_TRUE(picture.LoadImage(testsupport::MakePng(3, 2, 9, 8, 7)));
  std::vector<std::string> addresses;
  auto keep = [&](const std::string& address) { addresses.push_back(address); };

  // An answer without a version gives version 0.
  Reply("image/upload/kind2/team-1/4", Json::object());
  VCWebRequests::UploadImage(picture, "team-1", 2, "team-1", 4, keep, nullptr);
  SettleAt(1);
  // The 4 goes into the path while the address takes its version from the reply, hence
  // "team:team-1:5".
  Reply("image/upload/kind2/team-1/4", Json{{"teamImageVersion", 5}});
  VCWebRequests::UploadImage(picture, "team-1", 2, "team-1", 4, keep, nullptr);
  SettleAt(2);
  Reply("image/upload/kind0/me/5", Json{{"imageVersion", 6}});
  // The overload without a team id takes the signed-in player as owner: type 0, graphic "me" and
  // version 6 give "user:<id>:0:me:6:0".
  VCWebRequests::UploadImage(picture, 0, "me", 5, keep, nullptr);
  SettleAt(3);
  ASSERT_TRUE(engine.RunUntil([&] { return addresses.size() == 3; }, 400'000));
  EXPECT_EQ(addresses, (std::vector<std::string>{"team:team-1:0", "team:team-1:5",
                                                 "user:" + store.user->UserID + ":0:me:6:0"}));
  const auto teamUploads = Record("image/upload/kind2/team-1/4");
  ASSERT_EQ(teamUploads.size(), 2u);
  EXPECT_EQ(Record("image/upload/kind0/me/5").size(), 1u);
  const Json body = teamUploads[0].payload;
  EXPECT_EQ(body["contentType"], "image/png");
  EXPECT_EQ(body["images"][0]["imageName"], "");
  // Decoding the body and loading it again proves that it holds a readable PNG of the same
  // picture, not merely some text.
  const auto png = Security::Base64Decode(body["images"][0]["imageData"].get<std::string>());
  ASSERT_TRUE(png);
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(*png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.GetPixel(1, 1), picture.GetPixel(1, 1));
}

}  // namespace
