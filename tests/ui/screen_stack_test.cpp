// The screen stack, driven as the game drives it: screens made by class name from registered
// prefabs, scene loads recorded by the engine bridge's default, Back through the Escape key, and
// frames run on the virtual clock so deferred destruction and slides take effect.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/localization.h"
#include "engine/ui/ui_driver.h"
#include "foundation/notification_center.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/hints_service.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_small_widgets.h"

namespace {

std::vector<std::string> g_hooks;

// One type serves several rows (ScreenA, ScreenB and two more), so each hook entry starts with
// ScreenClassName to tell which screen was called.
struct ScreenA : JUVBaseController {
  COMPONENT_CLONE(ScreenA)
  void Initialize() override { g_hooks.push_back(ScreenClassName + ".Initialize"); }
  // The base version still runs here, while the other overrides only write their entry.
  void ViewDidLoad() override {
    JUVBaseController::ViewDidLoad();
    g_hooks.push_back(ScreenClassName + ".ViewDidLoad");
  }
  void PerformPush() override { g_hooks.push_back(ScreenClassName + ".PerformPush"); }
  void ViewWillPerformPop() override { g_hooks.push_back(ScreenClassName + ".ViewWillPerformPop"); }
  void ViewWillAppear(bool) override { g_hooks.push_back(ScreenClassName + ".ViewWillAppear"); }
};

// Serves both ModalA and ModalB. It logs only appearing and disappearing, so an exact comparison
// of g_hooks shows which modal was shown or hidden.
struct ModalA : JUVBaseModalController {
  COMPONENT_CLONE(ModalA)
  void ViewWillDisappear(bool) override { g_hooks.push_back(ScreenClassName + ".ViewWillDisappear"); }
  void ViewWillAppear(bool) override { g_hooks.push_back(ScreenClassName + ".ViewWillAppear"); }
};

// Keeps the data it was given, so a test can check that a parent made by Back received the
// declared DependencyData.
struct TestOverlay : JUVBaseOverlayView {
  COMPONENT_CLONE(TestOverlay)
  void LoadWithData(const NavigationData& data) override { received = data; }
  void ViewWillPerformPop() override { g_hooks.push_back(ScreenClassName + ".ViewWillPerformPop"); }
  NavigationData received;
};

// The loading overlay lives above this folder; the tests use a stand-in that keeps its data.
struct StandInLoadingOverlay : JUVBaseOverlayView {
  COMPONENT_CLONE(StandInLoadingOverlay)
  void LoadWithData(const NavigationData& data) override { Data = data; }
  NavigationData Data;
};

// An empty view that is enough where only creation and hiding matter. The spinner test uses it as
// well.
struct StandInAlert : UIView {
  COMPONENT_CLONE(StandInAlert)
};

struct Sounds : InterfaceSounds {
  int clicks = 0;
  void PlayInterfaceSound() override { ++clicks; }
};

// Rows of the game's own screens that these tests replace with stand-ins, and the rows they
// replace (restored after each test, so that the program's other tests open the real screens).
struct StandInRow {
  std::string className;
  std::string path;
  // Handed to the registry the first time the row is put in place, and null from then on.
  Resources::PrefabBuilder builder;
  std::string realPath;
  ScreenRegistry::LinkTarget realLinkTarget = ScreenRegistry::LinkTarget::kNo;
};

// Filled once by the first RegisterTestRows and kept for the life of the process, so later tests
// reuse the same rows.
std::vector<StandInRow>& StandInRows() {
  static std::vector<StandInRow> rows;
  return rows;
}

// The real path and link flag must be read before RemoveRow, since they can't be looked up
// afterwards. The old row must go before AddRow, because the registry refuses a name it already
// has.
void PutStandInsInPlace() {
  ScreenRegistry& r = ScreenRegistry::SharedInstance();
  for (StandInRow& row : StandInRows()) {
    row.realPath = r.GetPrefabPathFromClassName(row.className);
    row.realLinkTarget =
        r.IsLinkTarget(row.className) ? ScreenRegistry::LinkTarget::kYes : ScreenRegistry::LinkTarget::kNo;
    r.RemoveRow(row.className);
    // The stand-in's prefab stays registered once made.
    r.AddRow(row.className, row.path, std::exchange(row.builder, nullptr));
  }
}

// Undoes PutStandInsInPlace. Real rows return with their path and link flag but without a builder.
void RestoreRealRows() {
  ScreenRegistry& r = ScreenRegistry::SharedInstance();
  for (const StandInRow& row : StandInRows()) {
    r.RemoveRow(row.className);
    if (!row.realPath.empty()) r.AddRow(row.className, row.realPath, nullptr, row.realLinkTarget);
  }
}

void RegisterTestRows() {
  RegisterUserInterfaceScreens();
  // The real alert row is in place before its stand-in replaces it, so that it comes back after
  // (registered for the first time while the stand-in stood, it would be refused for good).
  RegisterAlertViews();
  ScreenRegistry& r = ScreenRegistry::SharedInstance();
  // The plain test rows are not removed after a test, so finding ScreenA means the first run has
  // already happened.
  if (r.IsRegistered("ScreenA")) {
    PutStandInsInPlace();
    return;
  }
  // The argument is a null pointer used only for its type. The returned lambda captures nothing
  // and adds a component of that type to the prefab's root.
  auto controller = [](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return [](GameObject& root) { root.AddComponent<T>(); };
  };
  // Only collects the row. The registry is not changed until PutStandInsInPlace at the end.
  const auto standIn = [](std::string className, std::string path, Resources::PrefabBuilder builder) {
    StandInRows().push_back({std::move(className), std::move(path), std::move(builder), "", {}});
  };
  r.AddRow("ScreenA", "Test/ScreenA", controller(static_cast<ScreenA*>(nullptr)));
  r.AddRow("ScreenB", "Test/ScreenB", controller(static_cast<ScreenA*>(nullptr)));
  r.AddRow("ModalA", "Test/ModalA", controller(static_cast<ModalA*>(nullptr)));
  r.AddRow("ModalB", "Test/ModalB", controller(static_cast<ModalA*>(nullptr)));
  r.AddRow("LoadingController", "Test/LoadingController", controller(static_cast<ScreenA*>(nullptr)));
  r.AddRow("NotSupportedController", "Test/NotSupportedController", controller(static_cast<ScreenA*>(nullptr)));
  for (const char* name : {"ParentView", "ChildView", "OtherView"}) {
    r.AddRow(name, std::string("Test/") + name, [](GameObject& root) { root.AddComponent<TestOverlay>(); });
  }
  standIn("RaceLobbyView", "Test/RaceLobbyView", [](GameObject& root) { root.AddComponent<TestOverlay>(); });
  standIn(NavigationCommander::kLoadingUnityOverlayViewClassName, "Test/LoadingUnityOverlayView",
          controller(static_cast<StandInLoadingOverlay*>(nullptr)));
  standIn("JUVAlertView", "Test/JUVAlertView", controller(static_cast<StandInAlert*>(nullptr)));
  // Has a path but no builder, so a lookup by class name succeeds while making the prefab fails.
  // The factory test needs this case.
  r.AddRow("NoPrefabView", "Test/NothingHere");
  PutStandInsInPlace();
}

class ScreenStackTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterTestRows();
    // The process's entries, registered once, come back after the case changed them.
    queriesBefore_ = ScreenQueries::Get();
    // Clears stacks left in the shared commander before it looks up the new root. The records are
    // emptied after that, so each test starts with no requests or hooks.
    nav().ResetStacks();
    nav().FindRoot();
    bridge().ClearRecord();
    g_hooks.clear();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    ASSERT_NE(AppDelegateUI::Current().NavigationBar.Get(), nullptr);
    // This component is what turns the Escape key sent by Back() into a step back.
    Child(root, "Back")->AddComponent<UIBackButtonSupport>();
  }
  void TearDown() override {
    nav().ResetStacks();
    ScreenQueries::Get() = queriesBefore_;
    RestoreRealRows();
  }
  ScreenQueries queriesBefore_;
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static UnitySceneBridge& bridge() { return UnitySceneBridge::Get(); }
  static AppDelegateUI& app() { return AppDelegateUI::Current(); }
  // Makes the view but does not put it on a stack. The load or push call it is passed to does
  // that.
  JUVBaseOverlayView* Make(const std::string& name) { return nav().UIViewFromClassName<JUVBaseOverlayView>(name); }
  // Runs enough frames for the key to go down and up, and one more.
  void Back() {
    UIDriver::Key(KeyCode::Escape);
    engine->RunFrames(UIDriver::kTapFrames + 1);
  }
  // Lists the main stack from bottom to top. A controller gives its class name and a scene gives
  // its number and overlay, as in "2:HomeView", or "5:-" without an overlay. A missing stack gives
  // an empty list.
  std::vector<std::string> Stack() const {
    std::vector<std::string> out;
    if (!nav().MainStack()) return out;
    for (const NavigationItem& item : nav().MainStack()->items()) {
      out.push_back(item.IsControllerItem() ? item.ClassName
                                            : std::to_string(item.Scene) + ":" +
                                                  (item.OverlayView ? item.OverlayView->ScreenClassName : "-"));
    }
    return out;
  }
  void LoadHome() {
    nav().LoadUnityControllerWithScene(2, true, Make("HomeView"), nullptr);
    engine->RunFrame();
  }
};

