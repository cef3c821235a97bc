/*
 * Checks the part, category and fusion lookups that the manager builds from stored rows. A test
 * hands rows to Write, calls Load, and then queries the libraries; rows written after a Load need
 * another Load before the lookups are checked. The fixture's now drives what counts as new, so
 * moving it shows which answers are fixed at build time and which are worked out on each call.
 * Several expectations also pin the order of the returned ids, not just their presence.
 */
#include "staticdata/part_libraries.h"

#include <gtest/gtest.h>

#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using partstore::CarPartRow;
using partstore::CategoryRow;
using partstore::EnginePartRow;
using partstore::Now;

class PartLibrariesTest : public partstore::PartStoreTest {};

TEST_F(PartLibrariesTest, EnginePartsOfCategory67AreLeftOutOfEveryLookup) {
  // All three parts sit on engine 4, so the lookup by engine has to drop ids 1 and 3 by their
  // category and return only 2.
  Write(std::vector{EnginePartRow(1, 4, 67), EnginePartRow(2, 4, 12), EnginePartRow(3, 4, 67)});
  Load();
  const EnginePartStaticDataLibrary& parts = manager.EnginePartLibrary();
  EXPECT_EQ(parts.MiniCount(), 1u);
  EXPECT_EQ(parts.GetEnginePartByEnginePartID(1), nullptr);
  EXPECT_EQ(parts.GetEnginePartByEnginePartID(3), nullptr);
  EXPECT_NE(parts.GetEnginePartByEnginePartID(2), nullptr);
  EXPECT_EQ(Ids(parts.GetEnginePartsByEngineIDNumber(4, false)), std::vector<int32_t>{2});
  EXPECT_TRUE(parts.GetAllEnginePartsWithPartCategoryIDNumber(67).empty());
  // An id that was left out gives 0 here, where the lookup by id gives a null pointer.
  EXPECT_EQ(parts.GetPartCategoryIDNumberForEnginePartIDNumber(1), 0);
}

TEST_F(PartLibrariesTest, APartIsNewAfterNowAndWhilePurchasable) {
  // The limit is exclusive: a date equal to Now is already over, while Now + 1 is new, but only if
  // the part is purchasable. A date of 0 lies in the past, so that part is not new.
  const struct {
    int64_t newUntil;
    bool purchasable;
    bool isNew;
  } cases[] = {
      {Now, true, false}, {Now + 1, true, true}, {Now + 1, false, false}, {0, true, false}};
  for (const auto& c : cases) {
    auto row = CarPartRow(10, 4, 7);
    row.set_is_new_until_date(c.newUntil);
    row.set_is_purchasable(c.purchasable);
    // The engine row carries the same date and flag as the car row, so both libraries are held to
    // the same rule.
    auto engineRow = EnginePartRow(20, 5, 39);
    engineRow.set_is_new_until_date(c.newUntil);
    engineRow.set_is_purchasable(c.purchasable);
    Write(std::vector{row});
    Write(std::vector{engineRow});
    Load();
    EXPECT_EQ(manager.CarPartLibrary().GetAllPartIDsOfCarPartsThatAreNewForCarID(4).size(),
              c.isNew ? 1u : 0u)
        << c.newUntil << " " << c.purchasable;
    EXPECT_EQ(manager.EnginePartLibrary()
                  .GetAllPartCategoryIDsOfEnginePartsThatAreNewForEngineID(5)
                  .size(),
              c.isNew ? 1u : 0u);
  }
}

TEST_F(PartLibrariesTest, NewnessIsFixedWhenTheMapsAreBuilt) {
  auto row = CarPartRow(10, 4, 7);
  row.set_is_new_until_date(Now + 10);
  Write(std::vector{row});
  Load();
  // The clock is now 90 past the part's limit of Now + 10, yet the list still holds id 10 because
  // lookups read the stored result.
  now += 100;
  EXPECT_EQ(manager.CarPartLibrary().GetAllPartIDsOfCarPartsThatAreNewForCarID(4),
            std::vector<int32_t>{10});
  // Rebuilding the maps compares the dates with the clock again, without another Load.
  manager.CarPartLibrary().UpdateMaps();
  EXPECT_TRUE(manager.CarPartLibrary().GetAllPartIDsOfCarPartsThatAreNewForCarID(4).empty());
}

