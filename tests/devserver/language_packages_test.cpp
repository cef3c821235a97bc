// The language packages the double reads from a folder, and the one version it names for them.
#include <gtest/gtest.h>

#include <fstream>

#include "devserver/localisation_package.h"
#include "tests/support/temp_dir.h"

namespace devserver {
namespace {

// Replaces any earlier content, so a second call changes a package. The temporary stream closes at
// the end of the statement, so the bytes are in the file before the folder is read.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The result holds either the packages or a refusal text. On a refusal the EXPECT fails first and
// std::get then throws, which ends the test.
int VersionOf(const std::filesystem::path& folder) {
  auto packages = ReadLanguagePackages(folder);
  EXPECT_TRUE(std::holds_alternative<LanguagePackages>(packages));
  return std::get<LanguagePackages>(packages).localisationVersion;
}

// The contents are plain text, so the version must come without opening the packages as archives.
TEST(LanguagePackagesTest, TheVersionChangesWithAnyLanguagesPackageAndOnlyThen) {
  testsupport::TempDir dir;
  Write(dir.path() / "English.zip", "english texts");
  Write(dir.path() / "French.zip", "textes");
  const int first = VersionOf(dir.path());
  EXPECT_GE(first, 0);
  EXPECT_EQ(VersionOf(dir.path()), first) << "the same packages give the same version";

  Write(dir.path() / "French.zip", "autres textes");
  const int frenchChanged = VersionOf(dir.path());
  EXPECT_NE(frenchChanged, first) << "a French player must fetch the French texts again";

  Write(dir.path() / "German.zip", "Texte");
  // Compared with the version just before it, so that only the added German package can account
  // for the difference.
  EXPECT_NE(VersionOf(dir.path()), frenchChanged) << "a language added is a change too";
}

TEST(LanguagePackagesTest, AFolderWithoutEnglishOrWithAnEmptyPackageIsRefused) {
  testsupport::TempDir dir;
  Write(dir.path() / "French.zip", "textes");
  auto noEnglish = ReadLanguagePackages(dir.path());
  ASSERT_TRUE(std::holds_alternative<std::string>(noEnglish));
  EXPECT_NE(std::get<std::string>(noEnglish).find("English.zip"), std::string::npos);

  // Now English.zip exists but has no bytes. That must be refused by name as well, not taken as a
  // language without texts.
  Write(dir.path() / "English.zip", "");
  auto empty = ReadLanguagePackages(dir.path());
  ASSERT_TRUE(std::holds_alternative<std::string>(empty));
  EXPECT_NE(std::get<std::string>(empty).find("English.zip"), std::string::npos);
}

}  // namespace
}  // namespace devserver
