// Event delivery and driving by path: what each object hears, in order, and why a call missed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

struct Scene {
  GameObject* a = nullptr;  // button A in panel "Low" (depth 1), widget depth 5
  GameObject* b = nullptr;  // button B in panel "High" (depth 2), widget depth 0, right of A
  UIPanel* high = nullptr;
  std::vector<std::string> log;
};

class EventsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    UIPanel* low = Panel(root, "Low", 1);
    s.high = Panel(root, "High", 2);
    s.a = Button(low->gameObject(), "A", {0, 0, 0}, 100, 40, 5)->gameObject();
    s.b = Button(s.high->gameObject(), "B", {200, 0, 0}, 100, 40, 0)->gameObject();
    s.a->AddComponent<EventLog>()->out = &s.log;
    s.b->AddComponent<EventLog>()->out = &s.log;
  }
  Scene s;
};

TEST_F(EventsTest, SequencesAndTargeting) {
  using Log = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(Scene&)> setup;
    std::function<UIDriveResult()> act;
    int frames;
    Log expected;
    std::string reason;  // start of the reason, empty when delivered
  };
  const std::string A = "UI Root/Low/A", B = "UI Root/High/B";
  const Case cases[] = {
      {"click", nullptr, [&] { return UIDriver::Tap(A); }, 2, {"A:press", "A:release", "A:click"}, ""},
      {"press only", nullptr, [&] { return UIDriver::Press(A); }, 3, {"A:press"}, ""},
      {"drag suppresses the click", nullptr, [&] { return UIDriver::Drag(A, {50, 0}, 4); }, 6,
       {"A:press", "A:dragstart", "A:drag", "A:drag", "A:drag", "A:drag", "A:release", "A:dragend"},
       ""},
      {"a move under the threshold is still a click", nullptr,
       [&] { return UIDriver::Drag(A, {6, 0}, 2); }, 4, {"A:press", "A:release", "A:click"}, ""},
      {"released off the object: no click", nullptr,
       [&] {
         auto r = UIDriver::Press(A);
         Input::Current()->InjectTouch(0, TouchPhase::Ended, r.screenPoint + Vector2{0, 300}, 1);
         return r;
       },
       3, {"A:press", "A:release"}, ""},
      {"disabled collider", [](Scene& sc) { sc.a->GetComponent<BoxCollider>()->SetEnabled(false); },
       [&] { return UIDriver::Tap(A); }, 2, {}, "collider off"},
      {"inactive object", [](Scene& sc) { sc.a->SetActive(false); }, [&] { return UIDriver::Tap(A); }, 2,
       {}, "inactive"},
      {"missing object", nullptr, [&] { return UIDriver::Tap("UI Root/Low/Nope"); }, 2, {}, "missing"},
      {"deeper panel wins over a deeper widget",
       [](Scene& sc) { sc.b->transform()->localPosition = {20, 0, 0}; },
       [&] { return UIDriver::Tap(A); }, 2, {"B:press", "B:release", "B:click"}, "covered by 'UI Root/High/B'"},
      {"a blocker takes a tap by path",
       [](Scene& sc) {
         GameObject* blocker = UIFixture::Child(sc.high->gameObject(), "Blocker");
         blocker->AddComponent<BoxCollider>()->size = {2000, 2000, 0};
         blocker->AddComponent<UIWidget>()->depth = 10;
         blocker->AddComponent<EventLog>()->out = &sc.log;
       },
       [&] { return UIDriver::Tap(B); }, 2, {"Blocker:press", "Blocker:release", "Blocker:click"},
       "covered by 'UI Root/High/Blocker'"},
      {"clipped out of its panel",
       [](Scene& sc) {
         sc.high->clipping = UIClipping::SoftClip;
         sc.high->baseClipRegion = {0, 0, 100, 100};
       },
       [&] { return UIDriver::Tap(B); }, 2, {}, "not hit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    engine = std::make_unique<Engine>();
    s = Scene{};
    EventsTest::SetUp();
    if (c.setup) c.setup(s);
    const UIDriveResult r = c.act();
    engine->RunFrames(c.frames);
    EXPECT_EQ(s.log, c.expected);
    EXPECT_EQ(r.delivered, c.reason.empty());
    EXPECT_EQ(r.reason.substr(0, c.reason.size()), c.reason) << r.reason;
  }
}

TEST_F(EventsTest, DoubleClickWithinTheIntervalAndHoverWithAMouse) {
  UIDriver::Tap("UI Root/Low/A");
  engine->RunFrames(2);
  UIDriver::Tap("UI Root/Low/A");
  engine->RunFrames(2);
  EXPECT_EQ(s.log, (std::vector<std::string>{"A:press", "A:release", "A:click", "A:press",
                                             "A:release", "A:click", "A:double"}));
  // Two clicks further apart than 0.25 s are two single clicks.
  s.log.clear();
  engine->RunFor(1.0);
  UIDriver::Tap("UI Root/Low/A");
  engine->RunFrames(2);
  engine->RunFor(0.3);
  UIDriver::Tap("UI Root/Low/A");
  engine->RunFrames(2);
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "A:double"), 0);

  s.log.clear();
  const Vector2 onA = UIDriver::Probe("UI Root/Low/A").screenPoint;
  Input::Current()->InjectMouseMove(onA);
  engine->RunFrame();
  EXPECT_TRUE(UICamera::IsHighlighted(s.a));
  Input::Current()->InjectMouseMove(UIDriver::Probe("UI Root/High/B").screenPoint);
  engine->RunFrame();
  EXPECT_EQ(s.log, (std::vector<std::string>{"A:hover", "A:unhover", "B:hover"}));
  EXPECT_EQ(UICamera::hoveredObject(), s.b);
}

