// One one-second tick of both turf-war managers in their Race state, each event of 10 legs over 6
// cities, when nothing changes (goal under 2 us), and proof that such a tick does not touch the
// heap.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "model/extra_login_info.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_states.h"

namespace {

constexpr double kNow = 1'800'000'000;

// The event began an hour before kNow and its ten legs of 3,960 s fill its 39,600 s exactly. kNow
// falls in the first leg, which ends 360 s later.
std::shared_ptr<TurfWarEvent> Event(int32_t id, TurfWarEventType type) {
  auto event = std::make_shared<TurfWarEvent>();
  event->TurfWarEventID = id;
  event->Type = type;
  event->StartDate = kNow - 3600;
  event->EndDate = kNow + 36000;
  event->ValidationDurationInMinutes = 10;
  event->TurfWarCities.emplace();
  for (int32_t city = 0; city < 6; ++city) {
    auto entry = std::make_shared<TurfWarCity>();
    entry->TurfWarCityID = 201 + city;
    entry->CampaignOrder = city + 1;
    event->TurfWarCities->push_back(entry);
  }
  event->TurfWarEventLegs.emplace();
  for (int32_t leg = 0; leg < 10; ++leg) {
    auto entry = std::make_shared<TurfWarEventLeg>();
    // Multiplying by 100 keeps the leg IDs of the two events apart: event 1 has 100 to 109, event
    // 2 has 200 to 209.
    entry->TurfWarEventLegID = id * 100 + leg;
    entry->TurfWarEventID = id;
    entry->StartDate = event->StartDate + leg * 3960;
    entry->EndDate = entry->StartDate + 3960;
    event->TurfWarEventLegs->push_back(entry);
  }
  return event;
}

void BM_TickBothManagersInRace(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  // The clock stands still at kNow, so however long the benchmark runs, no leg or event boundary
  // is reached by passing time.
  engine.SetUtcNowOverride([] { return kNow; });
  auto extras = std::make_shared<ExtraLoginInfo>();
  extras->CurrentTurfWarEvents = {Event(1, TurfWarEventType::TurfWar),
                                  Event(2, TurfWarEventType::RacerShowdown)};
  UserDataManager::SharedInstance().ExtraLoginInfo = extras;
  VCTurfWarEventStore& store = VCTurfWarEventStore::SharedInstance();
  store.LoadTurfWarEvents();
  for (const auto type : {TurfWarEventType::TurfWar, TurfWarEventType::RacerShowdown}) {
    // The state is set by hand on both managers, each with an object of its own because SetState
    // takes over ownership.
    store.GetTurfWarManager(type)->SetState(std::make_unique<VCTurfWarStateRace>());
  }
  // The first tick sets the leader-board refresh time; from then on nothing changes.
  store.HandleTimerLoop();
  // The count is read after the set-up and the first tick, so only allocations made during the
  // timed ticks show up in the difference.
  const int64_t before = AllocationCount();
  for (auto _ : state) store.HandleTimerLoop();
  const int64_t allocations = AllocationCount() - before;
  state.counters["goal_us"] = 2.0;
  state.counters["allocations_per_tick"] = benchmark::Counter(
      static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // The test uses the raw total, since one allocation in a million ticks would vanish in the
  // average.
  if (allocations != 0) state.SkipWithError("a tick that changes nothing allocated");
  // Had the manager changed state, the timings would belong to some other state's tick, so the
  // result is rejected.
  if (!dynamic_cast<VCTurfWarStateRace*>(store.GetTurfWarManager(TurfWarEventType::TurfWar)->State())) {
    state.SkipWithError("the team manager left Race");
  }
}
BENCHMARK(BM_TickBothManagersInRace)->Unit(benchmark::kMicrosecond);

}  // namespace
