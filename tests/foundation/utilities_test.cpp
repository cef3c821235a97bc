/*
 * Exercises small helpers for numbers, text, time, colours, weighted picks, geometry and object
 * trees, mostly at their edges: null, missing keys, zero weights and inactive objects. Most of the
 * tests are plain calls with known results; the object tree needs a live engine, and the weighted
 * picks need a seeded random generator.
 */
#include "foundation/utilities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/game_object_util.h"
#include "foundation/geometry.h"
#include "foundation/random_item_list.h"

namespace {

TEST(UtilitiesTest, DoublesCompareWithinOneMillionth) {
  // The difference of 0.0000005 is inside the tolerance, and 0.000002 below is outside it.
  EXPECT_TRUE(DoubleHelper::FirstDoubleIsEqualTo(1.0, 1.0000005));
  EXPECT_FALSE(DoubleHelper::FirstDoubleIsEqualTo(1.0, 1.000002));
  EXPECT_FALSE(DoubleHelper::FirstDoubleIsEqualTo(NAN, NAN));
  // Infinity minus infinity is NaN, which is not below any tolerance, so even equal infinities
  // compare as different.
  EXPECT_FALSE(DoubleHelper::FirstDoubleIsEqualTo(INFINITY, INFINITY));
}

TEST(UtilitiesTest, OrdinalSuffixFollowsTheLastDigitWithItsSign) {
  // Only the last digit decides, so 11 is treated like 1 and 21. In C++ the remainder keeps the
  // sign: -1 % 10 is -1, which matches no special case and gives "th".
  const std::pair<int, const char*> cases[] = {{1, "st"},  {11, "st"}, {21, "st"}, {2, "nd"},
                                               {12, "nd"}, {3, "rd"},  {10, "th"}, {0, "th"},
                                               {-1, "th"}, {4, "th"}};
  for (const auto& [n, suffix] : cases) {
    EXPECT_EQ(UtilityFunctions::GetOrdinalStringForInt(n), suffix) << n;
  }
  EXPECT_EQ(UtilityFunctions::FormatNumberAsOrdinalString(-42), "-42");
}

TEST(UtilitiesTest, FixDropsEmojiAndEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\xF0\x9F\x98\x80"
       "b",
       "ab"},
      {"x\\u1234y", "x?y"},
      {"\\u00e9\\u00e9", "??"},
      {"ab\\u123", "ab\\u123"},  // the escape is cut short: kept
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(UnsupportedCharacterUtil::Fix(in), out) << in;
  EXPECT_EQ(UnsupportedCharacterUtil::Fix(nullptr), "");
}

TEST(UtilitiesTest, UnixTimeAndDictionaryValue) {
  const auto day = Utils::UnixTimeStampToDateTime(86400);
  EXPECT_EQ(day - GameTimer::Epoch(), std::chrono::hours(24));
  EXPECT_DOUBLE_EQ(Utils::DateTimeToUnixTimestamp(day), 86400.0);
  const nlohmann::ordered_json dictionary = {{"a", 1}};
  // The result is a pointer, null for a missing key, so it must be checked before it is read; the
  // ASSERT ends the test in that case.
  ASSERT_NE(Utils::GetValueAs(dictionary, "a"), nullptr);
  EXPECT_EQ(*Utils::GetValueAs(dictionary, "a"), 1);
  EXPECT_EQ(Utils::GetValueAs(dictionary, "b"), nullptr);
}

TEST(UtilitiesTest, StaticDataTextsAreLocalisedOnlyWithAPrefix) {
  Localization::Set("SD_CAR_NAME", "Falcon");
  EXPECT_EQ(LocalizationHelper::GetStaticDataLoc("SD_CAR_NAME"), "Falcon");
  // A text without the prefix is returned as it stands, so plain names can go through the same
  // call.
  EXPECT_EQ(LocalizationHelper::GetStaticDataLoc("Plain name"), "Plain name");
}