TEST_F(ScreenStackTest, PushedControllerPopsBackToHomeAndBackFollowsTheScreen) {
  LoadHome();
  JUVBaseOverlayView* home = nav().CurrentOverlayView();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(bridge().requests(), std::vector<std::string>{"load:2"});
  nav().PushControllerWithClassName("ScreenA", false);
  // The comparison is exact, so it fixes the order of the three hooks and also shows that
  // ViewWillAppear is not called on this push.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"ScreenA.Initialize", "ScreenA.ViewDidLoad", "ScreenA.PerformPush"}));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"2:HomeView", "ScreenA"}));
  EXPECT_EQ(nav().CurrentOverlayView(), nullptr) << "the home overlay leaves the slot";
  EXPECT_FALSE(app().ShouldDisplayNavigationBar());

  Back();  // a controller on top: Back does nothing
  EXPECT_EQ(Stack(), (std::vector<std::string>{"2:HomeView", "ScreenA"}));

  // A handle and not a pointer, because it turns false once the object is destroyed and can be
  // tested safely after the pop.
  Handle<GameObject> a = nav().MainStack()->LastItem()->Controller->gameObject()->handle();
  nav().PerformPop();
  EXPECT_EQ(Stack(), std::vector<std::string>{"2:HomeView"});
  ASSERT_TRUE(a) << "alive until the frame ends";
  auto* stillThere = a->GetComponent<ScreenA>();
  ASSERT_NE(stillThere, nullptr);
  stillThere->ViewWillPerformPop();  // still callable in this frame
  engine->RunFrame();
  EXPECT_FALSE(a) << "gone after the frame";
  EXPECT_EQ(nav().CurrentOverlayView(), home);
  EXPECT_TRUE(home->gameObject()->activeSelf());
  EXPECT_TRUE(app().ShouldDisplayNavigationBar());
  EXPECT_EQ(bridge().requests(), std::vector<std::string>{"load:2"}) << "scene 2 is still loaded";

  // Back at home asks whether to quit.
  Localization::Set(NavigationCommander::kQuitMessageKey, "Quit?");
  std::vector<std::string> alert;
  std::function<void()> quit;
  // Takes the place of the real alert. It keeps the texts and the callback of the first button, so
  // the test can press "yes" by calling quit().
  ScreenQueries::Get().InitAlertWithTitle = [&](UIView&, const std::string& title, const std::string& message,
                                                const std::string& yes, const std::string& no,
                                                std::function<void()> onFirst) {
    alert = {title, message, yes, no};
    quit = std::move(onFirst);
  };
  Back();
  EXPECT_EQ(alert, (std::vector<std::string>{"", "Quit?", NavigationCommander::kQuitConfirmKey,
                                             NavigationCommander::kQuitCancelKey}));
  ASSERT_TRUE(quit);
  quit();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(Stack(), std::vector<std::string>{"2:HomeView"});
}

