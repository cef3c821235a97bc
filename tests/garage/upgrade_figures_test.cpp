// The figure pairs of the upgrade screen's main view (colour and text of the change for installed
// items, rises and falls with and without lowerIsBetter, numbers that are not finite) and the
// stage-group texts over the stage range and past it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "garage/screen/vc_garage_upgrade_main_view_display_helper.h"

namespace {

using Helper = VCGarageUpgradeMainViewDisplayHelper;

// Text and colour are decided separately. Installed items still print the new value, but with a
// change of 0.0 and the neutral colour, whatever the two numbers are.
TEST(UpgradeFiguresTest, ColourAndTextOfEachChange) {
  Engine engine;
  UILabel* current = GameObject::Create("current")->AddComponent<UILabel>();
  UILabel* updated = GameObject::Create("new")->AddComponent<UILabel>();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double currentValue, newValue;
    PartState state;
    bool lowerIsBetter;
    const char* currentText;
    const char* newText;
    Color color;
  };
  // In the tiny fall, 9.99 - 10 = -0.01 prints as 0.0 without a sign, yet the colour follows the
  // unrounded values and stays "worse". Comparisons with a NaN are false, so such a pair counts as
  // neither equal nor risen: it is "worse" when higher is better and "better" when lower is.
  const Case cases[] = {
      {"installed hides the change", 300, 350, PartState::Installed, false, "300.0", "350.0 (0.0)",
       Helper::unchangedColor},
      {"installed lighter car", 3200, 3000, PartState::Installed, true, "3200.0", "3000.0 (0.0)",
       Helper::unchangedColor},
      {"more power", 300, 312.5, PartState::Available, false, "300.0", "312.5 (+12.5)",
       Helper::betterColor},
      {"less power", 300, 290, PartState::Owned, false, "300.0", "290.0 (-10.0)",
       Helper::worseColor},
      {"heavier car", 3000, 3100, PartState::Available, true, "3000.0", "3100.0 (+100.0)",
       Helper::worseColor},
      {"lighter car", 3000, 2950, PartState::Available, true, "3000.0", "2950.0 (-50.0)",
       Helper::betterColor},
      {"no change", 12.5, 12.5, PartState::Available, true, "12.5", "12.5 (0.0)",
       Helper::unchangedColor},
      {"a tiny fall prints no minus zero", 10, 9.99, PartState::Available, false, "10.0",
       "10.0 (0.0)", Helper::worseColor},
      {"not a number", 300, nan, PartState::Available, false, "300.0", "-- (--)",
       Helper::worseColor},
      {"not a number, lower is better", nan, 5, PartState::Available, true, "--", "5.0 (--)",
       Helper::betterColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An unusual colour is set before each case so that any write to the current value's label
    // would show up in the check at the end of the loop.
    current->color = Color{0.1f, 0.2f, 0.3f, 1.0f};
    Helper::ConfigurePartDisplayField(c.currentValue, c.newValue, c.state, current, updated,
                                      c.lowerIsBetter);
    EXPECT_EQ(current->text(), c.currentText);
    EXPECT_EQ(updated->text(), c.newText);
    EXPECT_EQ(updated->color, c.color);
    EXPECT_EQ(current->color, (Color{0.1f, 0.2f, 0.3f, 1.0f}));  // never recoloured
  }
  // Missing labels have to be tolerated. There is nothing to compare, so the test passes by
  // returning from the call.
  Helper::ConfigurePartDisplayField(1, 2, PartState::Available, nullptr, nullptr, false);
}

TEST(UpgradeFiguresTest, StagesFallIntoThreeNamedGroups) {
  // Only stages 3 and 7 get a text. Stage 5 is left out on purpose: its lookup gives back the key,
  // "GARAGE_STAGE_5".
  Localization::Set("GARAGE_STAGE_3", "Stage 3");
  Localization::Set("GARAGE_STAGE_7", "Stage 7");
  Localization::Set("GARAGE_STAGE_GROUP_STOCK", "Stock");
  Localization::Set("GARAGE_STAGE_GROUP_STREET", "Street");
  Localization::Set("GARAGE_STAGE_GROUP_PRO", "Pro");
  struct Case {
    int stage;
    const char* group;
    const char* groupName;
  };
  // Stage 0 is stock, 1 and 2 are street, and from 3 up to 7 it is pro, with the short form taken
  // from the localised texts. The values just outside, -1 and 8, and the huge 1 << 30 must give
  // empty strings for both.
  const Case cases[] = {{-1, "", ""},          {0, "ST", "Stock"},    {1, "S1", "Street"},
                        {2, "S2", "Street"},   {3, "Stage 3", "Pro"}, {5, "GARAGE_STAGE_5", "Pro"},
                        {7, "Stage 7", "Pro"}, {8, "", ""},           {1 << 30, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(Helper::PartStageToGroupString(c.stage), c.group);
    EXPECT_EQ(Helper::PartStageToGroupNameString(c.stage), c.groupName);
  }
}

}  // namespace
