// The sales manager: applying a reply of 1,000 sale records (goal under 2 ms), and a car's sale
// looked up among 1,000 running car sales (goal under 1 us).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "store/sales/juv_sales_manager.h"

namespace {

using Json = nlohmann::ordered_json;

// Item ids run from 1 to count without gaps or repeats, so a lookup of any id in that range has a
// record to match; values cycle from 5 to 44.
Json Records(int count, int itemType) {
  Json records = Json::array();
  for (int i = 0; i < count; ++i) {
    records.push_back(Json{{"id", "sale-" + std::to_string(i)}, {"itemType", itemType}, {"saleType", 0},
                           {"itemID", i + 1}, {"value", 5 + i % 40}, {"state", 0}, {"showPopup", i % 2}});
  }
  return records;
}

void BM_ProcessSales1000(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  JUVSalesManager& sales = JUVSalesManager::Instance();
  // Built once, ahead of the loop, so the cost of making the JSON stays out of the timing.
  const Json records = Records(1000, 0);
  for (auto _ : state) {
    // Runs inside the timed loop, so each pass pays for the clearing as well as for applying the
    // records.
    sales.ClearAllCarSales();
    benchmark::DoNotOptimize(sales.ProcessSales(records));
  }
  state.counters["goal_ms"] = 2.0;
}
BENCHMARK(BM_ProcessSales1000)->Unit(benchmark::kMillisecond);

void BM_SaleForCarIDAmong1000(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  JUVSalesManager& sales = JUVSalesManager::Instance();
  sales.ClearAllCarSales();
  sales.ProcessSales(Records(1000, 0));
  int32_t car = 0;
  for (auto _ : state) {
    // Walks the ids in order and wraps: car 0 asks for 1, 999 for 1000, and 1000 for 1 again.
    benchmark::DoNotOptimize(sales.SaleForCarID(car % 1000 + 1));
    ++car;
  }
  state.counters["goal_us"] = 1.0;
}
BENCHMARK(BM_SaleForCarIDAmong1000)->Unit(benchmark::kMicrosecond);

}  // namespace