TEST_F(ScreenStackTest, LoneScreenOtherThanHomeFallsBackToLoadingHome) {
  Localization::Set(NavigationCommander::kLoadingHomeTextKey, "Going home");
  // A load replaces the stack, so ScreenA is the only item and the pop finds nothing below it. The
  // commander then loads home with its loading overlay.
  nav().LoadControllerWithClassName("ScreenA", false);
  nav().PerformPop();
  EXPECT_EQ(Stack(), std::vector<std::string>{"2:HomeView"});
  EXPECT_EQ(bridge().requests(), std::vector<std::string>{"load:2"});
  const NavigationItem& item = *nav().MainStack()->LastItem();
  auto* loading = dynamic_cast<StandInLoadingOverlay*>(item.LoadingOverlayView.Get());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(nav().CurrentOverlayView(), loading) << "the loading overlay shows while the scene loads";
  EXPECT_EQ(loading->Data[NavigationCommander::kLoadingTextDataKey], "Going home");
  // The item already asks for the bar, but the application keeps it hidden while the loading
  // overlay shows. DismissLoadingOverlay brings in the item's own overlay and its flag.
  EXPECT_FALSE(app().ShouldDisplayNavigationBar());
  EXPECT_TRUE(item.ShouldDisplayNavigationBar);
  nav().DismissLoadingOverlay();
  EXPECT_EQ(nav().CurrentOverlayView(), item.OverlayView.Get());
  EXPECT_TRUE(app().ShouldDisplayNavigationBar());
  // Home alone: nothing to pop.
  nav().PerformPop();
  EXPECT_EQ(Stack(), std::vector<std::string>{"2:HomeView"});
}

TEST_F(ScreenStackTest, ModalSlidesInAndBackSlidesItOutRestoringTheMainScreen) {
  Sounds sounds;
  auto installed = InterfaceSounds::InstallScoped(sounds);
  LoadHome();
  JUVBaseOverlayView* home = nav().CurrentOverlayView();
  // Stored on the home item. The test later turns the application's flag off, so when the bar
  // comes back after the dismissal the value must have come from this item.
  nav().SetCurrentItemShouldDisplayNavigationBar(true);
  nav().LoadControllerWithClassName("ModalA", false);
  ASSERT_NE(nav().ModalStack(), nullptr);
  EXPECT_EQ(nav().CurrentModalControllerClassName(), "ModalA");
  EXPECT_TRUE(nav().IsModalAnimating);
  EXPECT_FALSE(home->gameObject()->activeSelf()) << "the overlay under the modal is hidden";
  EXPECT_EQ(app().NavigationBar->currentState, 1);
  UIViewController* root = nav().ModalWindow()->RootViewController.Get();
  ASSERT_NE(root, nullptr);
  EXPECT_GT(root->transform()->localPosition.y, 0.0f) << "starts below";

  Back();  // during the slide: ignored
  EXPECT_EQ(sounds.clicks, 0);
  // Long enough for the slide to end. Until then Back is ignored and makes no click sound.
  engine->RunFor(0.4);
  EXPECT_FALSE(nav().IsModalAnimating);
  EXPECT_EQ(root->transform()->localPosition, Vector3::zero());

  app().SetShouldDisplayNavigationBar(false);
  Back();
  EXPECT_EQ(sounds.clicks, 1);
  EXPECT_EQ(nav().ModalStack(), nullptr);
  EXPECT_TRUE(home->gameObject()->activeSelf()) << "main overlay reactivated";
  EXPECT_TRUE(app().ShouldDisplayNavigationBar()) << "bar flag of the main top";
  EXPECT_TRUE(nav().IsModalAnimating) << "sliding out";
  // The modal stack is already gone here, but the window's root lives on while it slides out.
  Handle<GameObject> holder = root->gameObject()->handle();
  engine->RunFor(0.4);
  engine->RunFrame();
  EXPECT_FALSE(holder) << "the window's root goes after the slide-out";
  EXPECT_FALSE(nav().IsModalAnimating);
  EXPECT_GE(app().NavigationBar->baseStateCount, 1);
}

