/*
 * Checks a map that is filled once through a builder and then only read. Values go in with Add,
 * Build turns the builder into the map, and Find hands back a key's values as a span. The last
 * test fills an ordinary Map alongside and uses it as the reference.
 */
#include "foundation/frozen_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/map.h"

namespace {

// Copies the span into a vector, because std::span has no equality operator for the checks to use.
template <typename Key, typename Value>
std::vector<Value> ListOf(const FrozenMap<Key, Value>& map, const Key& key) {
  const std::span<const Value> list = map.Find(key);
  return {list.begin(), list.end()};
}

}  // namespace

TEST(FrozenMap, KeepsEachKeysValuesInTheOrderAdded) {
  FrozenMap<std::string, int>::Builder builder(8);
  for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
           {"b", 1}, {"a", 2}, {"b", 3}, {"c", 4}, {"a", 5}, {"b", 6}}) {
    builder.Add(key, value);
  }
  // Build is called on an rvalue, so the builder is given up here and must not be used afterwards.
  const FrozenMap<std::string, int> map = std::move(builder).Build();
  EXPECT_EQ(ListOf(map, std::string("a")), (std::vector<int>{2, 5}));
  EXPECT_EQ(ListOf(map, std::string("b")), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(ListOf(map, std::string("c")), std::vector<int>{4});
  EXPECT_TRUE(map.Find("d").empty());
  EXPECT_FALSE(map.Contains("d"));
  EXPECT_TRUE(map.Contains("c"));
  EXPECT_EQ(map.Count(), 3u);
}

TEST(FrozenMap, EmptyBeforeAnyBuild) {
  const FrozenMap<int, int> map;
  EXPECT_TRUE(map.Find(0).empty());
  EXPECT_EQ(map.Count(), 0u);
  using Builder = FrozenMap<int, int>::Builder;
  EXPECT_EQ(Builder(100).Build().Count(), 0u);
}

// The same values as a Map filled the same way, whether every key has one value or a few keys
// share them all, and whether the builder was told to expect more values or fewer than came.
TEST(FrozenMap, HoldsWhatAMapFilledTheSameWayHolds) {
  struct Case {
    int values;
    int distinctKeys;
    std::size_t expected;
  };
  for (const Case& c : {Case{5000, 5000, 5000}, Case{5000, 7, 5000}, Case{5000, 7, 10},
                        Case{3000, 1000, 0}, Case{1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.values) + " values over " + std::to_string(c.distinctKeys) +
                 " keys, " + std::to_string(c.expected) + " expected");
    Map<int, int> expected;
    FrozenMap<int, int>::Builder builder(c.expected);
    for (int i = 0; i < c.values; ++i) {
      // Spreads the values over keys on both sides of zero. With 7 keys, i = 1 gives 7919 % 7 - 3
      // = 2 - 3 = -1, and the keys run from -3 to 3. 7919 is prime and divides none of the key
      // counts, so every remainder turns up.
      const int key = (i * 7919) % c.distinctKeys - c.distinctKeys / 2;
      expected[key].push_back(i);
      builder.Add(key, i);
    }
    const FrozenMap<int, int> map = std::move(builder).Build();
    ASSERT_EQ(map.Count(), expected.Count());
    for (const int key : expected.Keys()) ASSERT_EQ(ListOf(map, key), *expected.Find(key));
    // The largest key is below distinctKeys, 3 when there are 7, so this lookup must miss.
    EXPECT_TRUE(map.Find(c.distinctKeys).empty());
  }
}
