// Decoding a large store file of the biggest record types and of the one with the most lists: our
// field-table codec beside the parser protoc generates for the same declarations, on the same
// bytes. Reports records per second (items_per_second) and bytes per second. Run the release build
// for real figures.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_goals.h"
#include "bench_mini_data_types.pb.h"
#include "records/store_file.h"

namespace {

constexpr int kRecords = 100000;

// Plausible values: small ids and counts, a few texts, weights and times with fractions, lists of
// two to seven ids.
template <class R>
R MakeRecord(int index) {
  R record;
  for (const records::Field<R>& field : R::Fields()) {
    const auto n = static_cast<std::int32_t>(field.number);
    std::visit(
        [&](auto member) {
          auto& value = record.*member;
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::int32_t>) value = (index * 7 + n * 13) % 5000;
          if constexpr (std::is_same_v<T, std::int64_t>) value = 1700000000LL + index;
          if constexpr (std::is_same_v<T, bool>) value = (index + n) % 2 == 0;
          if constexpr (std::is_same_v<T, double>) value = 1000.0 + index * 0.5 + n;
          if constexpr (std::is_same_v<T, std::string>) value = "value " + std::to_string(n);
          if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
            for (int k = 0; k < 2 + (index + n) % 6; ++k)
              value.push_back((index * 7 + n * 13 + k) % 5000);
        },
        field.member);
  }
  return record;
}

template <class R>
const std::string& StoreFile() {
  static const std::string file = [] {
    std::vector<R> rows;
    rows.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) rows.push_back(MakeRecord<R>(i));
    std::string bytes;
    records::WriteStoreFile(std::span<const R>(rows), bytes);
    return bytes;
  }();
  return file;
}

std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// One decode of the file with our codec; false when it fails.
template <class R>
bool DecodeOurs(const std::string& file) {
  std::vector<R> rows;
  const bool ok = records::ReadStoreFile(AsBytes(file), rows).ok();
  benchmark::DoNotOptimize(rows.data());
  return ok;
}

// One decode of the file with the generated parser; false when it fails.
template <class Generated>
bool DecodeLibprotobuf(const std::string& file) {
  std::vector<Generated> rows;
  const bool ok =
      records::ForEachStoreItem(AsBytes(file), [&](std::span<const std::uint8_t> item) {
        return rows.emplace_back().ParseFromArray(item.data(), static_cast<int>(item.size()))
                   ? records::CodecStatus::Ok()
                   : records::CodecStatus::Error("parse failed");
      }).ok();
  benchmark::DoNotOptimize(rows.data());
  return ok;
}

template <class R>
void Ours(benchmark::State& state) {
  const std::string& file = StoreFile<R>();
  for (auto _ : state) {
    if (!DecodeOurs<R>(file)) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

template <class R, class Generated>
void Libprotobuf(benchmark::State& state) {
  const std::string& file = StoreFile<R>();
  for (auto _ : state) {
    if (!DecodeLibprotobuf<Generated>(file)) state.SkipWithError("parse failed");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

// Ours and the generated parser in turns, pair by pair, on the same bytes (see
// bench/bench_goals.h): the median ratio (x_libprotobuf) holds on a loaded machine, where the
// separate runs below swing. Goal: below the generated parser on every record type.
template <class R, class Generated>
void OursAgainstLibprotobuf(benchmark::State& state) {
  const std::string& file = StoreFile<R>();
  bool ok = true;
  bench::Pairs pairs;
  for (auto _ : state) {
    pairs.Time(
        1, [&] { ok = DecodeOurs<R>(file) && ok; },
        [&] { ok = DecodeLibprotobuf<Generated>(file) && ok; });
    state.SetIterationTime(pairs.LastOurs().wallNs / 1e9);
  }
  if (!ok) state.SkipWithError("a decode failed");
  pairs.Report(state, "ours", "libprotobuf", 1.0);
}
BENCHMARK(OursAgainstLibprotobuf<MiniDataTypes::MiniCar, velocare_bench_pb::MiniCar>)
    ->Name("MiniCar/against_libprotobuf")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OursAgainstLibprotobuf<MiniDataTypes::MiniEngine, velocare_bench_pb::MiniEngine>)
    ->Name("MiniEngine/against_libprotobuf")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OursAgainstLibprotobuf<MiniDataTypes::MiniMission, velocare_bench_pb::MiniMission>)
    ->Name("MiniMission/against_libprotobuf")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each alone, for its throughput.
BENCHMARK(Ours<MiniDataTypes::MiniCar>)
    ->Name("MiniCar/field_table_codec")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Libprotobuf<MiniDataTypes::MiniCar, velocare_bench_pb::MiniCar>)
    ->Name("MiniCar/libprotobuf_generated")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Ours<MiniDataTypes::MiniEngine>)
    ->Name("MiniEngine/field_table_codec")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Libprotobuf<MiniDataTypes::MiniEngine, velocare_bench_pb::MiniEngine>)
    ->Name("MiniEngine/libprotobuf_generated")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Ours<MiniDataTypes::MiniMission>)
    ->Name("MiniMission/field_table_codec")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Libprotobuf<MiniDataTypes::MiniMission, velocare_bench_pb::MiniMission>)
    ->Name("MiniMission/libprotobuf_generated")
    ->Unit(benchmark::kMillisecond);

}  // namespace
