// The version the double reads from the static data package it serves.
#include "devserver/static_data_version.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "records/settings_records.h"
#include "records/store_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

std::string ConstantsFile(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<MiniDataTypes::MiniGameConstant> constants(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    constants[i].set_property_name(rows[i].first);
    constants[i].set_property_value(rows[i].second);
  }
  std::string file;
  EXPECT_TRUE(records::WriteStoreFile<MiniDataTypes::MiniGameConstant>(constants, file));
  return file;
}

std::string Zip(const std::vector<testsupport::ZipEntry>& entries) {
  testsupport::TempDir dir;
  const auto path = dir.path() / "package.zip";
  testsupport::WriteZip(path, entries);
  return testsupport::ReadFileText(path);
}

TEST(PackageStaticDataVersionTest, ReadsTheStoredVersionConstantOrNothing) {
  EXPECT_EQ(devserver::PackageStaticDataVersion(
                testsupport::ReadFileText(VELOCARE_SAMPLE_PACKAGE)),
            "sample-1");
  const std::string constants = "game_constant.records";
  struct Case {
    const char* what;
    std::string package;
    std::optional<std::string> version;
  };
  const std::vector<Case> cases = {
      {"upper-case first letter, among others",
       Zip({{"car.records", "x"},
            {constants, ConstantsFile({{"otherConstant", "7"}, {"StoredStaticDataVersion", "4.61"}})}}),
       "4.61"},
      {"no such constant", Zip({{constants, ConstantsFile({{"otherConstant", "7"}})}}), std::nullopt},
      {"an empty version", Zip({{constants, ConstantsFile({{"storedStaticDataVersion", ""}})}}),
       std::nullopt},
      {"no constants file", Zip({{"car.records", "x"}}), std::nullopt},
      {"a damaged constants file", Zip({{constants, std::string("\0\0\0\0\x40\0\0\0ab", 10)}}),
       std::nullopt},
      {"no zip", "not a zip", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(devserver::PackageStaticDataVersion(c.package), c.version) << c.what;
  }
}

}  // namespace
