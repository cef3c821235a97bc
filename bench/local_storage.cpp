// LZF blocks and atomic saves of the local file store, at chat-cache sizes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/data_folder.h"
#include "foundation/local_storage_util.h"
#include "foundation/lzf_codec.h"

namespace {

// Only the running number, the user (one of seven) and the timestamp differ between messages, so
// the text repeats heavily, which suits a compressor. Zero messages still give a valid object with
// an empty array.
std::vector<uint8_t> ChatLikeJson(size_t messages) {
  std::string text = R"({"ChatMessages":[)";
  for (size_t i = 0; i < messages; ++i) {
    if (i) text += ",";
    text += R"({"Message":"see you at the strip tonight )" + std::to_string(i) +
            R"(","UserID":"u)" + std::to_string(i % 7) + R"(","Username":"Racer","Ts":)" +
            std::to_string(1700000000 + i) + "}";
  }
  text += "]}";
  return std::vector<uint8_t>(text.begin(), text.end());
}

void BM_LzfCompress(benchmark::State& state) {
  const auto input = ChatLikeJson(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LzfCodec::Compress(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_LzfCompress)->Arg(10)->Arg(1000);

void BM_LzfDecompress(benchmark::State& state) {
  const auto input = ChatLikeJson(static_cast<size_t>(state.range(0)));
  // Packed once outside the loop, so only the unpacking is timed.
  const auto packed = LzfCodec::Compress(input).bytes;
  for (auto _ : state) benchmark::DoNotOptimize(LzfCodec::Decompress(packed));
  // Counts the unpacked size, not the packed one, so this throughput can be compared with that of
  // compression.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_LzfDecompress)->Arg(10)->Arg(1000);

void BM_SaveBinaryAtomically(benchmark::State& state) {
  // One data folder for the whole run, removed at exit.
  static const struct BenchFolder {
    // mkdtemp writes the unique name over the X's in this string itself, so Configure and the
    // destructor both use the real folder name. The object is const, but its members can still be
    // changed while it is being constructed.
    std::string path = (std::filesystem::temp_directory_path() / "velocare-bench-XXXXXX").string();
    BenchFolder() {
      if (mkdtemp(path.data())) DataFolder::Configure(path);
    }
    ~BenchFolder() {
      // With an error code, remove_all reports a file system failure instead of throwing, and a
      // throw out of a destructor would end the process.
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  auto& store = LocalStorageUtil::SharedInstance();
  const auto input = ChatLikeJson(static_cast<size_t>(state.range(0)));
  // Every round saves under the same name, so rounds after the first save over an existing entry.
  for (auto _ : state) store.SaveBinary("Chat/bench.json", input);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_SaveBinaryAtomically)->Arg(10)->Arg(1000);

}  // namespace
