// The facade's part and category queries, over store files and over the sample package.
#include <gtest/gtest.h>

#include "model/car.h"
#include "model/kit.h"
#include "model/part_business_extensions.h"
#include "records/car_records.h"
#include "records/engine_records.h"
#include "staticdata/static_data_package.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using partstore::CarPartRow;
using partstore::CategoryRow;
using partstore::EnginePartRow;

// Builds the car straight from a record, so a case can pass a car to the facade without writing or
// loading a car store.
Car CarOf(int32_t carId, int32_t engineId) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(carId);
  row.set_engine_id(engineId);
  return Car(row);
}

// Makes a part of car 1 in category 5 directly, for the static ordering function that takes a list
// and needs no loaded catalogue.
std::shared_ptr<IPart> NamedPart(int32_t id, int32_t stage, std::string name,
                                 bool purchasable = true) {
  auto row = CarPartRow(id, 1, 5, stage, purchasable);
  row.set_name(std::move(name));
  return std::make_shared<CarPart>(row);
}

// A node without a category gives an empty name, so the result keeps one entry per node.
std::vector<std::string> Names(const std::vector<PartCategoryNode>& nodes) {
  std::vector<std::string> names;
  for (const auto& node : nodes) names.push_back(node.Category ? node.Category->Name() : "");
  return names;
}

// Adds nothing to the fixture; it just gives these cases a suite name of their own.
class StaticDataManagerPartsTest : public partstore::PartStoreTest {};

// Car and engine rows are written in the same id order, 30, 12, 21, to show the difference: the
// car list comes back sorted by id, the engine list as written. Part 9 is left out because of its
// stage 1, and car part 3 because it belongs to car 8. Id 0 finds nothing.
TEST_F(StaticDataManagerPartsTest, StageListsOfACarAndOfAnEngine) {
  Write(std::vector{CarPartRow(30, 4, 5), CarPartRow(12, 4, 6), CarPartRow(21, 4, 7),
                    CarPartRow(9, 4, 7, 1), CarPartRow(3, 8, 7)});
  Write(std::vector{EnginePartRow(30, 2, 39), EnginePartRow(12, 2, 53), EnginePartRow(21, 2, 64),
                    EnginePartRow(9, 2, 64, 1)});
  Load();
  EXPECT_EQ(Ids(facade.CarPartsForCarID(4, 0, false)), (std::vector<int32_t>{12, 21, 30}));
  EXPECT_EQ(Ids(facade.EnginePartsForEngineID(2, 0, false)), (std::vector<int32_t>{30, 12, 21}));
  EXPECT_EQ(facade.CarPartByCarPartID(0), nullptr);
  EXPECT_EQ(facade.EnginePartByEnginePartID(0), nullptr);
  EXPECT_EQ(facade.CarPartByCarPartID(30)->CarID(), 4);
}

// Part 4 cannot be bought and drops out. Stage decides first, then name: parts 3 ("A") and 2 ("Z")
// at stage 1 come before part 1 at stage 2, although its "B" sorts before "Z".
TEST_F(StaticDataManagerPartsTest, AvailablePartsByStageThenName) {
  const std::vector<std::shared_ptr<IPart>> parts{NamedPart(1, 2, "B"), NamedPart(2, 1, "Z"),
                                                  NamedPart(3, 1, "A"),
                                                  NamedPart(4, 0, "C", false)};
  EXPECT_EQ(Ids(StaticDataManager::OrderedAvailablePartsForCar(parts)),
            (std::vector<int32_t>{3, 2, 1}));
  // The function returns a new list; the caller's still has the part that was filtered out.
  EXPECT_EQ(parts.size(), 4u);
  // Names in the collator's order, not byte order.
  EXPECT_EQ(Ids(StaticDataManager::OrderedAvailablePartsForCar(
                {NamedPart(1, 1, "b"), NamedPart(2, 1, "B"), NamedPart(3, 1, "a")})),
            (std::vector<int32_t>{3, 1, 2}));
}

