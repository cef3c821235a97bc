/*
 * Exercises the look-ups for engines, torque rows, gear ratios and the car that uses an engine,
 * through the shared library manager. A test writes its rows as store files in a temporary data
 * folder, calls Load to read them, and then asks the libraries, so the writes have to come before
 * Load. The cases fix what happens to duplicate ids and keys, missing rows and file order, and
 * which look-ups hand out the same object again and which build a new one.
 */
#include "staticdata/engine_libraries.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "model/engine.h"
#include "model/owned_object_lookups.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/catalogue_interruption_double.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace storefixture;

MiniDataTypes::MiniEngine EngineRow(int32_t id, std::string name = "") {
  MiniDataTypes::MiniEngine row;
  row.set_engine_id(id);
  row.set_name(std::move(name));
  return row;
}

MiniDataTypes::MiniEngineTorque TorqueRow(int32_t engineId, int32_t rpm, double torque = 100.0) {
  MiniDataTypes::MiniEngineTorque row;
  row.set_engine_id(engineId);
  row.set_rpm(rpm);
  row.set_torque(torque);
  return row;
}

MiniDataTypes::MiniGearRatio GearRow(int32_t engineId, int32_t gear, double ratio) {
  MiniDataTypes::MiniGearRatio row;
  row.set_engine_id(engineId);
  row.set_gear(gear);
  row.set_ratio(ratio);
  return row;
}

MiniDataTypes::MiniCar CarRow(int32_t id, int32_t engineId) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(id);
  row.set_engine_id(engineId);
  return row;
}

std::vector<int32_t> Rpms(const EngineTorqueList& rows) {
  std::vector<int32_t> rpms;
  for (const auto& row : rows) rpms.push_back(row->Rpm());
  return rpms;
}

class EngineLibrariesTest : public testing::Test {
 protected:
  void SetUp() override { Debug::SetConsoleEnabled(false); }
  void Load() { ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value()); }

  // Members are initialised in the order declared, so the temporary folder is in use before the
  // shared manager is fetched. That manager lives for the whole process and would carry one case's
  // catalogue into the next, which is why the catalogue is forgotten before each test starts.
  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
};

TEST_F(EngineLibrariesTest, AnEngineIdTwiceIsTheLaterEngine) {
  WriteStore(std::vector{EngineRow(3, "first"), EngineRow(5), EngineRow(3, "later")});
  Load();
  EngineStaticDataLibrary& engines = manager.EngineLibrary();
  // Both rows with id 3 stay in the full list, so it has three entries for two ids; only the
  // look-up by id settles on the later.
  EXPECT_EQ(engines.SlowAndDiscouragedGetAllObjects()->size(), 3u);
  ASSERT_NE(engines.GetEngineByEngineID(3), nullptr);
  EXPECT_EQ(engines.GetEngineByEngineID(3)->Name(), "later");
  EXPECT_EQ(engines.GetEngineByEngineID(3), engines.GetEngineByEngineID(3));
}

TEST_F(EngineLibrariesTest, AMissingEngineDuringARaceChallengeChangesNoScreen) {
  Load();
  cataloguetest::RecordingInterruption screens;
  // The catalogue is loaded without an engine 8, so the look-up fails while the double reports
  // busy. It must then leave just a warning, with no screen popped and no alert.
  screens.busy = true;
  testsupport::LogCapture log;
  EXPECT_EQ(manager.EngineLibrary().GetEngineByEngineID(8), nullptr);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(screens.pops, 0);
  EXPECT_TRUE(screens.alerts.empty());
}

TEST_F(EngineLibrariesTest, RowsOfAnEngineComeInFileOrder) {
  // Engine 4's row sits between those of engine 9, and the rpms are out of order: the list must be
  // grouped by engine yet not sorted.
  WriteStore(std::vector{TorqueRow(9, 100), TorqueRow(4, 0), TorqueRow(9, 0), TorqueRow(9, 200)});
  WriteStore(std::vector{GearRow(9, 2, 2.1), GearRow(9, 1, 3.2)});
  Load();
  EngineTorqueStaticDataLibrary& torque = manager.EngineTorqueLibrary();
  EXPECT_EQ(Rpms(*torque.GetAllEngineTorquesForEngineIDNumber(9)),
            (std::vector<int32_t>{100, 0, 200}));
  EXPECT_EQ(manager.GearRatioLibrary().GetAllGearRatiosByEngineIDNumber(9)->front()->Gear(), 2);
  // An engine without rows: an empty list, the same one on the next call.
  GearRatioStaticDataLibrary& gears = manager.GearRatioLibrary();
  const auto none = gears.GetAllGearRatiosByEngineIDNumber(77);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(gears.GetAllGearRatiosByEngineIDNumber(77), none);
  // A row look-up builds a new object around the same record each time.
  const auto a = torque.GetEngineTorqueByEngineID(9, 200);
  const auto b = torque.GetEngineTorqueByEngineID(9, 200);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Record(), b->Record());
  // The rpm must match exactly: 300 finds nothing although 200 exists.
  EXPECT_EQ(torque.GetEngineTorqueByEngineID(9, 300), nullptr);
  EXPECT_EQ(gears.GetGearRatioByEngineIDGear(9, 1)->Ratio(), 3.2);
}

