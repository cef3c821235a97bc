// The drivers' challenge over the sample catalogue, on the server clock (the device clock set by
// the test, the server a fixed offset behind it): the day number and expiry around the reset
// hour, the stage the log-in's races left start at, the car pick and its fallbacks, the stage
// records of the car bought for the computer user with their colours, the computer driver's
// target times from a seeded generator, the finished stage and the perk-raised prize.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/challenge/drivers_challenge_manager.h"
#include "foundation/game_timer.h"
#include "model/extra_login_info.h"
#include "model/model_services.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_mission.h"
#include "player/car_builder.h"
#include "player/store_ai_world.h"
#include "race/ai_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/player/player_double_fixture.h"

namespace {

constexpr double kDay = 20000.0 * 86400.0;  // a midnight, UTC
constexpr double kServerBehind = 20.0;

// Doubles the prizes of perk type 7.
class DoublingPerks : public PerksService {
 public:
  double PerkValueWithDoubleValue(double value, int32_t perkType, int64_t) override {
    return perkType == 7 ? value * 2.0 : value;
  }
};

class DriversChallengeTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override {
    StaticDataLibraryManager::SharedInstance().ClearAllLibraries();
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    ASSERT_FALSE(StaticDataManager::SharedInstance().ConfigureGameSettings().has_value());
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    AIManager::SharedInstance().SetWorld(std::make_shared<StoreAIWorld>());
    engine.SetUtcNowOverride([this] { return deviceNow; });
    SetServerNow(kDay + 12 * 3600.0);
  }
  void TearDown() override { engine.SetUtcNowOverride(nullptr); }

  // The server clock reads `now`; the device runs kServerBehind ahead of it.
  void SetServerNow(double now) {
    deviceNow = now + kServerBehind;
    ASSERT_TRUE(GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(static_cast<int64_t>(now))));
  }
  void MoveServerTo(double now) { deviceNow = now + kServerBehind; }
  // A configured manager: races left and class as the log-in gave them.
  void Configure(DriversChallengeManager& manager, int32_t racesLeft, int32_t carClassID) {
    store().ExtraLoginInfo->DcRacesLeft = racesLeft;
    store().ExtraLoginInfo->DcCarClassID = carClassID;
    manager.ConfigureWithStaticDataManager(&StaticDataManager::SharedInstance(), &AIManager::SharedInstance(),
                                           &GameTimer::SharedInstance());
  }
  int32_t RacesPerDay() { return StaticDataManager::SharedInstance().GameSettings().DcRacePerDay; }

  double deviceNow = 0;
  CarBuilderServices carBuilder;
  const SlotInstallation<OwnedObjectFactory> factory = ServiceSlot<OwnedObjectFactory>::InstallScoped(carBuilder);
};

TEST_F(DriversChallengeTest, TheResetHourDecidesTheDayAndTheExpiry) {
  struct Case {
    double secondsIntoDay;
    double day;  // the challenge day, relative to today
  };
  const double today = kDay / 86400.0;
  for (const Case& c : {Case{8 * 3600.0 - 1, 0}, Case{8 * 3600.0, 0}, Case{8 * 3600.0 + 1, 1}, Case{0, 0}}) {
    MoveServerTo(kDay + c.secondsIntoDay);
    DriversChallengeManager manager;
    manager.HourDriversChallengeResets = 8;
    manager.SetTimeValues();
    EXPECT_EQ(manager.CarDeterminatorNumberToBeModded, static_cast<uint32_t>(today + c.day)) << c.secondsIntoDay;
    EXPECT_DOUBLE_EQ(manager.TimeCurrentChallengeExpires, (today + c.day) * 86400.0 + 8 * 3600.0) << c.secondsIntoDay;
  }
}

