/*
 * Checks the rules for the parts, kits, stress, damage and repair of an owned engine. The fixture
 * builds one car with its engine and small part families, and the tests add catalogue entries
 * first and owned rows after them. Installed and the start date together carry a row's state:
 * installed with 0 is fitted, installed with a positive start is still installing, and a cancelled
 * row is not installed and has -1. Effects are observed through lists of changed rows and through
 * counters and notifications recorded by the world.
 */
#include "model/user_engine_business_extension.h"

#include <gtest/gtest.h>

#include "tests/model/owned_world.h"
#include "tests/support/log_capture.h"

namespace {

using namespace BusinessExtension;
namespace UE = BusinessExtension::UserEngineBusinessExtension;
using ownedtest::kNow;

constexpr int32_t kEngine = 4;
constexpr int32_t kCar = 40;

class UserEngineRulesTest : public ::testing::Test {
 protected:
  // Category 35 is the parent of the plain engine categories and of 33 and 34. Turbo parts hang
  // under 33 and supercharger parts under 34, which separates the two families; 89 and 90 are the
  // categories of the kits themselves.
  void SetUp() override {
    world.AddCategory(35, 0);
    for (const int32_t id : {39, 53, 57, 64, 33, 34, 89, 90}) world.AddCategory(id, 35);
    world.AddCategory(65, 33);  // turbocharger
    world.AddCategory(67, 33);  // turbo exhaust manifold
    world.AddCategory(62, 34);  // supercharger
    world.AddCategory(60, 34);  // pulley
    world.AddCar(kCar, kEngine, 40'000, 1800);
    world.AddEngine(kEngine, 150, 12);
    car = world.NewCar(kCar, kEngine);
    engine = car->UserEngine;
  }
  // Appends a fresh row to the engine, so the order of the calls is the list order that ties are
  // decided by. A positive start makes an installed row count as installing.
  std::shared_ptr<UserEnginePart> Owned(int32_t partId, bool installed, int64_t start = 0) {
    auto row = world.EngineRow(partId);
    row->Installed = installed;
    row->SetInstallStartDate(start);
    engine->UserEngineParts.push_back(row);
    return row;
  }
  std::shared_ptr<UserKit> OwnedKit(int32_t kitId, bool installed) {
    auto kit = std::make_shared<UserKit>(kitId);
    kit->Installed = installed;
    engine->UserKits.push_back(kit);
    return kit;
  }

  // Declared first and therefore destroyed last, after the car and engine that were made from it.
  ownedtest::OwnedWorld world;
  std::shared_ptr<UserCar> car;
  std::shared_ptr<UserEngine> engine;
};

TEST_F(UserEngineRulesTest, StartingAnInstallationCancelsTheRunningOneButKeepsTheFittedPart) {
  world.AddEnginePart(1, kEngine, 39, 0);
  world.AddEnginePart(2, kEngine, 39, 1);
  world.AddEnginePart(3, kEngine, 39, 2);
  const auto fitted = Owned(1, true);
  const auto running = Owned(2, true, 1'700'000'000);
  const auto next = world.EngineRow(3);

  UserPartList changed;
  // Part 2 is cancelled and part 3 is appended with the current time, while part 1 stays fitted: a
  // category can hold a fitted and an installing row at once, both with Installed set.
  UE::AddInstallingEnginePart(*engine, next, 39, changed);

  EXPECT_EQ(world.posted, std::vector<std::string>{"EnginePartInstallChangedNotification"});
  EXPECT_FALSE(running->Installed);
  EXPECT_EQ(running->InstallStartDate(), -1);
  EXPECT_TRUE(next->Installed);
  EXPECT_EQ(next->InstallStartDate(), static_cast<int64_t>(kNow));
  EXPECT_EQ(engine->UserEngineParts.back(), next);
  EXPECT_EQ(changed, (UserPartList{running, next}));
  // The fitted part keeps working until the new one is installed.
  EXPECT_EQ(UE::InstalledCamShaft(*engine), fitted);
  EXPECT_EQ(UE::InstallingPartForPartCategoryID(*engine, 39), next);
  EXPECT_EQ(UE::EnginePartsDictionary(*engine).at(39)->PartID(), 1);

  // Clears the first notification, so the count below belongs to the finishing step alone.
  world.ClearPosted();
  UE::SetInstalledCamShaft(*engine, next);
  EXPECT_EQ(world.posted.size(), 1u);
  EXPECT_EQ(UE::InstalledCamShaft(*engine), next);
  EXPECT_FALSE(fitted->Installed);
  EXPECT_TRUE(next->InstalledForKit);
  EXPECT_EQ(next->InstalledDate, static_cast<int64_t>(kNow));
  EXPECT_EQ(next->InstallStartDate(), 0);
}

TEST_F(UserEngineRulesTest, InstallingTheOnlyInstalledRowAgainChangesNothingExceptForHeaders) {
  world.AddEnginePart(1, kEngine, 39);
  world.AddEnginePart(2, kEngine, 53);
  const auto cam = Owned(1, true);
  // An old date of 5 shows whether a row is written again. The camshaft keeps it and nothing is
  // posted; category 53 does not take that shortcut, so the header gets the current time and a
  // notification.
  cam->InstalledDate = 5;
  const auto header = Owned(2, true);
  header->InstalledDate = 5;

  UserPartList changed;
  UE::SetInstalledEnginePart(*engine, cam, 39, &changed);
  EXPECT_TRUE(world.posted.empty());
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(cam->InstalledDate, 5);

  UE::SetInstalledHeader(*engine, header);
  EXPECT_EQ(world.posted.size(), 1u);
  EXPECT_TRUE(header->Installed);
  EXPECT_EQ(header->InstalledDate, static_cast<int64_t>(kNow));
}

TEST_F(UserEngineRulesTest, SetInstalledWithNoRowEmptiesTheCategory) {
  world.AddEnginePart(1, kEngine, 39);
  // With a start date this row is still installing, and it is taken out all the same.
  const auto cam = Owned(1, true, 77);
  UserPartList changed;
  UE::SetInstalledEnginePart(*engine, nullptr, 39, &changed);
  EXPECT_FALSE(cam->Installed);
  EXPECT_EQ(cam->InstallStartDate(), 77);  // left as it was
  EXPECT_EQ(changed, UserPartList{cam});
  EXPECT_EQ(UE::InstalledCamShaft(*engine), nullptr);
}

TEST_F(UserEngineRulesTest, SelectionPrefersTheLatestStartThenTheLaterRow) {
  world.AddEnginePart(1, kEngine, 64);
  world.AddEnginePart(2, kEngine, 64);
  world.AddEnginePart(3, kEngine, 64);
  const auto first = Owned(1, true);
  const auto second = Owned(2, true);
  EXPECT_EQ(UE::InstalledTransmission(*engine), second);
  const auto third = Owned(3, true);
  first->SetInstallStartDate(0);
  // Installing rows: the greatest start wins, the later one among equals.
  for (const auto& row : {first, second, third}) row->SetInstallStartDate(100);
  second->SetInstallStartDate(200);
  EXPECT_EQ(UE::InstallingPartForPartCategoryID(*engine, 64), second);
  second->SetInstallStartDate(100);
  EXPECT_EQ(UE::InstallingPartForPartCategoryID(*engine, 64), third);
}

TEST_F(UserEngineRulesTest, OwnedListsSortByStageKeepingTheOrderOfEqualStages) {
  world.AddEnginePart(1, kEngine, 39, 2);
  world.AddEnginePart(2, kEngine, 39, 1);
  world.AddEnginePart(3, kEngine, 39, 2);
  world.AddEnginePart(4, kEngine, 39, 1);
  world.AddEnginePart(5, kEngine, 53, 0);
  // Stages are 2, 1, 2, 1 for parts 1 to 4, so the order becomes 2, 4, 1, 3; part 5 is of another
  // category and is not listed.
  for (const int32_t id : {1, 2, 3, 4, 5}) Owned(id, false);
  std::vector<int32_t> ids;
  for (const auto& row : UE::OwnedCamShafts(*engine)) ids.push_back(row->PartID);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 1, 3}));
  // AddEnginePart refuses a part already owned.
  UE::AddCamShaft(*engine, world.EngineRow(3));
  UE::AddCamShaft(*engine, nullptr);
  EXPECT_EQ(engine->UserEngineParts.size(), 5u);
}

