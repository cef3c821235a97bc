// Costs of the calls every subsystem makes often: a notification post to a few observers, a
// logged warning, a logged error (which captures the stack's addresses; they are named only when
// a report is sent), a burst of a thousand errors, an error whose report is read, and the MD5
// signature digest.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/settings.h"
#include "foundation/error_platform.h"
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

// A search that fails a thousand times over, no report sent.
void BM_ErrorBurstOfAThousand(benchmark::State& state) {
  Settings::Set("crash.url", "");
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) JUVLog::Error("car not found");
  }
}
BENCHMARK(BM_ErrorBurstOfAThousand)->Unit(benchmark::kMillisecond);

// An error whose report is written out: the trace's text and caller are worked out (the names
// of addresses seen before come from the table of resolved addresses).
class TraceReader : public DesktopErrorReporter {
 public:
  void ReportError(const std::string&, const ErrorTrace& trace) override {
    benchmark::DoNotOptimize(trace.Text().size() + trace.Source().size());
  }
};

void BM_ErrorWithTheReportWritten(benchmark::State& state) {
  Settings::Set("crash.url", "");
  TraceReader reader;
  ErrorPlatform::SharedInstance().SetObserver(&reader);
  for (auto _ : state) JUVLog::Error("something failed");
  ErrorPlatform::SharedInstance().SetObserver(nullptr);
}
BENCHMARK(BM_ErrorWithTheReportWritten);

void BM_MD5OfARequestBody(benchmark::State& state) {
  const std::string body(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(Security::MD5Hash(body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MD5OfARequestBody)->Arg(256)->Arg(16384);

}  // namespace
