// The package builder end to end: the sample package built at build time dumps as the catalogue
// later code expects, rows survive a dump and rebuild unchanged, and bad rows are refused; the
// sample language packages hold their files unchanged, and a malformed language file is refused
// with its line named.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include <zip.h>

#include "records/store_file.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::ordered_json;

// Runs the builder with these arguments; its exit status, and its standard output (with its
// standard error too, when asked) in out.
int RunPack(const std::string& arguments, std::string& out, bool withErrors = false) {
  // The arguments reach the shell as written, so callers must pass paths that need no quoting.
  // Standard error is either dropped, which keeps a dump parseable as JSON, or merged into the
  // same pipe, which lets a test search the refusal text.
  const std::string command =
      std::string(VELOCARE_PACK) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  out.clear();
  char buffer[65536];
  // Appending by the count read, not as a C string, keeps zero bytes and output longer than the
  // buffer.
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  // pclose gives a wait status, not the bare exit code: on Linux an exit with 3 comes back as 768.
  // Callers should therefore compare it with zero only.
  return pclose(pipe);
}

// Binary mode keeps every byte, so two results can be compared for exact equality. A path that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The ordered JSON type keeps members in the order the builder printed them, so rows written back
// out have the same field order. If the dump prints nothing, the parse throws and the calling test
// fails there.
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
  // Keyed by engine id, this map is both the lookup for the cars' references and the list of
  // engines that must have torque and gear rows.
  std::map<int, int> red_lines;
  for (const auto& engine : engines) red_lines[engine["engine_id"]] = engine["red_line"];
  std::set<int> classes;
  for (const auto& car : cars) {
    EXPECT_TRUE(red_lines.contains(car["engine_id"])) << car["model"];
    classes.insert(car["car_class_id"].get<int>());
  }
  EXPECT_GE(classes.size(), 4u);

  // A torque row every 100 rpm from 0 to 10000 (the race model reads row rpm / 100, and a car
  // needs at least 100 rows to race), and a gear set, for every engine.
  std::map<int, std::set<int>> rpms;
  // A set ignores row order and repeated rows; the comparison below then fails on a missing step
  // as well as on an extra one.
  for (const auto& row : dump["engine_torque.records"])
    rpms[row["engine_id"]].insert(row["rpm"].get<int>());
  std::map<int, int> gears;
  for (const auto& row : dump["gear_ratio.records"]) ++gears[row["engine_id"]];
  for (const auto& [engine, red_line] : red_lines) {
    SCOPED_TRACE(engine);
    std::set<int> expected;
    // This gives 101 values, with both 0 and 10000 included.
    for (int rpm = 0; rpm <= 10000; rpm += 100) expected.insert(rpm);
    EXPECT_LT(red_line, 10000);
    // Indexing creates an empty set for an engine without torque rows, so such an engine fails the
    // comparison instead of throwing.
    EXPECT_EQ(rpms[engine], expected);
    EXPECT_GE(gears[engine], 4);
  }
  // The presence check at the top would accept a store with no rows, so these stores are also
  // required to hold some.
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
    // Cuts the eight characters of the suffix: "car.records" has 11, so the first 3 remain and the
    // rows go to "car.json".
    const std::string stem = name.substr(0, name.size() - std::string(".records").size());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the builder reads the file.
    std::ofstream(rows / (stem + ".json")) << records.dump();
  }
  std::string out;
  // Fatal on failure, because the byte comparison below means nothing without a rebuilt store.
  ASSERT_EQ(RunPack("--rows " + rows.string() + " --out " + (dir.path() / "store").string(), out),
            0);
  for (const std::string_view name : records::kStoreFileNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadAll(dir.path() / "store" / name),
              ReadAll(std::filesystem::path(VELOCARE_SAMPLE_STORE_DIR) / name));
  }
}

TEST(PackageBuilder, RefusesBadRows) {
  // In order: an unknown field, text for a number, a number above 2147483647 (the largest signed
  // 32-bit value), an object where an array is needed, cut-off JSON, an unknown store name even
  // with no rows, and a boolean for a number.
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
    // A new directory for each case means that its one file is the only input the builder can
    // refuse.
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
  // The dump of a single store file is the row array itself, not an object keyed by store name.
  EXPECT_EQ(ordered_json::parse(out)[0]["name"], "Halden");

  testsupport::TempDir dir;
  const auto corrupt = dir.path() / "car.records";
  // The length is given because the literal starts with a zero byte; without it the string would
  // end there and the file would be empty.
  std::ofstream(corrupt, std::ios::binary) << std::string("\0\0\0\0\x09\0\0\0\x08", 9);
  EXPECT_NE(RunPack("--dump " + corrupt.string(), out), 0);
}

