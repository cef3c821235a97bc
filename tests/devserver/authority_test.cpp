// The double as the authority over money and items: purchases at, over and under the balance
// charged exactly once, items owned once, team creation with its cost, the sync entries (a
// collect's experience and the level awards of a race's), the street credit and the sales of a
// race against the computer, and the trade-in of a car won in a turf-war race.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

// Base for tests with one logged-in player. Balances are set directly in the server's state,
// requests go over HTTP through As, and results are checked both in the reply and in the state, so
// a reply that disagrees with the records is caught.
class AuthorityTest : public DevServerTest {
 protected:
  // The base set-up comes first because the log-in needs a running server. The starter car's id is
  // taken from the log-in reply, as the server chooses it.
  void SetUp() override {
    DevServerTest::SetUp();
    session = Login("device-authority");
    starterCar = session.payload["user"]["currentUserCarID"].get<int64_t>();
  }
  // Charge takes a signed change, not a balance, so the difference is passed: a player with 500
  // who should have 9000 is charged +8500, and one with 10000 is charged -1000.
  void SetCoins(int64_t coins) {
    server_->WithState([&](devserver::StateStore& state) {
      state.Charge(session.userId, coins - state.Player(session.userId)->coins, 0);
    });
  }
  // The same difference for the second currency, which the comments here call gems; coins are left
  // alone by the 0.
  void SetPoints(int64_t points) {
    server_->WithState([&](devserver::StateStore& state) {
      state.Charge(session.userId, 0, points - state.Player(session.userId)->points);
    });
  }
  // Counts in the server's records rather than in a reply, so a car given along with an error code
  // is noticed.
  int64_t CarCount() {
    int64_t count = 0;
    server_->WithState([&](devserver::StateStore& state) { count = state.CarCount(session.userId); });
    return count;
  }
  Session session;
  int64_t starterCar = 0;
};

TEST_F(AuthorityTest, CarPurchasesAtOverAndUnderTheBalanceAreChargedExactlyOnce) {
  const Json buy{{"carID", 1}, {"bodyColorID", 2}, {"currency", 0}};  // 9000 coins
  // Exactly the price: a check that wanted more than the price would refuse this purchase.
  SetCoins(9000);
  const HttpResult at = As(session, "car/buy", buy);
  ASSERT_EQ(at.ErrorCode(), 0) << at.body;
  EXPECT_EQ(at.payload["coins"], 0);
  EXPECT_EQ(at.payload["UserCar"]["carID"], 1);
  EXPECT_EQ(at.payload["UserCar"]["bodyColorID"], 2);
  EXPECT_EQ(Coins(session.userId), 0);
  // The starter car and the bought one.
  EXPECT_EQ(CarCount(), 2);

  // The balance is now 0, so the same request is refused with 605, the code for too few coins.
  // Elsewhere in these tests 606 stands for too few gems, 607 for an item that is not on offer and
  // 608 for a car that is not the player's.
  const HttpResult over = As(session, "car/buy", buy);
  EXPECT_EQ(over.ErrorCode(), 605);
  EXPECT_EQ(Coins(session.userId), 0);
  EXPECT_EQ(CarCount(), 2) << "a refused purchase gave a car";

  SetCoins(10000);
  EXPECT_EQ(As(session, "car/buy", buy).ErrorCode(), 0);
  EXPECT_EQ(Coins(session.userId), 1000);
  EXPECT_EQ(CarCount(), 3);

  // A car is paid in the currency asked for, never in the other one: a gem purchase of a car with
  // no gem price (car 1) and a cash purchase of a gem-only car (car 5) are not for sale, and
  // charge nothing; car 5 for gems costs 180 against a balance of 100.
  SetPoints(100);
  EXPECT_EQ(As(session, "car/buy", Json{{"carID", 1}, {"bodyColorID", 2}, {"currency", 1}}).ErrorCode(), 607);
  EXPECT_EQ(As(session, "car/buy", Json{{"carID", 5}, {"bodyColorID", 1}, {"currency", 0}}).ErrorCode(), 607);
  EXPECT_EQ(Coins(session.userId), 1000);
  EXPECT_EQ(CarCount(), 3);
  EXPECT_EQ(As(session, "car/buy", Json{{"carID", 5}, {"bodyColorID", 1}, {"currency", 1}}).ErrorCode(), 606);
  // An id that is not in the catalogue gets the same code as a car with no price in the requested
  // currency.
  EXPECT_EQ(As(session, "car/buy", Json{{"carID", 999}, {"bodyColorID", 1}}).ErrorCode(), 607);
}

TEST_F(AuthorityTest, PurchasesRacingForOneBalanceAreGrantedOnlyAsFarAsItReaches) {
  // 27100 coins pay for three cars at 9000 and leave 100, so a fourth grant would show as a wrong
  // count and a wrong balance.
  SetCoins(3 * 9000 + 100);
  // Atomic because the buyer threads count their replies at the same time; the expectations wait
  // until all have joined.
  std::atomic<int> granted{0}, refused{0};
  std::vector<std::thread> buyers;
  // Eight purchases, not one envelope sent eight times: each carries a sync sequence of its own.
  for (int i = 0; i < 8; ++i) {
    buyers.emplace_back([&, i] {
      // The request is built by hand here, so the payload has to name the player itself.
      const Json buy{{"userID", session.userId}, {"carID", 1}, {"bodyColorID", 1}};
      const HttpResult reply =
          Send(port(), "POST", "car/buy", Envelope(buy, session.sessionKey, std::to_string(900 + i)));
      (reply.ErrorCode() == 0 ? granted : refused)++;
    });
  }
  // The threads refer to locals of this test, so they must end before those are read or go out of
  // scope.
  for (auto& buyer : buyers) buyer.join();
  EXPECT_EQ(granted, 3);
  EXPECT_EQ(refused, 5);
  EXPECT_EQ(Coins(session.userId), 100);
  // The starter car and the three that were paid for.
  EXPECT_EQ(CarCount(), 4);
}

