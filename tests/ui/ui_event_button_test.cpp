// The event button, driven by the toolkit's input (touches and the mouse injected at the
// button's path): the pressed look, press-drag-release, one event per frame, the multi-touch
// filter, enabling and disabling, the per-state table and its setters, and the low-memory
// doubling of image sprites.
#include "ui/widgets/ui_event_button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/ui_driver.h"
#include "foundation/device_targeting_util.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/device_flags_override.h"

namespace {

// Matches the default name in MakeButton. Taps find the button by this path, so a test that makes
// several buttons destroys each one before the next.
constexpr const char* kPath = "UI Root/Button";

// Compares each channel within 0.00001, because products such as 0.8 x 0.75 are not exact in
// floating point, and prints both colours when they differ.
testing::AssertionResult Near(Color actual, Color expected) {
  auto close = [](float a, float b) { return std::abs(a - b) <= 1e-5f; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                     << ", " << actual.a << "), expected (" << expected.r << ", "
                                     << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// Builds buttons from an atlas and child widgets, then drives them with injected input.
// `background`, `image` and `label` point at the parts of the button made last, and `events`
// collects what the callbacks report, in the order they fire.
class EventButtonTest : public UIFixture {
 protected:
  // The background and image have alphas below 1, so a pressed look that also darkened alpha would
  // show: 0.6 would turn into 0.45.
  static constexpr Color kBackground{0.8f, 0.4f, 1.0f, 0.6f};
  static constexpr Color kImage{1.0f, 0.5f, 0.2f, 0.5f};
  static constexpr Color kLabel{0.1f, 0.2f, 0.3f, 1.0f};

  void SetUp() override {
    UIFixture::SetUp();
    atlas = std::make_shared<UIAtlas>("Buttons");
    // The sizes differ on purpose, as the tests tell from a widget's width whether a sprite was
    // resized to its natural size.
    atlas->AddSprite({"frame", 120, 40, {}});
    atlas->AddSprite({"star", 40, 20, {}});
    atlas->AddSprite({"ring", 30, 30, {}});
  }

  // A button as its prefab builds it: parts on children, colours set on the sprites only, the
  // collider left for the button to add.
  template <class T = UIEventButton>
  T* MakeButton(const std::string& name = "Button", Vector3 at = {}) {
    GameObject* o = Child(root, name, at);
    // The button stays inactive so that a test can set its switches and callbacks before it wakes;
    // Activate then wakes it with everything in place.
    o->SetActive(false);
    background = Child(o, "Background")->AddComponent<UISprite>();
    background->atlas = atlas;
    background->SetSpriteName("frame");
    background->SetDimensions(120, 40);
    background->color = kBackground;
    image = Child(o, "Image")->AddComponent<UISprite>();
    image->atlas = atlas;
    image->SetSpriteName("star");
    image->SetDimensions(40, 20);
    image->color = kImage;
    label = Child(o, "Title")->AddComponent<UILabel>();
    label->SetFont("Fixture");
    label->SetText("Title");
    label->color = kLabel;
    T* b = o->AddComponent<T>();
    b->backgroundSprite = ObjectMap::HandleOf(background);
    b->imageSprite = ObjectMap::HandleOf(image);
    b->titleLabel = ObjectMap::HandleOf(label);
    return b;
  }
  // The frame after activation lets the toolkit take in the new button before any input is aimed
  // at it.
  void Activate(UIEventButton* b) {
    b->gameObject()->SetActive(true);
    engine->RunFrame();
  }
  // The callbacks hold the fixture, not the button, so several buttons can report into the same
  // list and clearing it does not touch the subscriptions.
  void Record(UIEventButton* b) {
    b->OnPressCallback.Add([this](UIEventButton*) { events.push_back("press"); });
    b->OnReleaseCallback.Add([this](UIEventButton*) { events.push_back("release"); });
    b->OnClickCallback.Add([this](UIEventButton*) { events.push_back("click"); });
    b->OnDoubleClickCallback.Add([this](UIEventButton*) { events.push_back("double"); });
  }

  std::shared_ptr<UIAtlas> atlas;
  UISprite* background = nullptr;
  UISprite* image = nullptr;
  UILabel* label = nullptr;
  std::vector<std::string> events;
};

TEST_F(EventButtonTest, PressedShowsSelectedAtThreeQuartersWithAlphaKept) {
  UIEventButton* b = MakeButton();
  Activate(b);
  ASSERT_NE(b->boxCollider(), nullptr) << "a collider sized to the widgets was added";
  // The collider covers the widest part: the background's 120, not the image's 40.
  EXPECT_EQ(b->boxCollider()->size.x, 120.0f);
  ASSERT_NE(b->gameObject()->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(b->gameObject()->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(b->gameObject()->GetComponent<Rigidbody>()->useGravity);

  // Press only injects the touch; the button sees it in the next frame, so each injection here is
  // followed by a frame before its effect is checked.
  ASSERT_TRUE(UIDriver::Press(kPath));
  engine->RunFrame();
  EXPECT_EQ(b->ControlState(), UIControlState::Selected);
  // Colour channels are taken at three quarters: 0.8 gives 0.6, 0.4 gives 0.3 and 1.0 gives 0.75,
  // while alpha stays 0.6.
  EXPECT_TRUE(Near(background->color, {0.6f, 0.3f, 0.75f, 0.6f}));
  EXPECT_TRUE(Near(image->color, {0.75f, 0.375f, 0.15f, 0.5f}));
  EXPECT_TRUE(Near(label->color, kLabel));  // the title colour is never captured
  UIDriver::Release(kPath);
  engine->RunFrame();
  EXPECT_EQ(b->ControlState(), UIControlState::Normal);
  // The original colours must come back exactly from the table; undoing the three quarters on the
  // sprite would drift with repeated presses.
  EXPECT_TRUE(Near(background->color, kBackground));
  EXPECT_TRUE(Near(image->color, kImage));
}

TEST_F(EventButtonTest, PressDragOffAndReleaseFiresTheReleaseButNoClick) {
  UIEventButton* b = MakeButton();
  Record(b);
  Activate(b);
  // The button reaches 60 to either side of its centre, so a drag of 400 ends well outside it. The
  // release still has to arrive, or the button would stay in its pressed look.
  ASSERT_TRUE(UIDriver::Drag(kPath, {400, 0}, 4));
  engine->RunFrames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
  EXPECT_EQ(b->ControlState(), UIControlState::Normal);

  // Released while the look is no longer Selected: no release callback.
  events.clear();
  ASSERT_TRUE(UIDriver::Press(kPath));
  engine->RunFrame();
  // Changes the state while the finger is still down. The release callback and the return to
  // Normal both depend on finding Selected, so neither happens, but the click comes from the
  // toolkit and still fires.
  b->ApplyStateToButton(UIControlState::Highlighted);
  UIDriver::Release(kPath);
  engine->RunFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"press", "click"}));
  EXPECT_EQ(b->ControlState(), UIControlState::Highlighted);
}

TEST_F(EventButtonTest, OneEventPerFrameDropsAClickInThePressFrameButNotLater) {
  UIEventButton* b = MakeButton();
  // Only presses and clicks are recorded in this test, so the lists below leave releases out.
  b->oneEventPerFrame = true;
  b->OnPressCallback.Add([this](UIEventButton*) { events.push_back("press"); });
  b->OnClickCallback.Add([this](UIEventButton*) { events.push_back("click"); });
  Activate(b);
  Input* input = Input::Current();
  // The mouse is put on the point where the driver presses, so finger and mouse act on the same
  // button.
  const Vector2 at = UIDriver::Probe(kPath).screenPoint;
  // The mouse presses in frame 1; in frame 2 a finger presses and the mouse releases (a click):
  // the toolkit handles the finger first, so the press fires and the click is dropped.
  input->InjectMouseMove(at);
  input->InjectMouseButton(0, true);
  engine->RunFrame();
  EXPECT_EQ(events, std::vector<std::string>{"press"});
  ASSERT_TRUE(UIDriver::Press(kPath));
  input->InjectMouseButton(0, false);
  engine->RunFrame();
  EXPECT_EQ(events, (std::vector<std::string>{"press", "press"})) << "the click in the press frame is dropped";
  UIDriver::Release(kPath);
  engine->RunFrame();
  // The finger went down one frame earlier, so its click no longer shares a frame with a press.
  EXPECT_EQ(events, (std::vector<std::string>{"press", "press", "click"})) << "a later click fires";

  // Without the switch the same input fires all four.
  events.clear();
  // The switch is read at each event and can change on a live button. The mouse has not moved, so
  // it needs no new position.
  b->oneEventPerFrame = false;
  input->InjectMouseButton(0, true);
  engine->RunFrame();
  ASSERT_TRUE(UIDriver::Press(kPath));
  input->InjectMouseButton(0, false);
  engine->RunFrame();
  UIDriver::Release(kPath);
  engine->RunFrame();
  // Press by mouse, press by finger, click by mouse in that same frame, then click by finger.
  EXPECT_EQ(events, (std::vector<std::string>{"press", "press", "click", "click"}));
}

TEST_F(EventButtonTest, ASecondFingerDownFiltersThePressUnlessMultiTouchIsAllowed) {
  for (const bool allow : {false, true}) {
    SCOPED_TRACE(allow ? "multi-touch allowed" : "multi-touch off");
    events.clear();
    UIEventButton* b = MakeButton();
    // Set before the button wakes, as a prefab would have it.
    b->allowMultiTouch = allow;
    Record(b);
    Activate(b);
    Input* input = Input::Current();
    input->InjectTouch(7, TouchPhase::Began, {3, 3});  // a finger down on nothing
    engine->RunFrame();
    ASSERT_TRUE(UIDriver::Press(kPath));
    engine->RunFrame();
    // The finger resting elsewhere is enough to make this a second touch. With the filter on, the
    // press changes neither the look nor the event list.
    EXPECT_EQ(b->ControlState(), allow ? UIControlState::Selected : UIControlState::Normal);
    EXPECT_EQ(events, allow ? std::vector<std::string>{"press"} : std::vector<std::string>{});
    // Both fingers are lifted in either case, so that no touch is left over to filter the press in
    // the next round.
    UIDriver::Release(kPath);
    input->InjectTouch(7, TouchPhase::Ended, {3, 3});
    engine->RunFrame();
    EXPECT_EQ(b->ControlState(), UIControlState::Normal);
    // Removes the button at once, so the path names a single object when the loop makes the next
    // one.
    GameObject::DestroyImmediate(b->gameObject());
  }
}

TEST_F(EventButtonTest, DisabledLooksAndReenablingWithoutADisabledImageColour) {
  UIEventButton* b = MakeButton();
  Record(b);
  Activate(b);
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // Gives Disabled a background colour but no image colour; the rest of the test follows from that
  // difference.
  b->SetBackgroundColorForState(grey, UIControlState::Disabled);
  b->SetEnabled(false);
  EXPECT_EQ(b->ControlState(), UIControlState::Disabled);
  EXPECT_TRUE(Near(background->color, grey));
  EXPECT_TRUE(Near(image->color, kImage)) << "Disabled sets no image colour";
  const UIDriveResult tap = UIDriver::Tap(kPath);
  EXPECT_FALSE(tap.delivered) << tap.reason;
  engine->RunFrames(2);
  EXPECT_TRUE(events.empty()) << "a disabled button receives no touches";

  const Color shown{0.0f, 1.0f, 0.0f, 1.0f};
  // A colour that is in no state's table, written straight to the sprite, shows whether leaving
  // Disabled touches the image.
  image->color = shown;
  b->SetEnabled(true);
  EXPECT_EQ(b->ControlState(), UIControlState::Normal);
  EXPECT_TRUE(Near(background->color, kBackground)) << "Disabled has a background colour, so Normal's returns";
  EXPECT_TRUE(Near(image->color, shown)) << "the image keeps whatever the sprite had";
  ASSERT_TRUE(UIDriver::Tap(kPath));
  engine->RunFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
  // The tap went from Normal to Selected and back. Neither step started from Disabled, so Normal's
  // image colour was applied again.
  EXPECT_TRUE(Near(image->color, kImage)) << "the next change from a state other than Disabled applies it";
}

TEST_F(EventButtonTest, PerStateTableSettersAndGetters) {
  UIEventButton* b = MakeButton();
  // Before the object is active: the first setter runs the awake step.
  b->SetTitle("Go", UIControlState::Normal);
  // Running the awake step early matters because it captures the sprites' colours; a setter that
  // came before it would write into a table not yet filled.
  EXPECT_TRUE(b->initialised());
  Activate(b);
  EXPECT_EQ(label->text(), "Go");
  // Selected now has no title, which is different from an empty one: entering the state must not
  // blank the label.
  b->SetTitle(std::nullopt, UIControlState::Selected);
  const Color red{1, 0, 0, 1};
  b->SetTitleColor(red, UIControlState::Selected);
  b->SetTitleShadowColor(Color::white(), UIControlState::Selected);
  b->SetImage("ring", UIControlState::Selected);
  b->SetSelected(true);
  EXPECT_EQ(label->text(), "Go") << "an absent title leaves the label alone";
  EXPECT_TRUE(Near(label->color, red));
  EXPECT_TRUE(Near(label->effectColor, Color::white()));
  EXPECT_EQ(image->spriteName(), "ring");
  // The star was 40 by 20 and the ring is 30 by 30, so a width of 30 shows that the image took its
  // new sprite's size.
  EXPECT_EQ(image->width(), 30) << "pixel-perfect";
  // The getter reports the table's entry for the current state, not the label, which still shows
  // "Go".
  EXPECT_EQ(b->CurrenTitle(), std::nullopt);
  EXPECT_TRUE(Near(b->CurrenTitleColor(), red));
  EXPECT_TRUE(Near(b->CurrentTitleShadowColor(), Color::white()));
  EXPECT_EQ(b->CurrentImage(), "ring");
  // No background colour was set for Selected, so this is the one derived from the captured
  // colour, three quarters of {0.8, 0.4, 1.0}.
  EXPECT_TRUE(Near(b->CurrentBackgroundImage(), {0.6f, 0.3f, 0.75f, 0.6f})) << "a colour, not a sprite name";
  EXPECT_EQ(b->TitleForState(UIControlState::Normal), std::optional<std::string>("Go"));
  // A colour that was never set comes back as this marker, so callers can tell it from a real
  // colour.
  EXPECT_EQ(b->TitleShadowColorFirState(UIControlState::Normal), UIEventButton::kUnsetColor);
  EXPECT_TRUE(Near(b->BackgroundColorForState(UIControlState::Normal), kBackground));
  EXPECT_EQ(b->ImageColorForState(UIControlState::Highlighted), UIEventButton::kUnsetColor);

  b->SetTitleForAllStates("All");
  EXPECT_EQ(label->text(), "All") << "the current state's title is reapplied";
  b->SetBackgroundImageForAllStates("star");
  EXPECT_EQ(background->spriteName(), "star");
  // The star's natural width is 40; staying at 120 keeps a background as large as the button it
  // fills.
  EXPECT_EQ(background->width(), 120) << "backgrounds are not made pixel-perfect";
  EXPECT_EQ(b->BackgroundImageForState(UIControlState::Reserved), "star");

  // SetButtonColorForState on the current state is seen only at the next state change.
  const Color green{0, 1, 0, 1};
  b->SetButtonColorForState(green, UIControlState::Selected);
  EXPECT_TRUE(Near(background->color, {0.6f, 0.3f, 0.75f, 0.6f}));
  EXPECT_TRUE(Near(label->color, red));
  // Leaving Selected and entering it again is the state change that brings the new colour to all
  // three parts.
  b->SetSelected(false);
  b->SetSelected(true);
  EXPECT_TRUE(Near(background->color, green));
  EXPECT_TRUE(Near(image->color, green));
  EXPECT_TRUE(Near(label->color, green));

  // A state outside 0 to 5 has no look: it is recorded and shows nothing; setters change nothing.
  const auto outside = static_cast<UIControlState>(9);
  // The table covers states 0 to 5, so a write for 9 must be dropped, not stored past its end.
  b->SetTitle("Nine", outside);
  b->ApplyStateToButton(outside);
  EXPECT_EQ(b->ControlState(), outside);
  EXPECT_EQ(label->text(), "All");
  EXPECT_EQ(b->CurrenTitle(), std::nullopt);
  // The getters have no entry to read for this state either, and answer as they do for values
  // never set.
  EXPECT_EQ(b->CurrenTitleColor(), UIEventButton::kUnsetColor);
}

TEST_F(EventButtonTest, ClearedEventsFireNothingButThePressStillChangesTheLook) {
  UIEventButton* b = MakeButton();
  Record(b);
  // The wrapped std::string matters: any_cast asks for the exact type, and a bare literal would be
  // stored as a const char* and make the cast throw.
  b->ContextData = std::string("row 4");
  Activate(b);
  UIEventButton* seen = nullptr;
  const auto token = b->OnClickCallback.Add([&](UIEventButton* from) { seen = from; });
  ASSERT_TRUE(UIDriver::Tap(kPath));
  engine->RunFrames(2);
  EXPECT_EQ(seen, b);
  EXPECT_EQ(std::any_cast<std::string>(seen->ContextData), "row 4");
  b->OnClickCallback.Remove(token);
  // Only the subscriber behind the token is removed; the one added by Record remains.
  EXPECT_EQ(b->OnClickCallback.size(), 1u);

  // Two taps within the toolkit's interval make a double click.
  engine->RunFor(1.0);
  // The second that passes before this keeps the earlier tap from pairing with the first of the
  // two that follow.
  events.clear();
  ASSERT_TRUE(UIDriver::Tap(kPath));
  engine->RunFrames(2);
  ASSERT_TRUE(UIDriver::Tap(kPath));
  engine->RunFrames(2);
  // The second tap still gives its ordinary click, and the double click comes after it, so a
  // handler for both hears the click first.
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click", "press", "release", "click", "double"}));

  events.clear();
  b->ClearAllButtonEvents();
  ASSERT_TRUE(UIDriver::Press(kPath));
  engine->RunFrame();
  // The look is driven by the button itself, not by a subscriber, so clearing the events leaves it
  // working.
  EXPECT_EQ(b->ControlState(), UIControlState::Selected);
  UIDriver::Release(kPath);
  engine->RunFrame();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(b->ControlState(), UIControlState::Normal);
}

TEST_F(EventButtonTest, LowMemoryDoublesTheImageOnlyWhenItsNameChanges) {
  testsupport::DeviceFlagsOverride device;
  for (const bool lowMemory : {false, true}) {
    SCOPED_TRACE(lowMemory ? "low memory" : "standard");
    device.SetLowMemory(lowMemory);
    UIEventButton* b = MakeButton();
    Activate(b);
    // The ring's natural side is 30, and low memory doubles it to 60.
    const int side = lowMemory ? 60 : 30;
    b->SetImage("ring", UIControlState::Normal);
    EXPECT_EQ(image->width(), side);
    EXPECT_EQ(image->height(), side);
    // A width of 61 is neither the natural 30 nor the doubled 60, so any resizing by the calls
    // below would overwrite it and show.
    image->SetWidth(61);
    b->SetImage("ring", UIControlState::Normal);  // same name: no change, no doubling
    // Selected and Normal use the same image name here, so passing through both states must not
    // double the sprite again.
    b->SetSelected(true);
    b->SetSelected(false);
    EXPECT_EQ(image->width(), 61);
    EXPECT_EQ(image->height(), side);
    b->SetImage("star", UIControlState::Normal);
    // A new name sets the size afresh from the star's 40 by 20, doubled to 80 by 40 on low memory;
    // the 61 leaves no trace.
    EXPECT_EQ(image->width(), lowMemory ? 80 : 40);
    EXPECT_EQ(image->height(), lowMemory ? 40 : 20);
    GameObject::DestroyImmediate(b->gameObject());
  }
}

TEST_F(EventButtonTest, AlphaReachesEveryPartAndTheAnimationArguments) {
  UIEventButton* b = MakeButton();
  Activate(b);
  b->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  EXPECT_FLOAT_EQ(background->color.a, 0.25f);
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
  // The arguments come in the order image, background, label, and 1.4 is limited to 1.
  const auto args = b->GetAnimateButtonArgs(1.4f);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0].target.Get(), image->gameObject());
  EXPECT_EQ(args[1].target.Get(), background->gameObject());
  EXPECT_EQ(args[2].target.Get(), label->gameObject());
  EXPECT_FLOAT_EQ(args[2].alpha, 1.0f);
  // An empty handle drops that part from the arguments, so a button without a title can be
  // animated too.
  b->titleLabel = {};
  EXPECT_EQ(b->GetAnimateButtonArgs(0).size(), 2u);
}

}  // namespace