TEST_F(ScreenStackTest, DismissDuringThePresentSlideClearsTheStackButDropsTheSlideOut) {
  LoadHome();
  // No frames run between this and the dismissal, so the slide in is still under way.
  nav().LoadControllerWithClassName("ModalA");
  Handle<GameObject> holder = nav().ModalWindow()->RootViewController->gameObject()->handle();
  nav().PerformDismiss();
  EXPECT_EQ(nav().ModalStack(), nullptr);
  // Much longer than a slide, so a slide-out that was merely late would have finished and removed
  // the root.
  engine->RunFor(1.0);
  EXPECT_TRUE(holder) << "the dropped slide-out leaves the window's root";
  EXPECT_FALSE(nav().IsModalAnimating);
}

TEST_F(ScreenStackTest, ModalBackPopsWithinTheModalStackToADeclaredParentController) {
  LoadHome();
  nav().LoadControllerWithClassName("ModalA");
  engine->RunFor(0.4);
  auto* a = dynamic_cast<JUVBaseController*>(nav().CurrentModalController());
  ASSERT_NE(a, nullptr);
  // Declares ModalB as the parent although it is not on the stack, so the pop has to make it
  // first.
  a->DependencyClassName = "ModalB";
  Handle<GameObject> aObject = a->gameObject()->handle();
  g_hooks.clear();
  nav().PerformPop();  // the parent is made below A, then A is popped
  ASSERT_NE(nav().ModalStack(), nullptr);
  EXPECT_EQ(nav().CurrentModalControllerClassName(), "ModalB");
  EXPECT_EQ(nav().ModalStack()->Count(), 1);
  // Only the new parent logs a hook. ModalA is removed without a ViewWillDisappear entry.
  EXPECT_EQ(g_hooks, std::vector<std::string>{"ModalB.ViewWillAppear"});
  engine->RunFrame();
  EXPECT_FALSE(aObject);
}

TEST_F(ScreenStackTest, ParentScenesAreFoundOrMade) {
  // Made: nothing on the stack matches, so the parent (scene 7 with its overlay) is made with
  // the declared data and shown.
  JUVBaseOverlayView* child = Make("ChildView");
  child->DependencySceneName = 7;
  child->DependencyClassName = "ParentView";
  child->DependencyData = {{"id", 4}};
  child->DependencyShouldDisplayNavigationBar = false;
  nav().LoadUnityControllerWithScene(5, true, child, nullptr);
  nav().PerformPop();
  EXPECT_EQ(Stack(), std::vector<std::string>{"7:ParentView"});
  auto* parent = dynamic_cast<TestOverlay*>(nav().CurrentOverlayView());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->received, (NavigationData{{"id", 4}}));
  // Scene 5 was loaded for the child and scene 7 for its parent, so the child's scene number is
  // not reused.
  EXPECT_EQ(bridge().requests(), (std::vector<std::string>{"load:5", "load:7"}));
  EXPECT_FALSE(app().ShouldDisplayNavigationBar());

  // Found: the parent sits at the bottom; the screen between is dropped.
  nav().PushUnityControllerWithScene(5, true, Make("OtherView"));
  JUVBaseOverlayView* other = nav().CurrentOverlayView();
  JUVBaseOverlayView* second = Make("ChildView");
  // Scene and class both match the bottom item, so nothing new is made. The check further down
  // compares the overlay with the same parent pointer.
  second->DependencySceneName = 7;
  second->DependencyClassName = "ParentView";
  nav().PushUnityControllerWithScene(5, true, second);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"7:ParentView", "5:OtherView", "5:ChildView"}));
  Handle<GameObject> otherObject = other->gameObject()->handle();
  nav().PerformPop();
  EXPECT_EQ(Stack(), std::vector<std::string>{"7:ParentView"});
  EXPECT_EQ(nav().CurrentOverlayView(), parent);
  engine->RunFrame();
  EXPECT_FALSE(otherObject);

  // An unregistered parent: one error, the stack is unchanged.
  JUVBaseOverlayView* third = Make("ChildView");
  third->DependencySceneName = 9;
  third->DependencyClassName = "NoSuchView";
  nav().PushUnityControllerWithScene(9, true, third);
  // Begins after the push, so the errors counted come from the dependency check alone.
  testsupport::LogCapture log;
  nav().CheckDependencyInStack(NavigationCommander::kMainStack);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"7:ParentView", "9:ChildView"}));
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(ScreenStackTest, SameSceneIsResetOnlyWhenAsked) {
  nav().LoadUnityControllerWithScene(2, true, Make("HomeView"), nullptr);
  nav().LoadUnityControllerWithScene(2, true, Make("HomeView"), nullptr);  // resets by default
  nav().LoadUnityControllerWithScene(2, true, Make("HomeView"), nullptr, false);
  // The first load asks for scene 2, the second finds it loaded and resets it, and the third
  // passes false and asks for nothing.
  EXPECT_EQ(bridge().requests(), (std::vector<std::string>{"load:2", "reset:2"}));
  bridge().ClearRecord();
  nav().PushUnityControllerWithScene(2, true, Make("OtherView"));  // no loading overlay: no reset
  nav().PushUnityControllerWithScene(2, true, Make("OtherView"), Make("LoadingUnityOverlayView"));
  nav().PushUnityControllerWithScene(5, true, Make("OtherView"));
  // Of the three pushes, the first asks for nothing, the second resets scene 2 because it brings a
  // loading overlay, and the third loads scene 5 because the scene differs. With the item loaded
  // before, the stack holds four.
  EXPECT_EQ(bridge().requests(), (std::vector<std::string>{"reset:2", "load:5"}));
  EXPECT_EQ(nav().MainStack()->Count(), 4);
  // A load without an overlay keeps the old items' objects.
  JUVBaseOverlayView* kept = nav().MainStack()->LastItem()->OverlayView.Get();
  nav().LoadUnityControllerWithScene(5, false, nullptr, nullptr);
  engine->RunFrame();
  // Looks the object up by address instead of using the pointer, which would be invalid if the
  // load had destroyed it.
  EXPECT_NE(ObjectMap::HandleOf(kept).Get(), nullptr);
  EXPECT_EQ(Stack(), std::vector<std::string>{"5:-"});
}