TEST_F(AuthorityTest, PartsWheelsPaintsAndRepairsAreOwnedOnceAndPaidOnce) {
  // The balance runs down through the test: 3000 less 900 for the body part is 2100, less 1500 for
  // the wheel is 600, less 500 for the paint is 100. A changed price moves every later figure.
  SetCoins(3000);
  const Json part{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1008}};  // 900, car 1
  const HttpResult first = As(session, "part/buy", part);
  ASSERT_EQ(first.ErrorCode(), 0) << first.body;
  EXPECT_EQ(first.payload["UserCar"]["userCarParts"][0]["partID"], 1008);
  EXPECT_EQ(Coins(session.userId), 2100);
  // The 2100 coins left would pay the 900 again, so 609 comes from owning the part and not from
  // the balance.
  EXPECT_EQ(As(session, "part/buy", part).ErrorCode(), 609);
  EXPECT_EQ(Coins(session.userId), 2100) << "a part owned already was charged again";

  // Each row breaks one condition. The last part does fit the car but costs 5200 against 2100
  // coins, so it gets the balance code instead of 607.
  const std::vector<std::pair<Json, int>> refused = {
      {Json{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1001}}, 607},   // another car's part
      {Json{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1003}}, 607},   // not for sale
      {Json{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 424242}}, 607},
      {Json{{"userCarID", 987654}, {"type", "BodyPart"}, {"id", 1008}}, 608},
      {Json{{"userCarID", starterCar}, {"type", "EngineUpgradePart"}, {"id", 2001}}, 605},  // 5200
  };
  for (const auto& [payload, code] : refused) {
    EXPECT_EQ(As(session, "part/buy", payload).ErrorCode(), code) << payload.dump();
  }
  EXPECT_EQ(Coins(session.userId), 2100);

  const HttpResult wheel =
      As(session, "part/buy", Json{{"userCarID", starterCar}, {"type", "WheelToCar"}, {"id", 4002}, {"diameter", 17}});
  ASSERT_EQ(wheel.ErrorCode(), 0) << wheel.body;
  // Owned beside the stock wheel the car came with.
  const Json& owned = wheel.payload["UserCar"]["wheelAndTireConfiguration"]["ownedWheelsList"];
  // Asserted rather than expected, because the next lines index the second entry.
  ASSERT_EQ(owned.size(), 2u) << owned.dump();
  EXPECT_EQ(owned[1]["wheelID"], 4002);
  EXPECT_EQ(owned[1]["diameter"], 17);
  EXPECT_EQ(Coins(session.userId), 600);

  const HttpResult paint = As(session, "car/paint", Json{{"userCarID", starterCar}, {"colorID", 2}});  // 500
  ASSERT_EQ(paint.ErrorCode(), 0);
  EXPECT_EQ(paint.payload["UserCar"]["bodyColorID"], 2);
  EXPECT_EQ(Coins(session.userId), 100);
  // 100 coins are left, which does not reach the price of this colour.
  EXPECT_EQ(As(session, "car/paint", Json{{"userCarID", starterCar}, {"colorID", 3}}).ErrorCode(), 605);

}

