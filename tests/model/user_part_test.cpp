/*
 * Checks the install timers, identities and lock states of owned car parts, engine parts and kits.
 * The fixture fills a catalogue world with one of each, and owned rows look up their catalogue
 * entry by ID to learn how long an install takes. Remaining time is then the start plus that
 * duration minus the world's fixed current time, kNow.
 */
#include "model/user_part.h"

#include <gtest/gtest.h>

#include "model/user_kit.h"
#include "tests/model/owned_world.h"

namespace {

using ownedtest::kNow;

class UserPartTimerTest : public ::testing::Test {
 protected:
  // The closing 300 in each call is the install time in seconds that the timer tests count from.
  // The car part and the kit share the ID 77 on purpose, so the tests can tell their identities
  // apart.
  void SetUp() override {
    world.AddCarPart(77, 1, 75, 300);
    world.AddEnginePart(78, 1, 39, 0, 0, 0, 300);
    world.AddKit(77, 1, 89, 33, 300);
  }
  ownedtest::OwnedWorld world;
};

TEST_F(UserPartTimerTest, RowsInstallWhileStartedKitsOnlyWhileTimeIsLeft) {
  struct Case {
    int64_t start;
    double remaining;
    bool rowInstalling;
    bool kitInstalling;
  };
  const int64_t now = static_cast<int64_t>(kNow);
  // Remaining time is start + 300 - now. A start 100 seconds ago leaves 200, and one 600 seconds
  // ago leaves -300. A start of 0 means not started and gives 0 without the formula, whereas -1
  // does go through it yet still does not count as installing.
  for (const Case& c : std::vector<Case>{{0, 0, false, false},
                                         {-1, -1 + 300 - static_cast<double>(now), false, false},
                                         {now - 100, 200, true, true},
                                         {now - 600, -300, true, false}}) {
    UserCarPart carRow;
    carRow.PartID = 77;
    carRow.SetInstallStartDate(c.start);
    UserEnginePart engineRow;
    engineRow.PartID = 78;
    engineRow.SetInstallStartDate(c.start);
    UserKit kit(77);
    kit.SetInstallStartDate(c.start);
    EXPECT_DOUBLE_EQ(carRow.RemainingInstallTime(), c.remaining) << c.start;
    EXPECT_DOUBLE_EQ(engineRow.RemainingInstallTime(), c.remaining) << c.start;
    EXPECT_DOUBLE_EQ(kit.RemainingInstallTime(), c.remaining) << c.start;
    EXPECT_EQ(carRow.IsInstalling(), c.rowInstalling) << c.start;
    EXPECT_EQ(kit.IsInstalling(), c.kitInstalling) << c.start;
  }
}

TEST_F(UserPartTimerTest, AdjustingTheStartMovesTheEnd) {
  UserCarPart row;
  row.PartID = 77;
  row.SetInstallStartDate(static_cast<int64_t>(kNow) - 100);
  // A negative shift moves the start into the past and so shortens the wait: 100 + 120 = 220
  // seconds have passed, leaving 300 - 220 = 80.
  row.AdjustStartDate(-120);
  EXPECT_EQ(row.InstallStartDate(), static_cast<int64_t>(kNow) - 220);
  EXPECT_DOUBLE_EQ(row.RemainingInstallTime(), 80);
  UserKit kit(77);
  kit.SetInstallStartDate(1000);
  kit.AdjustStartDate(-120);
  EXPECT_EQ(kit.InstallStartDate(), 880);
}

TEST_F(UserPartTimerTest, IdsTypesAndTheHeldPart) {
  UserCarPart row;
  row.PartID = 77;
  EXPECT_EQ(row.ObjectID(), "77");
  EXPECT_EQ(row.EnumID(), 1);
  EXPECT_EQ(row.InstallableObject(), nullptr);  // nothing looked up yet
  ASSERT_TRUE(row.CarPart());
  // CarPart() looked the part up and the row kept it, so InstallableObject(), which does no lookup
  // itself, now has something to return.
  EXPECT_EQ(row.InstallableObject(), row.Part().get());
  EXPECT_EQ(row.Type(), row.CarPart()->Type());
  UserEnginePart engineRow(world.EnginePartByEnginePartID(78));
  EXPECT_EQ(engineRow.PartID, 78);
  EXPECT_EQ(engineRow.Type(), engineRow.EnginePart()->Type());
  EXPECT_NE(engineRow.ServerActionPurchasePartMethod(), row.ServerActionPurchasePartMethod());
  UserKit kit(77);
  EXPECT_EQ(kit.ObjectID(), "UserKit_77");
  // The prefix keeps an owned kit's object ID distinct from that of the catalogue kit with the
  // same number.
  EXPECT_NE(kit.ObjectID(), PartCatalogue::Get().KitByKitID(77)->ObjectID());
  EXPECT_EQ(kit.Type(), PartCatalogue::Get().KitByKitID(77)->Type());
  // An unknown part is looked up again on the next call.
  UserCarPart unknown;
  unknown.PartID = 5;
  EXPECT_EQ(unknown.Part(), nullptr);
  world.AddCarPart(5, 1, 75);
  EXPECT_NE(unknown.Part(), nullptr);
}

TEST_F(UserPartTimerTest, CatalogueObjectsBuildOwnedRowsAndReadTheirLocks) {
  const auto row =
      std::dynamic_pointer_cast<UserCarPart>(world.CarPartByCarPartID(77)->CreateUserPart());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->PartID, 77);
  EXPECT_NE(row->InstallableObject(), nullptr);  // held from the start
  const auto engineRow = std::dynamic_pointer_cast<UserEnginePart>(
      world.EnginePartByEnginePartID(78)->CreateUserPart());
  ASSERT_TRUE(engineRow);
  EXPECT_EQ(PartCatalogue::Get().KitByKitID(77)->CreateUserKit()->KitID, 77);

  UserCar car;
  car.UserEngine = std::make_shared<UserEngine>();
  // Nothing of type 75 is installed yet, so there is no lock to report.
  EXPECT_FALSE(InstalledParts::Get().InstalledCarPartIsLocked(car, 75));
  row->Installed = true;
  row->IsLocked = true;
  car.UserCarParts.push_back(row);
  EXPECT_EQ(InstalledParts::Get().InstalledCarPartIsLocked(car, 75), true);
  engineRow->Installed = true;
  car.UserEngine->UserEngineParts.push_back(engineRow);
  // The engine row is installed but its lock flag was left alone, so the answer is false; the
  // locked car part has no influence on it.
  EXPECT_EQ(InstalledParts::Get().InstalledEnginePartIsLocked(car, 39), false);
}

}  // namespace
