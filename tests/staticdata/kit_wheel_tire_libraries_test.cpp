/*
 * Checks the kit, wheel and tyre libraries: the sizes and scales derived from a wheel-to-car row,
 * the choice of a car's parts by stage, and the look-ups by id. A typical test writes rows with
 * Write, calls Load, then asks a library through manager or the lists through facade. Part rows
 * carry the stage while the to-car rows tie a part to a car, so a stage query needs both kinds.
 * Row order matters throughout, because lists keep it and single answers take the first match.
 */
#include "staticdata/kit_wheel_tire_libraries.h"

#include <gtest/gtest.h>

#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using partstore::KitRow;
using partstore::TireRow;
using partstore::TireToCarRow;
using partstore::WheelRow;
using partstore::WheelToCarRow;

class KitWheelTireLibrariesTest : public partstore::PartStoreTest {};

TEST_F(KitWheelTireLibrariesTest, WheelSizesOfARow) {
  // Sizes start at min and grow by (max - min) / (steps - 1) in whole numbers, so 15 to 21 in 3
  // gives 6 / 2 = 3. The division rounds down, so the last size can stay below max: 17 to 22 in 4
  // ends at 20. One step would divide by zero and yields just min; zero or negative steps yield
  // nothing.
  const struct {
    int32_t min, max, steps;
    std::vector<int32_t> sizes;
  } cases[] = {
      {18, 22, 1, {18}},
      {17, 22, 6, {17, 18, 19, 20, 21, 22}},
      {17, 22, 4, {17, 18, 19, 20}},  // step (22 - 17) / 3 = 1
      {15, 21, 3, {15, 18, 21}},
      {17, 22, 0, {}},
      {17, 22, -3, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WheelToCarStaticDataLibrary::GetWheelSizes(
                  WheelToCar(WheelToCarRow(1, 1, c.min, c.max, c.steps))),
              c.sizes)
        << c.min << ".." << c.max << " in " << c.steps;
  }
}

