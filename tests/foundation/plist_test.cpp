#include "foundation/plist.h"

#include <gtest/gtest.h>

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
