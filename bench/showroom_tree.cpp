// Building the ordinary showroom tree over a large catalogue: 2,000 purchasable cars in 60 makes,
// each with a colour, no sale, no starter pack and no turf-war event. Each iteration builds one
// tree (with the root's display and its default cars) and drops it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "records/car_records.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct World {
  std::optional<Engine> engine;

  World() {
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
    engine.emplace();
    // The cell prefabs the factories load, as the client registers them.
    RegisterDealershipView();
    std::vector<MiniDataTypes::MiniCarMake> makes;
    for (int32_t make = 1; make <= 60; ++make) {
      MiniDataTypes::MiniCarMake row;
      row.set_make_id(make);
      row.set_name("Make " + std::to_string(1000 + make));
      makes.push_back(row);
    }
    std::vector<MiniDataTypes::MiniCar> cars;
    std::vector<MiniDataTypes::MiniCarColor> colors;
    for (int32_t id = 1; id <= 2000; ++id) {
      MiniDataTypes::MiniCar car;
      car.set_car_id(id);
      car.set_make_id(1 + id % 60);
      car.set_is_purchasable(true);
      car.set_year(2000 + id % 20);
      car.set_model("Model " + std::to_string(id));
      cars.push_back(car);
      MiniDataTypes::MiniCarColor color;
      color.set_car_color_id(id);
      color.set_car_id(id);
      colors.push_back(color);
    }
    storefixture::WriteStore(makes);
    storefixture::WriteStore(cars);
    storefixture::WriteStore(colors);
    (void)StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores();
    StaticDataManager::SharedInstance().CreateCarMakes();
  }
};

void BM_OrdinaryShowroomTree(benchmark::State& state) {
  static World world;
  for (auto _ : state) {
    auto tree = VCDealershipTreeBuilder(0).BuildTree();
    benchmark::DoNotOptimize(tree->GetRootTreeNodes().front()->ChildrenNodes().size());
    tree->Clear();
  }
}
BENCHMARK(BM_OrdinaryShowroomTree)->Unit(benchmark::kMillisecond);

}  // namespace
