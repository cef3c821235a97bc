// The double's splash fixture and its two store rules: the log-in extras for every player, the
// daily bonus claimed once per server day and credited from the catalogue, and the fixture's
// starter pack sold: charged at its price, granting its car and boosts once, refused on a short
// balance, offered no more once bought.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

class SplashStoreTest : public DevServerTest {
 protected:
  void SetUp() override {
    StartServer([](devserver::DevServerOptions& options) {
      options.splashFixture = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data" / "sample" / "splash" / "fixture.json";
    });
    session = Login("device-splash");
  }
  int64_t Points() {
    int64_t points = 0;
    server_->WithState([&](devserver::StateStore& state) { points = state.Player(session.userId)->points; });
    return points;
  }
  void SetPoints(int64_t points) {
    server_->WithState([&](devserver::StateStore& state) {
      state.Charge(session.userId, 0, points - state.Player(session.userId)->points);
    });
  }
  int64_t Boosts() {
    int64_t boosts = 0;
    server_->WithState([&](devserver::StateStore& state) { boosts = state.Player(session.userId)->boosts; });
    return boosts;
  }
  Session session;
};

TEST_F(SplashStoreTest, EveryLogInCarriesTheFixtureWithTheDoublesAddress) {
  const Json& extras = session.payload["extraLoginInfo"];
  ASSERT_EQ(extras["splashScreens"].size(), 2u);
  EXPECT_EQ(extras["splashScreens"][0]["image"], server_->BaseUrl() + "files/news/splash_one");
  EXPECT_EQ(extras["starterPack"]["starterPackID"], 1);
  EXPECT_EQ(extras["displayLocation"], true);
  EXPECT_GT(extras["endDate"].get<int64_t>(), static_cast<int64_t>(server_->ServerTime()));
  EXPECT_TRUE(Login("device-other").payload["extraLoginInfo"].contains("starterPack"));
}

TEST_F(SplashStoreTest, TheDailyBonusIsCreditedOncePerServerDay) {
  const int64_t cash = Coins(session.userId);
  EXPECT_EQ(As(session, "store/daily_bonus", Json{{"day", 3}}).ErrorCode(), 0);
  EXPECT_EQ(Coins(session.userId), cash + 750);
  EXPECT_EQ(As(session, "store/daily_bonus", Json{{"day", 3}}).ErrorCode(), 661) << "the same day";
  EXPECT_EQ(As(session, "store/daily_bonus", Json{{"day", 4}}).ErrorCode(), 661) << "another day number";
  EXPECT_EQ(Coins(session.userId), cash + 750);
  server_->AdvanceClock(86400);
  EXPECT_EQ(As(session, "store/daily_bonus", Json{{"day", 4}}).ErrorCode(), 0) << "the next server day";
  EXPECT_EQ(Coins(session.userId), cash + 1750);
  for (const int day : {0, 8, 6}) {
    SCOPED_TRACE(day);
    EXPECT_NE(As(session, "store/daily_bonus", Json{{"day", day}}).ErrorCode(), 0);
  }
}

TEST_F(SplashStoreTest, TheStarterPackIsChargedAtItsPriceAndGrantedOnce) {
  SetPoints(39);
  EXPECT_EQ(As(session, "store/starter_pack", Json{{"starterPackID", 1}}).ErrorCode(), 606);
  EXPECT_EQ(Points(), 39);
  EXPECT_EQ(As(session, "store/starter_pack", Json{{"starterPackID", 2}}).ErrorCode(), 607) << "not the fixture's";

  SetPoints(40);
  const HttpResult bought = As(session, "store/starter_pack", Json{{"starterPackID", 1}});
  ASSERT_EQ(bought.ErrorCode(), 0) << bought.body;
  EXPECT_EQ(bought.payload["UserCar"]["carID"], 2);
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(Boosts(), 5);
  SetPoints(100);
  EXPECT_EQ(As(session, "store/starter_pack", Json{{"starterPackID", 1}}).ErrorCode(), 607) << "offered no more";
  EXPECT_EQ(Points(), 100);
  EXPECT_FALSE(Login("device-splash").payload["extraLoginInfo"].contains("starterPack"));
}

}  // namespace
}  // namespace rawclient
