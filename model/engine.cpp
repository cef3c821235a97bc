#include "model/engine.h"

std::shared_ptr<const EngineTorqueList> CarCatalogueLookup::TorquesForEngineID(
    int32_t /*engineId*/) {
  static const auto empty = std::make_shared<const EngineTorqueList>();
  return empty;
}

std::shared_ptr<const GearRatioList> CarCatalogueLookup::GearRatiosForEngineID(
    int32_t /*engineId*/) {
  static const auto empty = std::make_shared<const GearRatioList>();
  return empty;
}

namespace model {

std::shared_ptr<::Car> Engine::Car() const {
  const CarList cars = CarCatalogue::Get().CarsWithEngineID(record_.get_engine_id());
  return cars.empty() ? nullptr : cars.back();
}

const EngineTorqueList& Engine::TorqueCurve() {
  torqueCurve_ = GetTorqueCurveByEngineID();
  return *torqueCurve_;
}

void Engine::SetTorqueCurve(EngineTorqueList curve) {
  torqueCurve_ = std::make_shared<const EngineTorqueList>(std::move(curve));
}

std::shared_ptr<const EngineTorqueList> Engine::GetTorqueCurveByEngineID() const {
  std::shared_ptr<const EngineTorqueList> curve =
      CarCatalogue::Get().TorquesForEngineID(record_.get_engine_id());
  return curve ? curve : std::make_shared<const EngineTorqueList>();
}

std::shared_ptr<const GearRatioList> Engine::GearRatios() const {
  std::shared_ptr<const GearRatioList> gears =
      CarCatalogue::Get().GearRatiosForEngineID(record_.get_engine_id());
  return gears ? gears : std::make_shared<const GearRatioList>();
}

}  // namespace model
