// The part states of the upgrade screens: ladders of stages with owned, installing and installed
// rows, kits by their remaining install time, wheels by diameter and tyres.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/game_timer.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/part_ladder_lookup.h"
#include "player/user_data_manager.h"

namespace {

constexpr int32_t kCategory = 11;
constexpr int32_t kOtherCategory = 12;
constexpr int32_t kCarId = 40;
constexpr int32_t kEngineId = 9;
constexpr int32_t kKitId = 7;
// A whole number of seconds, so the casts to int64_t in the tests lose nothing.
constexpr double kNow = 1'800'000'000.0;

// Every body part takes 600 seconds to install, which is what keeps a row started 10 seconds ago
// still running.
std::shared_ptr<CarPart> BodyPart(int32_t id, int32_t category, int32_t stage) {
  MiniDataTypes::MiniCarPart row;
  row.set_part_id(id);
  row.set_part_category_id(category);
  row.set_stage(stage);
  row.set_car_id(kCarId);
  row.set_install_time(600);
  return std::make_shared<CarPart>(row);
}

std::shared_ptr<EnginePart> EnginePartOf(int32_t id, int32_t stage) {
  MiniDataTypes::MiniEnginePart row;
  row.set_part_id(id);
  row.set_engine_id(kEngineId);
  row.set_part_category_id(kCategory);
  row.set_stage(stage);
  row.set_install_time(600);
  return std::make_shared<EnginePart>(row);
}

// The catalogue ladders and the kit of the tests.
struct Catalogue : PartLadderLookup, PartCatalogueLookup {
  std::map<int32_t, std::vector<std::shared_ptr<IPart>>> carLadders, engineLadders;
  // Logs each ladder request with its category and owner id, so a test can check which id the
  // store asked with.
  std::vector<std::string> asked;
  std::vector<std::shared_ptr<IPart>> EngineParts(int32_t category, int32_t engine) override {
    asked.push_back("engine " + std::to_string(category) + "/" + std::to_string(engine));
    // Indexing the map makes an unset category an empty ladder, not an error.
    return engineLadders[category];
  }
  std::vector<std::shared_ptr<IPart>> CarParts(int32_t category, int32_t car) override {
    asked.push_back("car " + std::to_string(category) + "/" + std::to_string(car));
    return carLadders[category];
  }
  // Builds a kit for whatever id is asked. The kit the tests pass to the store has no install time
  // of its own, so the 600 seconds behind its remaining time come from here.
  std::shared_ptr<Kit> KitByKitID(int32_t id) override {
    MiniDataTypes::MiniKit row;
    row.set_kit_id(id);
    row.set_install_time(600);
    row.set_part_category_id(30);
    return std::make_shared<Kit>(row);
  }
};

// Wires the store to one catalogue that serves both lookups, and to a clock the tests move by
// changing a member. The car has an engine but no parts, so each test adds just the rows it needs.
class PartStatesTest : public testing::Test {
 protected:
  PartStatesTest() {
    // Captures the fixture and not a value, so a later change of the member is seen at the next
    // time query.
    engine.SetUtcNowOverride([this] { return now; });
    // The server agrees with the device, whatever offset an earlier case's server left behind.
    GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(static_cast<int64_t>(now)));
    car->CarID = kCarId;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = kEngineId;
  }

  // Declared before the engine, so it is already set when the engine's clock override first reads
  // it and is still there when the engine is destroyed.
  double now = kNow;
  Engine engine;
  Catalogue catalogue;
  SlotInstallation<PartLadderLookup> ladderSlot = PartLadder::InstallScoped(catalogue);
  SlotInstallation<PartCatalogueLookup> kitSlot = PartCatalogue::InstallScoped(catalogue);
  std::shared_ptr<UserCar> car = std::make_shared<UserCar>();
  UserDataManager store;
};

// How the car holds one ladder entry.
enum class Held { Not, Owned, OwnedInstalling, Installed, InstalledInstalling };

// One ladder, the rows the car holds on it, and the state expected for one entry. Entries missing
// from the map have no row at all, and both indexes refer to catalogue order, even where the
// stages are out of order.
struct LadderCase {
  const char* what;
  std::vector<int32_t> stages;  // in catalogue order
  std::map<int, Held> held;     // ladder index → row
  int query;                    // ladder index
  int expected;
};

// An installing row started 10 seconds ago, leaving 590 of its 600 seconds; other rows get no
// start date. OwnedInstalling has a start without being marked installed.
template <class Row, class PartPtr>
std::shared_ptr<Row> RowOf(const PartPtr& part, Held held, int64_t now) {
  auto row = std::make_shared<Row>(part);
  row->Installed = held == Held::Installed || held == Held::InstalledInstalling;
  if (held == Held::OwnedInstalling || held == Held::InstalledInstalling) {
    row->SetInstallStartDate(now - 10);
  }
  return row;
}

