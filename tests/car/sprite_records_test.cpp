// The car definition and its part records over a small catalogue written as store files: paint
// from a free colour or a catalogue colour, the wrap and its fallback, copies that share parts but
// not lists, the wheel scale from the wheel-to-car rows, and the tyre material names.
#include <gtest/gtest.h>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_tire_materials.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/car_wrap.h"
#include "model/model_services.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Row builders and a fixture feed a small catalogue to CarDefinition and the sprite part records,
// which look up colours, wraps and wheel scales by id when asked. Rows are written first and
// loaded once, and a scoped service supplies the base address for asset URLs. The cases then
// change public fields of a definition and read the derived values again, so they show which
// source wins and what a failed lookup gives. The tyre names at the end come from a fixed table
// and need no catalogue.
MiniDataTypes::MiniCar CarRecord(int32_t id, int32_t wrapId) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(id);
  row.set_wrap_id(wrapId);
  row.set_asset_version(4);
  row.set_default_sidewall_size(45);
  row.set_sidewall_wheel_size_limit(19);
  row.set_drive_type("RWD");
  return row;
}

// An empty overrideMaterial is a valid row and means that the colour brings no paint material of
// its own.
MiniDataTypes::MiniCarColor ColorRecord(int32_t id, std::string hex, std::string overrideMaterial) {
  MiniDataTypes::MiniCarColor row;
  row.set_car_color_id(id);
  row.set_hex_value(std::move(hex));
  row.set_override_material(std::move(overrideMaterial));
  return row;
}

MiniDataTypes::MiniCarWrap WrapRecord(int32_t id) {
  MiniDataTypes::MiniCarWrap row;
  row.set_car_wrap_id(id);
  return row;
}

// The base ends in a slash because the record URLs append their file name straight to it, as in
// "car_1?v=4".
struct Base : AssetPathService {
  std::string UnityAssetBaseURL() override { return "https://bundles.test/4.6/iOS/"; }
};

class SpriteRecordsTest : public partstore::PartStoreTest {
 protected:
  // The base SetUp comes first, and Load must follow the writes, since lookups see the rows that
  // were loaded.
  void SetUp() override {
    PartStoreTest::SetUp();
    Write(std::vector{ColorRecord(3, "FF0000", "metallic_red"), ColorRecord(4, "00FF00", "")});
    Write(std::vector{WrapRecord(7)});
    // Wheel 2 on car 9 is offered from size 17 to 20 with scales from 50 to 80. Size 19 is two of
    // three steps up, so its scale is 50 + 2 x 10 = 70, the value checked further down.
    Write(std::vector{partstore::WheelToCarRow(2, 9, 17, 20, 4, 50, 80)});
    Load();
  }
  static std::shared_ptr<Car> MakeCar(int32_t id, int32_t wrapId) {
    return std::make_shared<Car>(CarRecord(id, wrapId));
  }
  Base base;
  // Declared after base, so it is destroyed first and the installation ends while the service
  // still exists.
  SlotInstallation<AssetPathService> baseSlot = ServiceSlot<AssetPathService>::InstallScoped(base);
};

