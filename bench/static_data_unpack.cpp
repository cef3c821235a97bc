// The client's start with its static data (StaticDataPackage::UnpackAndLoad): unpacking the
// sample package into the data folder (all or nothing, through a temporary folder, each file
// flushed to disk) and loading every library, beside only inflating the same zip. "Fresh" unpacks
// into an empty folder (a first start or a new package): the libraries load from the inflated
// entries while the files are written, flushed and put in place in the background, and the
// start is done when the libraries are ("...OnDisk" waits for the files and the note as well);
// "unchanged" unpacks the package the folder already holds (an ordinary start: nothing is
// rewritten, the libraries load from the files). The data folder is under $TMPDIR, on a real disk
// there. The unpack-and-load benchmarks print their time over the inflate's (x_inflate), the
// start's beside the goal (goal_x).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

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

// Nanoseconds that `work` took.
template <typename Work>
double NanosOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

enum class Measured {
  kUnpackAndLoad,        // the start: done when the libraries are loaded
  kUnpackAndLoadOnDisk,  // the same until every file and the note are on disk too
  kUnpack,               // StaticDataPackage::Unpack alone
};

// With the load, the whole package is inflated between iterations too, outside the timing: the
// counter x_inflate is the unpack and load's time over the inflate's, for the start beside its
// goal_x (3x).
void UnpackAndLoad(benchmark::State& state, bool fresh, Measured measured) {
  const bool load = measured != Measured::kUnpack;
  const fs::path& folder = DataFolderForBench();
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
  if (!fresh && StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, folder)) {
    state.SkipWithError("the sample package does not unpack");
    return;
  }
  double stepNs = 0;
  double inflateNs = 0;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      RemoveStoreFiles();
      state.ResumeTiming();
    }
    bool failed = false;
    stepNs += NanosOf([&] {
      if (!load) {
        failed = StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, folder).has_value();
        return;
      }
      failed = StaticDataPackage::UnpackAndLoad(VELOCARE_SAMPLE_PACKAGE, manager, nullptr)
                   .has_value();
      if (measured == Measured::kUnpackAndLoadOnDisk) ArchiveUnpacker::WaitForBackgroundUnpacks();
    });
    if (failed) {
      state.SkipWithError("the sample package does not load");
      return;
    }
    if (load) {
      state.PauseTiming();
      inflateNs += NanosOf(
          [] { benchmark::DoNotOptimize(InflateWholePackage(VELOCARE_SAMPLE_PACKAGE)); });
      state.ResumeTiming();
    }
  }
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  if (inflateNs > 0) {
    state.counters["x_inflate"] = stepNs / inflateNs;
    if (measured == Measured::kUnpackAndLoad) state.counters["goal_x"] = 3.0;
  }
}

void BM_UnpackAndLoadSamplePackageFresh(benchmark::State& state) {
  UnpackAndLoad(state, true, Measured::kUnpackAndLoad);
}
BENCHMARK(BM_UnpackAndLoadSamplePackageFresh)->Unit(benchmark::kMillisecond);

void BM_UnpackAndLoadSamplePackageUnchanged(benchmark::State& state) {
  UnpackAndLoad(state, false, Measured::kUnpackAndLoad);
}
BENCHMARK(BM_UnpackAndLoadSamplePackageUnchanged)->Unit(benchmark::kMillisecond);

// The fresh start until its files are on disk, for what the background half takes.
void BM_UnpackAndLoadSamplePackageFreshOnDisk(benchmark::State& state) {
  UnpackAndLoad(state, true, Measured::kUnpackAndLoadOnDisk);
}
BENCHMARK(BM_UnpackAndLoadSamplePackageFreshOnDisk)->Unit(benchmark::kMillisecond);

// The unpack alone (every file on disk when it returns), for the share of each step.
void BM_UnpackSamplePackageFresh(benchmark::State& state) {
  UnpackAndLoad(state, true, Measured::kUnpack);
}
BENCHMARK(BM_UnpackSamplePackageFresh)->Unit(benchmark::kMillisecond);

void BM_UnpackSamplePackageUnchanged(benchmark::State& state) {
  UnpackAndLoad(state, false, Measured::kUnpack);
}
BENCHMARK(BM_UnpackSamplePackageUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
