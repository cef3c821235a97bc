/*
 * Checks the three-way comparison used for sorting: negative, zero or positive for texts, numbers,
 * flags and points in time. Text order is tested on small fixed lists and then against the
 * system's sort command, which gets the same words through temporary files.
 */
#include "foundation/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Turns the three-way result into the "less than" that the sort needs. Being stable, it leaves
// texts that compare equal in their input order.
std::vector<std::string> SortedByNaturalOrder(std::vector<std::string> texts) {
  std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
    return NaturalOrder::CompareText(a, b) < 0;
  });
  return texts;
}

// Must not already be in sorted order, since the comparison with sort checks that the words were
// moved.
const std::vector<std::string> kMixedTexts = {
    "b",       "A",        "a",        "B",      "éclair", "Eclair", "eclair", "Zebra",
    "zèbre",   "Ångström", "angstrom", "cote",   "côté",   "coté",   "côte",   "résumé",
    "resume",  "Résumé",   "Resume",   "item10", "item9",  "Öl",     "ol",     "Ol",
    "Mustang", "mustang",  "Camaro",   "Čapek",  "capek",
};

}  // namespace

// Case decides only between texts that are otherwise equal, lower case first: a, A, b, B, where
// plain byte order would give A, B, a, b.
TEST(NaturalOrder, TextIsAlphabeticalBeforeCase) {
  EXPECT_EQ(SortedByNaturalOrder({"b", "A", "a", "B"}),
            (std::vector<std::string>{"a", "A", "b", "B"}));
  EXPECT_EQ(SortedByNaturalOrder({"Zebra", "apple", "Éclair", "eclair"}),
            (std::vector<std::string>{"apple", "eclair", "Éclair", "Zebra"}));
  EXPECT_EQ(NaturalOrder::CompareText("same", "same"), 0);
  EXPECT_LT(NaturalOrder::CompareText("", "a"), 0);
}

// GNU sort under a generated en_US.UTF-8 locale is an independent culture-aware collation; for
// letters with mixed case and accents it must agree with ours.
TEST(NaturalOrder, TextOrderAgreesWithGnuSortUnderAUtf8Locale) {
  const testsupport::TempDir dir;
  const std::string locales = dir.path().string();
  // What localedef prints goes to a file, so that a skipped test can show the reason.
  const std::string make = "localedef -i en_US -f UTF-8 '" + locales + "/en_US.UTF-8' >'" +
                           locales + "/localedef.txt' 2>&1";
  if (std::system(make.c_str()) != 0) {
    std::ifstream said(locales + "/localedef.txt");
    const std::string why((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    GTEST_SKIP() << "localedef cannot build en_US.UTF-8 here (the Debian package locales "
                    "brings its sources): "
                 << (why.empty() ? "it said nothing" : why);
  }

  const std::string input = locales + "/in.txt";
  const std::string output = locales + "/out.txt";
  {
    // The inner scope closes the file, so the words are flushed before sort reads them.
    std::ofstream file(input);
    for (const std::string& text : kMixedTexts) file << text << '\n';
  }
  // LOCPATH makes sort look for the locale in the temporary folder, and LC_ALL overrides the other
  // locale settings of the environment.
  const std::string sort =
      "LOCPATH='" + locales + "' LC_ALL=en_US.UTF-8 sort '" + input + "' > '" + output + "'";
  ASSERT_EQ(std::system(sort.c_str()), 0);
  std::vector<std::string> sorted;
  std::ifstream file(output);
  for (std::string line; std::getline(file, line);) sorted.push_back(line);
  ASSERT_EQ(sorted.size(), kMixedTexts.size());
  ASSERT_NE(sorted, kMixedTexts);
  EXPECT_EQ(SortedByNaturalOrder(kMixedTexts), sorted);
}

TEST(NaturalOrder, Numbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN gets a fixed place, below minus infinity and equal to itself. With the built-in operators
  // it is unordered, which would break the ordering a sort relies on.
  EXPECT_LT(NaturalOrder::Compare(nan, -inf), 0);
  EXPECT_GT(NaturalOrder::Compare(1.0, nan), 0);
  EXPECT_EQ(NaturalOrder::Compare(nan, nan), 0);
  EXPECT_LT(NaturalOrder::Compare(-0.5, 0.5), 0);
  EXPECT_LT(NaturalOrder::Compare(false, true), 0);
  // The difference is 2^40 - 1, whose low 32 bits are all ones; a comparison that subtracted and
  // cut the result to int would see -1 and get the order wrong.
  EXPECT_GT(NaturalOrder::Compare(int64_t{1} << 40, int64_t{1}), 0);
  EXPECT_EQ(NaturalOrder::Compare(7, 7), 0);
  const auto early = std::chrono::system_clock::time_point(std::chrono::seconds(10));
  const auto late = std::chrono::system_clock::time_point(std::chrono::seconds(20));
  EXPECT_LT(NaturalOrder::Compare(early, late), 0);
}
