// Scene values and names both ways: every name in any case, the alias, and the scenes 5, 9 and
// 10 that the name look-up does not give back.
#include "app/unity/unity_helper.h"

#include <gtest/gtest.h>

namespace {

TEST(UnityHelperTest, NamesOfTheScenes) {
  const struct {
    UnityScene scene;
    const char* name;
  } rows[] = {{1, "boot"},      {2, "garage"},      {3, "debugrace"}, {4, "scene4"},
              {5, "worldmap"},  {6, "scene6"},      {7, "showroom"},  {8, "scene8"},
              {9, "scene9"},    {10, "mysterybox"}, {30, "race"},     {0, "worldmap"},
              {11, "worldmap"}, {-1, "worldmap"},   {29, "worldmap"}};
  for (const auto& row : rows) EXPECT_EQ(UnityHelper::UnitySceneToString(row.scene), row.name);
}

TEST(UnityHelperTest, ScenesOfNamesInAnyCase) {
  const struct {
    const char* name;
    UnityScene scene;
    bool known;
  } rows[] = {
      {"garage", 2, true},     {"GARAGE", 2, true},    {"Boot", 1, true},
      {"scene6", 6, true},     {"DebugRace", 3, true}, {"racedebug", 3, true},
      {"RaceDebug", 3, true},  {"race", 30, true},     {"Showroom", 7, true},
      {"scene4", 4, true},     {"scene8", 8, true},    {"worldmap", 5, true},
      {"mysterybox", 5, true},  // known, but the look-up gives the world map
      {"MysteryBox", 5, true}, {"scene9", 5, false},   {"", 5, false},
      {"garage ", 5, false},   {"nowhere", 5, false},  {"gar", 5, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(UnityHelper::StringToUnityScene(row.name), row.scene) << row.name;
    EXPECT_EQ(UnityHelper::IsUnitySceneWithString(row.name), row.known) << row.name;
  }
}

}  // namespace
