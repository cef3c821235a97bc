/*
 * Covers the rules for parts on an owned car: starting an installation, fitting a part, listing
 * what is being delivered, and looking up, adding, locking and pricing. A row's state comes from
 * its Installed flag together with its install start date: installed with date 0 is fitted,
 * installed with a positive date is being installed, and a displaced row is not installed and has
 * date -1. The fixture builds a small catalogue and one car, and the world object records the
 * notifications posted and works with the fixed time kNow. Rows are shared pointers, so a change
 * made by a rule is visible through the test's own pointer.
 */
#include "model/user_car_business_extension.h"

#include <gtest/gtest.h>

#include "tests/model/owned_world.h"

namespace {

using namespace BusinessExtension;
namespace UC = BusinessExtension::UserCarBusinessExtension;
using ownedtest::kNow;

constexpr int32_t kCar = 4;
constexpr int32_t kEngine = 4;

class UserCarRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddCategory(1, 0, 1);    // exterior
    world.AddCategory(75, 1, 1);   // brakes
    world.AddCategory(21, 1, 1);   // springs
    world.AddCategory(35, 0, 0);   // engine
    // The second argument is the parent category, so the cams and the turbo kits both belong to
    // the engine family 35.
    world.AddCategory(39, 35, 0);  // cams
    world.AddCategory(89, 35, 0);  // turbo kits
    world.AddCar(kCar, kEngine, 1001);
    world.AddEngine(kEngine, 100);
    // Three parts of one category, so that one can displace another. The last argument is the
    // installation time in seconds.
    world.AddCarPart(1, kCar, 75, 600);
    world.AddCarPart(2, kCar, 75, 600);
    world.AddCarPart(3, kCar, 75, 600);
    world.AddCarPart(4, kCar, 21, 1200);
    world.AddEnginePart(10, kEngine, 39, 0, 0, 0, 900);
    world.AddEnginePart(11, kEngine, 39, 0, 0, 0, 900);
    world.AddKit(301, kCar, 89, 33, 3600);
    car = world.NewCar(kCar, kEngine);
  }
  // Puts a row straight into the car, bypassing the rules under test. With the default start of 0
  // an installed row counts as fitted; a positive start makes it one that is being installed.
  std::shared_ptr<UserCarPart> Owned(int32_t partId, bool installed, int64_t start = 0) {
    auto row = world.CarRow(partId);
    row->Installed = installed;
    row->SetInstallStartDate(start);
    car->UserCarParts.push_back(row);
    return row;
  }

  ownedtest::OwnedWorld world;
  std::shared_ptr<UserCar> car;
};

TEST_F(UserCarRulesTest, OwnedInstallingFittedAndDisplacedRows) {
  const auto fitted = Owned(1, true);
  const auto next = world.CarRow(2);
  UserPartList changed;

  UC::AddInstallingCarPartForPartCategoryIDChanges(car, next, 75, changed);
  EXPECT_EQ(world.posted, std::vector<std::string>{"CarPartInstallStartedNotification"});
  EXPECT_EQ(world.postedCars, std::vector<std::shared_ptr<UserCar>>{car});
  EXPECT_EQ(changed, UserPartList{next});
  EXPECT_TRUE(next->IsInstalling());
  // The clock stands at kNow, so the full 600 seconds remain.
  EXPECT_DOUBLE_EQ(next->RemainingInstallTime(), 600);
  EXPECT_EQ(UC::InstalledBrakes(*car), fitted);  // stays fitted meanwhile
  EXPECT_EQ(UC::InstallingCarParts(*car), CarRowList{next});
  EXPECT_EQ(UC::InstalledCarParts(*car), CarRowList{fitted});

  // A second installation in the category displaces the first.
  const auto third = world.CarRow(3);
  // The rules append to this list, so it is emptied to see one call at a time.
  changed.clear();
  UC::AddInstallingCarPartForPartCategoryIDChanges(car, third, 75, changed);
  // The displaced row comes before the one that replaces it.
  EXPECT_EQ(changed, (UserPartList{next, third}));
  EXPECT_FALSE(next->Installed);
  EXPECT_EQ(next->InstallStartDate(), -1);
  EXPECT_FALSE(next->IsInstalling());

  // Fitting the new row displaces every installed row of the category.
  world.ClearPosted();
  changed.clear();
  UC::SetInstalledCarPart(car, third, 75, &changed);
  EXPECT_EQ(world.posted, (std::vector<std::string>{"CarPartInstallChangingNotification",
                                                    "CarPartInstallChangedNotification"}));
  // The third row appears twice: first among the installed rows that are displaced, in the car's
  // order, and then as the row that gets fitted.
  EXPECT_EQ(changed, (UserPartList{fitted, third, third}));
  EXPECT_FALSE(fitted->Installed);
  EXPECT_EQ(fitted->InstallStartDate(), -1);
  EXPECT_TRUE(third->Installed);
  EXPECT_EQ(third->InstallStartDate(), 0);
  EXPECT_EQ(third->InstalledDate, static_cast<int64_t>(kNow));
  EXPECT_TRUE(third->InstalledForKit);
  EXPECT_EQ(UC::InstalledBrakes(*car), third);
  // Displaced rows are still owned; they only stop being installed.
  EXPECT_EQ(car->UserCarParts.size(), 3u);

  // The only installed row of its category again: nothing changes, nothing is posted.
  world.ClearPosted();
  // A marker value: a repeated fitting that did any work would overwrite it with the current time.
  third->InstalledDate = 5;
  UC::SetInstalledBrakes(car, third);
  EXPECT_TRUE(world.posted.empty());
  EXPECT_EQ(third->InstalledDate, 5);
}

