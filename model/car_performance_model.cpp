/*
 * Holds the single model slot of the program, null until the first Register; a later Register
 * replaces the model.
 */
#include "model/car_performance_model.h"

namespace {

std::shared_ptr<CarPerformanceModel>& InstalledModel() {
  static std::shared_ptr<CarPerformanceModel> model;
  return model;
}

}  // namespace

void CarPerformanceModel::Register(std::shared_ptr<CarPerformanceModel> model) {
  InstalledModel() = std::move(model);
}

// The slot keeps the ownership, so fetch the pointer again rather than storing it across a
// Register call.
CarPerformanceModel* CarPerformanceModel::Registered() {
  return InstalledModel().get();
}
