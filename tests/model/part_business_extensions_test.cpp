/*
 * Checks how parts, wheels, tyres and kits get their display names, asset addresses and related
 * catalogue entries. The extension functions read ids from a model, ask the fake catalogue for the
 * category or brand, and pass bundle names to the fake path service, whose simple output makes the
 * name and version visible in the expected strings. The fixture installs the fakes before a test
 * body runs. Log captures confirm that a missing category is reported as well as handled.
 */
#include "model/part_business_extensions.h"

#include <gtest/gtest.h>

#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "tests/model/part_model_doubles.h"
#include "tests/support/log_capture.h"

namespace {

using namespace BusinessExtension;

// The name is fixed because the brand tests expect it in their results. The default brand 0 has no
// row in the catalogue.
CarPart BodyPart(int32_t partId, int32_t category, int32_t displayId, int32_t assetVersion,
                 int32_t brandId = 0) {
  MiniDataTypes::MiniCarPart row;
  row.set_part_id(partId);
  row.set_part_category_id(category);
  row.set_display_id(displayId);
  row.set_asset_version(assetVersion);
  row.set_brand_id(brandId);
  row.set_name("Carbon Hood");
  return CarPart(row);
}

Tire TyreOf(int32_t tireId, int32_t assetVersion) {
  MiniDataTypes::MiniTire row;
  row.set_tire_id(tireId);
  row.set_part_category_id(23);
  row.set_asset_version(assetVersion);
  return Tire(row);
}

// The fakes are a base class, so they are installed before SetUp fills them and stay in place
// until the test object is destroyed.
class PartBusinessExtensionsTest : public testing::Test, protected parttest::PartModelTest {
 protected:
  void SetUp() override {
    catalogue.AddCategory(11, 0);
    catalogue.AddCategory(23, 0);
    MiniDataTypes::MiniBrand brand;
    brand.set_brand_id(3);
    brand.set_brand_name("Apex");
    catalogue.brands[3] = brand;
  }
};

TEST_F(PartBusinessExtensionsTest, BodyPartBundlesAreNamedByCategoryAndDisplayID) {
  const CarPart hood = BodyPart(100, 11, 7, 4);
  EXPECT_EQ(CarPartBusinessExtension::UnityDownloadURL(hood), "https://assets.test/11_7?v=4");
  // The fake path service joins name and version with an at sign, so this shows the name
  // 11_7.unity3d requested at version 4.
  EXPECT_EQ(CarPartBusinessExtension::UnityEmbeddedAssetURL(hood), "local/11_7.unity3d@4");
  // Another part of the same display id shares the bundle.
  const CarPart twin = BodyPart(101, 11, 7, 4);
  EXPECT_EQ(CarPartBusinessExtension::UnityDownloadURL(twin),
            CarPartBusinessExtension::UnityDownloadURL(hood));
  EXPECT_EQ(CarPartBusinessExtension::UnityEmbeddedAssetURL(twin),
            CarPartBusinessExtension::UnityEmbeddedAssetURL(hood));
}

TEST_F(PartBusinessExtensionsTest, APartOfAnUnknownCategoryUsesCategory0AndSaysSo) {
  testsupport::LogCapture log;
  // SetUp adds categories 11 and 23 only, so 99 is unknown. The category falls back to 0 while
  // display id 7 is kept, which gives 0_7.
  const CarPart stray = BodyPart(300, 99, 7, 4);
  EXPECT_EQ(CarPartBusinessExtension::UnityDownloadURL(stray), "https://assets.test/0_7?v=4");
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("no catalogue part category"), std::string::npos);
}

TEST_F(PartBusinessExtensionsTest, Category23HasOneEmbeddedBundleButTheUsualDownload) {
  const CarPart tyre = BodyPart(200, 23, 9, 2);
  // The embedded name leaves out display id 9, so the parts of category 23 share one bundle, while
  // the download name still uses it as 23_9.
  EXPECT_EQ(CarPartBusinessExtension::UnityEmbeddedAssetURL(tyre), "local/23_tires.unity3d@2");
  EXPECT_EQ(CarPartBusinessExtension::UnityDownloadURL(tyre), "https://assets.test/23_9?v=2");
}