TEST(UtilitiesTest, CurrencyColours) {
  const auto orange = UIColorHelper::OrangeStreetCreditColor();
  EXPECT_FLOAT_EQ(orange.g, 0.60392159f);
  EXPECT_FLOAT_EQ(UIColorHelper::DarkGreenCash().b, 0.54509807f);
  EXPECT_EQ(UIColorHelper::DarkBluePremiumCurrency(), (UIColorHelper::Color{0, 0.6f, 0.8f, 1}));
}

TEST(RandomItemListTest, PicksByWeight) {
  // The fixed seed makes the 4000 picks repeatable, so the ratio check below can't fail now and
  // then by chance.
  Random::InitState(7);
  RandomItemList<std::string> list;
  EXPECT_EQ(list.GetRandomItem(), std::nullopt);
  list.AddItemWithWeight("light", 1);
  list.AddItemWithWeight("never", 0);
  list.AddItemWithWeight("heavy", 3);
  int heavy = 0, light = 0;
  for (int i = 0; i < 4000; ++i) {
    const auto item = list.GetRandomItem();
    ASSERT_TRUE(item);
    ASSERT_NE(*item, "never");
    (*item == "heavy" ? heavy : light)++;
  }
  // Weights 3 and 1 out of a total of 4 predict about 3000 heavy and 1000 light picks.
  EXPECT_NEAR(static_cast<double>(heavy) / light, 3.0, 0.35);
  RandomItemList<int> zero;
  // With a total weight of 0 nothing can be picked, and the result is empty just as for an empty
  // list.
  zero.AddItemWithWeight(1, 0);
  EXPECT_EQ(zero.GetRandomItem(), std::nullopt);
}

TEST(GeometryTest, RectKeepsOriginAndSizeApart) {
  CGRect rect(1, 2, 3, 4);
  EXPECT_EQ(rect.Origin, CGPoint::Make(1, 2));
  EXPECT_EQ(rect.Size, (CGSize{3, 4}));
  // A negative width is kept as given: the rectangle is not normalised and its origin does not
  // move.
  rect.Size = {-5, 6};
  EXPECT_EQ(rect.Origin, CGPoint::Make(1, 2));
  EXPECT_EQ(rect.Size.Width, -5);
  EXPECT_EQ(NSDate::GetDateTimeIn1970(), GameTimer::Epoch());
}

TEST(GameObjectUtilTest, FindsAndTogglesInTheTree) {
  Engine engine;
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = GameObject::Create("hidden");
  GameObject* wheelA = GameObject::Create("wheel_front");
  GameObject* wheelB = GameObject::Create("wheel_back");
  hidden->transform()->SetParent(root->transform());
  wheelA->transform()->SetParent(hidden->transform());
  wheelB->transform()->SetParent(root->transform());
  hidden->SetActive(false);

  // The search includes the starting transform. The first flag admits inactive objects and the
  // second accepts part of a name: "wheel" finds wheel_back while hidden is skipped, and
  // wheel_front, which comes earlier in the tree, once it is not.
  EXPECT_EQ(GameObjectUtil::FindChildByName(root->transform(), "root", false, false), root);
  EXPECT_EQ(GameObjectUtil::FindChildByName(root->transform(), "wheel", false, true), wheelB);
  EXPECT_EQ(GameObjectUtil::FindChildByName(root->transform(), "wheel", true, true), wheelA);
  EXPECT_EQ(GameObjectUtil::FindChildByName(root->transform(), "wheel", true, false), nullptr);

  // Objects with the name get the given state and the others below the root get the opposite, so
  // wheel_back is switched off.
  GameObjectUtil::ToggleActiveInChildren(root->transform(), "wheel_front", true);
  EXPECT_TRUE(root->activeSelf());  // named as the transform itself: skipped
  EXPECT_TRUE(wheelA->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(wheelB->activeSelf());

  LayerUtil::SetAllChildrenToLayer(root->transform(), 5);
  // The layer reaches the starting object too, and inactive ones as well.
  for (GameObject* o : {root, hidden, wheelA, wheelB}) EXPECT_EQ(o->layer(), 5) << o->name();
}

}  // namespace
