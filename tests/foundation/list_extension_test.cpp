/*
 * Checks the ListExtension templates on small hand-built lists: sorting by up to three keys,
 * filtering, casting, comparing, grouping, finding the maximum, shuffling and iterating. Several
 * tests run a sort or copy on Item records and pass the result through Ids, so an expectation
 * reads as a plain list of integers. Ids itself goes through CopySelection, so a break there makes
 * those tests fail too. Expected orders are worked out by hand from the keys, which means that a
 * changed key in the input needs a changed id list.
 */
#include "foundation/list_extension.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "tests/support/log_capture.h"

namespace {

// Each member has a default, so a test names only the fields it cares about. Designated
// initializers must follow declaration order, so moving a member here can stop the lists below
// from compiling.
struct Item {
  int id = 0;
  int key0 = 0;
  int key1 = 0;
  int key2 = 0;
  double score = 0.0;
  bool flag = false;
  std::string name{};
  // Compares the id alone: two items with different keys but one id count as equal.
  friend bool operator==(const Item& a, const Item& b) { return a.id == b.id; }
};

std::vector<int> Ids(const std::vector<Item>& items) {
  return ListExtension::CopySelection(items, [](const Item& i) { return i.id; });
}

// The virtual destructor makes Part polymorphic, which a runtime downcast needs to tell an
// EnginePiece from a BodyPiece.
struct Part {
  virtual ~Part() = default;
};
struct EnginePiece : Part {};
struct BodyPiece : Part {};

}  // namespace

TEST(ListExtensionSort, OneKeyInPlaceReturnsTheSameList) {
  std::vector<Item> items = {{.id = 3, .key0 = 3}, {.id = 1, .key0 = 1}, {.id = 2, .key0 = 2}};
  std::vector<Item>& result = ListExtension::SortByField(items, &Item::key0, false);
  // Compares addresses, not contents: the returned reference must be the argument itself, not a
  // sorted copy.
  EXPECT_EQ(&result, &items);
  EXPECT_EQ(Ids(items), (std::vector<int>{1, 2, 3}));
  ListExtension::SortByField(
      items, [](const Item& i) { return i.key0; }, true);
  EXPECT_EQ(Ids(items), (std::vector<int>{3, 2, 1}));
}

