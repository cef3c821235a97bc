// The double's ad payments over HTTP, as a server keeps them: video grants and pending offer-wall
// payments survive a restart on the same state file, a repeat transaction pays nothing, and a
// time cut shortens the player's own delivery, installation or repair in the double's records
// (never another player's).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

Json Rewards() {
  return Json::array({{{"__type", "VideoAdReward"}, {"videoPayoutType", 0}, {"coins", 300}, {"points", 2}},
                      {{"__type", "VideoAdReward"}, {"videoPayoutType", 1}, {"speedUp", 600}},
                      {{"__type", "VideoAdReward"}, {"videoPayoutType", 3}, {"speedUp", 120}},
                      {{"__type", "VideoAdReward"}, {"videoPayoutType", 4}, {"speedUp", 120}},
                      {{"__type", "VideoAdReward"}, {"videoPayoutType", 5}, {"speedUp", 90}}});
}

class AdRewardTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    server_->SetVideoRewards(Rewards(), 2);
    player = Login("video-player");
    server_->WithState([&](devserver::StateStore& state) { car = state.Cars(player.userId, 0, 10).front().userCarId; });
  }
  void Restart() {
    server_.reset();
    StartServer();
    server_->SetVideoRewards(Rewards(), 2);
    player = Login("video-player");
  }
  HttpResult Claim(const std::string& transaction, int payout, int64_t userCar = 0, int64_t part = 0) {
    return As(player, "store/video_reward",
              Json{{"biller", "SponsorPay"}, {"transactionID", transaction}, {"payoutType", payout},
                   {"userCarID", userCar}, {"partID", part}});
  }
  devserver::CarRow Car(int64_t id) {
    devserver::CarRow row;
    server_->WithState([&](devserver::StateStore& state) { row = *state.Car(id); });
    return row;
  }
  double Now() const { return std::floor(server_->ServerTime()); }

  Session player;
  int64_t car = 0;
};

TEST_F(AdRewardTest, GrantsAndPendingOfferPaymentsSurviveARestartAndArePaidOnce) {
  const int64_t coins = Coins(player.userId);
  ASSERT_EQ(Claim("SponsorPayVideo-1", 0).ErrorCode(), 0);
  EXPECT_EQ(Coins(player.userId), coins + 300);
  server_->AddOfferPayment(player.userId, "offer-9", 40, 700);

  Restart();
  const Json extras = player.payload["extraLoginInfo"];
  EXPECT_EQ(extras["videoAdLimits"], 1);
  ASSERT_TRUE(extras.contains("userOfferPayments")) << extras.dump();
  EXPECT_EQ(extras["userOfferPayments"][0]["id"], "offer-9");
  // The transaction granted before the restart is answered with its grant and pays nothing.
  const HttpResult repeat = Claim("SponsorPayVideo-1", 0);
  ASSERT_EQ(repeat.ErrorCode(), 0);
  EXPECT_EQ(repeat.payload["videoAdReward"]["coins"], 300);
  EXPECT_EQ(Coins(player.userId), coins + 300);
  const HttpResult offers = As(player, "store/offerwall", Json{{"ids", Json::array({"offer-9", "offer-9"})}});
  ASSERT_EQ(offers.ErrorCode(), 0);
  EXPECT_EQ(offers.payload["coins"], 700);
  EXPECT_EQ(offers.payload["points"], 40);
  EXPECT_EQ(Coins(player.userId), coins + 1000);

  Restart();
  EXPECT_FALSE(player.payload["extraLoginInfo"].contains("userOfferPayments"));
  // One more currency video reaches the limit of two; a third is refused.
  ASSERT_EQ(Claim("SponsorPayVideo-2", 0).ErrorCode(), 0);
  EXPECT_EQ(Claim("SponsorPayVideo-3", 0).ErrorCode(), 662);
  EXPECT_EQ(Coins(player.userId), coins + 1300);
}