TEST_F(UserEngineRulesTest, InstallingTurboKitOverSuperchargerSwapsTheFamilies) {
  // The last two numbers are the kit's own category and the parent category of its parts; 33 and
  // 34 decide which family goes and which comes in.
  world.AddKit(301, kCar, 89, 33);
  world.AddKit(302, kCar, 90, 34);
  world.AddEnginePart(10, kEngine, 62);  // supercharger
  world.AddEnginePart(11, kEngine, 60);  // pulley
  world.AddEnginePart(20, kEngine, 65);  // turbo, plain
  world.AddEnginePart(21, kEngine, 65);  // turbo, fitted for the kit before
  world.AddEnginePart(22, kEngine, 67);  // manifold
  world.AddEnginePart(23, 99, 67);       // another engine's manifold
  world.AddEnginePart(24, kEngine, 67);  // temporary manifold
  const auto super = OwnedKit(302, true);
  const auto superPart = Owned(10, true);
  // Installed with a start date, so still installing; the swap has to stop such a row too.
  const auto pulley = Owned(11, true, 55);
  const auto turboPlain = Owned(20, false);
  const auto turboKitRow = Owned(21, false);
  // Both rows of category 65 are off; the mark from an earlier kit makes this one the choice over
  // part 20.
  turboKitRow->InstalledForKit = true;
  const auto manifold = Owned(22, false);
  const auto foreign = Owned(23, false);
  const auto temporary = Owned(24, false);
  // The temporary row wins over the plain part 22 in category 67; part 23 is in the list too but
  // belongs to engine 99 and is left out.
  temporary->IsTemporary = true;
  EXPECT_EQ(UE::InstalledForcedInductionKit(*engine), super);

  const auto turbo = std::make_shared<UserKit>(301);
  UserKitList changedKits;
  UserPartList changedParts;
  // The turbo kit is not owned yet, so it is appended; the supercharger kit is cancelled and comes
  // first in the list of changes.
  UE::SetInstalledKit(*engine, turbo, &changedKits, &changedParts);

  EXPECT_EQ(world.cancelledNotices, 1);
  EXPECT_FALSE(super->Installed);
  EXPECT_EQ(super->InstallStartDate(), -1);
  EXPECT_EQ(UE::InstalledTurboKit(*engine), turbo);
  EXPECT_EQ(UE::InstalledForcedInductionKit(*engine), turbo);
  EXPECT_EQ(engine->UserKits.back(), turbo);
  EXPECT_EQ(changedKits, (UserKitList{super, turbo}));
  // The supercharger family comes off, its timers cleared.
  EXPECT_FALSE(superPart->Installed);
  EXPECT_FALSE(pulley->Installed);
  EXPECT_EQ(pulley->InstallStartDate(), 0);
  // One turbo-family part of this engine per category: the kit's own row, the temporary row.
  EXPECT_EQ(UE::InstalledTurboCharger(*engine), turboKitRow);
  EXPECT_FALSE(turboPlain->Installed);
  EXPECT_EQ(UE::InstalledTurboExhaustManifold(*engine), temporary);
  EXPECT_FALSE(manifold->Installed);
  EXPECT_FALSE(foreign->Installed);
  EXPECT_GE(world.resets, 1);
}