TEST_F(ScreenStackTest, PushRulesAndPopTo) {
  LoadHome();
  nav().PushControllerWithClassName("ScreenA");
  nav().PushControllerWithClassName("ScreenB");
  nav().PushUnityControllerWithScene(5, true, Make("OtherView"));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"2:HomeView", "ScreenA", "ScreenB", "5:OtherView"}));
  EXPECT_TRUE(nav().IsSceneShowing);
  // Drops the two items above ScreenA in one call, and the popped ScreenB is no longer on the
  // stack for the later call.
  nav().PopToControllerWithClassName("ScreenA", false);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"2:HomeView", "ScreenA"}));
  EXPECT_FALSE(app().ShouldDisplayNavigationBar());
  nav().PopToControllerWithClassName("ScreenA", true);  // already on top: only the flag
  EXPECT_TRUE(nav().MainStack()->LastItem()->ShouldDisplayNavigationBar);
  // Falls back to a load, which replaces the whole stack, home included.
  nav().PopToControllerWithClassName("ScreenB");  // not on the stack: loaded
  EXPECT_EQ(Stack(), std::vector<std::string>{"ScreenB"});
  // A factory miss changes nothing.
  testsupport::LogCapture log;
  nav().PushControllerWithClassName("Unknown");
  nav().LoadControllerWithClassName("Unknown");
  EXPECT_EQ(Stack(), std::vector<std::string>{"ScreenB"});
  // One error for each unknown name, from the push and from the load.
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(ScreenStackTest, RegistryAndFactory) {
  ScreenRegistry& r = ScreenRegistry::SharedInstance();
  // Names are matched without regard to case, which is also why "HOMEVIEW" is refused below as a
  // second row.
  EXPECT_EQ(nav().GetPrefabPathFromClassName("homeVIEW"), "Home/HomeView");
  EXPECT_FALSE(nav().IsControlleOrView("NoSuch"));
  EXPECT_EQ(nav().GetPrefabPathFromClassName("NoSuch"), "");
  {
    testsupport::LogCapture log;
    EXPECT_FALSE(r.AddRow("HOMEVIEW", "Elsewhere")) << "a case-twin is refused";
    EXPECT_EQ(nav().GetPrefabPathFromClassName("HomeView"), "Home/HomeView");
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(nav().UIViewFromClassName("NoSuch"), nullptr);
    // The capture adds up: one error for the refused row and one for the unknown class.
    EXPECT_EQ(log.Errors().size(), 2u);
  }
  JUVBaseOverlayView* view = Make("hOmEvIeW");
  ASSERT_NE(view, nullptr);
  // The object is named in upper case, while ScreenClassName takes the spelling of the registered
  // row and not that of the request.
  EXPECT_EQ(view->gameObject()->name(), "HOMEVIEW");
  EXPECT_EQ(view->ScreenClassName, "HomeView");
  EXPECT_EQ(view->transform()->parent(), nav().GetMenuRoot());
  EXPECT_EQ(view->transform()->localPosition, Vector3::zero());
  EXPECT_NE(view->AnimatedGroup.Get(), nullptr) << "groups found on GetUIComponents";
  testsupport::LogCapture log;
  EXPECT_EQ(nav().UIViewFromClassName("NoPrefabView"), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
  Transform* menu = nav().GetMenuRoot();
  // The failed call returns null but still leaves an object behind as the last child of the menu
  // root.
  EXPECT_EQ(menu->GetChild(menu->childCount() - 1)->gameObject()->name(),
            std::string(ScreenRegistry::kPrefabPathPrefix) + "Test/NothingHere")
      << "an empty object named after the path";
}

// Only counts the calls and doesn't destroy itself, so the popup stays managed until the test
// destroys it.
struct DepthPopup : AbstractPopup {
  int closes = 0;
  void ClosePopup() override { ++closes; }
};

TEST_F(ScreenStackTest, PopupsAreClosedNewestFirstAndRaiseTheDepth) {
  EXPECT_EQ(nav().GetDepthToIncrementPopupPanel(), 0);
  auto* older = Child(root, "Older")->AddComponent<DepthPopup>();
  auto* newer = Child(root, "Newer")->AddComponent<DepthPopup>();
  Panel(newer->gameObject(), "P", 450);
  // GetUIComponents enters the popup in the managed list. Calling it twice on the newer one must
  // not list it twice, so three calls give a size of 2.
  older->GetUIComponents();
  newer->GetUIComponents();
  newer->GetUIComponents();
  EXPECT_EQ(nav().ManagedPopups().size(), 2u);
  // The depth was 0 without popups. The panel at depth 450 inside the newer popup now raises it to
  // 51.
  EXPECT_EQ(nav().GetDepthToIncrementPopupPanel(), 51);
  Back();
  EXPECT_EQ(newer->closes, 1);
  EXPECT_EQ(older->closes, 0);
  GameObject::Destroy(newer->gameObject());
  // The destroyed popup leaves the list once the frame has run, and the older one remains.
  engine->RunFrame();
  EXPECT_EQ(nav().ManagedPopups(), std::vector<AbstractPopup*>{older});
}

TEST_F(ScreenStackTest, AResetLeavesNoScreenOfTheOldStacksInTheTree) {
  LoadHome();
  nav().PushControllerWithClassName("ScreenA", false);
  nav().LoadControllerWithClassName("ModalA", false);
  // Lets the modal finish sliding in, so the reset meets stacks at rest.
  engine->RunFor(1.0);
  auto* popup = Child(root, "Popup")->AddComponent<DepthPopup>();
  popup->GetUIComponents();
  // One handle from each place that holds a screen: the bottom and top of the main stack, the
  // modal window and the popup list.
  std::vector<Handle<GameObject>> screens{nav().MainStack()->items().front().OverlayView->gameObject()->handle(),
                                          nav().MainStack()->LastItem()->Controller->gameObject()->handle(),
                                          nav().ModalWindow()->RootViewController->gameObject()->handle(),
                                          popup->gameObject()->handle()};
  // Kept as a string, since the object it names is gone after the reset. The same path is then
  // used to look for the new home.
  const std::string home = UIDriver::PathOf(screens[0].Get());
  ASSERT_NE(UIDriver::FindByPath(home), nullptr);
  nav().ResetStacks();
  for (const Handle<GameObject>& screen : screens) EXPECT_FALSE(screen) << "gone at once, not at the frame's end";
  EXPECT_EQ(UIDriver::FindByPath(home), nullptr);
  EXPECT_NE(AppDelegateUI::Current().NavigationBar.Get(), nullptr) << "the top bar is no screen of a stack";
  // A new home is the only one its path finds.
  LoadHome();
  EXPECT_EQ(UIDriver::FindByPath(home), nav().CurrentOverlayView()->gameObject());
}

TEST_F(ScreenStackTest, BackRespectsTheLaterFoldersQueries) {
  LoadHome();
  nav().PushUnityControllerWithScene(3, true, Make("RaceLobbyView"));
  // With a tutorial running, Back must leave both items on the stack.
  ScreenQueries::Get().IsTutorialActive = [] { return true; };
  Back();
  EXPECT_EQ(nav().MainStack()->Count(), 2);
  ScreenQueries::Get().IsTutorialActive = nullptr;
  bool loggedOut = false;
  ScreenQueries::Get().IsRaceRoomJoinedForTurfWar = [] { return true; };
  ScreenQueries::Get().LogoutAndCloseRaceSocket = [&] { loggedOut = true; };
  // Forgets the earlier loads, so the list below holds only what the second Back asks for.
  bridge().ClearRecord();
  Back();
  EXPECT_TRUE(loggedOut);
  // Leaving a joined race room logs out, clears the scene and loads home afresh instead of popping
  // to the home item.
  EXPECT_EQ(bridge().requests(), (std::vector<std::string>{"clear:0", "load:2"}));
  EXPECT_EQ(Stack(), std::vector<std::string>{"2:HomeView"});
}

TEST_F(ScreenStackTest, PopToHomeKeepsHomeAndTheTopThenShowsHome) {
  LoadHome();
  JUVBaseOverlayView* home = nav().CurrentOverlayView();
  nav().PushUnityControllerWithScene(5, true, Make("OtherView"));
  nav().PushUnityControllerWithScene(7, true, Make("ParentView"));
  nav().PushUnityControllerWithScene(9, true, Make("ChildView"));
  g_hooks.clear();
  nav().PopToHome();
  // Each screen above home gets its hook once, the lower ones first and the top one last.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"OtherView.ViewWillPerformPop", "ParentView.ViewWillPerformPop",
                                               "ChildView.ViewWillPerformPop"}));
  EXPECT_EQ(Stack(), std::vector<std::string>{"2:HomeView"});
  EXPECT_EQ(nav().CurrentOverlayView(), home);
  EXPECT_FALSE(nav().IsPoppingToHome);
  // Scene 9 was the last one loaded, so home's scene has to be requested again.
  EXPECT_EQ(bridge().requests().back(), "load:2");
}