TEST_F(SpriteRecordsTest, PaintComesFromTheFreeColourOrTheCatalogueColour) {
  CarDefinition definition(MakeCar(1, 0));
  EXPECT_TRUE(definition.groundCar);
  EXPECT_FALSE(definition.reportProgress);
  EXPECT_FALSE(definition.racing);
  EXPECT_EQ(definition.renderLayer, -1);

  definition.customColor = Color{0.25f, 0.5f, 0.75f, 1.0f};
  definition.paintMaterialName = "pearl";
  EXPECT_EQ(definition.HexColor(), (Color{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(definition.PaintMaterial(), "pearl");

  // A catalogue colour wins over the free one: customColor and "pearl" are still set here but no
  // longer read.
  definition.colourId = 3;
  EXPECT_EQ(definition.HexColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(definition.PaintMaterial(), "metallic_red");
  // The empty override is returned as it is, with no fallback to "pearl".
  definition.colourId = 4;
  EXPECT_EQ(definition.PaintMaterial(), "") << "no override material";

  // An unknown id gives opaque black and no material. It does not go back to the free colour, so a
  // wrong id shows up as a black car.
  definition.colourId = 99;  // not in the catalogue
  EXPECT_EQ(definition.HexColor(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(definition.PaintMaterial(), "");
}

TEST_F(SpriteRecordsTest, TheWrapFallsBackToTheCatalogueWrap) {
  testsupport::LogCapture log;
  CarDefinition withWrap(MakeCar(1, 7));
  // No wrap has been chosen on the definition, so the id comes from the car's own record.
  EXPECT_EQ(withWrap.WrapID(), 7);
  ASSERT_NE(withWrap.GetWrap(), nullptr);
  EXPECT_EQ(withWrap.GetWrap()->CarWrapID(), 7);
  // The chosen id replaces the car's 7 even though its lookup fails: the result is null plus one
  // logged error, not wrap 7.
  withWrap.wrapId = 8;  // chosen, but missing from the catalogue
  EXPECT_EQ(withWrap.WrapID(), 8);
  EXPECT_EQ(withWrap.GetWrap(), nullptr);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("8"), std::string::npos) << log.Errors()[0];

  CarDefinition noWrap(MakeCar(2, 0));
  EXPECT_EQ(noWrap.WrapID(), 0);
  EXPECT_EQ(noWrap.GetWrap(), nullptr);
  // The capture covers both definitions, so the count of 1 is still the error for wrap 8.
  EXPECT_EQ(log.Errors().size(), 1u) << "wrap 0 is no wrap, not a missing one";
}

TEST_F(SpriteRecordsTest, ACopySharesThePartsButNotTheListOrTheFittings) {
  auto part = std::make_shared<CarSpritePart>(
      std::make_shared<CarPart>(partstore::CarPartRow(11, 1, 20)), true);
  CarDefinition definition(MakeCar(1, 0));
  definition.parts.push_back(part);
  definition.wheel = std::make_shared<CarSpriteWheel>(
      std::make_shared<Wheel>(partstore::WheelRow(2, 0)), 18, 9, true);
  definition.tire =
      std::make_shared<CarSpriteTire>(std::make_shared<Tire>(partstore::TireRow(5, 0)), false);
  definition.brake = std::make_shared<CarSpritePart>(
      std::make_shared<CarPart>(partstore::CarPartRow(12, 1, 75)), false);
  definition.customColor = Color{0.1f, 0.2f, 0.3f, 1.0f};
  definition.paintMaterialName = "matte";
  definition.requestId = 17;
  definition.rideHeightDrop = 25.0;

  const auto copy = definition.Copy();
  EXPECT_EQ(copy->car, definition.car);
  EXPECT_EQ(copy->HexColor(), definition.HexColor());
  EXPECT_EQ(copy->PaintMaterial(), "matte");
  EXPECT_EQ(copy->requestId, 17);
  EXPECT_EQ(copy->rideHeightDrop, 25.0);
  ASSERT_EQ(copy->parts.size(), 1u);
  EXPECT_EQ(copy->parts[0], part) << "the same part objects";
  // Emptying the copy's list must leave the original's alone, as a shared list would lose the part
  // in both.
  copy->parts.clear();
  EXPECT_EQ(definition.parts.size(), 1u) << "a new list";

  // The three fittings have different types, so their addresses are compared as untyped pointers
  // in one loop.
  for (auto [mine, theirs] :
       {std::pair<const void*, const void*>{definition.wheel.get(), copy->wheel.get()},
        {definition.tire.get(), copy->tire.get()},
        {definition.brake.get(), copy->brake.get()}}) {
    EXPECT_NE(mine, theirs) << "fittings are copied";
  }
  // Copying stops one level down: the fitting is new, but the catalogue Wheel inside it is the
  // same object.
  EXPECT_EQ(copy->wheel->wheel, definition.wheel->wheel);
  EXPECT_EQ(copy->wheel->wheelSize, 18);
  EXPECT_EQ(copy->wheel->carID, 9);
  EXPECT_TRUE(copy->wheel->reportProgress);
  EXPECT_EQ(copy->brake->id(), 12);
  EXPECT_FALSE(copy->brake->reportProgress);
}

TEST_F(SpriteRecordsTest, RecordsReadTheirCatalogueObjectsAndTheWheelLibrary) {
  CarDefinition definition(MakeCar(1, 0));
  EXPECT_EQ(definition.carID(), 1);
  EXPECT_EQ(definition.assetUrl(), "https://bundles.test/4.6/iOS/car_1?v=4");
  EXPECT_EQ(definition.assetVersion(), 4);
  EXPECT_EQ(definition.defaultSidewallSize(), 45);
  EXPECT_EQ(definition.sidewallWheelSizeLimit(), 19);
  EXPECT_EQ(definition.driveType(), "RWD");

  CarSpriteWheel wheel(std::make_shared<Wheel>(partstore::WheelRow(2, 0, 77, 3)), 19, 9, false);
  EXPECT_EQ(wheel.id(), 2);
  EXPECT_EQ(wheel.partCategoryID(), 77);
  EXPECT_EQ(wheel.version(), 3);
  // A part's file name is its category id, an underscore and its own id, followed by the version:
  // 77, 2 and 3 here.
  EXPECT_EQ(wheel.URL(), "https://bundles.test/4.6/iOS/77_2?v=3");
  EXPECT_EQ(wheel.scale(), 70);
  testsupport::LogCapture log;
  wheel.wheelSize = 21;  // not offered for this car
  // A size outside the offered range gives 0 and an error, so callers have to expect a scale of 0.
  EXPECT_EQ(wheel.scale(), 0);
  EXPECT_EQ(log.Errors().size(), 1u);

  // Records built on null answer with 0 and empty strings, so they can be read without a null
  // check first.
  CarSpritePart nothing(nullptr, false);
  EXPECT_EQ(nothing.id(), 0);
  EXPECT_EQ(nothing.URL(), "");
  EXPECT_EQ(CarDefinition(nullptr).assetUrl(), "");
}

TEST(CarTireMaterialsTest, IdsOutsideOneToEightTakeTheFirstName) {
  // Ids count from one and the table from zero: id 1 reads entry 0 and id 8 reads entry 7.
  for (int32_t id = 1; id <= 8; ++id) {
    EXPECT_EQ(CarTireMaterials::GetNameFromID(id),
              CarTireMaterials::kNames[static_cast<size_t>(id - 1)]);
  }
  // 0 and 9 lie just outside the range, while -1 and 1000 would index far outside the table if
  // used directly.
  for (const int32_t id : {0, 9, -1, 1000}) {
    EXPECT_EQ(CarTireMaterials::GetNameFromID(id), CarTireMaterials::GetNameFromID(1)) << id;
  }
}

}  // namespace
