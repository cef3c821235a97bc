// Loading static data packages into every library, from the zip in memory, beside only inflating
// the same zip: the sample package, and a synthetic package of more than 50 MB of store files made
// of the largest record types with every field set. Bytes per second count the store files.
// Loads use a worker pool of the engine's default size, as the client does at start;
// *OnOneThread loads read and decode everything on the calling thread; packages under
// static_data.parallel_load_from_bytes load so with the workers too.
// BM_LoadSamplePackage and BM_LoadSyntheticPackage inflate the zip between loads as well and print
// the load's time over the inflate's (x_inflate) beside its goal (goal_x).
// BM_PeakMemory* loads a package once and reports how far the resident memory rose above what it
// was just before the load: at its highest (peak_MB, and x_store over the store files' size beside
// goal_x) and with the load done (loaded_MB). The package's zip is already in memory before.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "bench/bench_goals.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "records/my_serializer.h"
#include "records/store_file.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"

namespace {

struct Package {
  std::string zip;
  int64_t storeBytes = 0;
};

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Inflates every entry and returns the bytes inflated.
int64_t InflateAll(const std::string& zipBytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!archive) throw std::runtime_error("not a zip");
  int64_t total = 0;
  std::vector<char> buffer;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    buffer.resize(stat.size);
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    total += zip_fread(file, buffer.data(), stat.size);
    zip_fclose(file);
  }
  zip_discard(archive);
  return total;
}

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

const Package& SamplePackage() {
  static const Package package = [] {
    Package p;
    p.zip = ReadAll(VELOCARE_SAMPLE_PACKAGE);
    p.storeBytes = InflateAll(p.zip);
    return p;
  }();
  return package;
}

// Sets every field of a record from its field table, varied by the record's index.
template <class R>
R FilledRecord(int32_t index) {
  R record;
  for (const records::Field<R>& field : R::Fields()) {
    const int32_t value = index * 31 + static_cast<int32_t>(field.number);
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(record.*member)>;
          if constexpr (std::is_same_v<T, bool>) {
            record.*member = (value & 1) != 0;
          } else if constexpr (std::is_arithmetic_v<T>) {
            record.*member = static_cast<T>(value);
          } else if constexpr (std::is_same_v<T, std::string> ||
                               std::is_same_v<T, std::optional<std::string>>) {
            record.*member = "text of field " + std::to_string(field.number) + " in record " +
                             std::to_string(index);
          } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            record.*member = {value, value + 1, value + 2};
          }
        },
        field.member);
  }
  return record;
}

template <class R>
void AddStoreFile(zip_t* archive, std::vector<std::string>& keep, int32_t count) {
  std::vector<R> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) rows.push_back(FilledRecord<R>(i));
  std::string& file = keep.emplace_back();
  if (!records::WriteStoreFile(std::span<const R>(rows), file)) throw std::runtime_error("write");
  zip_source_t* source = zip_source_buffer(archive, file.data(), file.size(), 0);
  zip_file_add(archive, std::string(records::StoreFileNameOf<R>()).c_str(), source, 0);
}

// The synthetic package's five store files with `rows` rows each (five times that many torque
// rows).
Package MakeSyntheticPackage(int32_t rows) {
  const std::string path = "/tmp/velocare-bench-synthetic-" + std::to_string(getpid()) + ".zip";
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  std::vector<std::string> keep;
  AddStoreFile<MiniDataTypes::MiniEngine>(archive, keep, rows);
  AddStoreFile<MiniDataTypes::MiniEnginePart>(archive, keep, rows);
  AddStoreFile<MiniDataTypes::MiniCar>(archive, keep, rows);
  AddStoreFile<MiniDataTypes::MiniMysteryBoxRewardCar>(archive, keep, rows);
  AddStoreFile<MiniDataTypes::MiniEngineTorque>(archive, keep, rows * 5);
  if (zip_close(archive) != 0) throw std::runtime_error("zip");
  Package p;
  p.zip = ReadAll(path.c_str());
  std::remove(path.c_str());
  p.storeBytes = InflateAll(p.zip);
  return p;
}

const Package& SyntheticPackage() {
  static const Package package = [] {
    Package p = MakeSyntheticPackage(100000);
    if (p.storeBytes < 50'000'000) throw std::runtime_error("synthetic package under 50 MB");
    return p;
  }();
  return package;
}

void Report(benchmark::State& state, const Package& package) {
  state.SetBytesProcessed(state.iterations() * package.storeBytes);
  state.counters["store_MB"] = static_cast<double>(package.storeBytes) / 1e6;
  state.counters["zip_MB"] = static_cast<double>(package.zip.size()) / 1e6;
}

WorkerPool& Workers() {
  static WorkerPool workers(EngineOptions{}.workerThreads);
  return workers;
}

// Loads the package into the manager, with the workers or without; false, with the error given
// to the state, when the load fails.
bool Load(benchmark::State& state, StaticDataLibraryManager& manager, const Package& package,
          bool withWorkers = true) {
  if (std::optional<Error> error =
          withWorkers
              ? StaticDataPackage::PopulateAllLibraries(manager, Bytes(package.zip), Workers())
              : StaticDataPackage::PopulateAllLibraries(manager, Bytes(package.zip))) {
    state.SkipWithError(error->LocalizedDescription().c_str());
    return false;
  }
  benchmark::DoNotOptimize(manager.CarLibrary().MiniCount());
  return true;
}

// Loads the package into a new manager and drops it.
bool LoadOnce(benchmark::State& state, const Package& package, bool withWorkers) {
  StaticDataLibraryManager manager;
  return Load(state, manager, package, withWorkers);
}

