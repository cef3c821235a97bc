#include "foundation/plist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

TEST(PListTest, SplitsAtEverySeparatorAndDropsEmptyPieces) {
  const struct {
    const char* text;
    std::vector<std::string> values;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\r\nb\nc\td,e;f", {"a", "b", "c", "d", "e", "f"}},
      {"\n\n,;a,,b;\r\n", {"a", "b"}},
      {"key = value\nsecond line", {"key = value", "second line"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PList(c.text).GetValues(), c.values) << c.text;
  }
}

TEST(PListTest, LoadingAgainAppendsAndItemsReadByPosition) {
  PList list("a,b");
  list.LoadPListValues("c");
  EXPECT_EQ(list.GetValues(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.Item(2), "c");
  EXPECT_EQ(list.Item(3), "");
}

}  // namespace

namespace {

TEST(PListTest, ReadsANamedTextResourceAndRefusesPathsOutsideTheFolder) {
  const std::filesystem::path folder = DataFolder::Path() / PList::kResourceFolder / "lists";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "cities.txt") << "Harbor\r\nDesert;Mountain\n\n";
  EXPECT_EQ(PList::FromResource("lists/cities.txt").GetValues(),
            (std::vector<std::string>{"Harbor", "Desert", "Mountain"}));
  std::filesystem::remove_all(DataFolder::Path() / PList::kResourceFolder);

  const testsupport::LogCapture log;
  EXPECT_TRUE(PList::FromResource("lists/cities.txt").GetValues().empty());
  EXPECT_TRUE(PList::FromResource("../outside.txt").GetValues().empty());
  EXPECT_TRUE(PList::FromResource("/etc/hostname").GetValues().empty());
  EXPECT_EQ(log.Warnings().size(), 3u);
}

}  // namespace
