// What the race engine reads and writes of the signed-in player goes to the real player store
// once the race player services are installed: the results builder's player facts, and the
// post-race update's money, statistics and best times, which reach the game-server double.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/race_player_services.h"
#include "staticdata/static_data_manager.h"
#include "tests/player/player_double_fixture.h"

namespace {

class RacePlayerServicesTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadSamplePackage()); }
  User& user() { return *store().User(); }
  static int32_t ClassOfCar(int32_t carId) {
    const auto car = StaticDataManager::SharedInstance().CarByCarID(carId);
    return car ? car->CarClassID() : -1;
  }
  RacePlayerServices race;
};

TEST_F(RacePlayerServicesTest, TheResultsBuilderReadsTheSignedInPlayerThroughTheSlot) {
  RaceResultsPlayerInfo& info = ServiceSlot<RaceResultsPlayerInfo>::Get();
  ASSERT_EQ(&info, &race.PlayerInfo()) << "installed for the object's lifetime";
  EXPECT_EQ(info.SignedInUserID(), user().UserID);
  user().SetXp(1234);
  EXPECT_EQ(info.Xp(), 1234);
  ASSERT_FALSE(user().Cars.empty());
  const auto current = user().Cars.front();
  current->CarID = 4;  // a catalogue car of the sample's class 3
  user().CurrentUserCarID = current->UserCarID;
  ASSERT_EQ(ClassOfCar(4), 3);
  EXPECT_EQ(info.CurrentCarClassID(), 3);
  // No such car: the fallback car's class (the sample's tutorial car 31, of class 2).
  user().CurrentUserCarID = -5;
  ASSERT_EQ(ClassOfCar(RacePlayerServices::kFallbackCarID), 2);
  EXPECT_EQ(info.CurrentCarClassID(), 2);
}

TEST_F(RacePlayerServicesTest, ThePostRaceUpdateWritesTheStoreAndTheBestTimesReachTheDouble) {
  PostRacePlayerStore& slot = ServiceSlot<PostRacePlayerStore>::Get();
  ASSERT_EQ(&slot, &race.Store());
  slot.SetCoins(500);
  slot.SetPoints(7);
  EXPECT_EQ(user().Coins(), 500);
  EXPECT_EQ(user().Points(), 7);
  EXPECT_EQ(slot.Coins(), 500);
  EXPECT_EQ(slot.PlayerUserID(), user().UserID);
  EXPECT_GE(slot.Level(), 1);

  PostRaceUserStats stats{.RacesWon = 3, .TotalRacesRan = 9, .BiggestWin = 250, .BestET = 11.5, .BestRT = 0.25};
  slot.UpdateUserBestET(stats);
  const PostRaceUserStats back = slot.UserStats();
  EXPECT_EQ(back.RacesWon, 3);
  EXPECT_EQ(back.TotalRacesRan, 9);
  EXPECT_EQ(back.BiggestWin, 250);
  EXPECT_DOUBLE_EQ(back.BestET, 11.5);
  EXPECT_DOUBLE_EQ(back.BestRT, 0.25);
  ASSERT_TRUE(Until([&] {
    for (const auto& entry : SyncEntries()) {
      if (entry.value("action", "") == "UpdateUserBestET") return true;
    }
    return false;
  })) << "the double records the best times";

  slot.SetDailyBonusCapResetTime(1700000000.0);
  EXPECT_DOUBLE_EQ(slot.DailyBonusCapResetTime(), 1700000000.0);
}

TEST(RacePlayerServicesNoPlayerTest, WithoutASignedInPlayerTheAnswersAreTheDefaults) {
  RacePlayerServices race;
  EXPECT_EQ(race.PlayerInfo().SignedInUserID(), std::nullopt);
  EXPECT_EQ(race.PlayerInfo().CurrentTournamentOrderBy(), std::nullopt);
  EXPECT_EQ(race.Store().Coins(), 0);
  race.Store().SetCoins(10);  // nothing to write to, nothing made
  EXPECT_EQ(UserDataManager::SharedInstance().SignedInUser(), nullptr);
}

}  // namespace
