// Engine-sound model names: every listed id has its own model, any other id plays the fallback's.
#include <gtest/gtest.h>

#include <set>

#include "race/engine_sound_helper.h"

namespace {

// Constructing a helper fills a static table of eleven names. Each listed id must give its entry
// plus "_model", all distinct, and the unlisted ids tried must give the name of id 0.
TEST(EngineSoundHelperTest, ElevenIdsHaveTheirOwnModelAndOthersTakeTheFallback) {
  // The table outlives a helper, so the emptiness check needs a reset first.
  EngineSoundHelper::ResetForTests();
  EXPECT_TRUE(EngineSoundHelper::EngineSoundNameArray().empty());
  const EngineSoundHelper helper;
  const auto& table = EngineSoundHelper::EngineSoundNameArray();
  ASSERT_EQ(table.size(), 11u);
  std::set<std::string> names;
  for (const int32_t id : {0, 12, 18, 20, 22, 24, 29, 30, 32, 33, 34}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(table.contains(id));
    const std::string name = helper.GetEngineSoundNameForEngineSoundID(id);
    EXPECT_EQ(name, table.at(id) + "_model");
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 11u);
  const std::string fallback = helper.GetEngineSoundNameForEngineSoundID(0);
  for (const int32_t id : {-1, 1, 11, 35, 1000}) {
    EXPECT_EQ(helper.GetEngineSoundNameForEngineSoundID(id), fallback) << id;
  }
  const EngineSoundHelper second;
  // A second construction must leave the earlier reference valid and add no rows.
  EXPECT_EQ(&EngineSoundHelper::EngineSoundNameArray(), &table);
  EXPECT_EQ(table.size(), 11u);
}

}  // namespace