TEST_F(AuthorityTest, EngineRepairsArePricedByTheWearAndEndOnlyOnceTheirTimeIsUp) {
  const Json car{{"userCarID", starterCar}};
  SetCoins(1000);
  // Three codes tell the repair states apart: 655 when there is no wear to repair, 657 when no
  // repair is running, and 656 when one is running already or its time is not up.
  EXPECT_EQ(As(session, "engine/repair", car).ErrorCode(), 655) << "an engine as new";
  EXPECT_EQ(As(session, "engine/rush", car).ErrorCode(), 657) << "no repair runs";
  EXPECT_EQ(As(session, "engine/rush_after_race", car).ErrorCode(), 655);
  // The last argument is the start of a repair; 0 means none is running, so the engine is worn by
  // 50 and waiting.
  server_->WithState([&](devserver::StateStore& state) { state.SetEngineWear(starterCar, 50, 0); });
  // The wear was written straight into the state, so a new log-in is needed to see that the server
  // reports it to the client.
  session = Login("device-authority");
  EXPECT_EQ(session.payload["user"]["cars"][0]["userEngine"]["damage"], 50.0) << "the wear is reported";
  EXPECT_EQ(session.payload["extraLoginInfo"]["abRepairCostMultiplier"], 1.0);

  SetCoins(224);  // car 1: 9000 / 20 x 50 / 100
  EXPECT_EQ(As(session, "engine/repair", car).ErrorCode(), 605);
  // A full repair costs a twentieth of the car's 9000, which is 450; half wear makes 225. One coin
  // less was refused just before.
  SetCoins(225);
  const HttpResult repair = As(session, "engine/repair", car);
  ASSERT_EQ(repair.ErrorCode(), 0) << repair.body;
  EXPECT_EQ(Coins(session.userId), 0);
  EXPECT_GT(repair.payload["UserCar"]["userEngine"]["repairStartDate"].get<int64_t>(), 0);
  EXPECT_EQ(As(session, "engine/repair", car).ErrorCode(), 656) << "a repair bought twice";
  // 1800 s x 50 / 100 = 900 s, before its time.
  EXPECT_EQ(As(session, "engine/repair_complete", car).ErrorCode(), 656);
  // One second more than the 900 s the repair takes.
  server_->AdvanceClock(901);
  const HttpResult done = As(session, "engine/repair_complete", car);
  ASSERT_EQ(done.ErrorCode(), 0) << done.body;
  EXPECT_EQ(done.payload["UserCar"]["userEngine"]["damage"], 0.0);
  EXPECT_EQ(done.payload["UserCar"]["userEngine"]["repairStartDate"], 0);
  // The engine is as new: a second end (the client reports the end of a rushed repair too) is a
  // success that changes nothing.
  const HttpResult again = As(session, "engine/repair_complete", car);
  ASSERT_EQ(again.ErrorCode(), 0) << again.body;
  EXPECT_EQ(again.payload["UserCar"]["userEngine"]["damage"], 0.0);

  // A rush pays the started hours of the time left: 4 gems an hour, nothing inside 300 s.
  server_->WithState([&](devserver::StateStore& state) { state.SetEngineWear(starterCar, 100, 0); });
  // Full wear costs the whole 450 coins and takes the whole 1800 s.
  SetCoins(450);
  ASSERT_EQ(As(session, "engine/repair", car).ErrorCode(), 0);
  // The repair has just begun, so about half an hour is left. That counts as one started hour, 4
  // gems, and 3 are one too few.
  SetPoints(3);
  EXPECT_EQ(As(session, "engine/rush", car).ErrorCode(), 606);
  SetPoints(4);
  const HttpResult rush = As(session, "engine/rush", car);
  ASSERT_EQ(rush.ErrorCode(), 0) << rush.body;
  EXPECT_EQ(rush.payload["points"], 0);
  EXPECT_EQ(rush.payload["UserCar"]["userEngine"]["damage"], 0.0);
  // A known balance that differs from 0, so the reply below shows that ending the repair neither
  // charges nor refunds anything.
  SetCoins(70);
  const HttpResult afterRush = As(session, "engine/repair_complete", car);
  ASSERT_EQ(afterRush.ErrorCode(), 0) << "the end of a rushed repair: " << afterRush.body;
  EXPECT_EQ(afterRush.payload["coins"], 70);
  EXPECT_EQ(afterRush.payload["points"], 0);
  EXPECT_EQ(afterRush.payload["UserCar"]["userEngine"]["repairStartDate"], 0);
  // A worn engine that no repair runs on has nothing to end.
  server_->WithState([&](devserver::StateStore& state) { state.SetEngineWear(starterCar, 100, 0); });
  EXPECT_EQ(As(session, "engine/repair_complete", car).ErrorCode(), 657);
  server_->WithState([&](devserver::StateStore& state) { state.SetEngineWear(starterCar, 100, 0); });
  SetCoins(450);
  ASSERT_EQ(As(session, "engine/repair", car).ErrorCode(), 0);
  // 1800 s less 1600 s leaves 200 s, inside the free 300 s. The gems were at 0 after the earlier
  // rush, so a charge would be refused.
  server_->AdvanceClock(1600);
  EXPECT_EQ(As(session, "engine/rush", car).ErrorCode(), 0) << "200 s left: free";

  // After a race the whole repair at once: ceil(4 x 1.1) = 5 gems.
  server_->WithState([&](devserver::StateStore& state) { state.SetEngineWear(starterCar, 100, 0); });
  SetPoints(4);
  EXPECT_EQ(As(session, "engine/rush_after_race", car).ErrorCode(), 606);
  // One gem less was refused above: 4.4 is rounded up to 5, not down to 4. No repair needs to have
  // been started for this request.
  SetPoints(5);
  const HttpResult instant = As(session, "engine/rush_after_race", car);
  ASSERT_EQ(instant.ErrorCode(), 0) << instant.body;
  EXPECT_EQ(instant.payload["points"], 0);
  EXPECT_EQ(instant.payload["UserCar"]["userEngine"]["damage"], 0.0);
}

TEST_F(AuthorityTest, AKitIsSoldOnlyForItsCarOnceAndWithinTheBalance) {
  const Json kit{{"userCarID", starterCar}, {"type", "Kit"}, {"id", 3003}};  // 4000, car 1
  // One coin under the kit's price of 4000.
  SetCoins(3999);
  EXPECT_EQ(As(session, "part/buy", kit).ErrorCode(), 605);
  SetCoins(4500);
  // The balance now covers kit 3003, so its refusal in the last row comes from the unknown car and
  // not from the money.
  const std::vector<std::pair<Json, int>> refused = {
      {Json{{"userCarID", starterCar}, {"type", "Kit"}, {"id", 3001}}, 607},  // car 2's kit
      {Json{{"userCarID", starterCar}, {"type", "Kit"}, {"id", 424242}}, 607},
      {Json{{"userCarID", 987654}, {"type", "Kit"}, {"id", 3003}}, 608},
  };
  for (const auto& [payload, code] : refused) {
    EXPECT_EQ(As(session, "part/buy", payload).ErrorCode(), code) << payload.dump();
  }
  EXPECT_EQ(Coins(session.userId), 4500) << "a refused kit was charged";

  const HttpResult bought = As(session, "part/buy", kit);
  ASSERT_EQ(bought.ErrorCode(), 0) << bought.body;
  const Json& kits = bought.payload["UserCar"]["userEngine"]["userKits"];
  ASSERT_EQ(kits.size(), 1u) << kits.dump();
  EXPECT_EQ(kits[0]["kitID"], 3003);
  // Buying puts the kit in the engine's list without fitting it.
  EXPECT_EQ(kits[0]["installed"], false);
  EXPECT_EQ(Coins(session.userId), 500);
  // More than the price again, so the refusal can come from nothing but the kit being owned.
  SetCoins(5000);
  EXPECT_EQ(As(session, "part/buy", kit).ErrorCode(), 609);
  EXPECT_EQ(Coins(session.userId), 5000) << "a kit owned already was charged again";
}

