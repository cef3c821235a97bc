/*
 * Prints the whole catalogue to the given stream as one fixed-width text table. The static data
 * manager supplies the cars in id order, and each row adds a peak horsepower worked out from the
 * torque points of the car's engine.
 */
#include "tools/velocare/car_listing.h"

#include <string>

#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/engine.h"
#include "staticdata/static_data_manager.h"

namespace {

// Torque (lb-ft) times rpm over 5252 at the strongest point of the stock curve.
double PeakHorsepower(model::Engine& engine) {
  // Starting at zero makes an empty curve give 0. Points of 400 lb-ft at 2626 rpm (200 hp) and 300
  // lb-ft at 5252 rpm (300 hp) give 300, so the highest torque need not win.
  double peak = 0.0;
  for (const std::shared_ptr<EngineTorque>& point : engine.TorqueCurve()) {
    peak = std::max(peak, point->Torque() * point->Rpm() / 5252.0);
  }
  return peak;
}

}  // namespace

void PrintCatalogueCars(std::FILE* out) {
  namespace Rules = BusinessExtension::CarBusinessExtension;
  const std::vector<std::shared_ptr<Car>> cars =
      StaticDataManager::SharedInstance().CarsSortedByID();
  std::fprintf(out, "cars:\n");
  std::fprintf(out, "  %4s  %-32s %-10s %-24s %6s %8s %6s\n", "id", "make and model", "class",
               "engine", "hp", "coins", "gems");
  for (const std::shared_ptr<Car>& car : cars) {
    const std::shared_ptr<CarClass> carClass = car->CarClass();
    const std::shared_ptr<model::Engine> engine = car->Engine();
    // The widths must match the heading row's. A car without a class or engine still gets a row.
    std::fprintf(out, "  %4d  %-32s %-10s %-24s %6.0f %8d %6d\n", car->CarID(),
                 Rules::MakeAndModel(*car).c_str(), carClass ? carClass->Name().c_str() : "(none)",
                 engine ? engine->Name().c_str() : "(none)", engine ? PeakHorsepower(*engine) : 0.0,
                 car->CoinPrice(), car->PointPrice());
  }
  std::fprintf(out, "  %zu cars\n", cars.size());
}