TEST_F(EngineLibrariesTest, TwoRowsWithOneKeyBothWrapTheLaterRecord) {
  WriteStore(std::vector{TorqueRow(2, 500, 10.0), TorqueRow(2, 500, 20.0)});
  Load();
  const auto rows = manager.EngineTorqueLibrary().GetAllEngineTorquesForEngineIDNumber(2);
  ASSERT_EQ(rows->size(), 2u);
  // The list has one entry per record, but each entry is resolved through its key, and "2_500"
  // names the second record. So the torque of 10 cannot be reached through this list.
  EXPECT_EQ((*rows)[0]->Torque(), 20.0);
  EXPECT_EQ((*rows)[1]->Torque(), 20.0);
}

TEST_F(EngineLibrariesTest, TorqueCurveIsTheLibrarysListOnEveryRead) {
  WriteStore(std::vector{EngineRow(9)});
  WriteStore(std::vector{TorqueRow(9, 10000), TorqueRow(9, 0), TorqueRow(9, 100)});
  Load();
  const std::shared_ptr<model::Engine> engine = manager.EngineLibrary().GetEngineByEngineID(9);
  const EngineTorqueList& first = engine->TorqueCurve();
  // Addresses are compared, not contents, so a getter that returned an equal copy would fail.
  EXPECT_EQ(&engine->TorqueCurve(), &first);
  EXPECT_EQ(Rpms(first), (std::vector<int32_t>{10000, 0, 100}));
  EXPECT_EQ(engine->GetTorqueCurveByEngineID().get(), &first);
  engine->SetTorqueCurve({});
  EXPECT_EQ(&engine->TorqueCurve(), &first);
  // The slot ids the object holds itself start at 0.
  const model::Engine fresh(EngineRow(1));
  EXPECT_EQ(fresh.CustomGearBoxID + fresh.EngineBlockID + fresh.FuelCellID + fresh.FuelInjectorID +
                fresh.FuelPumpID + fresh.FuelRailID + fresh.GearBoxID + fresh.HeadGasketID +
                fresh.NosJetsAndCoreID,
            0);
  EXPECT_EQ(fresh.IsPurchasable(), fresh.active());
}

TEST_F(EngineLibrariesTest, AnEnginesCarIsTheLastThatUsesIt) {
  WriteStore(std::vector{EngineRow(4), EngineRow(6)});
  // Cars 1, 3 and 5 use engine 4; the last of them in the file is the answer.
  WriteStore(std::vector{CarRow(1, 4), CarRow(2, 6), CarRow(3, 4), CarRow(5, 4)});
  Load();
  EXPECT_EQ(manager.EngineLibrary().GetEngineByEngineID(4)->Car()->CarID(), 5);
  WriteStore(std::vector{EngineRow(4), EngineRow(6), EngineRow(8)});
  Load();
  manager.ClearAllLibraries();
  // Engine 8 is still found after the clear, and no car row names it, so its car is null.
  EXPECT_EQ(manager.EngineLibrary().GetEngineByEngineID(8)->Car(), nullptr);
}

TEST_F(EngineLibrariesTest, OwnedObjectsFindTheirCatalogueObjectsAfresh) {
  WriteStore(std::vector{EngineRow(4)});
  WriteStore(std::vector{CarRow(1, 4), CarRow(2, 4)});
  Load();
  // A local struct with nothing but the id is enough: the helpers read that member and need no
  // particular type.
  struct OwnedCar {
    int32_t CarID = 1;
  } owned;
  const auto first = BusinessExtension::UserCarBusinessExtension::Car(owned);
  EXPECT_EQ(BusinessExtension::UserCarBusinessExtension::Car(owned), first);
  // The id is read on each call, so changing it must not return the car found before.
  owned.CarID = 2;
  EXPECT_EQ(BusinessExtension::UserCarBusinessExtension::Car(owned)->CarID(), 2);
  struct OwnedEngine {
    int32_t EngineID = 4;
  } ownedEngine;
  EXPECT_EQ(BusinessExtension::UserEngineBusinessExtension::Engine(ownedEngine)->EngineID(), 4);
  struct OwnedKit {
    int32_t KitID = 40;
  } kit;
  EXPECT_EQ(BusinessExtension::UserKitBusinessExtension::Kit(kit), nullptr);
  EXPECT_EQ(BusinessExtension::UserKitBusinessExtension::Part(kit), nullptr);
}

}  // namespace
