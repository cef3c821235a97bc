// Views: activation answers, adding and removing subviews, the Initialize overloads, the shared
// touch blocker (driven by path, as a player taps), and the screen stack's root and screen size.
#include "ui/view/ui_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/navigation_commander.h"
#include "ui/view/background_blocker.h"

namespace {

// Records the engine hooks of its object.
struct Hooks : Component {
  // Stays null until a test assigns it after AddComponent has returned, so hooks that run while
  // the component is being added go unrecorded.
  std::vector<std::string>* out = nullptr;
  void OnEnable() override {
    if (out) out->push_back("enable");
  }
  void OnDisable() override {
    if (out) out->push_back("disable");
  }
};

// Overrides only Initialize(data) and the frame setter.
struct DataView : UIView {
  using UIView::Initialize;
  std::vector<std::string> calls;
  void Initialize(const UIViewData& data) override { calls.push_back("data:" + data.dump()); }
  // Records the call and then passes the frame on to the base, so get_Frame still answers with the
  // value that was set.
  void set_Frame(const CGRect& frame) override {
    calls.push_back("frame");
    UIView::set_Frame(frame);
  }
};

// Puts its children under a content object, as scrolling views do.
struct ContentView : UIView {
  Transform* content = nullptr;
  // Needs content to be set first. The using line below keeps the base's view overload visible,
  // which this override would otherwise hide.
  void AddSubview(Transform* child) override { child->SetParent(content); }
  using UIView::AddSubview;
};

class ViewTest : public UIFixture {};

TEST_F(ViewTest, IsHiddenAnswersFromTheViewsOwnFlag) {
  GameObject* parent = Child(root, "Parent");
  auto* view = Child(parent, "View")->AddComponent<UIView>();
  parent->SetActive(false);
  EXPECT_FALSE(view->IsHidden()) << "an inactive parent does not hide the view's own flag";
  // Writing the field changes neither IsHidden nor activeSelf; Hide and Show are what switch them.
  view->Hidden = true;
  EXPECT_FALSE(view->IsHidden()) << "the stored flag is not activation";
  EXPECT_TRUE(view->gameObject()->activeSelf());
  view->Hide();
  EXPECT_TRUE(view->IsHidden());
  // The parent has to be active again before the last check, because activeInHierarchy also
  // depends on the ancestors.
  parent->SetActive(true);
  view->Show();
  EXPECT_FALSE(view->IsHidden());
  EXPECT_TRUE(view->gameObject()->activeInHierarchy());
}

TEST_F(ViewTest, AddSubviewRunsTheChildsHooksOnceMoreAndKeepsItsActivity) {
  auto* view = Child(root, "View")->AddComponent<UIView>();
  struct Case {
    bool active;
    // An active child is switched off and on again, an inactive one on and off again, so each ends
    // in the state it started in.
    std::vector<std::string> hooks;
  } cases[] = {{true, {"disable", "enable"}}, {false, {"enable", "disable"}}};
  for (const Case& c : cases) {
    GameObject* child = GameObject::Create("Child");
    std::vector<std::string> hooks;
    child->AddComponent<Hooks>()->out = &hooks;
    child->SetActive(c.active);
    // Drops what creation and SetActive recorded, leaving the hooks of AddSubview alone to be
    // compared.
    hooks.clear();
    view->AddSubview(child->transform());
    EXPECT_EQ(child->transform()->parent(), view->transform());
    EXPECT_EQ(child->activeSelf(), c.active);
    EXPECT_EQ(hooks, c.hooks) << "child active: " << c.active;
  }
  // The view form goes through the (overridable) transform form.
  auto* scroller = Child(root, "Scroller")->AddComponent<ContentView>();
  scroller->content = Child(scroller->gameObject(), "Content")->transform();
  auto* cell = GameObject::Create("Cell")->AddComponent<UIView>();
  // The view overload ends in the virtual transform form, so ContentView's override puts the cell
  // under content and not under the scroller itself.
  scroller->AddSubview(static_cast<UIView*>(cell));
  EXPECT_EQ(cell->transform()->parent(), scroller->content);
}

TEST_F(ViewTest, RemoveFromSuperViewHidesOrDestroys) {
  GameObject* parent = Child(root, "Parent");
  auto* kept = Child(parent, "Kept")->AddComponent<UIView>();
  auto* gone = Child(parent, "Gone")->AddComponent<UIView>();
  // Taken while the object still lives: after the removal the raw pointer may no longer be
  // followed, whereas the handle can still be asked and turns false.
  Handle<GameObject> goneObject = gone->gameObject()->handle();
  kept->RemoveFromSuperView();
  gone->RemoveFromSuperView(true);
  engine->RunFrame();
  // Without the destroy argument the view stays under its parent and is merely hidden, so its path
  // still resolves and Show brings it back.
  ASSERT_NE(UIDriver::FindByPath("UI Root/Parent/Kept"), nullptr);
  EXPECT_EQ(kept->transform()->parent(), parent->transform());
  EXPECT_TRUE(kept->IsHidden());
  EXPECT_FALSE(goneObject);
  kept->Show();
  EXPECT_FALSE(kept->IsHidden());
}

TEST_F(ViewTest, AnInitializeOverloadNeverReachesAnother) {
  auto* view = Child(root, "View")->AddComponent<DataView>();
  UIView& base = *view;
  const UIViewData data = {{"screen", "home"}};
  // The calls go through the base reference, so virtual dispatch would reach DataView. If one of
  // these five overloads forwarded to Initialize(data), calls would hold a "data:" entry.
  base.Initialize(data, true);
  base.Initialize(data, true, false);
  base.Initialize(false, data, true);
  base.Initialize(true);
  base.Initialize();
  EXPECT_TRUE(view->calls.empty());
  base.Initialize(data);
  // SetFrame ends in the virtual set_Frame, which is why "frame" appears as the second entry.
  base.SetFrame({1, 2, 3, 4});
  EXPECT_EQ(view->calls, (std::vector<std::string>{"data:{\"screen\":\"home\"}", "frame"}));
  EXPECT_EQ(base.get_Frame(), (CGRect{1, 2, 3, 4}));

  UIAlertView alert("title", "message", {}, "OK", {"Other"});
  alert.Show();  // shows nothing
  UIWindow window;
  (void)window;
}

TEST_F(ViewTest, TheBackgroundBlockerTakesTapsMeantForWhatIsBehindIt) {
  // The prefab is registered before BGBlocker is first asked for. Its panel depth of 100 lies
  // above the screen's 1, and its 2000 by 2000 collider spans the 100 by 40 button.
  Resources::RegisterPrefab(BackgroundBlocker::kPrefabPath, [](GameObject& r) {
    r.AddComponent<BackgroundBlocker>();
    r.AddComponent<UIPanel>()->depth = 100;
    r.AddComponent<UIWidget>()->SetDimensions(2000, 2000);
    r.AddComponent<BoxCollider>()->size = {2000, 2000, 0};
  });
  GameObject* screen = Child(root->transform()->Find("Camera")->gameObject(), "Screen");
  screen->AddComponent<UIPanel>()->depth = 1;
  Button(screen, "Play", {0, 0, 0}, 100, 40);
  engine->RunFrame();
  // Shows that the button can be reached without the blocker, so the refused tap below can be put
  // down to the blocker alone.
  EXPECT_TRUE(UIDriver::Probe("UI Root/Camera/Screen/Play").delivered);

  // The blocker is expected under the root's Camera, so the commander looks up the root before the
  // blocker is requested.
  NavigationCommander::SharedInstance().FindRoot();
  BackgroundBlocker* blocker = BackgroundBlocker::BGBlocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(BackgroundBlocker::BGBlocker(), blocker) << "one shared instance";
  EXPECT_EQ(blocker->transform()->parent(), root->transform()->Find("Camera"));
  engine->RunFrame();
  const UIDriveResult tap = UIDriver::Tap("UI Root/Camera/Screen/Play");
  EXPECT_FALSE(tap.delivered);
  EXPECT_EQ(tap.reason, "covered by 'UI Root/Camera/BackgroundBlocker'");
}

TEST_F(ViewTest, ScreenDimensionsAreMeasuredOnceAndForgottenOnAResize) {
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  EXPECT_EQ(commander.GetScreenDimensions(), (Vector2{-1, -1})) << "before the root is known";
  // The menu root is looked up by this name, so the child has to exist before FindRoot runs.
  Child(root, NavigationCommander::kMenuRootChildName);
  commander.FindRoot();
  EXPECT_EQ(commander.GetMenuRoot(), root->transform()->Find("MenuRoot"));
  // The height is 720 units and the width follows the aspect ratio. After the resize below, 720 *
  // 1136 / 640 gives 1278.
  EXPECT_EQ(commander.GetScreenDimensions(), (Vector2{960, 720}));
  // Measuring must leave no helper children behind under the menu root.
  EXPECT_EQ(root->transform()->Find("MenuRoot")->childCount(), 0) << "markers are gone";

  int changes = 0;
  // The callback stays registered while the token is held; it counts through a reference to the
  // local above.
  auto token = commander.AddOnScreenResized([&] { ++changes; });
  Screen::SetResolution(1136, 640);
  EXPECT_EQ(commander.GetScreenDimensions(), (Vector2{960, 720})) << "cached until the resize is seen";
  engine->RunFrame();  // the camera sees the new size in the input phase
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(commander.GetScreenDimensions(), (Vector2{1278, 720}));
  // Dropped before the explicit invalidation, so the count stays at the 1 that came from the
  // resize.
  token.Reset();
  commander.InvalidateScreenDimensions();
  EXPECT_EQ(changes, 1) << "a dropped token hears nothing";
}

TEST_F(ViewTest, ScreenStackOperationsReportUntilTheStackIsBuilt) {
  testsupport::LogCapture log;
  std::vector<std::string> pending;
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  commander.pendingOperationHook = [&](const std::string& op, const std::string& arg) {
    // An operation without an argument is recorded by its bare name, as "PerformPop"; one with an
    // argument gets a colon, as "UIViewFromClassName:DataView".
    pending.push_back(op + (arg.empty() ? "" : ":" + arg));
  };
  EXPECT_EQ(commander.UIViewFromClassName("JUVAlertView"), nullptr);
  // The typed form reports under the same operation name as the untyped one and also answers null.
  EXPECT_EQ(commander.UIViewFromClassName<DataView>("DataView"), nullptr);
  commander.PerformPop();
  commander.PopToPreviousMenu();
  commander.HideSimpleLoadingSpinner();
  EXPECT_EQ(pending, (std::vector<std::string>{"UIViewFromClassName:JUVAlertView",
                                               "UIViewFromClassName:DataView", "PerformPop",
                                               "PopToPreviousMenu", "HideSimpleLoadingSpinner"}));
  // Each of the five calls logs one warning besides reaching the hook.
  EXPECT_EQ(log.Warnings().size(), 5u);
}

}  // namespace
