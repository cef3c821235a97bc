// How a benchmark states its figure and its goal, so that tools/bench.sh can gather every goal
// into one table, and how ours and an anchor are timed side by side.
//
// A figure is a counter; its goal is the counter of the same name after "goal_" (met when the
// figure is at most the goal) or after "least_" (met when it is at least the goal). A goal
// "goal_ns", "goal_us", "goal_ms" or "goal_s" with no counter of that name holds for the
// benchmark's own wall time a run, in that unit.
//
// Ours and its anchor are timed in turns within one run, pair by pair (A B, then B A, ...): the
// two halves of a pair see the same machine, so that the median of the pairs' ratios holds on a
// loaded machine where the times themselves swing, and neither side always runs first.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// A benchmark's least running time in seconds; a moment in the smoke run (VELOCARE_BENCH_SMOKE
// set), which only checks that each benchmark still runs.
inline double Seconds(double seconds) {
  return std::getenv("VELOCARE_BENCH_SMOKE") ? 0.001 : seconds;
}

inline void AtMost(benchmark::State& state, std::string_view figure, double value, double most) {
  state.counters[std::string(figure)] = value;
  state.counters["goal_" + std::string(figure)] = most;
}

inline void AtLeast(benchmark::State& state, std::string_view figure, double value, double least) {
  state.counters[std::string(figure)] = value;
  state.counters["least_" + std::string(figure)] = least;
}

// The median of the values (the mean of the middle two for an even count); 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                   values.end());
  const double upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) +
          upper) /
         2;
}

// The process's CPU time (every thread, user and system), in nanoseconds.
inline double ProcessCpuNanos() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// What one half of a pair took: wall time and the process's CPU time, in nanoseconds per call.
struct Sample {
  double wallNs = 0;
  double cpuNs = 0;
};

// Runs `work` `calls` times and returns what each call took.
template <typename Work>
Sample Measure(int64_t calls, Work&& work) {
  const double cpu = ProcessCpuNanos();
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < calls; ++i) work();
  const auto end = std::chrono::steady_clock::now();
  const double n = static_cast<double>(std::max<int64_t>(calls, 1));
  return {std::chrono::duration<double, std::nano>(end - start).count() / n,
          (ProcessCpuNanos() - cpu) / n};
}

class Pairs {
 public:
  // One pair: ours, then the anchor, or the other way round every second pair; each half runs
  // its work `calls` times.
  template <typename Ours, typename Anchor>
  void Time(int64_t calls, Ours&& ours, Anchor&& anchor) {
    Sample mine;
    Sample theirs;
    if (ours_.size() % 2 == 0) {
      mine = Measure(calls, ours);
      theirs = Measure(calls, anchor);
    } else {
      theirs = Measure(calls, anchor);
      mine = Measure(calls, ours);
    }
    Add(mine, theirs);
  }
  void Add(Sample ours, Sample anchor) {
    ours_.push_back(ours);
    anchor_.push_back(anchor);
  }

  size_t size() const { return ours_.size(); }
  // Our half of the last pair (for a benchmark's manual iteration time).
  const Sample& LastOurs() const { return ours_.back(); }
  // Medians over the pairs: ours over the anchor, in wall and in CPU time; each side's time.
  double WallRatio() const { return MedianOf([](Sample a, Sample b) { return a.wallNs / b.wallNs; }); }
  double CpuRatio() const { return MedianOf([](Sample a, Sample b) { return a.cpuNs / b.cpuNs; }); }
  double OursWallNs() const { return MedianOf([](Sample a, Sample) { return a.wallNs; }); }
  double AnchorWallNs() const { return MedianOf([](Sample, Sample b) { return b.wallNs; }); }
  double OursCpuNs() const { return MedianOf([](Sample a, Sample) { return a.cpuNs; }); }
  double AnchorCpuNs() const { return MedianOf([](Sample, Sample b) { return b.cpuNs; }); }

  // Counters us_<ours> and us_<anchor> (median wall time of a call, in microseconds), pairs and
  // x_<anchor> (median ratio of wall times), with goal_x_<anchor> when a goal is given.
  void Report(benchmark::State& state, std::string_view ours, std::string_view anchor,
              std::optional<double> goalX = std::nullopt) const {
    state.counters["us_" + std::string(ours)] = OursWallNs() / 1000;
    state.counters["us_" + std::string(anchor)] = AnchorWallNs() / 1000;
    state.counters["pairs"] = static_cast<double>(size());
    const std::string ratio = "x_" + std::string(anchor);
    if (goalX) {
      AtMost(state, ratio, WallRatio(), *goalX);
    } else {
      state.counters[ratio] = WallRatio();
    }
  }
  // Beside Report: cpu_us_<ours>, cpu_us_<anchor> and cpu_x_<anchor> (median ratio of the
  // process's CPU times), with goal_cpu_x_<anchor> when a goal is given.
  void ReportCpu(benchmark::State& state, std::string_view ours, std::string_view anchor,
                 std::optional<double> goalX = std::nullopt) const {
    state.counters["cpu_us_" + std::string(ours)] = OursCpuNs() / 1000;
    state.counters["cpu_us_" + std::string(anchor)] = AnchorCpuNs() / 1000;
    const std::string ratio = "cpu_x_" + std::string(anchor);
    if (goalX) {
      AtMost(state, ratio, CpuRatio(), *goalX);
    } else {
      state.counters[ratio] = CpuRatio();
    }
  }

 private:
  template <typename Of>
  double MedianOf(Of of) const {
    std::vector<double> values;
    values.reserve(ours_.size());
    for (size_t i = 0; i < ours_.size(); ++i) values.push_back(of(ours_[i], anchor_[i]));
    return Median(std::move(values));
  }

  std::vector<Sample> ours_;
  std::vector<Sample> anchor_;
};

}  // namespace bench