TEST_F(AuthorityTest, TimedInstallationsDeliveriesAndBuyBacksFollowTheServerClock) {
  SetCoins(20000);
  SetPoints(100);
  const Json part{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1204}};  // 600 s
  const Json aero{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1202}};  // 1800 s
  const Json tire{{"userCarID", starterCar}, {"type", "TireToCar"}, {"id", 5002}};
  // One request and the code it must answer. The optional before runs right ahead of the request,
  // to move the clock, set the gems or mark the car as lost.
  struct Step {
    const char* path;
    Json payload;
    int code;
    std::function<void()> before;
  };
  // The rows share one player and build on each other, so their order matters. Codes: 650 no
  // installation is running, 651 it is not finished, 652 it is installing or installed already,
  // 653 no delivery is under way, 654 the car is not lost. The clock moves by exactly the 600 s of
  // the first part, which is enough to finish it. The buy-back fails with 606 because the aero
  // part's rush has used the last 4 gems.
  const std::vector<Step> steps = {
      {"part/install", part, 607, nullptr},  // not bought yet
      {"part/finish", part, 607, nullptr},
      {"part/buy", part, 0, nullptr},
      {"part/finish", part, 650, nullptr},  // bought, not installing
      {"part/rush", part, 650, nullptr},
      {"part/install", part, 0, nullptr},
      {"part/install", part, 652, nullptr},  // installing already
      {"part/finish", part, 651, nullptr},   // before its time
      {"part/finish", part, 0, [&] { server_->AdvanceClock(600); }},
      {"part/finish", part, 650, nullptr},  // installed
      {"part/install", part, 652, nullptr},
      {"part/buy", aero, 0, nullptr},
      {"part/install", aero, 0, nullptr},
      {"part/rush", aero, 606, [&] { SetPoints(3); }},
      {"part/rush", aero, 0, [&] { SetPoints(4); }},  // one started hour
      {"part/finish", aero, 650, nullptr},
      {"part/buy", tire, 0, nullptr},
      {"part/install", tire, 0, nullptr},  // fitted at once
      {"part/finish", tire, 650, nullptr},
      {"car/buy_back", Json{{"userCarID", starterCar}}, 654, nullptr},
      {"car/buy_back", Json{{"userCarID", starterCar}}, 606,  // bought back for gems
       [&] { server_->WithState([&](auto& state) { state.SetCarLost(starterCar, true, 900000); }); }},
      {"rushCarDelivery", Json{{"userCarID", starterCar}}, 653, nullptr},
  };
  for (const Step& step : steps) {
    // An empty function must not be called, hence the check.
    if (step.before) step.before();
    const HttpResult reply = As(session, step.path, step.payload);
    EXPECT_EQ(reply.ErrorCode(), step.code) << step.path << " " << step.payload.dump() << " " << reply.body;
    // A success carries the car and both balances, whichever operation it was; a refusal is
    // checked by its code alone.
    if (step.code == 0) {
      EXPECT_EQ(reply.payload["UserCar"]["userCarID"], starterCar) << step.path;
      EXPECT_TRUE(reply.payload.contains("coins") && reply.payload.contains("points")) << step.path;
    }
  }
  server_->WithState([&](devserver::StateStore& state) {
    EXPECT_EQ(state.Player(session.userId)->points, 0) << "the rush's one started hour";
  });

  // A bought car arrives after its delivery time on the server clock; a rush delivers it.
  SetCoins(9000);
  // Taken before the purchase, so the delivery date can be compared with it. The 2 s tolerance
  // below covers the time the request itself takes.
  const double bought = server_->ServerTime();
  const HttpResult car = As(session, "car/buy", Json{{"carID", 1}, {"bodyColorID", 1}});
  ASSERT_EQ(car.ErrorCode(), 0) << car.body;
  const Json& delivery = car.payload["UserCar"];
  EXPECT_NEAR(delivery["deliveredDate"].get<double>(), bought + 3600, 2.0);
  // The start date is a whole number while the delivery date is read as a double, so the latter is
  // cut to whole seconds before the two are compared.
  EXPECT_EQ(delivery["purchaseStartDate"].get<int64_t>() + 3600,
            static_cast<int64_t>(delivery["deliveredDate"].get<double>()));
  // The id of the car just bought; the starter car has no delivery to rush.
  const Json rush{{"userCarID", delivery["userCarID"]}};
  // The gems stand at 0 after the steps above. The delivery's 3600 s are one hour, so 4 gems are
  // enough below.
  EXPECT_EQ(As(session, "rushCarDelivery", rush).ErrorCode(), 606);
  SetPoints(4);
  const HttpResult rushed = As(session, "rushCarDelivery", rush);
  ASSERT_EQ(rushed.ErrorCode(), 0) << rushed.body;
  // 0 marks a car that has arrived, which is why rushing it a second time answers 653.
  EXPECT_EQ(rushed.payload["UserCar"]["deliveredDate"], 0);
  EXPECT_EQ(rushed.payload["points"], 0);
  EXPECT_EQ(As(session, "rushCarDelivery", rush).ErrorCode(), 653);
}

TEST_F(AuthorityTest, OneInstallationRunsPerPartCategory) {
  SetCoins(20000);
  SetPoints(100);
  // Both performance body parts of the starter car (category 94).
  const Json panels{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1201}};
  const Json aero{{"userCarID", starterCar}, {"type", "BodyPart"}, {"id", 1202}};
  const Json tire{{"userCarID", starterCar}, {"type", "TireToCar"}, {"id", 5002}};
  // Both parts are bought before either is installed, so the refusal below comes from the running
  // installation and not from a part that is not owned.
  const std::vector<std::pair<const char*, Json>> bought = {{"part/buy", panels}, {"part/buy", aero}};
  for (const auto& [path, payload] : bought) ASSERT_EQ(As(session, path, payload).ErrorCode(), 0) << payload.dump();
  EXPECT_EQ(As(session, "part/install", panels).ErrorCode(), 0);
  EXPECT_EQ(As(session, "part/install", aero).ErrorCode(), 652) << "its category is installing";
  // Items of other kinds are not held up.
  ASSERT_EQ(As(session, "part/buy", tire).ErrorCode(), 0);
  EXPECT_EQ(As(session, "part/install", tire).ErrorCode(), 0);
  // The rush ends the first installation at once, which frees the category for the second part
  // without moving the clock.
  EXPECT_EQ(As(session, "part/rush", panels).ErrorCode(), 0);
  EXPECT_EQ(As(session, "part/install", aero).ErrorCode(), 0) << "the category's installation has ended";
}