TEST_F(UserEngineRulesTest, InstallingSuperchargerKitOverTurboSwapsBack) {
  world.AddKit(301, kCar, 89, 33);
  world.AddKit(302, kCar, 90, 34);
  world.AddEnginePart(10, kEngine, 62);
  world.AddEnginePart(20, kEngine, 65);
  const auto turbo = OwnedKit(301, true);
  const auto turboPart = Owned(20, true);
  const auto superPart = Owned(10, false);
  const auto super = OwnedKit(302, false);
  UserKitList changedKits;
  UserPartList changedParts;
  // Kit 302 is owned already, so the object passed in just says which kit is meant: the owned one
  // is installed and the list keeps its two entries.
  UE::SetInstalledKit(*engine, std::make_shared<UserKit>(302), &changedKits, &changedParts);
  EXPECT_FALSE(turbo->Installed);
  EXPECT_FALSE(turboPart->Installed);
  EXPECT_EQ(UE::InstalledForcedInductionKit(*engine), super);  // the owned kit, not the new one
  EXPECT_EQ(engine->UserKits.size(), 2u);
  EXPECT_EQ(UE::InstalledSuperCharger(*engine), superPart);
  EXPECT_EQ(changedKits, (UserKitList{turbo, super}));
  EXPECT_EQ(changedParts, (UserPartList{turboPart, superPart}));
}