TEST_F(UserCarRulesTest, InstallingRowsAcrossCarAndEnginePreferTheLaterRowOnATie) {
  const auto carRow = Owned(1, true, 500);
  auto engineRow = world.EngineRow(10);
  engineRow->Installed = true;
  engineRow->SetInstallStartDate(500);
  car->UserEngine->UserEngineParts.push_back(engineRow);
  EXPECT_EQ(UC::InstallingPartForPartCategoryID(*car, 75), carRow);
  EXPECT_EQ(UC::InstallingPartForPartCategoryID(*car, 39), engineRow);
  const auto later = Owned(2, true, 500);
  // Both brake rows start at 500, and the one added later wins the tie.
  EXPECT_EQ(UC::InstallingPartForPartCategoryID(*car, 75), later);
  carRow->SetInstallStartDate(501);
  // The later start now decides, although this row comes first in the list.
  EXPECT_EQ(UC::InstallingPartForPartCategoryID(*car, 75), carRow);
}

TEST_F(UserCarRulesTest, DeliveriesAreNullWhileTheCarItselfIsDelivered) {
  // 600 - 100 = 500 seconds remain.
  Owned(1, true, static_cast<int64_t>(kNow) - 100);   // 500 s left
  // 1200 - 1300 is below zero, so this row is left out of the delivery counts.
  Owned(4, true, static_cast<int64_t>(kNow) - 1300);  // overdue: still installing, not delivering
  auto engineRow = world.EngineRow(10);
  engineRow->Installed = true;
  engineRow->SetInstallStartDate(static_cast<int64_t>(kNow));
  car->UserEngine->UserEngineParts.push_back(engineRow);
  auto kit = std::make_shared<UserKit>(301);
  kit->Installed = true;
  kit->SetInstallStartDate(static_cast<int64_t>(kNow));
  car->UserEngine->UserKits.push_back(kit);

  const auto all = UC::DeliveringAllParts(*car);
  ASSERT_TRUE(all);
  // The brakes, the engine part and the kit.
  EXPECT_EQ(all->size(), 3u);
  EXPECT_EQ(UC::NumberOfCustomizerPartsBeingDelivered(*car), 1);
  EXPECT_EQ(UC::NumberOfUpgradePartsBeingDelivered(*car), 2);
  // Asking for the parent 35 gathers rows from its child categories 39 and 89.
  const auto engineFamily = UC::DeliveringPartsForParentCategoryID(*car, 35);
  ASSERT_TRUE(engineFamily);
  EXPECT_EQ(engineFamily->engineKit.size(), 1u);
  EXPECT_EQ(engineFamily->userEngineparts.size(), 1u);
  EXPECT_TRUE(engineFamily->userCarParts.empty());
  const auto brakes = UC::DeliveringPartForPartCategoryID(*car, 75);
  ASSERT_TRUE(brakes);
  EXPECT_EQ(brakes->TotalPartsInWrapper(), 1u);

  // A delivery date in the future means that the car itself hasn't arrived. The lists are then
  // null, not empty, so callers must test them before use, while the counts drop to 0.
  car->DeliveredDate = kNow + 60;
  EXPECT_FALSE(UC::DeliveringAllParts(*car));
  EXPECT_FALSE(UC::DeliveringPartsForParentCategoryID(*car, 35));
  EXPECT_FALSE(UC::DeliveringPartForPartCategoryID(*car, 75));
  EXPECT_EQ(UC::NumberOfCustomizerPartsBeingDelivered(*car), 0);
  EXPECT_EQ(UC::NumberOfUpgradePartsBeingDelivered(*car), 0);
}