TEST_F(AuthorityTest, ATeamCostsItsCreationCostOnceAndOnlyOneTeamAPlayer) {
  // The quotes and the slash check that a name passes through the JSON and the records unchanged.
  const Json team{{"team", Json{{"__type", "Team"}, {"teamName", "Nite \"S\" / Crew"}}}};
  // A team costs 1000 coins: 999 are refused with 94, and 1001 leave 1.
  SetCoins(999);
  EXPECT_EQ(As(session, "team/create", team).ErrorCode(), 94);
  EXPECT_EQ(Coins(session.userId), 999);
  // The refused creation must not have reserved the name, so it is still free here.
  EXPECT_EQ(As(session, "team/check_name", Json{{"name", "Nite \"S\" / Crew"}}).ErrorCode(), 0);
  SetCoins(1001);
  const HttpResult created = As(session, "team/create", team);
  ASSERT_EQ(created.ErrorCode(), 0) << created.body;
  EXPECT_EQ(created.payload["Team"]["teamName"], "Nite \"S\" / Crew");
  EXPECT_EQ(created.payload["UserNonAtomic"]["coins"], 1);
  EXPECT_EQ(Coins(session.userId), 1);
  // One coin would not pay for a team either, yet the answer is 113: membership is judged before
  // the balance.
  EXPECT_EQ(As(session, "team/create", team).ErrorCode(), 113) << "already in a team";
  EXPECT_EQ(Coins(session.userId), 1);

  const Session other = Login("device-other");
  // Plenty of coins, so none of the refusals below can come from the cost.
  server_->WithState([&](devserver::StateStore& state) { state.Charge(other.userId, 60000, 0); });
  const int64_t before = Coins(other.userId);
  EXPECT_EQ(As(other, "team/create", team).ErrorCode(), 83) << "a taken name";
  EXPECT_EQ(As(other, "team/check_name", Json{{"name", "Nite \"S\" / Crew"}}).ErrorCode(), 83);
  EXPECT_EQ(As(other, "team/check_name", Json{{"name", "nite \"s\" / crew"}}).ErrorCode(), 0)
      << "only the exact name is taken";
  EXPECT_EQ(Coins(other.userId), before);
  // A missing name and one that is too long have codes of their own: 611 for the empty one, 112
  // for 65 characters.
  EXPECT_EQ(As(other, "team/create", Json{{"team", Json{{"teamName", ""}}}}).ErrorCode(), 611);
  EXPECT_EQ(As(other, "team/create", Json{{"team", Json{{"teamName", std::string(65, 'n')}}}}).ErrorCode(),
            112);
  EXPECT_EQ(Coins(other.userId), before);
}

TEST_F(AuthorityTest, TeamReadsAnswerTheTeamItsMembersAndEmptyLists) {
  // Asked before the team exists, the rank is an empty object rather than an error.
  EXPECT_EQ(As(session, "turfwar/rank", Json{{"eventID", 1}, {"cityID", 2}}).payload, Json::object())
      << "no team, no entry";
  SetCoins(60000);
  const std::string teamId =
      As(session, "team/create", Json{{"team", Json{{"teamName", "Crew"}}}}).payload["Team"]["teamID"];
  const Session other = Login("device-member");
  // The second member is written straight into the state, with 1300 XP to put him on another level
  // than the creator.
  server_->WithState([&](devserver::StateStore& state) {
    state.SetTeam(other.userId, teamId);
    state.SetXp(other.userId, 1300);
  });

  const HttpResult team = As(other, "team/get/" + teamId, Json::object());
  ASSERT_EQ(team.ErrorCode(), 0) << team.body;
  EXPECT_EQ(team.payload["teamName"], "Crew");
  EXPECT_EQ(team.payload["creatorID"], session.userId);
  // The creator comes first with rank 1, and the member added later follows with rank 3. The size
  // is asserted because both entries are indexed.
  ASSERT_EQ(team.payload["teamMembers"].size(), 2u);
  EXPECT_EQ(team.payload["teamMembers"][0]["userID"], session.userId);
  EXPECT_EQ(team.payload["teamMembers"][0]["memberRankID"], 1);
  EXPECT_EQ(team.payload["teamMembers"][1]["memberRankID"], 3);
  // Each member's experience and the level the client reckons from it (level 3 lasts to 1250).
  EXPECT_EQ(team.payload["teamMembers"][0]["level"], 2);
  EXPECT_EQ(team.payload["teamMembers"][1]["xp"], 1300);
  // 1300 is past the 1250 where level 3 ends, so this member is at level 4.
  EXPECT_EQ(team.payload["teamMembers"][1]["level"], 4);
  EXPECT_EQ(As(other, "team/get/t-404", Json::object()).ErrorCode(), 84) << "a team that is gone";

  for (const std::string& path : {"team/invitations/" + other.userId, "team/recruits/" + teamId,
                                 std::string("team/bank/transactions")}) {
    // With nothing to list the payload is an empty array, not an empty object.
    EXPECT_EQ(As(other, path, Json::object()).payload, Json::array()) << path;
  }
  // The score board lists the asker's team in joining order, every member at 0 points.
  const Json board = As(session, "turfwar/score_board", Json{{"eventID", 1}, {"cityID", 2}}).payload["memberPoints"];
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0]["userID"], team.payload["teamMembers"][0]["userID"]);
  EXPECT_EQ(board[1]["userID"], team.payload["teamMembers"][1]["userID"]);
  EXPECT_EQ(board[1]["score"], 0);
  EXPECT_EQ(As(session, "turfwar/rank", Json{{"eventID", 1}, {"cityID", 2}})
                .payload["leaderboardEntry"]["teamID"],
            teamId);
  // Like the recorded-only operations, the reads check only the envelope.
  EXPECT_EQ(Post(port(), "team/get/" + teamId, Json{{"userID", nullptr}}).payload["teamID"], teamId);
}