TEST_F(PartLibrariesTest, NewCategoriesOfACarKeepTheirFirstAppearance) {
  std::vector<MiniDataTypes::MiniCarPart> rows;
  int32_t id = 1;
  // Ids 1 to 4 get categories 7, 3, 7 and 9. The second 7 must not add a category or move the
  // first one, giving 7, 3, 9, while the list of part ids keeps all four.
  for (const int32_t category : {7, 3, 7, 9}) {
    auto row = CarPartRow(id++, 4, category);
    row.set_is_new_until_date(Now + 60);
    rows.push_back(row);
  }
  rows.push_back(CarPartRow(id, 4, 5));  // not new
  Write(rows);
  Write(std::vector{EnginePartRow(50, 8, 39)});
  Load();
  EXPECT_EQ(manager.CarPartLibrary().GetAllPartCategoryIDsOfCarPartsThatAreNewForCarID(4),
            (std::vector<int32_t>{7, 3, 9}));
  EXPECT_EQ(manager.CarPartLibrary().GetAllPartIDsOfCarPartsThatAreNewForCarID(4),
            (std::vector<int32_t>{1, 2, 3, 4}));
  // No engine part is new: every engine's list is empty.
  EXPECT_TRUE(manager.EnginePartLibrary()
                  .GetAllPartCategoryIDsOfEnginePartsThatAreNewForEngineID(8)
                  .empty());
  // Engine 8 adds nothing, so the combined list equals the car's own, in the same order.
  EXPECT_EQ(
      manager.PartFusionStaticDataLibrary().GetAllPartCategoryIDsOfPartsThatAreNewForCarID(4, 8),
      (std::vector<int32_t>{7, 3, 9}));
}