TEST_F(StaticDataManagerPartsTest, PartsOfACarInCategoriesAndOfAnEngineUnderAPrice) {
  Write(std::vector{CarPartRow(1, 4, 5), CarPartRow(2, 4, 6), CarPartRow(3, 4, 5, 1, false)});
  auto cheap = EnginePartRow(10, 2, 39);
  cheap.set_coin_price(100);
  auto dear = EnginePartRow(11, 2, 39);
  dear.set_coin_price(900);
  auto other = EnginePartRow(12, 2, 53);
  other.set_coin_price(50);
  Write(std::vector{cheap, dear, other});
  Load();
  // A literal 0 picks the overload for one category and nullptr the one for a list; both mean no
  // category and give no parts.
  EXPECT_TRUE(facade.GetAllPartsForCarID(4, 0, 0).empty());
  EXPECT_TRUE(facade.GetAllPartsForCarID(4, 0, nullptr).empty());
  // Part 3 is at stage 1 and cannot be bought, yet it is listed: this query filters by category,
  // not by stage or availability.
  EXPECT_EQ(Ids(facade.GetAllPartsForCarID(4, 0, 5)), (std::vector<int32_t>{1, 3}));
  const std::vector<int32_t> both{6, 5};
  // The result does not follow the order of the requested categories: 6 is asked for first, but
  // part 2 stays between parts 1 and 3 of category 5.
  EXPECT_EQ(Ids(facade.GetAllPartsForCarID(4, 0, &both)), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(facade.GetAllEnginePartsForEngineID(2, 1000, 0).empty());
  // Part 11 is over the limit at 900. Part 12 costs just 50 but is in category 53, the one passed
  // last, and is left out. Passing 1 below, a category none of the rows has, keeps it, while 0
  // gives an empty list.
  EXPECT_EQ(Ids(facade.GetAllEnginePartsForEngineID(2, 500, 53)), std::vector<int32_t>{10});
  EXPECT_EQ(Ids(facade.GetAllEnginePartsForEngineID(2, 1000, 1)),
            (std::vector<int32_t>{10, 11, 12}));
}

// Categories 65 and 56 hang below 33, the parent category that kit 40 names for its parts. Engine
// parts 2 and 3 lie there, part 1 in category 39 does not, and part 4 belongs to another engine.
// The query finds the engine through the car's record, so the car store has to be loaded too.
TEST_F(StaticDataManagerPartsTest, PartsOfAKitNotYetSettledAreNotOffered) {
  MiniDataTypes::MiniCar car;
  car.set_car_id(7);
  car.set_engine_id(2);
  MiniDataTypes::MiniEngine engine;
  engine.set_engine_id(2);
  Write(std::vector{car});
  Write(std::vector{engine});
  Write(std::vector{CategoryRow(33, 35), CategoryRow(35, 0), CategoryRow(65, 33),
                    CategoryRow(56, 33)});
  Write(std::vector{EnginePartRow(1, 2, 39), EnginePartRow(2, 2, 65), EnginePartRow(3, 2, 56),
                    EnginePartRow(4, 3, 65)});
  Load();
  // With no kit loaded for the car there is nothing to hold back, and all three parts of engine 2
  // are offered.
  EXPECT_EQ(Ids(facade.GetAllAvailableEnginePartsForUserCar(7, {}, 1000, 99)),
            (std::vector<int32_t>{1, 2, 3}));

  // The earlier store files are still in the folder, so this load sees the same catalogue plus the
  // kit. Parts 2 and 3 now stay hidden until the kit's id is in the list passed by the caller.
  Write(std::vector{partstore::KitRow(40, 7, 89, 33)});
  Load();
  EXPECT_EQ(Ids(facade.GetAllAvailableEnginePartsForUserCar(7, {}, 1000, 99)),
            std::vector<int32_t>{1});
  EXPECT_EQ(Ids(facade.GetAllAvailableEnginePartsForUserCar(7, {40}, 1000, 99)),
            (std::vector<int32_t>{1, 2, 3}));
  // A last argument of 0 yields nothing, as in the plain engine query. Car 8 has no record, so no
  // engine can be found for it.
  EXPECT_TRUE(facade.GetAllAvailableEnginePartsForUserCar(7, {}, 1000, 0).empty());
  EXPECT_TRUE(facade.GetAllAvailableEnginePartsForUserCar(8, {}, 1000, 99).empty());
}

// The tree is Exterior (1) with Wheels (4), Brakes (3) and Aero (5), and Pads (6) below Brakes. A
// node carries either subcategories or parts, and the optional that does not apply stays unset,
// which differs from being set but empty.
TEST_F(StaticDataManagerPartsTest, CategoryTreeNodes) {
  Write(std::vector{CategoryRow(1, 0, "Exterior"), CategoryRow(4, 1, "Wheels"),
                    CategoryRow(3, 1, "Brakes"), CategoryRow(5, 1, "Aero", false),
                    CategoryRow(6, 3, "Pads"), CategoryRow(80, 79, "Decals"),
                    CategoryRow(9, 0, "Engine")});
  Write(std::vector{CarPartRow(100, 2, 6), CarPartRow(101, 2, 4, 0, false)});
  Load();
  const auto& all = *manager.PartCategoryLibrary().SlowAndDiscouragedGetAllObjects();
  const Car car = CarOf(2, 0);
  const PartCategoryNode root =
      facade.WrapSubPartCategoriesOf(facade.PartCategoryByPartCategoryID(1), all, car, {});
  ASSERT_TRUE(root.Subcategories.has_value());
  EXPECT_FALSE(root.Parts.has_value());
  // Upgradable children only, by name.
  EXPECT_EQ(Names(*root.Subcategories), (std::vector<std::string>{"Brakes", "Wheels"}));
  // These references point into root, which owns its nested nodes by value, so they are good only
  // while root lives.
  const PartCategoryNode& brakes = root.Subcategories->front();
  ASSERT_EQ(brakes.Subcategories->size(), 1u);
  const PartCategoryNode& pads = brakes.Subcategories->front();
  EXPECT_EQ(Ids(*pads.Parts), std::vector<int32_t>{100});
  EXPECT_FALSE(pads.Subcategories.has_value());
  // A category holding only parts that cannot be bought lists an empty part list, no children.
  const PartCategoryNode& wheels = root.Subcategories->back();
  EXPECT_TRUE(wheels.Parts.has_value() && wheels.Parts->empty());
  // Below 79 nothing is expanded.
  const PartCategoryNode decals =
      facade.WrapSubPartCategoriesOf(facade.PartCategoryByPartCategoryID(80), all, car, {});
  EXPECT_FALSE(decals.Parts.has_value());
  EXPECT_FALSE(decals.Subcategories.has_value());
}

// Each category is the other's parent. Starting at 1, the walk reaches 2, whose child would be 1
// again. It stops there with an empty child list and logs an error; without that stop the
// recursion would not end.
TEST_F(StaticDataManagerPartsTest, ACyclicCategoryTreeStopsDescending) {
  Write(std::vector{CategoryRow(1, 2, "One"), CategoryRow(2, 1, "Two")});
  Load();
  const auto& all = *manager.PartCategoryLibrary().SlowAndDiscouragedGetAllObjects();
  // The capture must exist before the call, or the error would be logged unseen.
  testsupport::LogCapture log;
  const PartCategoryNode node =
      facade.WrapSubPartCategoriesOf(facade.PartCategoryByPartCategoryID(1), all, CarOf(2, 0), {});
  ASSERT_EQ(node.Subcategories->size(), 1u);
  EXPECT_TRUE(node.Subcategories->front().Subcategories->empty());
  EXPECT_FALSE(log.Errors().empty());
}

// Only neighbours are compared, by name. Of 1 and 2, both "A", the later one stays. Node 4 is also
// "A" but stands after "B", so it is kept, giving 2, 3, 4. Callers must sort first for all
// duplicates to go.
TEST_F(StaticDataManagerPartsTest, SortedDuplicatesKeepTheLaterNode) {
  Write(std::vector{CategoryRow(1, 0, "A"), CategoryRow(2, 0, "A"), CategoryRow(3, 0, "B"),
                    CategoryRow(4, 0, "A")});
  Load();
  std::vector<PartCategoryNode> nodes;
  for (const int32_t id : {1, 2, 3, 4})
    nodes.push_back({facade.PartCategoryByPartCategoryID(id), {}, {}});
  StaticDataManager::RemoveSortedDuplicates(nodes);
  std::vector<int32_t> ids;
  for (const auto& node : nodes) ids.push_back(node.Category->ID());
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 4}));
  // A single node has no neighbour to compare with and must be left alone.
  std::vector<PartCategoryNode> one{nodes.front()};
  StaticDataManager::RemoveSortedDuplicates(one);
  EXPECT_EQ(one.size(), 1u);
}

