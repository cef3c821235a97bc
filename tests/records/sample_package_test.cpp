// The package builder end to end: the sample package built at build time dumps as the catalogue
// later code expects, rows survive a dump and rebuild unchanged, and bad rows are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "records/store_file.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::ordered_json;

// Runs the builder with these arguments; its exit status, and its standard output in out.
int RunPack(const std::string& arguments, std::string& out) {
  const std::string command = std::string(VELOCARE_PACK) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  out.clear();
  char buffer[65536];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  return pclose(pipe);
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

ordered_json DumpSample() {
  std::string out;
  EXPECT_EQ(RunPack(std::string("--dump ") + VELOCARE_SAMPLE_PACKAGE, out), 0);
  return ordered_json::parse(out);
}

TEST(SamplePackage, HoldsEveryStoreFileAndAConsistentCatalogue) {
  const ordered_json dump = DumpSample();
  for (const std::string_view name : records::kStoreFileNames)
    EXPECT_TRUE(dump.contains(std::string(name))) << name;

  const auto& cars = dump["car.records"];
  const auto& engines = dump["engine.records"];
  EXPECT_GE(cars.size(), 8u);
  std::map<int, int> red_lines;
  for (const auto& engine : engines) red_lines[engine["engine_id"]] = engine["red_line"];
  std::set<int> classes;
  for (const auto& car : cars) {
    EXPECT_TRUE(red_lines.contains(car["engine_id"])) << car["model"];
    classes.insert(car["car_class_id"].get<int>());
  }
  EXPECT_GE(classes.size(), 4u);

  // A torque row every 100 rpm from 1000 to the red line, and a gear set, for every engine.
  std::map<int, std::set<int>> rpms;
  for (const auto& row : dump["engine_torque.records"])
    rpms[row["engine_id"]].insert(row["rpm"].get<int>());
  std::map<int, int> gears;
  for (const auto& row : dump["gear_ratio.records"]) ++gears[row["engine_id"]];
  for (const auto& [engine, red_line] : red_lines) {
    SCOPED_TRACE(engine);
    std::set<int> expected;
    for (int rpm = 1000; rpm <= red_line; rpm += 100) expected.insert(rpm);
    EXPECT_EQ(rpms[engine], expected);
    EXPECT_GE(gears[engine], 4);
  }
  for (const char* name :
       {"car_part.records", "engine_part.records", "kit.records", "wheel.records", "tire.records",
        "car_color.records", "game_settings.records", "level.records", "mission.records",
        "car_make.records", "brand.records"})
    EXPECT_FALSE(dump[name].empty()) << name;
}

TEST(SamplePackage, DumpedRowsRebuildTheSameStoreFiles) {
  const ordered_json dump = DumpSample();
  testsupport::TempDir dir;
  const auto rows = dir.path() / "rows";
  std::filesystem::create_directories(rows);
  for (const auto& [name, records] : dump.items()) {
    const std::string stem = name.substr(0, name.size() - std::string(".records").size());
    std::ofstream(rows / (stem + ".json")) << records.dump();
  }
  std::string out;
  ASSERT_EQ(RunPack("--rows " + rows.string() + " --out " + (dir.path() / "store").string(), out),
            0);
  for (const std::string_view name : records::kStoreFileNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadAll(dir.path() / "store" / name),
              ReadAll(std::filesystem::path(VELOCARE_SAMPLE_STORE_DIR) / name));
  }
}

TEST(PackageBuilder, RefusesBadRows) {
  const struct {
    const char* file;
    const char* rows;
  } cases[] = {
      {"car.json", R"([{"car_idd": 1}])"},
      {"car.json", R"([{"car_id": "one"}])"},
      {"car.json", R"([{"car_id": 3000000000}])"},
      {"car.json", R"({"car_id": 1})"},
      {"car.json", R"([{"car_id": 1)"},
      {"cars.json", R"([])"},
      {"gear_ratio.json", R"([{"gear": true}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.rows);
    testsupport::TempDir dir;
    std::ofstream(dir.path() / c.file) << c.rows;
    std::string out;
    EXPECT_NE(
        RunPack("--rows " + dir.path().string() + " --out " + (dir.path() / "store").string(), out),
        0);
  }
}

TEST(PackageBuilder, DumpsOneStoreFileAndRefusesACorruptOne) {
  std::string out;
  ASSERT_EQ(RunPack(std::string("--dump ") + VELOCARE_SAMPLE_STORE_DIR + "/car_make.records", out),
            0);
  EXPECT_EQ(ordered_json::parse(out)[0]["name"], "Halden");

  testsupport::TempDir dir;
  const auto corrupt = dir.path() / "car.records";
  std::ofstream(corrupt, std::ios::binary) << std::string("\0\0\0\0\x09\0\0\0\x08", 9);
  EXPECT_NE(RunPack("--dump " + corrupt.string(), out), 0);
}

}  // namespace
