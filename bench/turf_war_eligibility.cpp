// How long the home screen's re-marking of the player's cars takes at each leg: validateUserCar
// for 200 owned cars of 10 installed engine parts against a leg with every rule set, over a
// catalogue of 2,000 engine parts. Goal: the whole pass under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/turf_war.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "teams/turf_war/turf_war_event_car_validator.h"
#include "tests/staticdata/store_fixture.h"

namespace {

constexpr int32_t kCars = 200;
constexpr int32_t kPartsPerCar = 10;
constexpr int32_t kCatalogueParts = 2000;

// The serialised rows stay in a named local, so the bytes handed to the populator live until the
// call returns.
template <class Library, class R>
void Load(Library& library, const std::vector<R>& rows) {
  const std::string file = storefixture::StoreFile(rows);
  library.DataPopulator()->PopulateLibraryFromStoreFile(storefixture::Bytes(file));
}

void LoadCatalogue() {
  auto& libraries = StaticDataLibraryManager::SharedInstance();
  std::vector<MiniDataTypes::MiniCar> cars;
  // The remainders keep each row's values inside the lists of the leg built below: car 20 gets
  // class 0, make 0 and year 2002, and over the 20 cars the classes run from 0 to 3, the makes
  // from 0 to 4 and the years from 2000 to 2002.
  for (int32_t id = 1; id <= 20; ++id) {
    MiniDataTypes::MiniCar row;
    row.set_car_id(id);
    row.set_car_class_id(id % 4);
    row.set_make_id(id % 5);
    row.set_year(2000 + id % 3);
    row.set_model("Model " + std::to_string(id));
    row.set_drive_type("AWD");
    row.set_origin("Japan");
    row.set_engine_id(id);
    cars.push_back(row);
  }
  Load(libraries.CarLibrary(), cars);
  std::vector<MiniDataTypes::MiniPartCategory> categories;
  // Only the first pair spells out its type and the other braces take theirs from it, so one entry
  // has to keep the explicit type. A parent of 0 is used for the top-level rows.
  for (const auto& [id, parent] : {std::pair{20, 0}, {33, 0}, {34, 0}, {35, 0}, {133, 33},
                                  {134, 34}, {135, 35}}) {
    MiniDataTypes::MiniPartCategory row;
    row.set_part_category_id(id);
    row.set_parent_part_category_id(parent);
    categories.push_back(row);
  }
  Load(libraries.PartCategoryLibrary(), categories);
  std::vector<MiniDataTypes::MiniEnginePart> parts;
  constexpr int32_t kCategories[] = {20, 133, 134, 135};
  for (int32_t id = 1; id <= kCatalogueParts; ++id) {
    MiniDataTypes::MiniEnginePart row;
    row.set_part_id(id);
    // Part IDs cycle through the four categories, 500 parts each: part 1 falls in 133, part 4 in
    // 20. Ten neighbouring IDs therefore cover all four.
    row.set_part_category_id(kCategories[id % 4]);
    row.set_stage(0);
    row.set_is_purchasable(true);
    parts.push_back(row);
  }
  Load(libraries.EnginePartLibrary(), parts);
}

void BM_ValidateTheGarageAgainstAFullyRuledLeg(benchmark::State& state) {
  LoadCatalogue();
  std::vector<std::shared_ptr<UserCar>> garage;
  for (int32_t n = 0; n < kCars; ++n) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = n + 1;
    // Each of the 20 catalogue cars is owned ten times, and the garage names no car that the
    // catalogue lacks.
    car->CarID = n % 20 + 1;
    car->UserEngine = std::make_shared<UserEngine>();
    for (int32_t p = 0; p < kPartsPerCar; ++p) {
      auto row = std::make_shared<UserEnginePart>();
      // Car n takes ten neighbouring parts: n = 1 gets 11 to 20 and n = 199 gets 1991 to 2000.
      // With 200 cars each catalogue part is installed exactly once; the remainder starts to
      // matter only if the constants grow.
      row->PartID = (n * kPartsPerCar + p) % kCatalogueParts + 1;
      row->Installed = true;
      car->UserEngine->UserEngineParts.push_back(row);
    }
    garage.push_back(car);
  }
  TurfWarEventLeg leg;
  // The list is optional, so it needs a value, even an empty one, before push_back can go through
  // it.
  leg.carIDs = std::vector<int32_t>{};
  for (int32_t id = 1; id <= 20; ++id) leg.carIDs->push_back(id);
  leg.carClasses = {{0, 1, 2, 3}};
  leg.carModels = std::vector<std::string>{};
  for (int32_t id = 1; id <= 20; ++id) leg.carModels->push_back("Model " + std::to_string(id));
  leg.carMakes = {{0, 1, 2, 3, 4}};
  leg.driveType = 2;
  leg.carYears = {{2000, 2001, 2002}};
  leg.carOrigins = {{"Japan"}};
  leg.stockOnly = 1;
  leg.forceInductionInstalled = 3;
  leg.nosInstalled = 1;
  const auto& validator = TurfWarEventCarValidator::SharedInstance();
  int64_t eligible = 0;
  for (auto _ : state) {
    // Summing the results gives DoNotOptimize a value that depends on each call, which keeps the
    // loop's work from being optimised away.
    for (const auto& car : garage) eligible += validator.validateUserCar(car.get(), &leg);
  }
  benchmark::DoNotOptimize(eligible);
  // Dividing by the iterations gives a figure from 0 to 200 that does not change with the length
  // of the run.
  state.counters["eligible per pass"] =
      static_cast<double>(eligible) / static_cast<double>(state.iterations());
  // The goal is only reported next to the measured time; missing it does not fail the benchmark.
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_ValidateTheGarageAgainstAFullyRuledLeg)->Unit(benchmark::kMillisecond);

}  // namespace
