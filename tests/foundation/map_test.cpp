/*
 * Checks a map from keys to lists: indexing creates a missing list, Find does not, and Keys keeps
 * the order of first use.
 */
#include "foundation/map.h"

#include <gtest/gtest.h>

#include <string>

TEST(Map, LookingUpAKeyCreatesItsList) {
  Map<std::string, int> map(4);
  EXPECT_TRUE(map["a"].empty());
  EXPECT_EQ(map.Keys(), std::vector<std::string>{"a"});
  map["a"].push_back(1);
  map["b"].push_back(2);
  map["a"].push_back(3);
  EXPECT_EQ(map["a"], (std::vector<int>{1, 3}));
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(map.Find("c"), nullptr);
  EXPECT_EQ(map.Count(), 2u);
}

TEST(Map, ListsStayPutWhileTheMapGrows) {
  Map<int, int> map;
  // Taken before 999 more keys arrive; pushing through it later is valid only if growth leaves
  // lists in place.
  std::vector<int>& first = map[0];
  for (int key = 1; key < 1000; ++key) map[key].push_back(key);
  first.push_back(-1);
  ASSERT_NE(map.Find(0), nullptr);
  EXPECT_EQ(*map.Find(0), std::vector<int>{-1});
  EXPECT_EQ(map.Keys().size(), 1000u);
  EXPECT_EQ(map.Keys()[999], 999);
}