TEST_F(UserEngineRulesTest, InstallingAKitOfAnOwnedFamilyReinstallsTheOwnedKit) {
  world.AddKit(301, kCar, 89, 33);
  world.AddKit(303, kCar, 89, 33);
  const auto owned = OwnedKit(301, false);
  // Kit 303 shares both categories with the owned 301, so the owned kit is installed and the
  // offered one is neither marked nor added. The lists of changes are optional and may be null.
  const auto offered = std::make_shared<UserKit>(303);
  UE::SetInstalledKit(*engine, offered, nullptr, nullptr);
  EXPECT_TRUE(owned->Installed);
  EXPECT_EQ(owned->InstalledDate, static_cast<int64_t>(kNow));
  EXPECT_FALSE(offered->Installed);
  EXPECT_EQ(engine->UserKits.size(), 1u);
  // An unknown kit changes nothing.
  UE::SetInstalledKit(*engine, std::make_shared<UserKit>(999), nullptr, nullptr);
  EXPECT_EQ(engine->UserKits.size(), 1u);
}

TEST_F(UserEngineRulesTest, FinishingAStartedKitOfAnotherFamilyKeepsOneEntry) {
  world.AddKit(305, kCar, 91, 36);
  const auto kit = std::make_shared<UserKit>(305);
  UserKitList changedKits;
  UserPartList changedParts;
  UE::AddInstallingKit(*engine, kit, changedKits, changedParts);
  // The same object goes through start and finish; finishing keeps the entry that the start added
  // instead of appending a second one.
  UE::SetInstalledKit(*engine, kit, &changedKits, &changedParts);
  EXPECT_EQ(engine->UserKits, UserKitList{kit});
  EXPECT_TRUE(kit->Installed);
  EXPECT_EQ(kit->InstallStartDate(), 0);
  EXPECT_EQ(world.cancelledNotices, 0);  // not a forced-induction family
}

TEST_F(UserEngineRulesTest, AddInstallingKitReplacesTheOwnedKitOfTheSameIdAtTheEnd) {
  world.AddKit(301, kCar, 89, 33, 3600);
  world.AddKit(302, kCar, 90, 34);
  const auto old = OwnedKit(301, false);
  const auto other = OwnedKit(302, false);
  const auto fresh = std::make_shared<UserKit>(301);
  UserKitList changed;
  UserPartList parts;
  // The old kit of id 301 leaves the list and the new one goes to the end, behind 302. Just the
  // new one is reported, and with the start at the current time its full 3600 seconds remain.
  UE::AddInstallingKit(*engine, fresh, changed, parts);
  EXPECT_EQ(engine->UserKits, (UserKitList{other, fresh}));
  EXPECT_EQ(changed, UserKitList{fresh});
  EXPECT_TRUE(fresh->IsInstalling());
  EXPECT_DOUBLE_EQ(fresh->RemainingInstallTime(), 3600);
  EXPECT_EQ(world.resets, 1);
  (void)old;
}

TEST_F(UserEngineRulesTest, KitPreviewDropsTheInstalledFamilyBeforeAddingTheNewParts) {
  world.AddKit(301, kCar, 89, 33);
  world.AddKit(302, kCar, 90, 34);
  world.AddKit(304, kCar, 91, 0);  // neither turbo nor supercharger
  world.AddCategory(70, 0);        // a part filed under a top-level category
  const auto superPart = world.AddEnginePart(10, kEngine, 62);
  const auto cam = world.AddEnginePart(1, kEngine, 39);
  const auto topLevel = world.AddEnginePart(5, kEngine, 70);
  const auto turbo = world.AddEnginePart(20, kEngine, 65);
  OwnedKit(302, true);
  // Held here because the cases below keep raw pointers to the kits.
  const auto turboKit = PartCatalogue::Get().KitByKitID(301);
  const auto otherKit = PartCatalogue::Get().KitByKitID(304);

  struct Case {
    const char* name;
    const Kit* kit;
    std::vector<int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"turbo kit over the supercharger", turboKit.get(), {39, 65, 70}},
      {"no kit", nullptr, {39, 62, 65, 70}},
      // Any other kit drops the parts filed directly under a top-level category.
      {"another kit", otherKit.get(), {39, 62, 65}},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since the call changes it in place. The turbo kit removes category
    // 62, filed under 34, and 65 goes in; without a kit nothing is removed; kit 304 has parent 0
    // and so removes category 70, whose parent is 0 as well.
    EnginePartMap map{{62, superPart}, {39, cam}, {70, topLevel}};
    UE::UpdateEnginePartsDictionaryWithNewEngineParts(*engine, {turbo}, map, c.kit);
    std::vector<int32_t> keys;
    for (const auto& [category, part] : map) keys.push_back(category);
    EXPECT_EQ(keys, c.expected) << c.name;
  }
}

