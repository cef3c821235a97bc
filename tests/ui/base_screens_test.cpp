// The base controller's and overlay's entry animations, and hex colour texts.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Counts the late updates that find a refresh pending.
struct CountingOverlay : JUVBaseOverlayView {
  // Goes up by one for each late update that starts with RefreshPending set, so a flag that stayed
  // up over several frames would show as a count above 1.
  int refreshes = 0;
  void LateUpdate() override {
    // The flag is read before the base update runs, because the base update may clear it and the
    // refresh would then go uncounted.
    if (RefreshPending) ++refreshes;
    JUVBaseOverlayView::LateUpdate();
  }
};

class BaseScreensTest : public UIFixture {
 protected:
  // MenuRoot has to exist before FindRoot looks for it. The 960 width is asserted because the
  // expected positions depend on it: half is 480, so 510 and 450 lie 30 outside and 30 inside the
  // right edge.
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    NavigationCommander::SharedInstance().FindRoot();
    ASSERT_EQ(NavigationCommander::SharedInstance().GetScreenDimensions().x, 960.0f);
  }
};

TEST_F(BaseScreensTest, ControllerAnimatesItsGroupAtTheFirstAppearanceAfterAnEarlyPop) {
  GameObject* screen = Child(root, "Screen");
  auto* controller = screen->AddComponent<JUVBaseController>();
  GameObject* control = Child(screen, "Control", {5, 6, 0});
  control->AddComponent<UIView>();
  GameObject* plain = Child(screen, "Plain", {1, 1, 0});
  // Before ViewDidLoad this call only remembers the transforms. Loading then builds the group and
  // moves in the control that has a UIView, resetting its local position from {5, 6, 0} to zero.
  controller->AddAnimatedControls({control->transform(), plain->transform()});
  EXPECT_EQ(controller->AnimatedControlsGroup.Get(), nullptr) << "only stored before the view loads";
  controller->ViewDidLoad();
  ASSERT_NE(controller->AnimatedControlsGroup.Get(), nullptr);
  EXPECT_EQ(control->transform()->parent(), controller->AnimatedControlsGroup->transform());
  EXPECT_EQ(control->transform()->localPosition, Vector3::zero());
  EXPECT_EQ(plain->transform()->parent(), screen->transform()) << "no view: left where it is";
  // A pop this early moves nothing. It sets AnimateOnAppear, and ViewDidAppear then puts the group
  // at x 30, from where it slides back to 0 between 0.3 and 0.4 seconds later.
  controller->PerformPop();  // before the first appearance
  EXPECT_TRUE(controller->AnimateOnAppear);
  Transform* group = controller->AnimatedControlsGroup->transform();
  EXPECT_EQ(group->localPosition.x, 0.0f);
  controller->ViewDidAppear(false);
  EXPECT_EQ(group->localPosition.x, 30.0f);
  engine->RunFor(0.3);
  EXPECT_GT(group->localPosition.x, 0.0f);
  engine->RunFor(0.1);
  EXPECT_EQ(group->localPosition.x, 0.0f);
}