TEST_F(PartBusinessExtensionsTest, TyreDownloadsDifferOnlyByAssetVersion) {
  // Tyres 1 and 2 at version 5 share an address, so the tyre id plays no part in the download; it
  // does appear in the embedded name, 23_2.
  EXPECT_EQ(TireBusinessExtension::UnityDownloadURL(TyreOf(1, 5)),
            TireBusinessExtension::UnityDownloadURL(TyreOf(2, 5)));
  EXPECT_NE(TireBusinessExtension::UnityDownloadURL(TyreOf(1, 5)),
            TireBusinessExtension::UnityDownloadURL(TyreOf(1, 6)));
  EXPECT_EQ(TireBusinessExtension::UnityEmbeddedAssetURL(TyreOf(2, 5)), "local/23_2.unity3d@5");
}

TEST_F(PartBusinessExtensionsTest, NamesWithBrandFallBackToTheBareName) {
  EXPECT_EQ(PartBusinessExtension::NameWithBrand(BodyPart(1, 11, 1, 1, 3)), "Apex Carbon Hood");
  // Brand 4 has no row, so the brand is null and the name comes back without a leading space.
  EXPECT_EQ(PartBusinessExtension::NameWithBrand(BodyPart(1, 11, 1, 1, 4)), "Carbon Hood");
  EXPECT_EQ(PartBusinessExtension::Brand(BodyPart(1, 11, 1, 1, 4)), nullptr);
}

TEST_F(PartBusinessExtensionsTest, WheelNames) {
  MiniDataTypes::MiniWheel row;
  row.set_wheel_id(40);
  row.set_brand_id(3);
  // Category 77 is not in the catalogue, yet the wheel's bundle name uses it directly as 77_40,
  // unlike the body parts' fallback to 0.
  row.set_part_category_id(77);
  row.set_name("Mesh");
  row.set_description("Forged");
  EXPECT_EQ(WheelBusinessExtension::NameWithBrand(Wheel(row)), "Apex Mesh");
  EXPECT_EQ(WheelBusinessExtension::NameWithDescription(Wheel(row)), "Mesh Forged");
  row.set_description("");
  // The separating space is written even when the description is empty.
  EXPECT_EQ(WheelBusinessExtension::NameWithDescription(Wheel(row)), "Mesh ");
  EXPECT_EQ(WheelBusinessExtension::UnityEmbeddedAssetURL(Wheel(row)), "local/77_40.unity3d@0");
}

TEST_F(PartBusinessExtensionsTest, AKitBringsTheEnginesPartsOfItsChildCategoriesInOrder) {
  MiniDataTypes::MiniKit row;
  row.set_kit_id(1);
  row.set_kit_parts_parent_category_id(33);
  const Kit kit(row);
  // Category 33 has not been added yet, and the kit answers with an empty list.
  EXPECT_TRUE(KitBusinessExtension::GetAllEnginePartIDsbelongingToKitWithEngineID(kit, 9).empty());

  catalogue.AddCategory(33, 0);
  catalogue.AddCategory(56, 33);
  catalogue.AddCategory(65, 33);
  auto part = [](int32_t id) {
    MiniDataTypes::MiniEnginePart r;
    r.set_part_id(id);
    return std::make_shared<EnginePart>(r);
  };
  // Part 3 stands before part 1 on purpose: the result keeps the order within a category and goes
  // through category 56 before 65, giving 3, 1, 2 without sorting by id.
  catalogue.enginePartsByCategory[56] = {part(3), part(1)};
  catalogue.enginePartsByCategory[65] = {part(2)};
  std::vector<int32_t> ids;
  for (const auto& p :
       KitBusinessExtension::GetAllEnginePartIDsbelongingToKitWithEngineID(kit, 9)) {
    ids.push_back(p->PartID());
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 1, 2}));
}

TEST_F(PartBusinessExtensionsTest, ParentOfACategoryTheCatalogueLacksIsNullWithAWarning) {
  catalogue.AddCategory(50, 11);
  catalogue.AddCategory(51, 404);
  testsupport::LogCapture log;
  EXPECT_EQ(PartCategoryBusinessExtension::ParentPartCategory(*catalogue.categories.at(50))->ID(),
            11);
  EXPECT_EQ(PartCategoryBusinessExtension::ParentPartCategory(*catalogue.categories.at(51)),
            nullptr);
  // The single warning belongs to category 51, whose parent 404 is missing; finding parent 11 of
  // category 50 logs nothing.
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(PartCategoryBusinessExtension::AssetFileIdentifier(*catalogue.categories.at(50)),
            "partcategory_50_0");
}

}  // namespace