TEST_F(UserEngineRulesTest, StressAndWeightCountOnlyInstalledParts) {
  world.AddEnginePart(1, kEngine, 39, 0, 10, 5);
  world.AddEnginePart(2, kEngine, 57, 0, 4, 2);   // nitrous bottle
  world.AddEnginePart(3, kEngine, 53, 0, 6, 3);   // installing
  world.AddEnginePart(4, kEngine, 39, 1, 20, 7);  // candidate cam
  world.AddEnginePart(5, kEngine, 64, 1, 1, 1);   // candidate of an empty category
  Owned(1, true);
  Owned(2, true);
  Owned(3, true, 100);
  // The fitted parts give 10 + 4, and leaving out the nitrous bottle gives 10. Part 3 has a
  // running timer, so its stress 6 and its weight 3 stay out.
  EXPECT_DOUBLE_EQ(UE::Stress(*engine), 14);
  EXPECT_DOUBLE_EQ(UE::StressWithoutNitrous(*engine), 10);
  EXPECT_DOUBLE_EQ(UE::Weight(*engine), 7);
  const auto candidateCam = world.EngineRow(4);
  const std::shared_ptr<IPart> candidateTransmission = world.EnginePartByEnginePartID(5);
  // Candidates can be an owned row or a catalogue part. The camshaft's 20 replaces the fitted 10,
  // the bottle's 4 stays, and the empty category gains 1.
  EXPECT_DOUBLE_EQ(UE::TotalStressWithParts(*engine, {candidateCam, candidateTransmission}),
                   20 + 4 + 1);
  EXPECT_DOUBLE_EQ(UE::TotalStressWithParts(*engine, {}), 14);
  EXPECT_DOUBLE_EQ(UE::WeightWithParts(*engine, {world.EnginePartByEnginePartID(4)}), 7 + 2);
}

TEST_F(UserEngineRulesTest, NegativeStressIsZeroButTheCandidateSumPassesThrough) {
  world.AddEnginePart(1, kEngine, 39, 0, -3);
  world.AddEnginePart(2, kEngine, 53, 0, -1);
  Owned(1, true);
  // The sum of -3 is raised to 0 here, whereas the candidate sum -3 - 1 is returned as -4.
  EXPECT_DOUBLE_EQ(UE::Stress(*engine), 0);
  EXPECT_DOUBLE_EQ(UE::TotalStressWithParts(*engine, {world.EngineRow(2)}), -4);
}

TEST_F(UserEngineRulesTest, HorsepowerLossFollowsDamage) {
  world.settings.EngineStressActivateDamage = 50;
  world.settings.EngineStressMinHPLossPct = 5;
  world.settings.EngineStressMaxHPLossPct = 25;
  engine->Hp = 400;
  struct Case {
    double damage;
    double loss;
  };
  // Below the threshold of 50 nothing is lost. From 50 to the maximum stress of 150 the share
  // rises from 5 to 25 percent, so 100 gives 15 percent of 400, which is 60; beyond 150 it stays
  // at 25.
  for (const Case& c :
       std::vector<Case>{{49.9, 0}, {50, -20}, {100, -60}, {150, -100}, {1000, -100}}) {
    engine->Damage = c.damage;
    EXPECT_DOUBLE_EQ(UE::HpReduction(*engine), c.loss) << c.damage;
  }
  // Hp 400 plus the 12 given to AddEngine in SetUp; the damage of 1000 left by the loop takes
  // nothing off.
  EXPECT_DOUBLE_EQ(UE::DisplayHP(*engine), 412);
}

TEST_F(UserEngineRulesTest, AnEngineMissingFromTheCatalogueLosesNothingAndSaysSo) {
  world.settings.EngineStressActivateDamage = 50;
  engine->Hp = 400;
  engine->Damage = 100;
  // Changed on the owned engine alone, so the catalogue lookup fails and the warning has to name
  // this id.
  engine->EngineID = 9999;
  testsupport::LogCapture log;
  EXPECT_DOUBLE_EQ(UE::HpReduction(*engine), 0);
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("engine 9999 has no catalogue engine"), std::string::npos);
}