TEST_F(PartLibrariesTest, StageSortOnlyWithTheStageKeyAndTheFlag) {
  // The fourth argument is the stage: ids 1, 2 and 3 have stages 3, 1 and 2, so sorting by stage
  // gives 2, 3, 1. Id 4 shares the category but belongs to engine 5 and must not appear.
  Write(std::vector{EnginePartRow(1, 4, 39, 3), EnginePartRow(2, 4, 39, 1),
                    EnginePartRow(3, 4, 39, 2), EnginePartRow(4, 5, 39, 0)});
  Load();
  const auto& parts = manager.EnginePartLibrary();
  const std::string stage(EnginePartStaticDataLibrary::StageSortKey);
  EXPECT_EQ(Ids(parts.GetEnginePartsBelongingToPartCategoryIDNumber(39, 4, stage, true)),
            (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(Ids(parts.GetEnginePartsBelongingToPartCategoryIDNumber(39, 4, stage, false)),
            (std::vector<int32_t>{1, 2, 3}));
  // With another key, or none at all, the flag alone changes nothing and the stored order stays.
  EXPECT_EQ(
      Ids(parts.GetEnginePartsBelongingToPartCategoryIDNumber(39, 4, std::string("Name"), true)),
      (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Ids(parts.GetEnginePartsBelongingToPartCategoryIDNumber(39, 4, std::nullopt, true)),
            (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(PartLibrariesTest, TopLevelCategoriesAndChildren) {
  // The tree is 35 at the top, 33 below it, and 65, 56 and 67 below 33. Finding the top of 65
  // therefore takes two steps.
  Write(std::vector{CategoryRow(35, 0), CategoryRow(33, 35), CategoryRow(65, 33),
                    CategoryRow(56, 33), CategoryRow(67, 33)});
  Load();
  const auto& categories = manager.PartCategoryLibrary();
  // A category without a parent is its own top, returned as the same shared object.
  EXPECT_EQ(categories.GetTopPartCategoryForPartCategoryID(35),
            categories.GetPartCategoryByPartCategoryID(35));
  EXPECT_EQ(categories.GetTopPartCategoryForPartCategoryID(65)->ID(), 35);
  EXPECT_EQ(categories.GetTopPartCategoryForPartCategoryID(99), nullptr);
  // Children come in file order, not by id, and 67 is still among them.
  EXPECT_EQ(Ids(categories.GetAllPartCategoriesWithParentPartCategoryIDNumber(33)),
            (std::vector<int32_t>{65, 56, 67}));
  // The list of all categories leaves out 67 and holds objects apart from the shared ones.
  const auto& all = *manager.PartCategoryLibrary().SlowAndDiscouragedGetAllObjects();
  EXPECT_EQ(Ids(all), (std::vector<int32_t>{35, 33, 65, 56}));
  EXPECT_NE(all.front(), categories.GetPartCategoryByPartCategoryID(35));
}

TEST_F(PartLibrariesTest, ACyclicCategoryFileLoadsAndFailsCleanly) {
  // 70 > 71 > 72 > 70 is a ring; 80 names a parent the file lacks; 1 > 2 is sound.
  Write(std::vector{CategoryRow(1, 0), CategoryRow(2, 1), CategoryRow(70, 72), CategoryRow(71, 70),
                    CategoryRow(72, 71), CategoryRow(80, 404)});
  // The capture has to exist before Load, since the errors are expected while the categories are
  // loaded.
  testsupport::LogCapture log;
  Load();
  const auto& categories = manager.PartCategoryLibrary();
  // The count matches the four categories that never reach a top: 70, 71, 72 and 80.
  EXPECT_EQ(log.Errors().size(), 4u);
  for (const int32_t id : {70, 71, 72, 80}) {
    // A broken parent chain doesn't remove the category itself; only the search for its top yields
    // null.
    EXPECT_NE(categories.GetPartCategoryByPartCategoryID(id), nullptr);
    EXPECT_EQ(categories.GetTopPartCategoryForPartCategoryID(id), nullptr) << id;
    EXPECT_EQ(facade.TopParentPartCategoryForPartCategoryID(id), nullptr);
  }
  EXPECT_EQ(categories.GetTopPartCategoryForPartCategoryID(2)->ID(), 1);
  // The models' walks over the same file end too.
  Write(std::vector{EnginePartRow(5, 4, 71)});
  // Category 71 lies on the ring, so a path built by climbing parents would never finish unless
  // the walk stops itself.
  Load();
  EXPECT_EQ(facade.EnginePartByEnginePartID(5)->GeneratePathToCarUpgradeObject(), "");
}

TEST_F(PartLibrariesTest, ThePartOfAnIdInBothLibrariesIsTheBodyPart) {
  Write(std::vector{CarPartRow(7, 1, 11)});
  Write(std::vector{EnginePartRow(7, 4, 39), EnginePartRow(8, 4, 39, 0, false)});
  Load();
  const auto& fusion = manager.PartFusionStaticDataLibrary();
  // The cast yields null for a missing part as well as for one of the other type, so this checks
  // both that id 7 is found and that the car part wins over the engine part.
  EXPECT_NE(std::dynamic_pointer_cast<CarPart>(fusion.GetPartByPartID(7)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<EnginePart>(fusion.GetPartByPartID(8)), nullptr);
  EXPECT_EQ(fusion.GetPartByPartID(9), nullptr);
}

TEST_F(PartLibrariesTest, NewTyresAndWheelsCountFromNowOnIncluded) {
  auto tyre = partstore::TireRow(1, 1);
  tyre.set_is_purchasable(true);
  // Here the limit is inclusive, unlike for car and engine parts: a date equal to Now still
  // counts, and Now - 1 does not.
  tyre.set_new_until_date(Now);
  auto wheel = partstore::WheelRow(2, 1);
  wheel.set_is_purchasable(true);
  wheel.set_new_until_date(Now - 1);
  Write(std::vector{tyre});
  Write(std::vector{wheel});
  Load();
  EXPECT_TRUE(manager.PartFusionStaticDataLibrary().HaveNewTires());
  EXPECT_FALSE(manager.PartFusionStaticDataLibrary().HaveNewWheels());
  // Half a unit puts the clock past the tyre's date. The answer changes without a Load or a map
  // rebuild, so it is worked out on each call, and a clock cut to whole numbers would still report
  // the tyre as new.
  now += 0.5;  // fractions count
  EXPECT_FALSE(manager.PartFusionStaticDataLibrary().HaveNewTires());
}

}  // namespace