TEST(ListExtensionSort, SeveralKeysBreakTiesAndReverseTogether) {
  const std::vector<Item> items = {{.id = 1, .key0 = 1, .key1 = 2},
                                   {.id = 2, .key0 = 0, .key1 = 9},
                                   {.id = 3, .key0 = 1, .key1 = 1}};
  // Id 2 leads with key0 0. Ids 1 and 3 tie on key0 1, so key1 decides: 1 before 2 puts id 3 ahead
  // of id 1.
  EXPECT_EQ(Ids(ListExtension::CopySorted(items, &Item::key0, &Item::key1, false)),
            (std::vector<int>{2, 3, 1}));
  // The flag turns both keys round. If only key0 were reversed, the tie would still resolve to 3
  // before 1 and give 3, 1, 2.
  EXPECT_EQ(Ids(ListExtension::CopySorted(items, &Item::key0, &Item::key1, true)),
            (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(Ids(items), (std::vector<int>{1, 2, 3}));  // the source keeps its order

  // Ids 1 and 2 agree on key0 and key1, so key2 alone separates them, 4 before 5. Id 3 leads
  // through key0 although its other keys are the largest.
  const std::vector<Item> three = {{.id = 1, .key0 = 1, .key1 = 1, .key2 = 5},
                                   {.id = 2, .key0 = 1, .key1 = 1, .key2 = 4},
                                   {.id = 3, .key0 = 0, .key1 = 7, .key2 = 9}};
  EXPECT_EQ(Ids(ListExtension::CopySorted(three, &Item::key0, &Item::key1, &Item::key2, false)),
            (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Ids(ListExtension::CopySorted(three, &Item::key0, &Item::key1, &Item::key2, true)),
            (std::vector<int>{1, 2, 3}));
}

TEST(ListExtensionSort, KeyKindsAndEqualKeysKeepTheirOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    std::vector<Item> items;
    std::vector<int> ascending;
  } cases[] = {
      {"double with NaN first",
       {{.id = 1, .score = 2.0}, {.id = 2, .score = nan}, {.id = 3, .score = 1.0}},
       {2, 3, 1}},
      {"bool false first",
       {{.id = 1, .flag = true}, {.id = 2, .flag = false}, {.id = 3, .flag = true}},
       {2, 1, 3}},
      {"text culture-aware",
       {{.id = 1, .name = "b"},
        {.id = 2, .name = "A"},
        {.id = 3, .name = "a"},
        {.id = 4, .name = "B"}},
       {3, 2, 1, 4}},
      {"equal keys stable",
       {{.id = 1, .key0 = 5}, {.id = 2, .key0 = 1}, {.id = 3, .key0 = 5}, {.id = 4, .key0 = 5}},
       {2, 1, 3, 4}},
  };
  // The name's prefix picks the member to sort by, because pointers to members of different types
  // cannot share one table column. A new row needs one of these prefixes, or its list is compared
  // unsorted.
  for (const auto& c : cases) {
    std::vector<Item> items = c.items;
    const std::string_view name = c.name;
    // NaN is unordered against numbers, so a bare < would break the strict weak ordering that
    // standard sorts require. The expected order treats it as lower than 1.0.
    if (name.starts_with("double")) ListExtension::SortByField(items, &Item::score, false);
    if (name.starts_with("bool")) ListExtension::SortByField(items, &Item::flag, false);
    // Expected text order is a, A, b, B: the letter decides first and lower case wins a tie. Byte
    // order would give A, B, a, b.
    if (name.starts_with("text")) ListExtension::SortByField(items, &Item::name, false);
    // Ids 1, 3 and 4 share key 5 and must stay in that order behind id 2; an unstable sort could
    // swap them.
    if (name.starts_with("equal")) ListExtension::SortByField(items, &Item::key0, false);
    EXPECT_EQ(Ids(items), c.ascending) << c.name;
  }
}

TEST(ListExtensionSort, CopySortedDescendingPutsTheNewestFirst) {
  using Clock = std::chrono::system_clock;
  struct Lost {
    int id;
    Clock::time_point when;
  };
  const std::vector<Lost> cars = {{1, Clock::time_point(std::chrono::seconds(100))},
                                  {2, Clock::time_point(std::chrono::seconds(300))},
                                  {3, Clock::time_point(std::chrono::seconds(200))}};
  const auto newest = ListExtension::CopySortedDescending(cars, &Lost::when);
  EXPECT_EQ(ListExtension::CopySelection(newest, &Lost::id), (std::vector<int>{2, 3, 1}));
}

TEST(ListExtension, CopiesAndCounts) {
  const std::vector<int> keys = {1, 2, 1, 3, 2};
  std::vector<Item> items;
  for (size_t i = 0; i < keys.size(); ++i)
    items.push_back({.id = static_cast<int>(i), .key0 = keys[i]});
  // The keys by index are 1, 2, 1, 3, 2. The first item of each key stays, so indexes 2 and 4 drop
  // out.
  EXPECT_EQ(Ids(ListExtension::CopyUnique(items, &Item::key0)), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Ids(ListExtension::CopyWhere(items, [](const Item& i) { return i.key0 == 2; })),
            (std::vector<int>{1, 4}));
  EXPECT_EQ(ListExtension::CountWhere(keys, [](int k) { return k == 1; }), 2);
  EXPECT_TRUE(ListExtension::Contains(keys, [](int k) { return k == 3; }));
  EXPECT_FALSE(ListExtension::Contains(keys, [](int k) { return k == 4; }));
  EXPECT_EQ(
      ListExtension::CopySelection(items, [](const Item& i) { return std::to_string(i.key0); }),
      (std::vector<std::string>{"1", "2", "1", "3", "2"}));
}

TEST(ListExtension, CopyAsTypeKeepsInstancesOfTheTarget) {
  const auto engine = std::make_shared<EnginePiece>();
  const auto body = std::make_shared<BodyPiece>();
  const std::vector<std::shared_ptr<Part>> parts = {body, engine, nullptr, engine};
  // The null entry is dropped, while the engine listed twice comes back twice: the copy filters by
  // type and does not remove duplicates.
  const auto engines = ListExtension::CopyAsType<EnginePiece>(parts);
  ASSERT_EQ(engines.size(), 2u);
  EXPECT_EQ(engines[0], engine);

  const std::vector<std::shared_ptr<EnginePiece>> pieces = {engine};
  EXPECT_EQ(ListExtension::CopyAsType<Part>(pieces).size(), 1u);

  const std::vector<Part*> raw = {body.get(), engine.get(), nullptr};
  EXPECT_EQ(ListExtension::CopyAsType<BodyPiece>(raw), std::vector<BodyPiece*>{body.get()});
}

TEST(ListExtension, EqualityAndIntersection) {
  const std::vector<char> xxy = {'x', 'x', 'y'};
  const std::vector<char> xyy = {'x', 'y', 'y'};
  // Both lists have three elements drawn from x and y, but x occurs twice in one and once in the
  // other. The match ignores how often a value occurs, though the length still counts, as the
  // two-element list below shows.
  EXPECT_TRUE(ListExtension::ItemsAreIdentical(xxy, xyy));
  EXPECT_FALSE(ListExtension::IsIdentical(xxy, xyy));
  EXPECT_TRUE(ListExtension::IsIdentical(xxy, xxy));
  EXPECT_FALSE(ListExtension::ItemsAreIdentical(xxy, std::vector<char>{'x', 'y'}));
  EXPECT_FALSE(ListExtension::ItemsAreIdentical(std::vector<char>{'x', 'z', 'y'}, xxy));
  // Elements of the first list that occur in the second are kept with their repeats, so the result
  // is not a set.
  EXPECT_EQ(ListExtension::Intersect(std::vector<char>{'x', 'y', 'x'}, std::vector<char>{'x'}),
            (std::vector<char>{'x', 'x'}));
}

TEST(ListExtension, BuildMapGroupsInSourceOrder) {
  const std::vector<Item> none;
  EXPECT_EQ(ListExtension::BuildMap(none, &Item::key0, &Item::id).Count(), 0u);
  const std::vector<Item> items = {
      {.id = 1, .key0 = 5}, {.id = 2, .key0 = 7}, {.id = 3, .key0 = 5}};
  // Keys come in order of first appearance, 5 then 7, and the ids under 5 keep source order, 1
  // then 3.
  auto map = ListExtension::BuildMap(items, &Item::key0, &Item::id);
  EXPECT_EQ(map.Keys(), (std::vector<int>{5, 7}));
  EXPECT_EQ(map[5], (std::vector<int>{1, 3}));
  EXPECT_EQ(map[7], (std::vector<int>{2}));
}

TEST(ListExtension, Highest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An empty list gives 0.0 instead of failing, so a caller cannot tell it from a list whose
  // maximum is 0.
  EXPECT_EQ(ListExtension::Highest(std::vector<double>{}), 0.0);
  EXPECT_EQ(ListExtension::Highest(std::vector<double>{2.0, 5.0, 5.0}), 5.0);
  // A loop that starts from the first element and tests x > best would stay on NaN for good, since
  // that comparison is false for each number.
  EXPECT_EQ(ListExtension::Highest(std::vector<double>{nan, 1.0}), 1.0);
  EXPECT_EQ(ListExtension::Highest(std::vector<double>{1.0, nan, 0.5}), 1.0);
  // NaN is unequal to itself, so EXPECT_EQ could not check this result.
  EXPECT_TRUE(std::isnan(ListExtension::Highest(std::vector<double>{nan})));
  // With only negative values, a maximum that started from 0 would wrongly return 0.
  EXPECT_EQ(ListExtension::Highest(std::vector<int>{-3, -1, -2}), -1);
}

TEST(ListExtension, ShuffleIsAPermutation) {
  RandomSource random(7);
  std::vector<int> empty;
  std::vector<int> one = {4};
  ListExtension::Shuffle(empty, random);
  ListExtension::Shuffle(one, random);
  EXPECT_EQ(one, std::vector<int>{4});
  // Short lists draw nothing: the source is where it was.
  RandomSource untouched(7);
  EXPECT_EQ(random.NextUInt(), untouched.NextUInt());

  std::vector<int> list(50);
  for (int i = 0; i < 50; ++i) list[i] = i;
  std::vector<int> same = list;
  RandomSource a(11);
  RandomSource b(11);
  ListExtension::Shuffle(list, a);
  ListExtension::Shuffle(same, b);
  EXPECT_EQ(list, same);  // one seed, one order
  // Sorting back must give 0 to 49, which shows that the shuffle neither lost nor doubled an
  // element.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[i], i);
  EXPECT_NE(list, sorted);

  std::vector<int> clockSeeded = sorted;
  // No source is passed here, so only the set of values is checked, not the order.
  ListExtension::Shuffle(clockSeeded);
  std::sort(clockSeeded.begin(), clockSeeded.end());
  EXPECT_EQ(clockSeeded, sorted);
}

TEST(ListExtension, ForEach) {
  using Json = nlohmann::ordered_json;
  const testsupport::LogCapture log;
  int calls = 0;
  // The casts give the null pointer a type, without which no list type could be deduced.
  ListExtension::ForEach(static_cast<const std::vector<int>*>(nullptr), [&](int) { ++calls; });
  ListExtension::ForEach(static_cast<const Json*>(nullptr), [&](const Json&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.breadcrumbs().size(), 0u);

  const std::vector<int> numbers = {1, 2, 3};
  int sum = 0;
  ListExtension::ForEach(&numbers, [&](int n) { sum += n; });
  EXPECT_EQ(sum, 6);

  const Json array = {1, "two", 3};
  std::vector<std::string> seen;
  ListExtension::ForEach(&array, [&](const Json& item) { seen.push_back(item.dump()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "\"two\"", "3"}));

  // An action with two parameters receives key and value, and ordered_json yields the members in
  // insertion order.
  const Json object = {{"a", 1}, {"b", 2}};
  std::string pairs;
  ListExtension::ForEach(&object, [&](const std::string& key, const Json& value) {
    pairs += key + "=" + value.dump() + ";";
  });
  EXPECT_EQ(pairs, "a=1;b=2;");

  // A scalar enumerates nothing, and an action that cannot take the items is never called.
  const Json scalar = 5;
  ListExtension::ForEach(&scalar, [&](const Json&) { ++calls; });
  ListExtension::ForEach(&object, [&](const Json&) { ++calls; });
  EXPECT_EQ(calls, 0);
  // One warning for the scalar and one for the one-parameter action on an object. The capture
  // began at the top of the test, so the earlier calls, null ones included, logged none.
  EXPECT_EQ(log.Warnings().size(), 2u);
}
