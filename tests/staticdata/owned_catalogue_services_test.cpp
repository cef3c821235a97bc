/*
 * Unpacks the sample package into a temporary data folder, fills the shared libraries from it,
 * installs the owned catalogue services and checks what OwnedCatalogue and EngineWear then answer.
 * The order matters, as each step uses what the one before it left.
 */
#include "staticdata/owned_catalogue_services.h"

#include <gtest/gtest.h>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "model/engine_part.h"
#include "model/owned_services.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(OwnedCatalogueServices, TheSamplePackageAnswersTheOwnedCarLookupsAndWearSettings) {
  Debug::SetConsoleEnabled(false);
  const std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine;
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, DataFolder::Path()).has_value());
  ASSERT_FALSE(
      StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value());
  InstallOwnedCatalogueServices();

  const auto forCar = OwnedCatalogue::Get().TireToCarByTireIDAndCarID(5002, 2);
  ASSERT_NE(forCar, nullptr);
  EXPECT_EQ(forCar->Record().get_grip_increase(), 190);
  EXPECT_EQ(forCar->Record().get_car_id(), 2);
  // Tire 5002 was just found for car 2, so it is the car id that fails here: both ids have to
  // match.
  EXPECT_EQ(OwnedCatalogue::Get().TireToCarByTireIDAndCarID(5002, 999999), nullptr);
  ASSERT_NE(OwnedCatalogue::Get().TireToCarByTireID(5001), nullptr);

  // Engine parts are found whether the store sells them or not.
  const auto stockCam = OwnedCatalogue::Get().EnginePartByEnginePartID(2100);
  ASSERT_NE(stockCam, nullptr);
  EXPECT_EQ(stockCam->PartCategoryID(), 39);
  const auto wheel = OwnedCatalogue::Get().WheelToCarByWheelIDAndCarID(4002, 1);
  ASSERT_NE(wheel, nullptr);
  // 19.5 is exact in binary, so a plain equality check will do.
  EXPECT_EQ(wheel->Record().get_weight(), 19.5);

  const EngineWearSettings wear = EngineWear::Get().Settings();
  EXPECT_EQ(wear.EngineStressActivateDamage, 30);
  EXPECT_EQ(wear.EngineStressMinHPLossPct, 2);
  EXPECT_EQ(wear.EngineStressMaxHPLossPct, 20);
  EXPECT_EQ(wear.RepairCostDivisor, 20);
  // Both services are installed globally, so they are taken out again for whatever runs next in
  // the process.
  OwnedCatalogue::Install(nullptr);
  EngineWear::Install(nullptr);
}

}  // namespace