TEST_F(EventsTest, TouchStateAndMultiTouch) {
  const Vector2 onA = UIDriver::Probe("UI Root/Low/A").screenPoint;
  Input& input = *Input::Current();
  input.InjectTouch(0, TouchPhase::Began, onA);
  input.InjectTouch(0, TouchPhase::Moved, onA + Vector2{30, 0}, 1);
  engine->RunFrame();
  EXPECT_EQ(UICamera::touchCount(), 1);
  EXPECT_EQ(UICamera::lastHit().object.Get(), s.a);
  EXPECT_EQ(UICamera::selectedObject(), s.a);
  engine->RunFrame();
  ASSERT_NE(UICamera::currentTouch(), nullptr);
  EXPECT_EQ(UICamera::currentTouch()->totalDelta, (Vector2{30, 0}));
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Moved);

  // With multi-touch off, a second finger going down while one is down hears nothing.
  UICamera::allowMultiTouch = false;
  input.InjectTouch(1, TouchPhase::Began, UIDriver::Probe("UI Root/High/B").screenPoint);
  input.InjectTouch(1, TouchPhase::Ended, UIDriver::Probe("UI Root/High/B").screenPoint, 1);
  engine->RunFrames(2);
  UICamera::allowMultiTouch = true;
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "B:press"), 0);
  // A NaN position is taken as the origin, with a warning.
  input.InjectTouch(0, TouchPhase::Moved, {std::nanf(""), 0});
  engine->RunFrame();
  EXPECT_EQ(input.GetTouch(0)->position, (Vector2{0, 0}));

  input.InjectKeyPress(KeyCode::Escape);
  engine->RunFrame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  engine->RunFrame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

}  // namespace

namespace {

// One of two overlapping buttons: where it sits in the panels, and its own depth.
struct Layer {
  std::vector<int> panels;  // the depths of the panels it is nested in, outermost first; none: no panel
  int widgetDepth = 0;
  bool widgetOnChild = false;  // the collider's object has no widget; a child sprite carries it
};

GameObject* Under(GameObject* parent, const std::string& name) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent->transform(), false);
  return o;
}

// Builds the button under its panels and returns its path.
std::string Build(GameObject* root, const std::string& name, const Layer& layer) {
  GameObject* parent = root;
  std::string path = "UI Root";
  for (size_t i = 0; i < layer.panels.size(); ++i) {
    const std::string panel = name + "Panel" + std::to_string(i);
    parent = Under(parent, panel);
    parent->AddComponent<UIPanel>()->depth = layer.panels[i];
    path += "/" + panel;
  }
  GameObject* o = Under(parent, name);
  o->AddComponent<BoxCollider>()->size = {100, 40, 0};
  if (layer.widgetOnChild) {
    auto* sprite = Under(o, "Sprite")->AddComponent<UISprite>();
    sprite->SetDimensions(100.0f, 40.0f);
    sprite->depth = layer.widgetDepth;
  } else {
    auto* sprite = o->AddComponent<UISprite>();
    sprite->SetDimensions(100.0f, 40.0f);
    sprite->depth = layer.widgetDepth;
  }
  return path + "/" + name;
}

}  // namespace

// A widget drawn above another takes the tap where they overlap, whichever was made or shown
// last: a screen shown again after a modal (its colliders enabled anew) stays under the top bar;
// a text box opened over a screen takes its own buttons' taps; a list's cell never takes the tap of
// the box drawn over it.
TEST_F(EventsTest, AWidgetDrawnAboveWinsTheTapOverOneDrawnBelow) {
  struct Case {
    const char* name;
    Layer above, below;
  };
  const Case cases[] = {
      {"a panel drawn above beats a deeper widget of a screen without a panel",
       {{200}, 0, true}, {{}, 10, false}},
      {"a widget outside any panel is drawn at depth 0, under a panel of depth 1",
       {{1}, 0, true}, {{}, 5, false}},
      {"the higher of two sibling panels beats a deeper widget in the lower",
       {{1}, 2, false}, {{0}, 9, false}},
      {"a nested panel drawn above its parent beats the parent's deeper widget",
       {{5, 6}, 0, false}, {{5}, 9, false}},
      {"within one panel the deeper widget is above", {{3}, 4, false}, {{3}, 1, false}},
      {"a collider without a widget of its own is drawn at its child's depth",
       {{3}, 4, true}, {{3}, 2, false}},
  };
  for (const Case& c : cases) {
    for (const bool belowMadeLast : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (belowMadeLast ? ", the lower made last" : ", the upper made last"));
      engine.reset();
      engine = std::make_unique<Engine>();
      UIFixture::SetUp();
      std::string above, below;
      if (belowMadeLast) {
        above = Build(root, "Above", c.above);
        below = Build(root, "Below", c.below);
      } else {
        below = Build(root, "Below", c.below);
        above = Build(root, "Above", c.above);
      }
      engine->RunFrame();
      const UIDriveResult first = UIDriver::Probe(above);
      EXPECT_TRUE(first.delivered) << first.reason;
      EXPECT_EQ(UIDriver::Probe(below).reason, "covered by '" + above + "'");
      // The lower one shown again (its colliders enabled after the upper's) stays below.
      UIDriver::FindByPath(below)->SetActive(false);
      UIDriver::FindByPath(below)->SetActive(true);
      engine->RunFrame();
      const UIDriveResult again = UIDriver::Probe(above);
      EXPECT_TRUE(again.delivered) << again.reason;
    }
  }
}
