#include "model/car_performance_model.h"

namespace {

std::shared_ptr<CarPerformanceModel>& Slot() {
  static std::shared_ptr<CarPerformanceModel> model;
  return model;
}

}  // namespace

void CarPerformanceModel::Register(std::shared_ptr<CarPerformanceModel> model) {
  Slot() = std::move(model);
}

CarPerformanceModel* CarPerformanceModel::Registered() {
  return Slot().get();
}
