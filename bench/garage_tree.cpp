// Building the garage's two trees for one car over a large catalogue: 300 part categories (an
// engine tree three levels deep), 5,000 body parts of the car (the performance parts of the
// upgrade tree and the cosmetic ones of the customise tree), 1,000 parts of its engine over every
// stage, kits, tyres, wheels and colours. Each iteration builds one tree and drops it.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "garage/tree/vc_garage_customize_tree_builder.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/user_data_manager.h"
#include "records/car_records.h"
#include "staticdata/owned_catalogue_services.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// The car and engine ids tie the rows together: the parts, kits, tyre and wheel rows and the
// user's car must carry the same ids to belong to the tree being built.
constexpr int32_t kCar = 1;
constexpr int32_t kEngine = 1;

struct World {
  // Constructed inside the body, once the temporary data folder is in use and the console is off.
  std::optional<Engine> engine;
  std::shared_ptr<UserCar> car;

  World() {
    using namespace partstore;
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
    engine.emplace();
    // 300 categories: the body categories, tyres, the engine root with 20 groups of 13 leaves.
    std::vector<MiniDataTypes::MiniPartCategory> categories;
    // The second argument is the parent id, 0 for a top category. 96 is the engine root that the
    // groups below hang from.
    for (const int32_t id : {1, 23, 94, 96}) categories.push_back(CategoryRow(id, 0));
    const std::vector<int32_t> cosmetic = {5, 6, 11, 19, 20, 21, 24, 25, 26};
    for (const int32_t id : cosmetic) categories.push_back(CategoryRow(id, 1));
    std::vector<int32_t> leaves;
    for (int32_t group = 0; group < 20; ++group) {
      const int32_t groupId = 1000 + group;
      categories.push_back(CategoryRow(groupId, 96));
      for (int32_t leaf = 0; leaf < 13; ++leaf) {
        // Steps of 20 leave room for the 13 leaves of a group, so ids never overlap: group 0 has
        // 2000 to 2012, group 19 has 2380 to 2392.
        const int32_t leafId = 2000 + group * 20 + leaf;
        categories.push_back(CategoryRow(leafId, groupId));
        leaves.push_back(leafId);
      }
    }
    // 4 top, 9 cosmetic, 20 group and 260 leaf categories make 293, so seven fillers are added.
    // Their ids come from the growing size, 5293 to 5299, and stay unique.
    while (categories.size() < 300) {
      categories.push_back(CategoryRow(5000 + static_cast<int32_t>(categories.size()), 0));
    }
    storefixture::WriteStore(categories);

    MiniDataTypes::MiniCar model;
    model.set_car_id(kCar);
    model.set_engine_id(kEngine);
    storefixture::WriteStore(std::vector{model});

    std::vector<MiniDataTypes::MiniCarPart> bodyParts;
    for (int32_t i = 0; i < 5000; ++i) {
      // The first 2000 parts go to category 94 and the other 3000 are dealt round the nine
      // cosmetic ones, 333 or 334 each. Since 9 and 6 share the factor 3, a cosmetic category
      // meets just two of the six values of i % 6: the first one gets 0 and 3.
      const int32_t category = i < 2000 ? 94 : cosmetic[static_cast<size_t>(i) % cosmetic.size()];
      bodyParts.push_back(CarPartRow(10000 + i, kCar, category, i % 6, i % 7 != 0));
    }
    storefixture::WriteStore(bodyParts);

    std::vector<MiniDataTypes::MiniEnginePart> engineParts;
    for (int32_t i = 0; i < 1000; ++i) {
      // 1000 parts over 260 leaves give the first 220 leaves four parts and the rest three. 260 is
      // a multiple of 5, so i % 5 is the same for all parts of a leaf: the last argument is false
      // throughout leaves 0, 5, 10 and so on.
      engineParts.push_back(EnginePartRow(
          30000 + i, kEngine, leaves[static_cast<size_t>(i) % leaves.size()], i % 6, i % 5 != 0));
    }
    storefixture::WriteStore(engineParts);

    std::vector<MiniDataTypes::MiniKit> kits;
    // All ten kits fall on leaves 2000 to 2009, within the first engine group.
    for (int32_t i = 0; i < 10; ++i) kits.push_back(KitRow(40000 + i, kCar, leaves[i], 1000 + i));
    storefixture::WriteStore(kits);

    std::vector<MiniDataTypes::MiniTire> tires;
    std::vector<MiniDataTypes::MiniTireToCar> tireRows;
    std::vector<MiniDataTypes::MiniWheel> wheels;
    std::vector<MiniDataTypes::MiniWheelToCar> wheelRows;
    std::vector<MiniDataTypes::MiniBrand> brands;
    for (int32_t i = 0; i < 20; ++i) {
      auto tire = TireRow(50000 + i, i % 4);
      tire.set_is_purchasable(true);
      tires.push_back(tire);
      auto row = TireToCarRow(50000 + i, kCar);
      // Scatters the grip against the id order: tyre 5 gets 285, tyre 6 gets 122.
      row.set_grip_increase(100 + (i * 37) % 200);
      tireRows.push_back(row);
    }
    for (int32_t i = 0; i < 60; ++i) {
      auto wheel = WheelRow(60000 + i, i % 4, 25);
      // Brands 1 to 6, ten wheels each; the brand rows written below have to cover the same range.
      wheel.set_brand_id(1 + i % 6);
      wheel.set_is_purchasable(true);
      wheels.push_back(wheel);
      wheelRows.push_back(WheelToCarRow(60000 + i, kCar, 16, 19, 1));
    }
    for (int32_t i = 1; i <= 6; ++i) {
      MiniDataTypes::MiniBrand brand;
      brand.set_brand_id(i);
      brands.push_back(brand);
    }
    std::vector<MiniDataTypes::MiniCarColor> colors;
    for (int32_t i = 0; i < 40; ++i) {
      MiniDataTypes::MiniCarColor color;
      color.set_car_color_id(70000 + i);
      // Half of the colours name this car and half carry car id 0.
      color.set_car_id(i < 20 ? kCar : 0);
      // Runs from 40 down to 1 while the ids rise, so the stored order is the reverse of the sort
      // order.
      color.set_sort_order(40 - i);
      color.set_is_purchasable(true);
      colors.push_back(color);
    }
    storefixture::WriteStore(tires);
    storefixture::WriteStore(tireRows);
    storefixture::WriteStore(wheels);
    storefixture::WriteStore(wheelRows);
    storefixture::WriteStore(brands);
    storefixture::WriteStore(colors);
    // A result that tests true means the load failed. Throwing stops the run rather than timing
    // trees over an incomplete catalogue. Every store has to be written before this call.
    if (StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores())
      throw std::runtime_error("the catalogue did not load");
    InstallOwnedCatalogueServices();

    car = std::make_shared<UserCar>();
    car->CarID = kCar;
    car->UserCarID = 1;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = kEngine;
    car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    auto user = std::make_shared<User>();
    user->Cars.push_back(car);
    // Makes the car the user's current one as well as an owned one.
    user->CurrentUserCarID = car->UserCarID;
    UserDataManager::SharedInstance().SetUser(user);
  }
};

