// The client's start with its static data (StaticDataPackage::UnpackAndLoad): unpacking the
// sample package into the data folder (all or nothing, through a temporary folder, each file
// flushed to disk) and loading every library, beside only inflating the same zip. "Fresh" unpacks
// into an empty folder (a first start or a new package): the libraries load from the inflated
// entries while the files are written, flushed and put in place in the background, and the
// libraries are loaded before that ends ("...OnDisk" waits for the files and the note as well,
// as a user whose data must survive a crash waits); "unchanged" unpacks the package the folder
// already holds (an ordinary start: nothing is rewritten, the libraries load from the files).
// The data folder is under $TMPDIR, on a real disk there. Each benchmark pairs its step with the
// inflate in turns and prints the median ratio (x_inflate); the fresh start to disk has the
// goal (goal_x_inflate: at most 4x).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bench/bench_goals.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "foundation/archive_unpacker.h"
#include "records/store_file.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"

namespace {

namespace fs = std::filesystem;

const fs::path& DataFolderForBench() {
  static const fs::path folder = [] {
    Debug::SetConsoleEnabled(false);
    fs::path path = fs::temp_directory_path() / ("velocare-bench-unpack-" + std::to_string(::getpid()));
    fs::create_directories(path);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(DataFolder::Path(), ec);
    });
    DataFolder::Configure(path);
    return DataFolder::Path();
  }();
  return folder;
}

// Between iterations: the last unpack's background half ends first.
void RemoveStoreFiles() {
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  for (const std::string_view name : records::kStoreFileNames) {
    std::error_code ec;
    fs::remove(DataFolderForBench() / name, ec);
  }
}

// Inflates every entry of the package file to its end (so libzip checks its CRC too), as the
// unpack must at the least.
int64_t InflateWholePackage(const fs::path& package) {
  int code = 0;
  zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, &code);
  if (!archive) throw std::runtime_error("not a zip");
  int64_t total = 0;
  std::vector<char> chunk(1 << 16);
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(entries); ++index) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    for (zip_int64_t n; (n = zip_fread(file, chunk.data(), chunk.size())) > 0;) total += n;
    zip_fclose(file);
  }
  zip_discard(archive);
  return total;
}

void BM_InflateSamplePackage(benchmark::State& state) {
  int64_t bytes = 0;
  for (auto _ : state) bytes += InflateWholePackage(VELOCARE_SAMPLE_PACKAGE);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_InflateSamplePackage)->Unit(benchmark::kMillisecond);

enum class Measured {
  kUnpackAndLoad,        // the libraries loaded (the files still going to disk behind)
  kUnpackAndLoadOnDisk,  // the same until every file and the note are on disk too
  kUnpack,               // StaticDataPackage::Unpack alone
};

// Each pass pairs the step with inflating the whole package, in turns (see bench/bench_goals.h):
// the counter x_inflate is the median of the step's time over the inflate's. A fresh pass first
// takes the last pass's files away (no user waits for that: it stands for a first start), outside
// both halves. The goal (4x) holds for the fresh start until its files are on disk, since a start
// is not done for a user whose data a crash could still lose.
void UnpackAndLoad(benchmark::State& state, bool fresh, Measured measured) {
  const bool load = measured != Measured::kUnpack;
  const fs::path& folder = DataFolderForBench();
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
  if (!fresh && StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, folder)) {
    state.SkipWithError("the sample package does not unpack");
    return;
  }
  bool failed = false;
  const auto step = [&] {
    if (!load) {
      failed = failed || StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, folder).has_value();
      return;
    }
    failed = failed ||
             StaticDataPackage::UnpackAndLoad(VELOCARE_SAMPLE_PACKAGE, manager, nullptr).has_value();
    if (measured == Measured::kUnpackAndLoadOnDisk) ArchiveUnpacker::WaitForBackgroundUnpacks();
  };
  const auto inflate = [] { benchmark::DoNotOptimize(InflateWholePackage(VELOCARE_SAMPLE_PACKAGE)); };
  bench::Pairs pairs;
  for (auto _ : state) {
    if (fresh) RemoveStoreFiles();
    // The files a start leaves to go to disk behind it are on disk before the inflate's half, so
    // that the inflate is timed on a machine as quiet as the step's.
    const bool stepFirst = pairs.size() % 2 == 0;
    bench::Sample inflated;
    if (!stepFirst) inflated = bench::Measure(1, inflate);
    const bench::Sample stepped = bench::Measure(1, step);
    ArchiveUnpacker::WaitForBackgroundUnpacks();
    if (stepFirst) inflated = bench::Measure(1, inflate);
    pairs.Add(stepped, inflated);
    state.SetIterationTime(stepped.wallNs / 1e9);
    if (failed) {
      state.SkipWithError("the sample package does not load");
      return;
    }
  }
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  pairs.Report(state, "step", "inflate",
               fresh && measured == Measured::kUnpackAndLoadOnDisk ? std::optional<double>(4.0)
                                                                   : std::nullopt);
}

void BM_UnpackAndLoadSamplePackageFresh(benchmark::State& state) {
  UnpackAndLoad(state, true, Measured::kUnpackAndLoad);
}
BENCHMARK(BM_UnpackAndLoadSamplePackageFresh)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnpackAndLoadSamplePackageUnchanged(benchmark::State& state) {
  UnpackAndLoad(state, false, Measured::kUnpackAndLoad);
}
BENCHMARK(BM_UnpackAndLoadSamplePackageUnchanged)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fresh start until its files are on disk, for what the background half takes.
void BM_UnpackAndLoadSamplePackageFreshOnDisk(benchmark::State& state) {
  UnpackAndLoad(state, true, Measured::kUnpackAndLoadOnDisk);
}
BENCHMARK(BM_UnpackAndLoadSamplePackageFreshOnDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

// The unpack alone (every file on disk when it returns), for the share of each step.
void BM_UnpackSamplePackageFresh(benchmark::State& state) {
  UnpackAndLoad(state, true, Measured::kUnpack);
}
BENCHMARK(BM_UnpackSamplePackageFresh)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnpackSamplePackageUnchanged(benchmark::State& state) {
  UnpackAndLoad(state, false, Measured::kUnpack);
}
BENCHMARK(BM_UnpackSamplePackageUnchanged)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