// Parts named "Brakes" move behind the others while both groups keep their written order: 2, 4,
// then 1, 3.
TEST_F(StaticDataManagerPartsTest, BrakesComeLast) {
  auto named = [](int32_t id, std::string name) {
    auto row = CarPartRow(id, 1, 75);
    row.set_name(std::move(name));
    return row;
  };
  Write(std::vector{named(1, "Brakes"), named(2, "Hood"), named(3, "Brakes"), named(4, "Spoiler")});
  Load();
  EXPECT_EQ(Ids(facade.Brakes()), (std::vector<int32_t>{2, 4, 1, 3}));
  EXPECT_EQ(StaticDataManager::GetNonPerformancePartCategoryIDs(),
            (std::vector<int32_t>{5, 6, 11, 19, 20, 24, 25, 26}));
}

TEST_F(StaticDataManagerPartsTest, TheSampleCatalogue) {
  // Unpack puts the package's store files into the temporary data folder, so Load() reads them the
  // same way as files written by the other cases.
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, DataFolder::Path()).has_value());
  Load();
  // Turbo parts hang below their family, a top category of its own beside the engine, under which
  // the kit is filed; a kit's path names the top category only.
  EXPECT_EQ(facade.TopParentPartCategoryForPartCategoryID(65)->ID(), 33);
  EXPECT_EQ(facade.TopParentPartCategoryForPartCategoryID(89)->ID(), 96);
  const auto kit = facade.KitByKitID(3001);
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->GeneratePathToCarUpgradeObject(), "/PartCategory/96/Kit/3001");
  // The query borrows a raw pointer; the shared pointer above keeps the kit alive meanwhile.
  EXPECT_EQ(Ids(*facade.PartCategoriesForKit(kit.get())), (std::vector<int32_t>{65, 56, 67}));
  // Part paths name each category from the top down, here 96 and then 39, unlike the kit's path.
  EXPECT_EQ(facade.EnginePartByEnginePartID(2001)->GeneratePathToCarUpgradeObject(),
            "/PartCategory/96/PartCategory/39/EngineUpgradePart/2001");
  EXPECT_EQ(facade.CarPartByCarPartID(1001)->GeneratePathToCarUpgradeObject(),
            "/PartCategory/1/PartCategory/11/BodyPart/1001");
  // Every engine part of the sample outside category 67 is found by id.
  for (const auto& record : *manager.EnginePartLibrary().GetVectorOfAllMinis()) {
    // Confirms that the sample has no engine part in category 67, so the lookup below has to
    // succeed for each record.
    EXPECT_NE(record.get_part_category_id(), 67);
    EXPECT_NE(facade.EnginePartByEnginePartID(record.get_part_id()), nullptr);
  }
  // The stock wheel of car 1 offers one size.
  EXPECT_EQ(manager.WheelToCarLibrary().GetDefaultWheelSize(1), 15);
  // Equal counts show that each wheel record became a wheel in the facade's list.
  EXPECT_EQ(facade.Wheels().size(), manager.WheelLibrary().MiniCount());
}

}  // namespace