TEST_F(AdRewardTest, ATimeCutShortensThePlayersOwnTimerInTheDoublesRecords) {
  const double now = Now();
  server_->WithState([&](devserver::StateStore& state) {
    state.SetCarDeliveredDate(car, now + 1000);
    for (const devserver::ItemRow& item : {devserver::ItemRow{"EngineUpgradePart", 17, 0, true, now},
                                           devserver::ItemRow{"Kit", 5, 0, true, now}}) {
      state.AddItem(car, item);
      state.SetItemInstallation(car, item);
    }
    state.SetEngineWear(car, 40, now);
  });
  ASSERT_EQ(Claim("cut-delivery", 1, car).ErrorCode(), 0);
  EXPECT_NEAR(Car(car).deliveredDate, now + 400, 0.5);
  // A cut past the arrival delivers the car.
  ASSERT_EQ(Claim("cut-delivery-2", 1, car).ErrorCode(), 0);
  EXPECT_EQ(Car(car).deliveredDate, 0);

  ASSERT_EQ(Claim("cut-part", 3, car, 17).ErrorCode(), 0);
  ASSERT_EQ(Claim("cut-kit", 4, car, 5).ErrorCode(), 0);
  server_->WithState([&](devserver::StateStore& state) {
    EXPECT_NEAR(state.Item(car, "EngineUpgradePart", 17)->installStart, now - 120, 0.5);
    EXPECT_NEAR(state.Item(car, "Kit", 5)->installStart, now - 120, 0.5);
  });
  ASSERT_EQ(Claim("cut-repair", 5, car).ErrorCode(), 0);
  EXPECT_NEAR(Car(car).repairStart, now - 90, 0.5);
  // The repeat of a cut cuts nothing more.
  ASSERT_EQ(Claim("cut-repair", 5, car).ErrorCode(), 0);
  EXPECT_NEAR(Car(car).repairStart, now - 90, 0.5);
  EXPECT_EQ(Car(car).engineDamage, 40);
}

TEST_F(AdRewardTest, ACutNamingAnotherPlayersCarChangesNothingOfTheirs) {
  const Session other = Login("other-video-player");
  int64_t theirs = 0;
  const double now = Now();
  server_->WithState([&](devserver::StateStore& state) {
    theirs = state.Cars(other.userId, 0, 10).front().userCarId;
    state.SetEngineWear(theirs, 40, now);
  });
  const HttpResult reply = Claim("cut-theirs", 5, theirs);
  ASSERT_EQ(reply.ErrorCode(), 0);
  EXPECT_EQ(reply.payload["videoAdReward"]["speedUp"], 90);
  EXPECT_NEAR(Car(theirs).repairStart, now, 0.5);
}

// A stored grant that no longer reads is answered as the server's failure, never as a reward.
TEST_F(AdRewardTest, AnUnreadableStoredGrantIsAnsweredAsAFailure) {
  server_->WithState([&](devserver::StateStore& state) {
    state.RecordVideoGrant(player.userId, "SponsorPayVideo-7", 0, "{\"coins\": 3");
  });
  const int64_t coins = Coins(player.userId);
  const HttpResult repeat = Claim("SponsorPayVideo-7", 0);
  EXPECT_EQ(repeat.ErrorCode(), 699);
  EXPECT_EQ(Coins(player.userId), coins);
}

// An invite reward of a type the catalogue lists is credited and uses one reward up; one of a
// type it does not list is refused and uses none.
TEST_F(AdRewardTest, AnInviteRewardOfAnUnknownTypeIsRefusedAndUsesNoneUp) {
  const int64_t coins = Coins(player.userId);
  EXPECT_EQ(As(player, "friends/viral_reward", Json{{"viralReward", 99}}).ErrorCode(), 607);
  EXPECT_EQ(Coins(player.userId), coins);
  const HttpResult known = As(player, "friends/viral_reward", Json{{"viralReward", 1}});
  ASSERT_EQ(known.ErrorCode(), 0);
  EXPECT_EQ(known.payload["viralRewardsRemaining"], 4) << known.payload.dump();
  EXPECT_EQ(Coins(player.userId), coins + 500);
}

}  // namespace
}  // namespace rawclient