// Built on the first call and kept until the program ends, so both benchmarks share one catalogue
// and its set-up stays out of the timed loops. If the constructor throws, the next call tries
// again.
World& TheWorld() {
  static World world;
  return world;
}

// Builder must be constructible from the shared car and have a BuildTree whose result holds at
// least one root node, since front() is taken without a check.
template <class Builder>
void BuildTree(benchmark::State& state) {
  World& world = TheWorld();
  size_t nodes = 0;
  for (auto _ : state) {
    // Timed as a whole: making the builder, building the tree and, at the end of each iteration,
    // releasing it.
    const auto tree = Builder(world.car).BuildTree();
    nodes = tree->GetRootTreeNodes().front()->ChildrenNodes().size();
    benchmark::DoNotOptimize(nodes);
  }
  // Children of the first root in the last tree built, shown beside the time so that a change in
  // the tree's shape is noticed.
  state.counters["root_categories"] = static_cast<double>(nodes);
}

void BM_UpgradeTree(benchmark::State& state) {
  BuildTree<VCGaragePartUpgradeTreeBuilder>(state);
}
void BM_CustomiseTree(benchmark::State& state) {
  BuildTree<VCGarageCustomizeTreeBuilder>(state);
}

}  // namespace

BENCHMARK(BM_UpgradeTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomiseTree)->Unit(benchmark::kMillisecond);
