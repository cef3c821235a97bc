#include "model/live_race_car_data_source.h"

namespace {

std::shared_ptr<LiveRaceCarDataSource>& Slot() {
  static std::shared_ptr<LiveRaceCarDataSource> source;
  return source;
}

}  // namespace

void LiveRaceCarDataSource::Register(std::shared_ptr<LiveRaceCarDataSource> source) {
  Slot() = std::move(source);
}

LiveRaceCarDataSource* LiveRaceCarDataSource::Registered() {
  return Slot().get();
}