TEST_F(AuthorityTest, SyncEntriesAreRecordedAndCurrentCarSaleAndBestTimesApplied) {
  const HttpResult bought = As(session, "car/buy", Json{{"carID", 1}, {"bodyColorID", 1}});
  const int64_t second = bought.payload["UserCar"]["userCarID"].get<int64_t>();
  // The sequence of the last reply is the base for the checks below: each sync answers with the
  // next number, even one whose action list is empty.
  const int64_t sequence = bought.envelope["syncSequence"].get<int64_t>();
  // Read after the purchase, so the sale of the starter car is the one change of coins left to
  // measure.
  const int64_t coins = Coins(session.userId);
  // The order counts: the second car becomes the current one before the starter car is sold. The
  // mission entry has no effect checked here beyond being recorded.
  const Json actions = Json::array({
      Json{{"action", "SetCurrentCar"}, {"data", Json{{"userCarID", second}}}, {"t", 1798761600}},
      Json{{"action", "UpdateUserBestET"}, {"data", Json{{"bestET", 11.25}, {"bestRT", 0.31}}}, {"t", 1798761601}},
      Json{{"action", "SellCar"}, {"data", Json{{"userCarID", starterCar}}}, {"t", 1798761602}},
      Json{{"action", "MissionProgress"}, {"data", Json{{"missionID", 41}}}, {"t", 1798761603}},
  });
  const HttpResult first = As(session, "sync", Json{{"syncActions", actions}});
  ASSERT_EQ(first.ErrorCode(), 0) << first.body;
  EXPECT_EQ(first.envelope["syncSequence"], sequence + 1);
  EXPECT_EQ(As(session, "sync", Json{{"syncActions", Json::array()}}).envelope["syncSequence"], sequence + 2);
  server_->WithState([&](devserver::StateStore& state) {
    const auto player = state.Player(session.userId);
    EXPECT_EQ(player->currentCar, second);
    EXPECT_DOUBLE_EQ(player->bestET, 11.25);
    EXPECT_DOUBLE_EQ(player->bestRT, 0.31);
    EXPECT_FALSE(state.Car(starterCar)) << "the sold car is still there";
    // 9000 / 4 = 2250.
    EXPECT_EQ(player->coins, coins + 2250) << "a quarter of the Civa Hatch's 9000, as the client pays";
    // All four actions of the first sync; the empty one adds no entry.
    EXPECT_EQ(state.SyncEntryCount(session.userId), 4);
  });
}

TEST_F(AuthorityTest, ARegistrationIsPaidInGemsOrRefused) {
  // The starter car is a Street car: its registration costs the class's 100 gems.
  const auto points = [&] {
    int64_t value = 0;
    server_->WithState([&](devserver::StateStore& state) { value = state.Player(session.userId)->points; });
    return value;
  };
  // The field is called carID but takes the id of the player's own car, as starterCar is, and not
  // a catalogue id.
  const auto registration = [&](int64_t car) {
    return Json{{"syncActions",
                 Json::array({Json{{"action", "RegisterCar"}, {"data", Json{{"carID", car}}}, {"t", 1798761600}}})}};
  };
  // Sets the gems to 150 by charging the difference: one registration at 100 fits and leaves 50, a
  // second does not.
  server_->WithState([&](devserver::StateStore& state) { state.Charge(session.userId, 0, 150 - state.Player(session.userId)->points); });
  const HttpResult paid = As(session, "sync", registration(starterCar));
  EXPECT_EQ(paid.ErrorCode(), 0) << paid.body;
  EXPECT_EQ(points(), 50);
  const HttpResult refused = As(session, "sync", registration(starterCar));
  EXPECT_EQ(refused.ErrorCode(), 606) << "too few gems";
  EXPECT_EQ(points(), 50) << "a refusal takes nothing";
  EXPECT_EQ(As(session, "sync", registration(999999)).ErrorCode(), 608) << "not the player's car";
}

// The sample's rounds of the Harbor Cup (missions 211 to 213, hidden) pay 100 XP each beside
// their cash; the goal First Win (mission 1, shown) 750 cash and 120 XP. Level 2 lasts to 250 XP,
// level 3 (1500 cash, 2 gems) to 1250.
TEST_F(AuthorityTest, CollectsCountExperienceAndARacesExperiencePaysTheLevelsItPasses) {
  // The xp, coins and points are gains over the whole list of missions, not per mission.
  struct Case {
    const char* what;
    std::vector<int64_t> missions;  // collected in this order, one sync each
    int64_t xp, coins, points;
  };
  // The third round takes the XP from 200 to 300, past 250, so level 3 adds 1500 coins and 2 gems
  // to the rounds' 2450 coins. In the third row the goal passes the same limit with 320 XP and
  // pays its 750 coins alone. The last row then earns nothing for level 3, because it was already
  // reached.
  const std::vector<Case> cases = {
      {"two rounds stay in level 2", {211, 212}, 200, 550 + 800, 0},
      {"the third round passes into level 3: its award is paid", {211, 212, 213}, 300, 550 + 800 + 1100 + 1500, 2},
      {"a goal collected by the player passes the level without an award", {211, 212, 1}, 320, 550 + 800 + 750, 0},
      {"a round after that goal stays in level 3", {211, 212, 1, 213}, 420, 550 + 800 + 750 + 1100, 0},
  };
  int device = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new device, and so a new player, for each row: XP and collected missions of one row must
    // not count in the next.
    const Session player = Login("device-xp-" + std::to_string(++device));
    int64_t coins = 0, points = 0;
    server_->WithState([&](devserver::StateStore& state) {
      coins = state.Player(player.userId)->coins;
      points = state.Player(player.userId)->points;
    });
    // One request per mission keeps the order of the list, which decides whether a round or the
    // goal passes the level.
    for (const int64_t mission : c.missions) {
      const Json collect{{"UserMission", Json{{"__type", "UserMission"}, {"missionID", mission},
                                              {"wasAwarded", 1}, {"wasCollected", 1}}}};
      const HttpResult reply = As(player, "sync", Json{{"syncActions", Json::array({Json{
          {"action", "UpdateUserMission"}, {"data", collect}, {"t", 1798761600}}})}});
      ASSERT_EQ(reply.ErrorCode(), 0) << reply.body;
    }
    server_->WithState([&](devserver::StateStore& state) {
      const auto row = state.Player(player.userId);
      EXPECT_EQ(row->xp, c.xp);
      // Compared as differences, so the test does not depend on what a new player starts with.
      EXPECT_EQ(row->coins - coins, c.coins);
      EXPECT_EQ(row->points - points, c.points);
    });
    // The counter has not moved since the first log-in, so this is the same player again.
    const Session again = Login("device-xp-" + std::to_string(device));
    EXPECT_EQ(again.payload["user"]["xp"], c.xp) << "the next log-in hands the client what it counted";
  }
}

