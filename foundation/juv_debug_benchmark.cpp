/*
 * Times a hundred lines written to standard output, then a hundred through the engine's log, and
 * prints both durations.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "foundation/juv_debug.h"

namespace {
constexpr std::string_view kLine = "JUVDebug benchmark line";
constexpr std::string_view kConsoleLabel = "JUVDebug benchmark, standard output ticks: ";
constexpr std::string_view kEngineLabel = "JUVDebug benchmark, engine console ticks: ";
constexpr int kLines = 100;

// Gives raw steady_clock ticks, whose length depends on the platform's clock period.
int64_t TicksSince(std::chrono::steady_clock::time_point start) {
  return (std::chrono::steady_clock::now() - start).count();
}
}  // namespace

void JUVDebug::Benchmark() {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i)
    std::printf("%.*s\n", static_cast<int>(kLine.size()), kLine.data());
  // Taken before the flush, so text still waiting in the stdout buffer is not counted.
  const int64_t consoleTicks = TicksSince(start);
  std::printf("%.*s%lld\n", static_cast<int>(kConsoleLabel.size()), kConsoleLabel.data(),
              static_cast<long long>(consoleTicks));
  std::fflush(stdout);

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i) Debug::Log(kLine);
  // The ticks are read before this line is logged, so it does not count itself.
  Debug::Log(std::string(kEngineLabel) + std::to_string(TicksSince(start)));
}