TEST_F(DriversChallengeTest, TheRacesLeftGiveTheStartingStage) {
  ASSERT_EQ(RacesPerDay(), 5);
  struct Case {
    int32_t racesLeft;
    int32_t stage;
    bool complete;
  };
  for (const Case& c : {Case{5, 1, false}, Case{1, 5, false}, Case{0, 5, true}, Case{6, 0, false}}) {
    DriversChallengeManager manager;
    Configure(manager, c.racesLeft, 1);
    const DriversChallengeInfo* info = manager.GetCurrentChallengeInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->StageNumber, c.stage) << c.racesLeft << " left";
    EXPECT_EQ(info->NumOfStages, 5);
    EXPECT_EQ(info->Complete, c.complete) << c.racesLeft << " left";
  }
  // Only the first configuration counts.
  DriversChallengeManager manager;
  Configure(manager, 5, 1);
  Configure(manager, 1, 2);
  EXPECT_EQ(manager.CurrentChallengeStage(), 1);
}

TEST_F(DriversChallengeTest, TheCarComesFromTheClassByTheDayWithFallbacks) {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  DriversChallengeManager manager;
  manager.SetTimeValues();
  const uint32_t day = manager.CarDeterminatorNumberToBeModded;
  // A class of the sample catalogue: its cars by id, the day's one.
  const auto street = catalogue.CarsWithClassIDSortedByID(1);
  ASSERT_FALSE(street.empty());
  manager.SetInitialDriversChallengeInfoWithNumOfStages(3, 1, 1);
  EXPECT_EQ(manager.GetCurrentChallengeInfo(), nullptr) << "unconfigured: no challenge to race";
  const int32_t streetCar = manager.GetCurrentCarID();
  EXPECT_EQ(streetCar, street[day % street.size()]->CarID());
  // The last class in the sorted order draws from every car.
  const auto classes = catalogue.CarClassListSorted();
  const auto all = catalogue.CarsSortedByID();
  manager.SetInitialDriversChallengeInfoWithNumOfStages(3, 1, classes.back()->CarClassID());
  std::set<int32_t> allIDs;
  for (const auto& car : all) allIDs.insert(car->CarID());
  EXPECT_TRUE(allIDs.contains(manager.GetCurrentCarID()));
  // A class without cars goes straight to every car.
  manager.SetInitialDriversChallengeInfoWithNumOfStages(3, 1, 77);
  EXPECT_TRUE(allIDs.contains(manager.GetCurrentCarID()));
}

TEST_F(DriversChallengeTest, StageRecordsAreBuiltOnTheBoughtCarWithColoursByDayAndStage) {
  DriversChallengeManager manager;
  Configure(manager, RacesPerDay(), 1);
  DriversChallengeInfo* info = manager.GetCurrentChallengeInfo();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->userCar, nullptr) << "the challenge car is bought for the computer user";
  EXPECT_EQ(info->userCar->CarID, info->CarID);
  EXPECT_EQ(info->carInfoState, DriversChallengeInfo::CarInfoState::Built);
  ASSERT_NE(info->UserSSUserCar, nullptr);
  ASSERT_NE(info->OpponentSSUserCar, nullptr);
  EXPECT_NE(info->UserSSUserCar, info->OpponentSSUserCar) << "two separate records";
  EXPECT_DOUBLE_EQ(info->StartDate, GameTimer::SharedInstance().GetTime()) << "on the server clock";
  // Colours: the day plus the stage picks the player's, the opponent's from the rest.
  auto colours = StaticDataManager::SharedInstance().StockCarColorsForCarID(info->CarID);
  if (colours.empty()) colours = StaticDataManager::SharedInstance().GlobalCarColors();
  ASSERT_FALSE(colours.empty());
  const uint32_t index = (manager.CarDeterminatorNumberToBeModded + 0u) % colours.size();
  EXPECT_EQ(info->UserSSUserCar->BodyColorID, colours[index]->CarColorID());
  if (colours.size() > 1) {
    EXPECT_NE(info->OpponentSSUserCar->BodyColorID, info->UserSSUserCar->BodyColorID);
  }
  // A won stage rebuilds the records on the same car at the next stage.
  const auto car = info->userCar;
  manager.FinishedStage();
  EXPECT_EQ(info->StageNumber, 2);
  EXPECT_EQ(info->carInfoState, DriversChallengeInfo::CarInfoState::Bought);
  info = manager.GetCurrentChallengeInfo();
  EXPECT_EQ(info->userCar, car);
  EXPECT_EQ(info->carInfoState, DriversChallengeInfo::CarInfoState::Built);
  ASSERT_TRUE(info->UserSSUserCar->RaceCarData.has_value()) << "stage 2 races the upgraded car";
}