// A campaign race lost without a foul pays the car class's lose prize (100 for the starter's
// Street class) as the client pays it, and counts as a loss of the prize day; a win, or a fouled
// race (reported as RaceFoul), pays nothing.
TEST_F(AuthorityTest, ALostCampaignRacePaysItsClasssLosePrizeAndCountsForTheDay) {
  const int64_t coins = Coins(session.userId);
  // Sends one race summary under the given action name. The three kinds of report differ in the
  // action and in won, nothing else.
  const auto report = [&](const char* action, bool won) {
    const Json summary{{"userCarID", starterCar}, {"round", 1}, {"won", won}};
    const HttpResult reply = As(session, "sync", Json{{"syncActions", Json::array({Json{
        {"action", action}, {"data", summary}, {"t", 1798761600}}})}});
    EXPECT_EQ(reply.ErrorCode(), 0) << reply.body;
  };
  report("RaceSummary", false);
  EXPECT_EQ(Coins(session.userId), coins + 100);
  report("RaceSummary", true);
  // Reported as not won, like the paid loss above, so it is the action name that keeps the prize
  // back.
  report("RaceFoul", false);
  EXPECT_EQ(Coins(session.userId), coins + 100) << "a win or a foul pays no campaign prize";
  report("RaceSummary", false);
  EXPECT_EQ(Coins(session.userId), coins + 200);
  const Session again = Login("device-authority");
  // Two lost races were reported as RaceSummary; the win and the foul are not counted.
  EXPECT_EQ(again.payload["extraLoginInfo"]["dpLosses"], 2);
}

TEST_F(AuthorityTest, RaceAgainstTheComputerEarnsStreetCreditByTheFixedRule) {
  struct Case {
    int won;
    bool perfectLaunch;
    int perfectShifts;
    bool fouled;
    int credit;
  };
  int total = 0;
  // A plain win earns 10, and a perfect launch with two perfect shifts makes it 19. A lost race
  // earns 2 here despite its launch and shifts, a foul takes everything even from a win, and fifty
  // shifts bring a win to no more than 30.
  for (const Case& c : {Case{1, true, 2, false, 19}, Case{1, false, 0, false, 10}, Case{0, true, 3, false, 2},
                        Case{1, true, 4, true, 0}, Case{1, false, 50, false, 30}}) {
    const HttpResult reply = As(session, "race/finish_ai",
                                Json{{"userCarID", starterCar}, {"perfectLaunch", c.perfectLaunch},
                                     {"perfectShifts", c.perfectShifts}, {"won", c.won}, {"elapsedTime", 12.5},
                                     {"reactionTime", 0.4}, {"fouled", c.fouled}, {"carHash", "x"}});
    ASSERT_EQ(reply.ErrorCode(), 0) << reply.body;
    EXPECT_EQ(reply.payload["streetCredits"], c.credit);
    total += c.credit;
  }
  server_->WithState([&](devserver::StateStore& state) {
    // The sum of the five replies, 19 + 10 + 2 + 0 + 30 = 61, so each race was credited once.
    EXPECT_EQ(state.Player(session.userId)->streetCredits, total);
  });
  // A report without the race's result is refused as incomplete with 611.
  EXPECT_EQ(As(session, "race/finish_ai", Json{{"userCarID", starterCar}}).ErrorCode(), 611);
}

// A race fixture's sales follow the running ones in the reply of a race against the computer and
// in no other reply; a fixture without a sales list stops the double from starting.
TEST_F(AuthorityTest, RaceSalesComeOnlyWithARaceAgainstTheComputer) {
  const auto fixture = dir_.path() / "race_sales.json";
  {
    // The inner scope closes the stream, so the file is complete before the server reads it.
    std::ofstream out(fixture);
    out << R"({"sales": [{"id": "race-only", "itemType": 0, "itemID": 2, "value": 25, "state": 0}]})";
  }
  // The running server has to go first, as the fixture is an option that a server takes when it
  // starts.
  server_.reset();
  StartServer([&](devserver::DevServerOptions& options) { options.raceSaleFixture = fixture; });
  server_->SetSales(Json::array({{{"id", "running"}, {"itemType", 0}, {"itemID", 3}, {"value", 10}, {"state", 0}}}));
  // The earlier session belongs to the server that was just replaced, so the test logs in again
  // and takes the new starter car.
  session = Login("device-race-sales");
  starterCar = session.payload["user"]["currentUserCarID"].get<int64_t>();
  // The whole reply is searched as text, so the sale is noticed wherever it might appear.
  EXPECT_EQ(session.payload.dump().find("race-only"), std::string::npos) << "not in the log-in";
  EXPECT_NE(session.payload.dump().find("running"), std::string::npos);
  const HttpResult reply = As(session, "race/finish_ai", Json{{"userCarID", starterCar}, {"won", 1}});
  ASSERT_EQ(reply.ErrorCode(), 0) << reply.body;
  // The running sale comes first and the fixture's follows it; the size is asserted before both
  // are indexed.
  ASSERT_EQ(reply.payload["sales"].size(), 2u);
  EXPECT_EQ(reply.payload["sales"][0]["id"], "running");
  EXPECT_EQ(reply.payload["sales"][1]["id"], "race-only");

  {
    // Opening the file again empties it. This time sales is an object where a list is needed.
    std::ofstream out(fixture);
    out << R"({"sales": {}})";
  }
  server_.reset();
  devserver::DevServerOptions options = Options();
  options.raceSaleFixture = fixture;
  // A server of the test's own, because the error that Start returns is what is checked here.
  devserver::DevServer refused(options);
  const auto error = refused.Start();
  // Start returns a text on failure and nothing on success, so its presence is asserted before it
  // is read.
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("race sale fixture"), std::string::npos) << *error;
}