// The one entry of a language package: its name and text; empty when the zip cannot be read.
std::pair<std::string, std::string> LanguageEntry(const std::filesystem::path& zip) {
  int code = 0;
  zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY, &code);
  if (!archive) return {};
  std::pair<std::string, std::string> entry;
  zip_stat_t stat;
  // Exactly one entry is required, so a package with extra files gives the empty pair too.
  if (zip_get_num_entries(archive, 0) == 1 && zip_stat_index(archive, 0, 0, &stat) == 0) {
    // The name is copied into a string here because libzip owns the one in stat, and the pair
    // outlives the archive.
    entry.first = stat.name;
    entry.second.resize(static_cast<std::size_t>(stat.size));
    if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
      // A short or failed read clears the name as well as the text, so a partial text is not
      // returned.
      if (zip_fread(file, entry.second.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        entry = {};
      zip_fclose(file);
    }
  }
  zip_close(archive);
  return entry;
}

TEST(SampleLanguages, EachPackageHoldsItsLanguageFileUnchanged) {
  const std::filesystem::path source = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data/sample/languages";
  int languages = 0;
  for (const auto& file : std::filesystem::directory_iterator(source)) {
    if (file.path().extension() != ".txt") continue;
    ++languages;
    SCOPED_TRACE(file.path().string());
    // The package shares the file's stem, while the entry inside keeps the full name: English.zip
    // holds English.txt.
    const auto [name, text] =
        LanguageEntry(std::filesystem::path(VELOCARE_SAMPLE_LANGUAGES_DIR) / (file.path().stem().string() + ".zip"));
    EXPECT_EQ(name, file.path().filename().string());
    EXPECT_EQ(text, ReadAll(file.path()));
  }
  // Without this count, a directory with no .txt files would pass with nothing compared.
  EXPECT_GE(languages, 1);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VELOCARE_SAMPLE_LANGUAGES_DIR) / "English.zip"));
}

TEST(PackageBuilder, RefusesAMalformedLanguageFileNamingItsLine) {
  const struct {
    const char* label;
    const char* file;
    std::string text;
    const char* named;  // what the refusal names; empty when the file is accepted
  } cases[] = {
      {"clean", "English.txt", "// the texts\nGO = Go!\n\nWIN = You win {0}!\n", ""},
      {"no equals sign", "English.txt", "GO = Go!\nWIN You win\n", "English.txt:2: the line has no \"=\""},
      {"a key twice", "English.txt", "GO = Go!\nWIN = Win\nGO = Again\n", "English.txt:3: the key GO is written twice"},
      {"invalid UTF-8", "English.txt", "GO = Go!\n// ok\nWIN = W\xFFn\n", "English.txt:3: the line is not UTF-8"},
      {"a later language", "French.txt", "GO = Allez\nGO = Encore\n", "French.txt:2: the key GO is written twice"},
      {"no English file", "French.txt", "GO = Allez\n", "holds no English.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testsupport::TempDir dir;
    const auto texts = dir.path() / "languages";
    std::filesystem::create_directories(texts);
    const bool withoutEnglish = std::string(c.label) == "no English file";
    // The French case gets a valid English file beside it, so its refusal can only concern the
    // French text. The last case goes without, as the missing file is what it tests.
    if (std::string(c.file) != "English.txt" && !withoutEnglish) std::ofstream(texts / "English.txt") << "GO = Go!\n";
    std::ofstream(texts / c.file, std::ios::binary) << c.text;
    std::string out;
    const int status =
        RunPack("--languages " + texts.string() + " --languages-out " + (dir.path() / "out").string(), out, true);
    if (!*c.named) {
      EXPECT_EQ(status, 0) << out;
      // The packed text must equal the input with its comment and blank line, so the builder
      // checks the lines without rewriting them.
      EXPECT_EQ(LanguageEntry(dir.path() / "out" / "English.zip").second, c.text);
      continue;
    }
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find(c.named), std::string::npos) << out;
  }
}

}  // namespace