void LoadPackage(benchmark::State& state, const Package& package, bool withWorkers = true) {
  Debug::SetConsoleEnabled(false);
  for (auto _ : state) {
    if (!LoadOnce(state, package, withWorkers)) break;
  }
  Report(state, package);
}

// The client's load (with the workers) against inflating the same zip, in turns pair by pair in
// one run (see bench/bench_goals.h): the counter x_inflate is the median of the load's time over
// the inflate's, beside its goal.
void LoadPackageAgainstInflate(benchmark::State& state, const Package& package, double goal) {
  Debug::SetConsoleEnabled(false);
  bench::Pairs pairs;
  bool loaded = true;
  for (auto _ : state) {
    pairs.Time(
        1, [&] { loaded = LoadOnce(state, package, true) && loaded; },
        [&] { benchmark::DoNotOptimize(InflateAll(package.zip)); });
    state.SetIterationTime(pairs.LastOurs().wallNs / 1e9);
    if (!loaded) break;
  }
  Report(state, package);
  if (pairs.size() > 0) pairs.Report(state, "load", "inflate", goal);
}

// A line "<name>: <n> kB" of /proc/self/status, in bytes; -1 when absent.
int64_t StatusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string text; std::getline(status, text);) {
    if (text.starts_with(name + ":")) return std::stoll(text.substr(name.size() + 1)) * 1024;
  }
  return -1;
}

void PeakMemoryOfLoad(benchmark::State& state, const Package& package) {
  Debug::SetConsoleEnabled(false);
  double peak = 0;
  double kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    // Writing 5 to clear_refs starts the peak (VmHWM) afresh from the resident size now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t before = StatusBytes("VmRSS");
    state.ResumeTiming();
    int64_t held = 0;
    {
      StaticDataLibraryManager manager;
      if (!Load(state, manager, package)) break;
      held = StatusBytes("VmRSS");
    }
    const int64_t highest = StatusBytes("VmHWM");
    if (before < 0 || held < 0 || highest < 0) {
      state.SkipWithError("no /proc/self/status");
      break;
    }
    peak = std::max(peak, static_cast<double>(highest - before));
    kept = std::max(kept, static_cast<double>(held - before));
  }
  Report(state, package);
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["loaded_MB"] = kept / 1e6;
  // The peak against the store files' size (goal: at most 2x).
  bench::AtMost(state, "x_store", peak / static_cast<double>(package.storeBytes), 2.0);
}

void InflatePackage(benchmark::State& state, const Package& package) {
  for (auto _ : state) benchmark::DoNotOptimize(InflateAll(package.zip));
  Report(state, package);
}

// Goals: the sample package at most 2x its inflate, the catalogue-scale one at most 1.5x.
// The sample package, or none (the benchmark skipped) when it was not built or holds nothing:
// an empty archive would load and inflate in no time at all.
const Package* SamplePackageOrSkip(benchmark::State& state) {
  const Package& package = SamplePackage();
  if (package.storeBytes > 0) return &package;
  state.SkipWithError("the sample package " VELOCARE_SAMPLE_PACKAGE " is missing or empty");
  return nullptr;
}

void BM_LoadSamplePackage(benchmark::State& state) {
  if (const Package* package = SamplePackageOrSkip(state)) {
    LoadPackageAgainstInflate(state, *package, 2.0);
  }
}
void BM_LoadSamplePackageOnOneThread(benchmark::State& state) {
  if (const Package* package = SamplePackageOrSkip(state)) LoadPackage(state, *package, false);
}

// Where the worker pool starts to pay: packages of growing size loaded with the workers (the
// size setting at 0, so the pool takes any package) and on one thread. The store size where
// both take the same time is the default of static_data.parallel_load_from_bytes.
void LoadScaledPackage(benchmark::State& state, bool withWorkers) {
  const Package package = MakeSyntheticPackage(static_cast<int32_t>(state.range(0)));
  Settings::Set("static_data.parallel_load_from_bytes", "0");
  LoadPackage(state, package, withWorkers);
  Settings::Unset("static_data.parallel_load_from_bytes");
}
void BM_LoadScaledPackageWithWorkers(benchmark::State& state) {
  LoadScaledPackage(state, true);
}
void BM_LoadScaledPackageOnOneThread(benchmark::State& state) {
  LoadScaledPackage(state, false);
}
void BM_InflateSamplePackage(benchmark::State& state) {
  if (const Package* package = SamplePackageOrSkip(state)) InflatePackage(state, *package);
}
void BM_LoadSyntheticPackage(benchmark::State& state) {
  LoadPackageAgainstInflate(state, SyntheticPackage(), 1.5);
}
void BM_LoadSyntheticPackageOnOneThread(benchmark::State& state) {
  LoadPackage(state, SyntheticPackage(), false);
}
void BM_InflateSyntheticPackage(benchmark::State& state) {
  InflatePackage(state, SyntheticPackage());
}

void BM_PeakMemoryOfSyntheticLoad(benchmark::State& state) {
  PeakMemoryOfLoad(state, SyntheticPackage());
}

BENCHMARK(BM_LoadSamplePackage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSamplePackageOnOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScaledPackageWithWorkers)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(4)
    ->Range(250, 16000);
BENCHMARK(BM_LoadScaledPackageOnOneThread)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(4)
    ->Range(250, 16000);
BENCHMARK(BM_InflateSamplePackage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSyntheticPackage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSyntheticPackageOnOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateSyntheticPackage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryOfSyntheticLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
