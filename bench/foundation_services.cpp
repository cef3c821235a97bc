// Costs of the calls every subsystem makes often: a notification post to a few observers, a
// logged warning, a logged error (which captures a stack trace), and the MD5 signature digest.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/settings.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/security.h"

namespace {

class Counter : public NotificationObserver {
 public:
  void OnEvent(const NSNotification&) { ++count; }
  int count = 0;
};

void BM_PostToTenObservers(benchmark::State& state) {
  std::vector<Counter> observers(10);
  for (Counter& c : observers) {
    NSNotificationCenter::DefaultCenter().AddObserver<&Counter::OnEvent>(&c, "Tick");
  }
  for (auto _ : state) NSNotificationCenter::DefaultCenter().PostNotification("Tick");
  benchmark::DoNotOptimize(observers[0].count);
}
BENCHMARK(BM_PostToTenObservers);

void BM_Warning(benchmark::State& state) {
  for (auto _ : state) JUVLog::Warning("frame took long");
}
BENCHMARK(BM_Warning);

void BM_Error(benchmark::State& state) {
  Settings::Set("crash.url", "");  // build the report, send nothing
  for (auto _ : state) JUVLog::Error("something failed");
}
BENCHMARK(BM_Error);

void BM_MD5OfARequestBody(benchmark::State& state) {
  const std::string body(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(Security::MD5Hash(body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MD5OfARequestBody)->Arg(256)->Arg(16384);

}  // namespace
