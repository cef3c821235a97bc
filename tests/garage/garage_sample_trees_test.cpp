// Both garage trees over the sample catalogue, for every sample car: they build without a
// complaint, the categories with a fixed role sit where the garage expects them, and the kit
// families lock as the cars' kits say.
#include <gtest/gtest.h>

#include "engine/data_folder.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/tree/vc_garage_customize_tree_builder.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "model/car.h"
#include "model/part_category.h"
#include "staticdata/static_data_package.h"
#include "tests/garage/garage_tree_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace garagetest;

class GarageSampleTreesTest : public GarageTreeFixture {
 protected:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, DataFolder::Path()).has_value());
    ASSERT_FALSE(
        StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value());
    InstallOwnedCatalogueServices();
  }
  // The signed-in player's current car: the sample car, as it comes from the dealer.
  std::shared_ptr<UserCar> Drive(int32_t carId) {
    const auto model = StaticDataLibraryManager::SharedInstance().CarLibrary().GetCarByCarID(carId);
    EXPECT_NE(model, nullptr) << carId;
    auto car = NewCar(carId, model ? model->EngineID() : 0, 100 + carId);
    SignIn(car);
    return car;
  }
  // The root's child for the category, or null.
  static std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> RootCategory(
      const SingleSelectionTree& tree, int32_t categoryId) {
    for (const auto& child : tree.GetRootTreeNodes().front()->ChildrenNodes()) {
      auto category = std::dynamic_pointer_cast<VCGarageUpgradePartCategoryTreeNode>(child);
      if (category && category->PartCategory()->PartCategoryID() == categoryId) return category;
    }
    return nullptr;
  }
  static std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> ChildCategory(
      const ITreeNode& parent, int32_t categoryId) {
    for (const auto& child : parent.ChildrenNodes()) {
      auto category = std::dynamic_pointer_cast<VCGarageUpgradePartCategoryTreeNode>(child);
      if (category && category->PartCategory()->PartCategoryID() == categoryId) return category;
    }
    return nullptr;
  }
};

TEST_F(GarageSampleTreesTest, BothTreesBuildForEverySampleCarWithoutAComplaint) {
  const auto* cars = StaticDataLibraryManager::SharedInstance().CarLibrary().SlowAndDiscouragedGetAllObjects();
  ASSERT_NE(cars, nullptr);
  ASSERT_FALSE(cars->empty());
  for (const auto& model : *cars) {
    SCOPED_TRACE("car " + std::to_string(model->CarID()));
    const auto car = Drive(model->CarID());
    testsupport::LogCapture logs;
    const auto upgrade = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
    const auto customise = VCGarageCustomizeTreeBuilder(car).BuildTree();
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    EXPECT_TRUE(logs.Warnings().empty()) << logs.Warnings().front();
    EXPECT_NE(RootCategory(*upgrade, 23), nullptr) << "every sample car has tyres";
    // The customise tree: paint first, then the wheels category 25 (car 1 has graphics first).
    const auto& top = customise->GetRootTreeNodes().front()->ChildrenNodes();
    ASSERT_GE(top.size(), 2u);
    EXPECT_NE(dynamic_cast<VCGarageUpgradeCarColorCategoryTreeNode*>(top[0].get()), nullptr);
    EXPECT_NE(RootCategory(*customise, 25), nullptr);
  }
}

TEST_F(GarageSampleTreesTest, TheRolesOfTheSampleCategories) {
  // The starting car: tyres, the performance body parts and the engine root with its turbo kit at
  // the top, graphics when customising.
  auto car = Drive(1);
  auto upgrade = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
  ASSERT_NE(RootCategory(*upgrade, 23), nullptr);
  const auto body = RootCategory(*upgrade, 94);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->ChildrenNodes().size(), 2u);
  ASSERT_NE(RootCategory(*upgrade, 96), nullptr);
  EXPECT_NE(upgrade->FindTreeNodeByPath("/GarageRoot/1/PartCategory/96/Kit/3003"), nullptr);
  const auto customise = VCGarageCustomizeTreeBuilder(car).BuildTree();
  EXPECT_NE(RootCategory(*customise, 26), nullptr);
  EXPECT_NE(RootCategory(*customise, 5), nullptr);

  // Car 4: the engine root 96, open, with the nitrous family below it, locked without its kit.
  car = Drive(4);
  upgrade = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
  const auto engine4 = RootCategory(*upgrade, 96);
  ASSERT_NE(engine4, nullptr);
  EXPECT_FALSE(engine4->IsLocked());
  const auto nitrous = ChildCategory(*engine4, 35);
  ASSERT_NE(nitrous, nullptr);
  EXPECT_NE(dynamic_cast<VCGarageUpgradeNitrousOxideKitPartCategoryTreeNode*>(nitrous.get()),
            nullptr);
  EXPECT_TRUE(nitrous->IsLocked());

  // Car 2: the turbo family is a root category of its own, a tab of the side bar (whose tap on a
  // locked tab offers the kit), locked until its turbo kit is fitted.
  car = Drive(2);
  upgrade = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
  ASSERT_NE(RootCategory(*upgrade, 96), nullptr);
  const auto turbo = RootCategory(*upgrade, 33);
  ASSERT_NE(turbo, nullptr);
  EXPECT_NE(dynamic_cast<VCGarageUpgradeForcedInductionPartCategoryTreeNode*>(turbo.get()), nullptr);
  EXPECT_NE(dynamic_cast<VCGarageUpgradeRootPartCategoryDisplayFactory*>(turbo->TreeNodeDisplayFactory().get()),
            nullptr);
  EXPECT_TRUE(turbo->IsLocked());
  const auto kit = FitKit(*car, 3001, kNow - 60);  // an hour to go
  EXPECT_TRUE(turbo->IsLocked());
  kit->SetInstallStartDate(kNow - 3600);
  EXPECT_FALSE(turbo->IsLocked());
  // The kit itself hangs under the engine root, where the deep-link path finds it.
  EXPECT_NE(upgrade->FindTreeNodeByPath("/GarageRoot/1/PartCategory/96/Kit/3001"), nullptr);

  // Car 5: the supercharger family likewise, beside the engine root that holds its blower kit.
  car = Drive(5);
  upgrade = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
  const auto blower = RootCategory(*upgrade, 34);
  ASSERT_NE(blower, nullptr);
  EXPECT_TRUE(blower->IsLocked());
  EXPECT_NE(upgrade->FindTreeNodeByPath("/GarageRoot/1/PartCategory/96/Kit/3002"), nullptr);
}

}  // namespace