TEST_F(UserEngineRulesTest, AMaxStressEqualToTheThresholdGivesNoLossInsteadOfNaN) {
  // Replaces the fixture's engine. With maximum and threshold both 50, the share between them
  // would be (50 - 50) / (50 - 50).
  world.AddEngine(kEngine, 50);
  world.settings.EngineStressActivateDamage = 50;
  world.settings.EngineStressMaxHPLossPct = 25;
  engine->Hp = 400;
  engine->Damage = 50;
  EXPECT_DOUBLE_EQ(UE::HpReduction(*engine), 0);
  // A MaxStress of 0 makes no repair time and no price.
  world.AddEngine(kEngine, 0);
  world.settings.RepairCostDivisor = 4;
  EXPECT_DOUBLE_EQ(UE::RepairTime(*engine), 0);
  EXPECT_EQ(UE::RepairCost(*engine), 0);
}

TEST_F(UserEngineRulesTest, RepairTimeAndPrices) {
  world.settings.RepairCostDivisor = 4;
  world.settings.RushCostPerHour = 3;
  world.settings.MinDurationForFreeOfCharge = 60;
  // No damage: nothing to repair.
  EXPECT_DOUBLE_EQ(UE::RepairTime(*engine), 0);
  EXPECT_EQ(UE::RepairCost(*engine), 0);
  EXPECT_EQ(UE::RepairGemCost(*engine), 0);

  engine->Damage = 75;  // half of MaxStress 150
  // 75 / 150 of the 1800 seconds. Before a repair starts, the remaining time is the full time.
  EXPECT_DOUBLE_EQ(UE::RepairTime(*engine), 900);
  EXPECT_DOUBLE_EQ(UE::RemainingRepairTime(*engine), 900);
  EXPECT_EQ(UE::RepairCost(*engine), 5000);  // 40000 / 4 * 0.5
  EXPECT_EQ(UE::RepairGemCost(*engine), 3);  // one hour begun, 3 an hour
  // 3 times 1.1 is 3.3, rounded up.
  EXPECT_EQ(UE::InstantRepairGemCost(*engine), 4);

  engine->Damage = 151;  // beyond MaxStress: proportionally longer
  // 151 / 150 of 1800; the ratio is not capped at 1.
  EXPECT_DOUBLE_EQ(UE::RepairTime(*engine), 1812);
  engine->Damage = 0.1;  // 1.2 s, rounded up
  EXPECT_DOUBLE_EQ(UE::RepairTime(*engine), 2);

  engine->Damage = 75;
  engine->RepairStartDate = kNow - 880;
  EXPECT_DOUBLE_EQ(UE::RemainingRepairTime(*engine), 20);
  EXPECT_EQ(UE::RepairGemCost(*engine), 0);  // within the free minute
  engine->RepairStartDate = kNow - 1000;
  // An overdue repair gives a negative remainder, so callers have to expect values below 0.
  EXPECT_DOUBLE_EQ(UE::RemainingRepairTime(*engine), -100);
}

TEST_F(UserEngineRulesTest, InstantRepairFactorIsSinglePrecision) {
  // 10 gems times 1.1 in single precision is exactly 11; in double it would round up to 12.
  struct TenGems : OwnedPricingService {
    int32_t PriceInGemsToRepairAUserEngine(const UserEngine&) override { return 10; }
  } pricing;
  OwnedPricing::Install(&pricing);
  EXPECT_EQ(UE::InstantRepairGemCost(*engine), 11);
  // The pricing object is local, so it is taken out before it goes out of scope.
  OwnedPricing::Install(nullptr);
}

TEST_F(UserEngineRulesTest, TheCarOfAnEngineRowIsThePlayersCarHoldingThatVeryRow) {
  world.AddEnginePart(1, kEngine, 39);
  const auto row = Owned(1, true);
  const auto twin = world.NewCar(kCar, kEngine, 2);
  twin->UserEngine->UserEngineParts.push_back(world.EngineRow(1));
  // The twin comes first and has a row for the same part, so matching by part id would return the
  // wrong car. A row that no car holds gives null.
  world.playerCars = {twin, car};
  EXPECT_EQ(UserEnginePartBusinessExtension::userCarFromUserEnginePart(row), car);
  EXPECT_EQ(UserEnginePartBusinessExtension::userCarFromUserEnginePart(world.EngineRow(1)),
            nullptr);
}

}  // namespace