TEST_F(ScreenStackTest, ModalControllersShareOneInstanceAndHoldHintsBack) {
  LoadHome();
  // Writes true for a suppress and false for a resume into one list, so a single comparison checks
  // both number and order.
  struct RecordingHints : HintsService {
    std::vector<bool> suppressed;
    void SupressHints() override { suppressed.push_back(true); }
    void ResumeHints() override { suppressed.push_back(false); }
  } hints;
  const auto installation = Hints::InstallScoped(hints);
  const std::vector<bool>& suppressed = hints.suppressed;
  EXPECT_TRUE(nav().ViewCanHandleHint(1) == false) << "overlays refuse hints by default";
  nav().LoadControllerWithClassName("ModalA");
  EXPECT_EQ(suppressed, std::vector<bool>{true});
  UIViewController* first = nav().CurrentModalController();
  // Asks for the modal that is already up. The existing instance stays, and hints are not
  // suppressed a second time, as the final list of one true and one false shows.
  nav().LoadControllerWithClassName("ModalA", NavigationData{{"k", 1}});
  EXPECT_EQ(nav().CurrentModalController(), first) << "no second instance";
  EXPECT_FALSE(nav().ViewCanHandleHint(1)) << "no hints while a modal is up";
  // The slide must end first, because a dismissal during it would drop the slide-out.
  engine->RunFor(0.4);
  dynamic_cast<JUVBaseModalController*>(first)->OnClose();
  EXPECT_EQ(suppressed, (std::vector<bool>{true, false}));
  EXPECT_EQ(nav().ModalStack(), nullptr);
}

