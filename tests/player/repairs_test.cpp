// Engine repairs under the frame timers and a server clock behind the device: the delay from the
// truncated repair time, one timer per car, a video taking time off, the restart from the stored
// start date, and the banner that follows the player's setting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/localization.h"
#include "tests/player/pricing_fixture.h"

namespace {

class RepairsTest : public pricingtest::PricingFixture {
 protected:
  RepairsTest() {
    car->UserEngine->Damage = 75;  // 900 s of repair, 5000 coins
    store.User()->SetCoins(6000);
    store.userSettings().NotiRepairCompleted = true;
    Localization::Set("REPAIR_COMPLETED_TITLE", "Engine ready");
    Localization::Set("REPAIR_COMPLETED_TEXT", "Your {0} is repaired");
  }
  const std::string key = "1";  // the car's ObjectID
  UnityTimerInstance* Timer() {
    const auto it = store.RepairTimers().find(key);
    return it == store.RepairTimers().end() ? nullptr : it->second.Get();
  }
  // Seconds from now (device) until the car's timer is due.
  double DueIn() { return Timer()->FireDate() / 1e6 - world.now; }
};

TEST_F(RepairsTest, AStartChargesTheCashPriceAndRunsATimerOfTheWholeRepairTime) {
  world.now += 0.7;  // the server clock now shows a fraction of a second
  const double serverStart = ServerNow();
  ASSERT_NE(std::trunc(serverStart), serverStart);
  store.StartUserCarEngineRepair(car);

  EXPECT_EQ(store.User()->Coins(), 1000);
  EXPECT_DOUBLE_EQ(car->UserEngine->RepairStartDate, std::trunc(serverStart));
  ASSERT_NE(Timer(), nullptr);
  EXPECT_NEAR(DueIn(), 900.0, 1e-6);
  EXPECT_EQ(posted.notes, std::vector<std::string>{"EngineRepairStartedNotification 1"});

  Advance(899.5);
  EXPECT_EQ(car->UserEngine->Damage, 75);
  Advance(0.5);
  EXPECT_EQ(car->UserEngine->Damage, 0);
  EXPECT_EQ(car->UserEngine->RepairStartDate, 0);
  EXPECT_EQ(posted.notes.back(), "EngineRepairCompletedNotification 1");
  EXPECT_EQ(recorders.banners,
            std::vector<std::string>{"Engine ready|Your  is repaired|engine-repair-1|garage"});
}

TEST_F(RepairsTest, ASecondRepairReplacesTheFirstTimer) {
  store.StartUserCarEngineRepair(car);
  UnityTimerInstance* first = Timer();
  Advance(400);
  store.User()->SetCoins(6000);
  store.StartUserCarEngineRepair(car);
  EXPECT_TRUE(first->IsDeleted());
  EXPECT_EQ(store.RepairTimers().size(), 1u);
  EXPECT_NEAR(DueIn(), 900.0, 1e-6);

  Advance(500);  // the first repair's end
  EXPECT_EQ(car->UserEngine->Damage, 75);
  Advance(400);
  EXPECT_EQ(std::count(posted.notes.begin(), posted.notes.end(),
                       "EngineRepairCompletedNotification 1"),
            1);
}

TEST_F(RepairsTest, AVideoTakesTimeOffOrLeavesTheRestToTheRush) {
  store.StartUserCarEngineRepair(car);
  Advance(100);
  EXPECT_EQ(store.ReduceCarRepairTimeForUserCar(300, car), 500);
  EXPECT_NEAR(DueIn(), 500.0, 1.0);
  Advance(499);
  EXPECT_EQ(car->UserEngine->Damage, 75);
  Advance(1);
  EXPECT_EQ(car->UserEngine->Damage, 0);

  // A video worth more than what is left keeps the timer; the rush then completes once.
  posted.notes.clear();
  car->UserEngine->Damage = 75;
  store.StartUserCarEngineRepair(car);
  UnityTimerInstance* timer = Timer();
  EXPECT_LE(store.ReduceCarRepairTimeForUserCar(1000, car), 0);
  EXPECT_EQ(Timer(), timer);
  EXPECT_FALSE(timer->IsDeleted());
  store.RushRepairsForUserCar(car);
  EXPECT_TRUE(timer->IsDeleted());
  EXPECT_TRUE(store.RepairTimers().empty());
  Advance(1000);
  EXPECT_EQ(posted.notes, (std::vector<std::string>{"EngineRepairStartedNotification 1",
                                                    "EngineRepairCompletedNotification 1"}));
}

TEST_F(RepairsTest, ARestartReArmsFromTheStoredStartOrCompletesSilently) {
  car->UserEngine->RepairStartDate = std::trunc(ServerNow()) - 600;
  store.CleanupCarRepairsAndStartTimers(car);
  ASSERT_NE(Timer(), nullptr);
  EXPECT_NEAR(DueIn(), 300.0, 1.0);

  store.ClearTimers();
  car->UserEngine->RepairStartDate = std::trunc(ServerNow()) - 901;
  store.CleanupCarRepairsAndStartTimers(car);
  EXPECT_EQ(Timer(), nullptr);
  EXPECT_EQ(car->UserEngine->Damage, 0);
  EXPECT_EQ(car->UserEngine->RepairStartDate, 0);
  EXPECT_TRUE(posted.notes.empty());

  // Nothing to do without a repair.
  car->UserEngine->Damage = 75;
  store.CleanupCarRepairsAndStartTimers(car);
  EXPECT_EQ(Timer(), nullptr);
}

TEST_F(RepairsTest, WithTheSettingOffACompletionPostsButShowsNoBanner) {
  store.userSettings().NotiRepairCompleted = false;
  store.StartUserCarEngineRepair(car);
  Advance(900);
  EXPECT_EQ(posted.notes.back(), "EngineRepairCompletedNotification 1");
  EXPECT_TRUE(recorders.banners.empty());
}

}  // namespace