// Expected states: 0 not owned and not locked, 1 owned, 2 installing, 3 installed, 5 locked by an
// earlier stage, 6 owned but held by a running installation. The entry waited on is the last one
// of the lower stage: in {1, 2, 2, 3, 3} a stage 3 opens with index 2 owned but not with index 1.
// Stage 4 also waits on stage 2, so owning stage 3 alone leaves it locked. An entry whose
// predecessor has the same stage is not locked. A prerequisite still installing does not count as
// met.
const LadderCase kLadderCases[] = {
    {"stage 1 not owned", {1, 2, 3}, {}, 0, 0},
    {"stage 2 after an owned stage 1", {1, 2, 3}, {{0, Held::Owned}}, 1, 0},
    {"stage 2 after an installed stage 1", {1, 2, 3}, {{0, Held::Installed}}, 1, 0},
    {"stage 2 without stage 1", {1, 2, 3}, {}, 1, 5},
    {"stage 2 while stage 1 installs", {1, 2, 3}, {{0, Held::InstalledInstalling}}, 1, 5},
    {"stage 3 waits on the last stage 2, owned", {1, 2, 2, 3, 3}, {{2, Held::Owned}}, 3, 0},
    {"a second stage 3 waits on the same entry", {1, 2, 2, 3, 3}, {{2, Held::Owned}}, 4, 0},
    {"stage 3 with only the first stage 2 owned", {1, 2, 2, 3, 3}, {{1, Held::Owned}}, 4, 5},
    {"stage 4 waits on the last stage 2 too", {1, 2, 3, 4}, {{1, Held::Owned}}, 3, 0},
    {"stage 4 with nothing owned", {1, 2, 3, 4}, {{2, Held::Owned}}, 3, 5},
    {"equal-stage neighbour is not locked", {1, 2, 2}, {}, 2, 0},
    {"the first of equal stages is locked", {1, 2, 2}, {}, 1, 5},
    {"a ladder out of stage order is sorted", {3, 2, 1}, {{2, Held::Owned}}, 1, 0},
    {"installed", {1, 2}, {{1, Held::Installed}}, 1, 3},
    {"installed and installing", {1, 2}, {{1, Held::InstalledInstalling}}, 1, 2},
    {"owned while a sibling installs",
     {1, 2},
     {{0, Held::InstalledInstalling}, {1, Held::Owned}},
     1,
     6},
    {"owned after the sibling finished", {1, 2}, {{0, Held::Installed}, {1, Held::Owned}}, 1, 1},
    {"owned, the owned row itself installing", {1, 2}, {{1, Held::OwnedInstalling}}, 1, 6},
};

TEST_F(PartStatesTest, BodyPartLadders) {
  for (const LadderCase& c : kLadderCases) {
    std::vector<std::shared_ptr<CarPart>> parts;
    // All cases share one fixture, so the ladder and the car's rows are emptied first; a leftover
    // row would change the next case's state.
    catalogue.carLadders[kCategory].clear();
    car->UserCarParts.clear();
    for (size_t i = 0; i < c.stages.size(); ++i) {
      parts.push_back(BodyPart(100 + static_cast<int32_t>(i), kCategory, c.stages[i]));
      catalogue.carLadders[kCategory].push_back(parts.back());
    }
    for (const auto& [index, held] : c.held) {
      car->AddUserCarPartsObject(
          RowOf<UserCarPart>(parts[index], held, static_cast<int64_t>(now)));
    }
    // The query indexes the parts in catalogue order, so for {3, 2, 1} index 1 is the stage 2 part
    // and its prerequisite is index 2.
    EXPECT_EQ(store.PartStateForPart(*parts[c.query], *car), c.expected) << c.what;
  }
}

// Runs the same table through the engine's rows and ladders, so body and engine parts are held to
// identical rules.
TEST_F(PartStatesTest, EnginePartLaddersComeFromTheCarsEngine) {
  for (const LadderCase& c : kLadderCases) {
    std::vector<std::shared_ptr<EnginePart>> parts;
    catalogue.engineLadders[kCategory].clear();
    car->UserEngine->UserEngineParts.clear();
    for (size_t i = 0; i < c.stages.size(); ++i) {
      parts.push_back(EnginePartOf(200 + static_cast<int32_t>(i), c.stages[i]));
      catalogue.engineLadders[kCategory].push_back(parts.back());
    }
    for (const auto& [index, held] : c.held) {
      car->UserEngine->AddUserEnginePartsObject(
          RowOf<UserEnginePart>(parts[index], held, static_cast<int64_t>(now)));
    }
    EXPECT_EQ(store.PartStateForPart(*parts[c.query], *car), c.expected) << c.what;
  }
  // The ladder is requested by the engine's id 9, not by the car's id 40.
  EXPECT_EQ(catalogue.asked.back(), "engine 11/9");
}

// Only an installation in the same category holds an owned part back: category 12 is busy here
// while the part asked about is in 11. No ladder is set either, so an owned part needs no ladder
// entry to report 1.
TEST_F(PartStatesTest, ABodyPartOfAnotherCategoryInstallingDoesNotHoldAnOwnedOne) {
  const auto other = BodyPart(300, kOtherCategory, 1);
  const auto mine = BodyPart(100, kCategory, 1);
  car->AddUserCarPartsObject(RowOf<UserCarPart>(other, Held::InstalledInstalling,
                                                static_cast<int64_t>(now)));
  car->AddUserCarPartsObject(RowOf<UserCarPart>(mine, Held::Owned, static_cast<int64_t>(now)));
  EXPECT_EQ(store.PartStateForPart(*mine, *car), 1);
}