// Accepts only action 3, so the test can tell the overlay's own answer from a general yes or no.
struct HintOverlay : JUVBaseOverlayView {
  bool CanDisplayHint(int action) override { return action == 3; }
};

TEST_F(ScreenStackTest, HintsFollowTheTopOverlayUnlessItsLoadingOverlayShows) {
  // Added straight to the menu root without a registry row, since the commander takes any overlay
  // it is given.
  auto* overlay = Child(nav().GetMenuRoot()->gameObject(), "Hinted")->AddComponent<HintOverlay>();
  auto* loading = Make("LoadingUnityOverlayView");
  nav().LoadUnityControllerWithScene(8, true, overlay, loading);
  EXPECT_FALSE(nav().ViewCanHandleHint(3)) << "the loading overlay is up";
  nav().DismissLoadingOverlay();
  loading->gameObject()->SetActive(false);
  EXPECT_TRUE(nav().ViewCanHandleHint(3));
  EXPECT_FALSE(nav().ViewCanHandleHint(4));
}

TEST_F(ScreenStackTest, OneSimpleSpinnerAtATime) {
  if (!ScreenRegistry::SharedInstance().IsRegistered(NavigationCommander::kActivityViewClassName)) {
    ScreenRegistry::SharedInstance().AddRow(NavigationCommander::kActivityViewClassName, "Test/Spinner",
                                            [](GameObject& root) { root.AddComponent<StandInAlert>(); });
  }
  nav().HideSimpleLoadingSpinner();  // none: nothing happens
  nav().ShowSimpleLoadingSpinner();
  UIView* first = nav().SimpleSpinner();
  ASSERT_NE(first, nullptr);
  nav().ShowSimpleLoadingSpinner();
  // The second call makes a new spinner and hides the first, instead of keeping the one already
  // shown.
  EXPECT_NE(nav().SimpleSpinner(), first);
  EXPECT_TRUE(first->IsHidden()) << "the previous one is hidden";
  nav().HideSimpleLoadingSpinner();
  // Hiding leaves the spinner in place, so SimpleSpinner() still returns it.
  EXPECT_TRUE(nav().SimpleSpinner()->IsHidden());
}

struct SlotOverlay : JUVBaseOverlayView {
  std::vector<std::string> seen;
  void CleanUp() override { seen.push_back("CleanUp"); }
  void ViewWillDisappear(bool) override { seen.push_back("ViewWillDisappear"); }
};