TEST_F(AuthorityTest, AWonCarIsTradedInOnceForItsEventPointsAndOnlyByItsOwner) {
  int64_t won = 0;
  int64_t lost = 0;
  int64_t others = 0;
  // Three cars with different standing: one the player can trade in, one he has lost, and one
  // owned by another player.
  server_->WithState([&](devserver::StateStore& state) {
    won = state.AddCar(session.userId, 1, 2);
    lost = state.AddCar(session.userId, 1, 3);
    state.SetCarLost(lost, true, 100);
    others = state.AddCar(state.CreatePlayer("device-loser", 500, 5).userId, 1, 1);
  });
  const auto trade = [](int64_t car) {
    return Json{{"userCarID", car}, {"eventID", 12}, {"cityID", 4}, {"raceID", "race-tw"}};
  };
  // Makes a trade-in that is right except for one field: a null value removes the field, another
  // value replaces it.
  const auto without = [&](const char* key, Json value) {
    Json payload = trade(won);
    if (value.is_null()) {
      payload.erase(key);
    } else {
      payload[key] = value;
    }
    return payload;
  };
  // A missing, zero or empty race detail gives 611. A car of another player, a lost one and an
  // unknown one all give 608.
  const std::vector<std::pair<Json, int>> refused = {
      {without("eventID", nullptr), 611}, {without("cityID", 0), 611}, {without("raceID", nullptr), 611},
      {without("raceID", ""), 611},       {trade(others), 608},        {trade(lost), 608},
      {trade(987654), 608},
  };
  for (const auto& [payload, code] : refused) {
    EXPECT_EQ(As(session, "turfwar/event_points", payload).ErrorCode(), code) << payload.dump();
  }
  // The starter car, the won one and the lost one, which still counts. The other player's car does
  // not.
  EXPECT_EQ(CarCount(), 3) << "nothing left the garage on a refusal";
  const HttpResult reply = As(session, "turfwar/event_points", trade(won));
  ASSERT_EQ(reply.ErrorCode(), 0) << reply.body;
  EXPECT_EQ(reply.payload["eventPoints"], 1250);
  EXPECT_EQ(CarCount(), 2);
  // The car left the garage with the first trade-in, so the repeat finds no car of the player's
  // and pays no points again.
  EXPECT_EQ(As(session, "turfwar/event_points", trade(won)).ErrorCode(), 608) << "traded in once";
}

// With --engine-damage, a new player who starts without a car (the tutorial's) gets his first car,
// a collected goal's prize, with the wear the starting cars would come with; a prize car of a
// player who owns one already comes as new.
class EngineWearTest : public DevServerTest {
 protected:
  // Left empty so that the base does not start a server; the test starts one for each case with
  // its own options.
  void SetUp() override {}
};

TEST_F(EngineWearTest, ThePrizeCarOfAPlayerWithoutOneComesWithTheStartingWear) {
  // The wear is set to 5 in both cases, and they differ in the starting cars. That makes owning a
  // car the one thing that decides the prize car's damage.
  struct Case {
    const char* what;
    std::vector<int64_t> startingCars;
    int64_t prizeCar;  // its user car id
    double damage;     // of the prize car
  };
  const std::vector<Case> cases = {
      {"the first car", {}, 9001, 5},
      {"a second car", {1}, 9500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartServer([&](devserver::DevServerOptions& options) {
      options.startingCarIds = c.startingCars;
      options.startingEngineDamage = 5;
    });
    // The case's text is part of the device name, so each case has a player of its own.
    const Session player = Login(std::string("device-wear-") + c.what);
    // Sends one mission update; the car entry is added only when a car is given, as it is with the
    // collecting update.
    const auto sync = [&](Json mission, std::optional<Json> car) {
      Json data{{"UserMission", std::move(mission)}};
      if (car) data["UserCar"] = *car;
      return As(player, "sync", Json{{"syncActions", Json::array({Json{
          {"action", "UpdateUserMission"}, {"data", data}, {"t", 1798761600}}})}});
    };
    // The goal is reported in two steps, first as awarded and then as collected together with the
    // prize car.
    Json mission{{"__type", "UserMission"}, {"missionID", 1}, {"wasAwarded", 1}, {"wasCollected", 0}};
    ASSERT_EQ(sync(mission, std::nullopt).ErrorCode(), 0);
    mission["wasCollected"] = 1;
    const HttpResult collected =
        sync(mission, Json{{"userCarID", c.prizeCar}, {"carID", 11}, {"bodyColorID", 2}});
    ASSERT_EQ(collected.ErrorCode(), 0) << collected.body;
    server_->WithState([&](devserver::StateStore& state) {
      const auto car = state.Car(c.prizeCar);
      // The assertion leaves just this lambda, which is enough to keep the empty result from being
      // read in the lines after it.
      ASSERT_TRUE(car);
      EXPECT_EQ(car->engineDamage, c.damage);
      // The wear comes without a running repair, so the player has to start one himself.
      EXPECT_EQ(car->repairStart, 0);
    });
  }
}

}  // namespace
}  // namespace rawclient