TEST_F(PartStatesTest, AnInstallingSiblingStopsHoldingTheOwnedPartOnceItsRowIsDone) {
  const auto first = BodyPart(100, kCategory, 1);
  const auto second = BodyPart(101, kCategory, 2);
  catalogue.carLadders[kCategory] = {first, second};
  auto installing = RowOf<UserCarPart>(first, Held::InstalledInstalling, static_cast<int64_t>(now));
  car->AddUserCarPartsObject(installing);
  car->AddUserCarPartsObject(RowOf<UserCarPart>(second, Held::Owned, static_cast<int64_t>(now)));
  EXPECT_EQ(store.PartStateForPart(*second, *car), 6);
  // Clearing the start date ends the installation without moving the clock, and the state is
  // worked out anew on each call, so the hold is gone at once.
  installing->SetInstallStartDate(0);
  EXPECT_EQ(store.PartStateForPart(*second, *car), 1);
}

// Walks one kit through its states by changing the same row and clock, so the order of the steps
// matters.
TEST_F(PartStatesTest, KitsByRemainingInstallTime) {
  MiniDataTypes::MiniKit record;
  record.set_kit_id(kKitId);
  const Kit kit(record);
  EXPECT_EQ(store.PartStateForKit(kit, *car), 0) << "no record";

  auto row = std::make_shared<UserKit>(kKitId);
  car->UserEngine->AddUserKitsObject(row);
  EXPECT_EQ(store.PartStateForKit(kit, *car), 1) << "owned";

  row->Installed = true;
  EXPECT_EQ(store.PartStateForKit(kit, *car), 3) << "installed without a start";

  // 100 of 600 seconds have passed, leaving 500. Adding 499 leaves 1 second, still installing; one
  // more leaves 0, which counts as installed although the start date is still set.
  row->SetInstallStartDate(static_cast<int64_t>(now) - 100);
  EXPECT_EQ(store.PartStateForKit(kit, *car), 2) << "100 s into 600 s";
  now += 499;
  EXPECT_EQ(store.PartStateForKit(kit, *car), 2) << "1 s left";
  now += 1;
  EXPECT_EQ(store.PartStateForKit(kit, *car), 3) << "the 600 s have passed";

  // Kit rows live on the engine, so a car without one reports the kit as not owned, even though it
  // was installed a moment before.
  car->UserEngine.reset();
  EXPECT_EQ(store.PartStateForKit(kit, *car), 0) << "no engine";
}

std::shared_ptr<UserWheel> WheelOf(int32_t id, int16_t diameter) {
  auto wheel = std::make_shared<UserWheel>();
  wheel->WheelID = id;
  wheel->Diameter = diameter;
  return wheel;
}

TEST_F(PartStatesTest, WheelsByDiameterAndTyres) {
  EXPECT_EQ(store.PartStateForWheel(5, *car), 0) << "no configuration";
  EXPECT_EQ(store.PartStateForTire(3, *car), 0) << "no configuration";

  car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
  auto& config = *car->WheelAndTireConfiguration;
  config.InstalledWheels = WheelOf(5, 18);
  // Diameter 19 does not match the installed 18, so the answer depends on the owned list, which
  // has not been set yet and must count as empty.
  EXPECT_EQ(store.PartStateForWheel(5, *car, 19), 0) << "no owned list";

  // Wheel 5 appears in two diameters because the id alone does not identify an owned wheel.
  config.OwnedWheelsList = std::vector{WheelOf(5, 18), WheelOf(5, 19), WheelOf(6, 17)};
  struct Case {
    int wheel, diameter, expected;
  };
  // A diameter of -1 matches any size. Wheel 5 is installed at 18, so asking for 18 or -1 gives 3,
  // while 19 is merely owned and gives 1, and 20 gives 0.
  for (const Case c : {Case{5, 18, 3}, Case{5, -1, 3}, Case{5, 19, 1}, Case{5, 20, 0},
                       Case{6, -1, 1}, Case{6, 17, 1}, Case{6, 18, 0}, Case{8, -1, 0}}) {
    EXPECT_EQ(store.PartStateForWheel(c.wheel, *car, c.diameter), c.expected)
        << "wheel " << c.wheel << " at " << c.diameter;
  }
  // Leaving the diameter out finds wheel 6 whatever its size, as -1 does.
  EXPECT_EQ(store.PartStateForWheel(6, *car), 1);

  config.InstalledTireID = 3;
  // Tyre 3 is both installed and in the owned list; installed takes precedence, so it reports 3
  // and not 1.
  config.OwnedTires = std::vector<int32_t>{3, 4};
  EXPECT_EQ(store.PartStateForTire(3, *car), 3);
  EXPECT_EQ(store.PartStateForTire(4, *car), 1);
  EXPECT_EQ(store.PartStateForTire(9, *car), 0);
}

}  // namespace