TEST_F(ScreenStackTest, TheOverlaySlotRemovesTheOldOverlayFirst) {
  auto* old = Child(root, "Old")->AddComponent<SlotOverlay>();
  auto* next = Child(root, "Next")->AddComponent<SlotOverlay>();
  int banners = 0;
  ScreenQueries::Get().DequeueAndDismissAllBanners = [&] { ++banners; };
  app().AddUnityOverlay(old);
  app().AddUnityOverlay(next);
  // The old overlay cleans up before it is told that it will disappear.
  EXPECT_EQ(old->seen, (std::vector<std::string>{"CleanUp", "ViewWillDisappear"}));
  EXPECT_FALSE(old->gameObject()->activeSelf());
  EXPECT_TRUE(next->seen.empty());
  EXPECT_EQ(app().get_OverlayView(), next);
  // Banners are dismissed on each AddUnityOverlay, even the first, when the slot was empty.
  EXPECT_EQ(banners, 2);
  app().RemoveUnityOverlay();
  EXPECT_EQ(app().get_OverlayView(), nullptr);
}

}  // namespace

namespace {
struct Record {
  int value = 0;
};
// Has the same content as Record but is another type, so a read under the wrong type can only be
// refused because of the type itself.
struct OtherRecord {
  int value = 0;
};
struct ObjectScreen : JUVBaseController {
  COMPONENT_CLONE(ObjectScreen)
  void LoadWithData(const NavigationData& data) override {
    record = data.Object<Record>("record");
    // Copies the JSON values only, because UIViewData does not carry the objects. The record is
    // therefore read separately.
    values = data;
  }
  std::shared_ptr<Record> record;
  UIViewData values;
};
}  // namespace

TEST(NavigationDataTest, ObjectsAreReadBackOnlyUnderTheirOwnTypeAndLiveWithTheData) {
  std::weak_ptr<Record> weak;
  {
    NavigationData data = NavigationData::object();
    data["count"] = 3;
    auto record = std::make_shared<Record>(Record{7});
    weak = record;
    data.SetObject("record", record);
    // Gives up the test's own reference, so from here the data keeps the record alive.
    record.reset();
    ASSERT_NE(data.Object<Record>("record"), nullptr);
    EXPECT_EQ(data.Object<Record>("record")->value, 7);
    EXPECT_EQ(data.Object<OtherRecord>("record"), nullptr);  // another type
    EXPECT_EQ(data.Object<Record>("missing"), nullptr);
    EXPECT_TRUE(data.Objects.Contains("record"));

    // Copies share the object; plain JSON keeps the values only.
    NavigationData copy = data;
    const UIViewData plain = data;
    EXPECT_EQ(plain, (UIViewData{{"count", 3}}));
    EXPECT_EQ(copy.Object<Record>("record"), data.Object<Record>("record"));
    // Data built from plain JSON has no objects, even though the JSON came from data that had one.
    const NavigationData fromPlain = plain;
    EXPECT_EQ(fromPlain.Object<Record>("record"), nullptr);
    data = nullptr;  // a new value replaces the objects as well
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_FALSE(weak.expired());  // the copy still holds it
    copy.SetObject<Record>("record", nullptr);  // storing null removes the entry
    EXPECT_FALSE(copy.Objects.Contains("record"));
  }
  // Replacing data dropped one reference and storing null in the copy dropped the other, so
  // nothing holds the record any more.
  EXPECT_TRUE(weak.expired());
}

TEST_F(ScreenStackTest, ObjectsTravelWithPushesLoadsAndBacksDependencyData) {
  ScreenRegistry& r = ScreenRegistry::SharedInstance();
  if (!r.IsRegistered("ObjectScreen")) {
    r.AddRow("ObjectScreen", "Test/ObjectScreen", [](GameObject& root) { root.AddComponent<ObjectScreen>(); });
  }
  LoadHome();
  auto record = std::make_shared<Record>(Record{5});
  NavigationData data;  // no values, only an object: still handed over
  data.SetObject("record", record);
  nav().PushControllerWithClassName("ObjectScreen", data);
  auto* pushed = dynamic_cast<ObjectScreen*>(nav().MainStack()->LastItem()->Controller.Get());
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(pushed->record, record);
  // Data with only an object still has null as its JSON value, yet the screen received it.
  EXPECT_TRUE(pushed->values.is_null());

  nav().LoadControllerWithClassName("ObjectScreen", NavigationData{{"k", 1}});
  auto* loaded = dynamic_cast<ObjectScreen*>(nav().MainStack()->LastItem()->Controller.Get());
  ASSERT_NE(loaded, nullptr);
  // The new screen was given only "k", so the record of the earlier push does not carry over.
  EXPECT_EQ(loaded->record, nullptr);

  // Back makes the declared parent with the declared data, objects included.
  JUVBaseOverlayView* child = Make("ChildView");
  child->DependencyClassName = "ObjectScreen";
  child->DependencyData.SetObject("record", record);
  std::weak_ptr<Record> weak = record;
  record.reset();
  nav().LoadUnityControllerWithScene(5, true, child, nullptr);
  // The child is the only item, so its declared parent is made. It names a class but no scene, and
  // so becomes a controller item.
  nav().PerformPop();
  auto* parent = dynamic_cast<ObjectScreen*>(nav().MainStack()->LastItem()->Controller.Get());
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(parent->record, nullptr);
  EXPECT_EQ(parent->record->value, 5);
  EXPECT_FALSE(weak.expired());
}