TEST_F(BaseScreensTest, OverlayPushAndPopStartPositionsAndOneRefresh) {
  GameObject* o = Child(root, "Overlay");
  auto* overlay = o->AddComponent<CountingOverlay>();
  GameObject* one = Child(o, JUVBaseOverlayView::kAnimatedGroupName, {10, 20, 0});
  one->AddComponent<UIPanel>();
  overlay->GetUIComponents();
  ASSERT_NE(overlay->AnimatedGroup.Get(), nullptr);
  int calls = 0;
  // Adding 1 for finished and 100 for unfinished lets one number check both the flag and the call
  // count: 2 would mean called twice, 100 cut short.
  overlay->PerformPushWithCompletionBlock([&](bool finished) { calls += finished ? 1 : 100; });
  EXPECT_EQ(one->transform()->localPosition, (Vector3{510, 20, 0})) << "just past the right edge";
  engine->RunFor(0.2);
  EXPECT_EQ(calls, 0);
  engine->RunFor(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(one->transform()->localPosition, (Vector3{10, 20, 0}));
  engine->RunFrames(3);
  EXPECT_EQ(overlay->refreshes, 1) << "refreshed in one late update";
  EXPECT_FALSE(overlay->RefreshPending);
  overlay->PerformPop();
  EXPECT_EQ(one->transform()->localPosition.x, 450.0f) << "30 inside the right edge";

  // With no animated group there is nothing to wait for, so the completion block runs inside the
  // call itself, with finished true, and no refresh is left pending.
  auto* bare = Child(root, "Bare")->AddComponent<JUVBaseOverlayView>();
  bool at_once = false;
  bare->PerformPopWithCompletionBlock([&](bool finished) { at_once = finished; });
  EXPECT_TRUE(at_once);
  EXPECT_FALSE(bare->RefreshPending);
}

// A screen shown twice in a row (a pop home followed at once by the overlay's own push) gets a
// second entry while the first still moves its groups: every entry ends where the groups rest.
TEST_F(BaseScreensTest, EntriesQueuedBackToBackEndWhereTheGroupsRest) {
  struct Case {
    const char* name;
    double gap;  // seconds between the two entries
    bool secondIsPop;
  };
  const Case cases[] = {
      {"in the same frame", 0.0, false},
      {"part-way through the first", 0.1, false},
      {"a pop part-way through a push", 0.2, true},
      {"after the first ended", 0.5, false},
  };
  // An entry that took the group's place in mid-move as its resting place would leave it off
  // target for good. The gaps put the second entry before, during and after the first one's
  // movement, which lasts under 0.4 seconds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Child(root, "Overlay");
    auto* overlay = o->AddComponent<JUVBaseOverlayView>();
    GameObject* one = Child(o, JUVBaseOverlayView::kAnimatedGroupName, {10, 20, 0});
    GameObject* two = Child(o, JUVBaseOverlayView::kExtremeAnimatedGroupName, {-40, 5, 0});
    two->AddComponent<UIWidget>()->SetDimensions(100, 50);
    overlay->GetUIComponents();
    overlay->PerformPush();
    engine->RunFor(c.gap);
    if (c.secondIsPop) {
      overlay->PerformPopWithCompletionBlock(nullptr);
    } else {
      overlay->PerformPush();
    }
    engine->RunFor(1.0);
    EXPECT_EQ(one->transform()->localPosition, (Vector3{10, 20, 0}));
    EXPECT_EQ(two->transform()->localPosition, (Vector3{-40, 5, 0}));
    // A later entry, with the groups at rest, starts from their place as the first did.
    overlay->PerformPush();
    // Starting at 510 again shows that the overlapping entries left no offset behind in the start
    // position.
    EXPECT_EQ(one->transform()->localPosition, (Vector3{510, 20, 0}));
    engine->RunFor(1.0);
    EXPECT_EQ(one->transform()->localPosition, (Vector3{10, 20, 0}));
    // Removed at once, so the next case's object of the same name starts without this one beside
    // it.
    GameObject::DestroyImmediate(o);
  }
}

// In the four- and eight-digit texts the leading alpha digits do not reach the result: 0F00 and
// 12FF0000 both give red with alpha 1. Other lengths, the empty text and non-hex digits give
// opaque black.
TEST(UIColorHexStringTest, LengthsCaseAndDigits) {
  struct Case {
    const char* text;
    Color color;
  } cases[] = {
      {"FFF", {1, 1, 1, 1}},
      {"#fff", {1, 1, 1, 1}},
      {"0F00", {1, 0, 0, 1}},
      {"ff0000", {1, 0, 0, 1}},
      {"12FF0000", {1, 0, 0, 1}},
      {"#00Ff00", {0, 1, 0, 1}},
      {"FFFFF", {0, 0, 0, 1}},
      {"FFFFFFF", {0, 0, 0, 1}},
      {"", {0, 0, 0, 1}},
      {"zz0000", {0, 0, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(UIColorHexString::ColorWithHexString(c.text), c.color) << c.text;
  // A single digit is doubled before scaling: "8" is read as 88 hex, which is 136, and divided by
  // 255.
  EXPECT_FLOAT_EQ(UIColorHexString::ColorComponentFrom("8", 0, 1), 136.0f / 255.0f);
}

}  // namespace