TEST_F(UserCarRulesTest, OwnedPartsOfACategoryHoldEveryCarRow) {
  Owned(1, false);
  Owned(4, true);
  auto engineRow = world.EngineRow(10);
  car->UserEngine->UserEngineParts.push_back(engineRow);
  car->UserEngine->UserKits.push_back(std::make_shared<UserKit>(301));
  const auto cams = UC::OwnedPartsForPartCategoryID(*car, 39);
  // The car rows belong to categories 75 and 21, not 39: they are returned without filtering by
  // category, so the caller can't take them as matches.
  EXPECT_EQ(cams.userCarParts.size(), 2u);
  EXPECT_EQ(cams.userEngineparts.size(), 1u);
  EXPECT_EQ(UC::OwnedPartsForPartCategoryID(*car, 89).userKit.size(), 1u);
  EXPECT_TRUE(UC::OwnsEnginePart(*car, *engineRow->EnginePart()));
  // The engine row is owned but not installed, and this check asks for both.
  EXPECT_FALSE(UC::OwnsPartAndInstalled(*car, *engineRow->EnginePart()));
  EXPECT_EQ(UC::GetUserPartForPartOnUserCar(car.get(), engineRow->EnginePart().get()), engineRow);
  EXPECT_EQ(UC::GetUserPartForPartOnUserCar(nullptr, engineRow->EnginePart().get()), nullptr);
}

TEST_F(UserCarRulesTest, AddingRowsAndMaps) {
  UC::AddBrakes(*car, world.CarRow(4));  // any category
  // The same part again and a null row are both ignored, which leaves one row.
  UC::AddCarPart(*car, world.CarRow(4));
  UC::AddCarPart(*car, nullptr);
  EXPECT_EQ(car->UserCarParts.size(), 1u);
  // An engine row is passed on to the car's engine instead of the car's own list.
  UC::AddPart(*car, world.EngineRow(10));
  EXPECT_EQ(car->UserEngine->UserEngineParts.size(), 1u);
  car->UserCarParts.front()->Installed = true;
  car->UserCarParts.front()->IsLocked = true;
  EXPECT_TRUE(UC::IsPartLockedForPartCategory(*car, 21));
  EXPECT_FALSE(UC::IsPartLockedForPartCategory(*car, 75));
  CarPartMap map = UC::CarPartsDictionary(car.get());
  UC::UpdateCarPartsDictionarywithNewCarPartIDs(*car, {2, 999}, map);
  // The map is keyed by category. It starts with the springs under 21 and gains part 2 under 75;
  // 999 isn't in the catalogue and is skipped.
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(75)->PartID(), 2);
  EXPECT_TRUE(UC::CarPartsDictionary(nullptr).empty());
}

TEST_F(UserCarRulesTest, SalePriceIsAQuarterRoundedUp) {
  // 1001 / 4 = 250.25, rounded up to 251.
  EXPECT_EQ(UC::SalePrice(*car), 251);
  // Adding the same car id again replaces its price in the catalogue.
  world.AddCar(kCar, kEngine, 1000);
  EXPECT_EQ(UC::SalePrice(*car), 250);
  world.AddCar(kCar, kEngine, 0);
  EXPECT_EQ(UC::SalePrice(*car), 0);
}

TEST_F(UserCarRulesTest, PaintLockAndTyresByID) {
  EXPECT_FALSE(UC::IsPaintLocked(*car));
  car->IsPaintLocked = true;
  EXPECT_TRUE(UC::IsPaintLocked(*car));
  car->CarID = 999;  // not in the catalogue
  // The car's own flag is still set, but without a catalogue entry the answer is false.
  EXPECT_FALSE(UC::IsPaintLocked(*car));
  world.AddTireRow(5001, 77, 3);
  // The tyre is looked up by its id in the catalogue rows, so the car needn't own it; an unknown
  // id gives null.
  const auto tire = UC::GetUserTireForTireIDOnUserCar(*car, 5001);
  ASSERT_TRUE(tire);
  EXPECT_EQ(tire->TireID, 5001);
  EXPECT_EQ(tire->TireToCar()->CarID(), 77);  // whatever car the first row names
  EXPECT_EQ(UC::GetUserTireForTireIDOnUserCar(*car, 1), nullptr);
}

}  // namespace
