/*
 * Checks the walks through the category tree: up from a part to its top-level category, the path
 * text built from that chain, and the search for new parts below a category. The tree lives in the
 * fake catalogue, where parent 0 marks the top. Walks that meet a ring or a missing parent must
 * end with an error and an empty result. For new parts, the tree is settled first and the lock of
 * the fitted part then decides, which the fake service's query counter makes visible.
 */
#include "model/part_category_helper.h"

#include <gtest/gtest.h>

#include "model/engine_part.h"
#include "model/part_category.h"
#include "tests/model/part_model_doubles.h"
#include "tests/support/log_capture.h"

namespace {

// The player's car as the helper passes it on: an opaque handle the fakes never read.
const UserCar* SomeUserCar() {
  // Static storage keeps the address valid after the return. It must not be null, so that the
  // calls count as having a car.
  alignas(64) static unsigned char storage[64];
  return reinterpret_cast<const UserCar*>(storage);
}

std::shared_ptr<EnginePart> EnginePartIn(int32_t id, int32_t category) {
  MiniDataTypes::MiniEnginePart row;
  row.set_part_id(id);
  row.set_part_category_id(category);
  return std::make_shared<EnginePart>(row);
}

class PartCategoryHelperTest : public testing::Test, protected parttest::PartModelTest {
 protected:
  void SetUp() override {
    // 12 (top) > 34 > 56, and a second tree 90 > 91.
    catalogue.AddCategory(12, 0);
    catalogue.AddCategory(34, 12);
    catalogue.AddCategory(56, 34);
    catalogue.AddCategory(90, 0);
    catalogue.AddCategory(91, 90);
  }
};

TEST_F(PartCategoryHelperTest, PathsListEveryCategoryFromTheTopDown) {
  const struct {
    int32_t category;
    std::string path;
  } cases[] = {
      {12, "/PartCategory/12/EngineUpgradePart/567"},
      {34, "/PartCategory/12/PartCategory/34/EngineUpgradePart/567"},
      {56, "/PartCategory/12/PartCategory/34/PartCategory/56/EngineUpgradePart/567"},
  };
  // The parents are found from the bottom up but written from the top down: a part in 56 leads
  // through 34 to 12, and the path starts at 12.
  for (const auto& c : cases) {
    EXPECT_EQ(EnginePartIn(567, c.category)->GeneratePathToCarUpgradeObject(), c.path)
        << c.category;
  }
}

TEST_F(PartCategoryHelperTest, TopLevelCategoryOfEachDepth) {
  // Category 12 is included because a top-level category is its own answer.
  for (const int32_t id : {12, 34, 56}) {
    const auto top =
        PartCategoryHelper::GetTopLevelPartCategoryFromPartCategory(*catalogue.categories.at(id));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ID(), 12);
  }
}

TEST_F(PartCategoryHelperTest, CyclicCategoriesFailCleanlyInsteadOfHanging) {
  // 70 > 71 > 72 > 70: no top-level category anywhere on the ring.
  catalogue.AddCategory(70, 72);
  // Going up from 71 leads to 70, then 72, then 71 again, so the walk never meets parent 0 and has
  // to notice the repeat itself.
  catalogue.AddCategory(71, 70);
  catalogue.AddCategory(72, 71);
  testsupport::LogCapture log;
  EXPECT_EQ(
      PartCategoryHelper::GetTopLevelPartCategoryFromPartCategory(*catalogue.categories.at(71)),
      nullptr);
  EXPECT_EQ(EnginePartIn(1, 72)->GeneratePathToCarUpgradeObject(), "");
  // A new part on the ring never reaches category 12.
  catalogue.newCategoryIds = {71};
  EXPECT_FALSE(PartCategoryHelper::DoesPartCategoryContainAPartWhichIsNew(
      *catalogue.categories.at(12), 1, 2, nullptr));
  // Three calls ran into the ring, and each accounts for one error.
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(PartCategoryHelperTest, MissingParentEndsTheWalkWithAnError) {
  // Parent 999 is not in the catalogue, so the chain breaks off before it reaches a top-level
  // category.
  catalogue.AddCategory(80, 999);
  testsupport::LogCapture log;
  EXPECT_EQ(
      PartCategoryHelper::GetTopLevelPartCategoryFromPartCategory(*catalogue.categories.at(80)),
      nullptr);
  EXPECT_EQ(EnginePartIn(1, 80)->GeneratePathToCarUpgradeObject(), "");
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(PartCategoryHelperTest, NewPartBelowTheCategoryDependsOnTheFittedPartsLock) {
  // Category 91 lies in the other tree and does not count. Category 56 is two levels below 12, so
  // the new part has to be found through 34.
  catalogue.newCategoryIds = {91, 56};
  const struct {
    std::optional<bool> carPartLocked;
    std::optional<bool> enginePartLocked;
    bool expected;
  } cases[] = {
      {std::nullopt, std::nullopt, true},  // nothing fitted
      {true, std::nullopt, false},         // a locked body part
      {false, std::nullopt, true},         // an unlocked body part
      {std::nullopt, true, false},         // only the engine has one, locked
      {false, true, true},                 // the body part is asked first
  };
  for (const auto& c : cases) {
    installed.carPartLocked = c.carPartLocked;
    installed.enginePartLocked = c.enginePartLocked;
    // An empty optional stands for no fitted part. In the last case the unlocked body part settles
    // the answer, so the locked engine part does not turn it to false.
    EXPECT_EQ(PartCategoryHelper::DoesPartCategoryContainAPartWhichIsNew(
                  *catalogue.categories.at(12), 1, 2, SomeUserCar()),
              c.expected);
  }
}

TEST_F(PartCategoryHelperTest, NoNewPartMeansNoInstalledPartLookup) {
  const struct {
    std::vector<int32_t> newIds;
    int32_t category;
    bool expected;
  } cases[] = {
      {{}, 12, false},
      {{91, 999}, 12, false},  // another tree, and an id naming no category
      {{34}, 56, false},       // a new part above the category is not in it
      {{56}, 56, true},        // the category itself
  };
  for (const auto& c : cases) {
    // The counter adds up over calls, so it starts again for each case.
    installed.queries = 0;
    catalogue.newCategoryIds = c.newIds;
    EXPECT_EQ(PartCategoryHelper::DoesPartCategoryContainAPartWhichIsNew(
                  *catalogue.categories.at(c.category), 1, 2, SomeUserCar()),
              c.expected);
    // The installed parts are asked only if a new part lies in the category. In the first three
    // cases the tree alone gives false, so the count stays 0.
    EXPECT_EQ(installed.queries > 0, c.expected);
  }
}

}  // namespace
