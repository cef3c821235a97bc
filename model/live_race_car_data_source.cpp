/*
 * Keeps the one source that callers share; registering again replaces it, and registering null
 * clears it.
 */
#include "model/live_race_car_data_source.h"

namespace {

// Built on first use, so the order in which static objects are initialised does not matter.
std::shared_ptr<LiveRaceCarDataSource>& InstalledSource() {
  static std::shared_ptr<LiveRaceCarDataSource> source;
  return source;
}

}  // namespace

void LiveRaceCarDataSource::Register(std::shared_ptr<LiveRaceCarDataSource> source) {
  InstalledSource() = std::move(source);
}

// The pointer is borrowed: it dangles once a later Register drops the last owner.
LiveRaceCarDataSource* LiveRaceCarDataSource::Registered() {
  return InstalledSource().get();
}
