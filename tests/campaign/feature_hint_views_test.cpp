// The feature hints' views and the licence gem view, which nothing in the game shows (README: what
// it does not do), shown here as a caller would show them: a message hint carries its text and its
// icon (the low-memory icon on a low-memory device) and its close button takes it down, a
// race-controls hint carries the controls with a "don't show again" check that each tap turns,
// and the licence gem view comes up and goes away.
#include <gtest/gtest.h>

#include "campaign/hints/hint_views.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "tests/campaign/hints_fixture.h"

namespace {

class FeatureHintViewsTest : public hintstest::HintsTest {
 protected:
  void TearDown() override {
    DeviceTargetingUtil::SetLowMemoryOverride(false);
    HintsTest::TearDown();
  }
  // A view made from its prefab under the menu root, started.
  template <typename View>
  View* Make(const char* prefab) {
    GameObject* made = GameObject::Instantiate(Resources::Load(prefab),
                                               NavigationCommander::SharedInstance().GetMenuRoot());
    EXPECT_TRUE(made) << prefab;
    if (!made) return nullptr;
    made->SetActive(true);
    engine->RunFrame();
    return made->GetComponent<View>();
  }
  template <typename View>
  static View* First(Component* in) {
    const auto found = in->gameObject()->GetComponentsInChildren<View>();
    return found.empty() ? nullptr : found.front();
  }
  GameObject* Tap(Transform* at, const char* what) {
    EXPECT_TRUE(at) << what;
    if (!at) return nullptr;
    const UIDriveResult tapped = UIDriver::Tap(at->gameObject(), what);
    EXPECT_TRUE(tapped.delivered) << tapped.reason;
    engine->RunFrames(UIDriver::kTapFrames + 1);
    return at->gameObject();
  }
};

TEST_F(FeatureHintViewsTest, AMessageHintShowsItsTextAndIconAndItsCloseTakesItDown) {
  for (const bool lowMemory : {false, true}) {
    SCOPED_TRACE(lowMemory ? "low-memory device" : "standard device");
    DeviceTargetingUtil::SetLowMemoryOverride(lowMemory);
    auto* hint = Make<HintMessageView>("UI/Screens/Campaign/HintMessageView");
    ASSERT_TRUE(hint);
    hint->ConfigureViewWithHint({0, "Win races to earn cash for upgrades.", "hint_icon_cash",
                                 HintFB::HintPrefabType::MessageWithIcon});
    auto* message = First<HintIconMessageView>(hint);
    ASSERT_TRUE(message) << "a message hint carries the icon-message view";
    EXPECT_EQ(First<HintRaceControlsView>(hint), nullptr);
    EXPECT_EQ(message->transform()->Find(HintIconMessageView::kLabelName)->gameObject()->GetComponent<UILabel>()->text(),
              "Win races to earn cash for upgrades.");
    EXPECT_EQ(message->transform()->Find(HintIconMessageView::kIconName)->gameObject()->GetComponent<UISprite>()->spriteName(),
              lowMemory ? "hint_icon_cash_low" : "hint_icon_cash");
    const auto shown = ObjectMap::HandleOf(hint);
    Tap(hint->transform()->Find(HintMessageView::kCloseButtonName), "the hint's close button");
    EXPECT_EQ(shown.Get(), nullptr) << "the close button takes the hint down";
  }
}

TEST_F(FeatureHintViewsTest, ARaceControlsHintShowsTheControlsWithACheckEachTapTurns) {
  auto* hint = Make<HintMessageView>("UI/Screens/Campaign/HintMessageView");
  ASSERT_TRUE(hint);
  hint->ConfigureViewWithHint({1, "", "", HintFB::HintPrefabType::RaceControls});
  engine->RunFrame();
  auto* controls = First<HintRaceControlsView>(hint);
  ASSERT_TRUE(controls) << "a race-controls hint carries the controls view";
  EXPECT_EQ(First<HintIconMessageView>(hint), nullptr);
  EXPECT_FALSE(controls->IsChecked());
  Transform* check = controls->transform()->Find(HintRaceControlsView::kShowAgainButtonName);
  Tap(check, "the don't-show-again check");
  EXPECT_TRUE(controls->IsChecked());
  Tap(check, "the don't-show-again check");
  EXPECT_FALSE(controls->IsChecked());
}

TEST_F(FeatureHintViewsTest, TheLicenceGemViewComesUpAndGoesAway) {
  auto* gems = Make<LicenseCollectGemsView>("UI/Screens/Campaign/LicenseCollectGemsView");
  ASSERT_TRUE(gems);
  GameObject* panel = gems->gameObject();
  panel->SetActive(false);
  gems->View = panel;
  gems->Show();
  EXPECT_TRUE(panel->activeSelf());
  gems->Hide();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(gems->View, nullptr) << "a hidden view lets its panel go";
}

}  // namespace