namespace {

TEST_F(EventButtonTest, ACopyFromAPrefabTakesItsOwnPartsAndStartsWithoutSubscribers) {
  UIEventButton* original = MakeButton("Template");
  original->oneEventPerFrame = true;
  // Subscribes to the original before it is copied, so that there are subscribers the copy could
  // wrongly inherit.
  Record(original);
  original->gameObject()->SetActive(true);
  GameObject* copy = GameObject::Instantiate(original->gameObject(), root->transform());
  // A name of its own gives the copy a path of its own for the tap.
  copy->SetName("Copy");
  auto* b = copy->GetComponent<UIEventButton>();
  ASSERT_NE(b, nullptr);
  // Handles must lead to the copy's own children. Had they kept the original's, the copy would
  // change the look of another button and lose its parts when that one is destroyed.
  EXPECT_EQ(b->backgroundSprite.Get(), copy->transform()->Find("Background")->gameObject()->GetComponent<UISprite>());
  EXPECT_EQ(b->titleLabel.Get(), copy->transform()->Find("Title")->gameObject()->GetComponent<UILabel>());
  // Plain settings are copied, callbacks are not.
  EXPECT_TRUE(b->oneEventPerFrame);
  EXPECT_TRUE(b->OnClickCallback.empty());
  EXPECT_TRUE(b->initialised()) << "the active copy woke inside Instantiate";
  // The original lies at the same place as the copy, so it is removed before the tap to leave the
  // copy alone under the finger.
  GameObject::DestroyImmediate(original->gameObject());
  engine->RunFrame();
  std::vector<std::string> copyEvents;
  b->OnClickCallback.Add([&](UIEventButton*) { copyEvents.push_back("click"); });
  ASSERT_TRUE(UIDriver::Tap("UI Root/Copy"));
  engine->RunFrames(2);
  EXPECT_EQ(copyEvents, std::vector<std::string>{"click"});
  EXPECT_TRUE(events.empty()) << "the original's subscribers stay with the original";
}

}  // namespace