TEST_F(DriversChallengeTest, TargetTimesPerStageFromASeededGenerator) {
  DriversChallengeManager manager;
  Configure(manager, RacesPerDay(), 1);
  DriversChallengeInfo* info = manager.GetCurrentChallengeInfo();
  ASSERT_NE(info, nullptr);
  struct Case {
    int32_t stage;
    double reactionMin, reactionMax;
  };
  manager.Random().Seed(42);
  for (const Case& c : {Case{1, 0.21, 0.69}, Case{2, 0.11, 0.59}, Case{3, 0.01, 0.49}}) {
    DriversChallengeInfo staged = *info;
    staged.StageNumber = c.stage;
    for (int draw = 0; draw < 40; ++draw) {
      const DriversChallengeRaceInfo race = manager.GetRaceInfoForCurrentChallenge(staged, 1);
      EXPECT_GE(race.OpponentTargetRT, c.reactionMin - 1e-9) << "stage " << c.stage;
      EXPECT_LE(race.OpponentTargetRT, c.reactionMax + 1e-9) << "stage " << c.stage;
      EXPECT_GT(race.OpponentTargetET, 0.0);
    }
  }
  // The same seed gives the same reaction time.
  manager.Random().Seed(7);
  const double first = manager.GetRaceInfoForCurrentChallenge(*info, 1).OpponentTargetRT;
  manager.Random().Seed(7);
  EXPECT_DOUBLE_EQ(manager.GetRaceInfoForCurrentChallenge(*info, 1).OpponentTargetRT, first);
}

TEST_F(DriversChallengeTest, TheLastStageCompletesWithoutRaisingTheStage) {
  DriversChallengeManager manager;
  Configure(manager, 1, 1);
  manager.FinishedStage();
  const DriversChallengeInfo* info = manager.GetCurrentChallengeInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->Complete);
  EXPECT_EQ(info->StageNumber, 5);
}

TEST_F(DriversChallengeTest, ThePrizeIsTheCatalogueOnesRaisedByThePerk) {
  DriversChallengeManager manager;
  Configure(manager, RacesPerDay(), 1);
  DriversChallengeInfo* info = manager.GetCurrentChallengeInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Prize(), 150) << "class 1, round 1 of the sample rewards";
  DoublingPerks perks;
  const auto installed = ServiceSlot<PerksService>::InstallScoped(perks);
  EXPECT_EQ(info->Prize(), 300);
  EXPECT_EQ(info->StoredPrize(), 150);
  manager.FinishedStage();
  EXPECT_EQ(info->Prize(), 600) << "the next stage's prize";
}

TEST_F(DriversChallengeTest, ANewDayStartsAtStageOneWithTheCampaignsNextClass) {
  DriversChallengeManager manager;
  Configure(manager, 2, 1);
  ASSERT_EQ(manager.CurrentChallengeStage(), 4);
  // No current tournament at the refresh: the day moves on and the challenge stays.
  store().User()->Missions.clear();
  MoveServerTo(manager.TimeCurrentChallengeExpires + 60.0);
  EXPECT_FALSE(manager.UpdateChallengeInfoIfNecessary());
  EXPECT_EQ(manager.CurrentChallengeStage(), 4);
  EXPECT_GT(manager.TimeCurrentChallengeExpires, GameTimer::SharedInstance().GetTime());
  // With the first tournament current, the next day takes the second tournament's class.
  auto row = std::make_shared<UserMission>();
  row->MissionID = 201;
  store().User()->Missions.push_back(row);
  MoveServerTo(manager.TimeCurrentChallengeExpires + 60.0);
  EXPECT_TRUE(manager.UpdateChallengeInfoIfNecessary());
  const DriversChallengeInfo* info = manager.GetCurrentChallengeInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->StageNumber, 1);
  EXPECT_EQ(info->CarClassID, 2);
  EXPECT_FALSE(manager.IsCurrentChallengeDifferentThanChallengeInfo(*info));
}

}  // namespace