TEST_F(KitWheelTireLibrariesTest, AHugeStepCountIsCutWithAnError) {
  testsupport::LogCapture log;
  // Uncut, this row would ask for over two billion sizes, and its span from lowest to highest does
  // not fit in 32 bits either. The list stops at MaxWheelSizes, and the cut is logged once, not
  // per dropped size.
  const auto sizes = WheelToCarStaticDataLibrary::GetWheelSizes(WheelToCar(
      WheelToCarRow(1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                    std::numeric_limits<int32_t>::max())));
  EXPECT_EQ(sizes.size(), static_cast<std::size_t>(WheelToCarStaticDataLibrary::MaxWheelSizes));
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(KitWheelTireLibrariesTest, DefaultSizeScalesAndStagesOfACarsWheels) {
  Write(std::vector{WheelRow(1, 1), WheelRow(2, 0), WheelRow(3, 0)});
  // Car 9's rows are interleaved with car 8's; its stage-0 wheel is 2 (the first match).
  Write(std::vector{WheelToCarRow(1, 9, 18, 21, 4, 100, 130), WheelToCarRow(3, 8, 15, 15, 1),
                    WheelToCarRow(2, 9, 17, 20, 4, 50, 80), WheelToCarRow(3, 9, 16, 16, 1),
                    WheelToCarRow(404, 7, 14, 14, 1)});
  Load();
  WheelToCarStaticDataLibrary& rows = manager.WheelToCarLibrary();
  // Wheels 2 and 3 are both stage 0 for car 9, and 2 comes first in the file. A stage with no
  // wheel gives -1, since 0 could be read as an id.
  EXPECT_EQ(rows.GetWheelIDFromCarIDForSelectedStage(9, 0), 2);
  EXPECT_EQ(rows.GetWheelIDFromCarIDForSelectedStage(9, 1), 1);
  EXPECT_EQ(rows.GetWheelIDFromCarIDForSelectedStage(9, 5), -1);
  // The default size is the smallest size of the car's first stage-0 wheel. Car 9 gets 17 from
  // wheel 2, not 16 from wheel 3, which comes later, and not 18 from wheel 1, which is stage 1.
  EXPECT_EQ(rows.GetDefaultWheelSize(9), 17);
  EXPECT_EQ(rows.GetDefaultWheelSize(8), 15);
  EXPECT_EQ(rows.GetDefaultWheelSize(7), 0);  // its only row names no catalogue wheel
  // The scale is spread over the sizes as evenly as the sizes over their range: 50 to 80 in 4
  // steps is 30 / 3 = 10 more per size.
  EXPECT_EQ(rows.GetWheelScales(2, 9),
            (std::map<int32_t, int32_t>{{17, 50}, {18, 60}, {19, 70}, {20, 80}}));

  testsupport::LogCapture log;
  EXPECT_EQ(rows.GetWheelAssetScale(2, 9, 19), 70);
  EXPECT_EQ(log.Errors().size(), 0u);
  // Wheel 2 ends at size 20 on this car, so 21 has no scale. The answer is 0 with an error logged,
  // while the valid size before it logs nothing.
  EXPECT_EQ(rows.GetWheelAssetScale(2, 9, 21), 0);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(KitWheelTireLibrariesTest, WheelRowsAreSharedAndTyreRowsAreNew) {
  Write(std::vector{WheelToCarRow(1, 9, 18, 18, 1)});
  Write(std::vector{TireToCarRow(5, 9)});
  Load();
  // Repeated wheel look-ups return the same object, so a change made through one pointer is seen
  // by the other callers. The tyre look-ups below build a new object per call, and equality there
  // has to be asked by content.
  EXPECT_EQ(manager.WheelToCarLibrary().GetWheelToCarByWheelIDAndCarID(1, 9),
            manager.WheelToCarLibrary().GetWheelToCarByWheelIDAndCarID(1, 9));
  const auto a = manager.TireToCarLibrary().GetTireToCarByTireIDAndCarID(5, 9);
  const auto b = manager.TireToCarLibrary().GetTireToCarByTireIDAndCarID(5, 9);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->IsEqualToCarUpgradeObject(*b));
  EXPECT_EQ(manager.TireToCarLibrary().GetTireToCarByTireIDAndCarID(5, 8), nullptr);
}

TEST_F(KitWheelTireLibrariesTest, TyresOfACarAtAStage) {
  Write(std::vector{TireRow(1, 0), TireRow(2, 1), TireRow(3, 1)});
  Write(std::vector{TireToCarRow(2, 9), TireToCarRow(1, 8), TireToCarRow(1, 9),
                    TireToCarRow(404, 9), TireToCarRow(3, 9)});
  Load();
  // Stage -1 means no stage filter and lists the car's rows in file order, even 404, which has no
  // tyre record. With a real stage, 404 drops out because there is no record to give its stage.
  EXPECT_EQ(Ids(facade.GetTiresToCarForCarID(9, -1)), (std::vector<int32_t>{2, 1, 404, 3}));
  EXPECT_EQ(Ids(facade.GetTiresToCarForCarID(9, 1)), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Ids(facade.GetTiresToCarForCarID(9, 0)), (std::vector<int32_t>{1}));
  EXPECT_EQ(manager.TireToCarLibrary().GetTireIDFromCarIDForSelectedStage(9, 1), 2);
  EXPECT_EQ(manager.TireToCarLibrary().GetTireIDFromCarIDForSelectedStage(9, 4), -1);
  // Asked by tyre alone, the first row wins: tyre 1 is tied to car 8 before car 9.
  EXPECT_EQ(manager.TireToCarLibrary().GetTireToCarByTireID(1)->CarID(), 8);
}

TEST_F(KitWheelTireLibrariesTest, WheelsOfACarAtAStageAndOfAWheel) {
  Write(std::vector{WheelRow(1, 0), WheelRow(2, 1)});
  Write(std::vector{WheelToCarRow(2, 9, 18, 18, 1), WheelToCarRow(1, 8, 18, 18, 1),
                    WheelToCarRow(404, 9, 18, 18, 1), WheelToCarRow(1, 9, 18, 18, 1)});
  Load();
  // Wheels follow the same rule as tyres: -1 keeps the row of the unknown wheel 404, and a real
  // stage leaves it out.
  EXPECT_EQ(Ids(facade.GetWheelsToCarForCarID(9, -1)), (std::vector<int32_t>{2, 404, 1}));
  EXPECT_EQ(Ids(facade.GetWheelsToCarForCarID(9, 0)), (std::vector<int32_t>{1}));
  std::vector<int32_t> cars;
  for (const auto& row : facade.GetWheelsToCarForWheelID(1)) cars.push_back(row->CarID());
  EXPECT_EQ(cars, (std::vector<int32_t>{8, 9}));
}

TEST_F(KitWheelTireLibrariesTest, KitsOfACar) {
  Write(std::vector{KitRow(0, 3), KitRow(11, 2), KitRow(12, 3), KitRow(13, 2)});
  Load();
  EXPECT_EQ(Ids(facade.KitsByCarID(2)), (std::vector<int32_t>{11, 13}));
  EXPECT_TRUE(facade.KitsByCarID(5).empty());
  // Id 0 is looked up like any other.
  ASSERT_NE(facade.KitByKitID(0), nullptr);
  EXPECT_EQ(facade.KitByKitID(0)->CarID(), 3);
  EXPECT_EQ(facade.KitByKitID(99), nullptr);
  // A null kit is accepted and gives no value, so callers need not check before asking.
  EXPECT_FALSE(facade.PartCategoriesForKit(nullptr).has_value());
}

TEST_F(KitWheelTireLibrariesTest, IdZeroFindsNoWheelOrTyre) {
  Write(std::vector{WheelRow(0, 0), WheelRow(1, 0)});
  Write(std::vector{TireRow(0, 0)});
  Load();
  // The library does hold a record with id 0, but the facade takes 0 to mean no part and returns
  // null without it. Kits differ: there the facade finds id 0.
  EXPECT_NE(manager.WheelLibrary().GetWheelByWheelID(0), nullptr);
  EXPECT_EQ(facade.WheelByWheelID(0), nullptr);
  EXPECT_EQ(facade.TireByTireID(0), nullptr);
  EXPECT_NE(facade.WheelByWheelID(1), nullptr);
}

TEST_F(KitWheelTireLibrariesTest, WheelAssetFilesOncePerNameWithTheFirstVersion) {
  // The file name joins the third argument and the wheel id, so 77 with wheel 1 gives "77_1". The
  // third row repeats that name with version 9, and the first version, 3, stays.
  Write(std::vector{WheelRow(1, 0, 77, 3), WheelRow(2, 0, 77, 1), WheelRow(1, 0, 77, 9),
                    WheelRow(1, 0, 78, 4)});
  Load();
  const auto files =
      manager.WheelLibrary()
          .getDictionaryOfWheelUnityAssetFileNameToDictionaryOfAssetVersionAndUnityCRC();
  EXPECT_EQ(
      files.dump(),
      R"({"77_1.unity3d":{"AssetVersion":3,"UnityCRC":0},"77_2.unity3d":{"AssetVersion":1,"UnityCRC":0},)"
      R"("78_1.unity3d":{"AssetVersion":4,"UnityCRC":0}})");
}

}  // namespace
