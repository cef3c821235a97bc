// View controllers: the present and dismiss slides (always 0.35 s from or to one screen height
// below), the order of hooks and completion around the destruction, and the navigation stack's
// panel numbering, push, pop and dismiss, including the empty-stack cases.
#include "ui/view/ui_view_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/navigation_commander.h"

namespace {

// Records its hooks and whether its object was still alive when the completion ran.
struct Recording : UIViewController {
  // Null means nothing is recorded. The vector belongs to the test and must outlive the hooks,
  // including those that run during later frames.
  std::vector<std::string>* out = nullptr;
  void Add(const std::string& e) {
    if (out) out->push_back(e);
  }
  void ViewWillAppear(bool a) override { Add(std::string("willAppear:") + (a ? "1" : "0")); }
  void ViewDidAppear(bool a) override { Add(std::string("didAppear:") + (a ? "1" : "0")); }
  void ViewWillDisappear(bool a) override { Add(std::string("willDisappear:") + (a ? "1" : "0")); }
  void ViewDidDisappear(bool a) override { Add(std::string("didDisappear:") + (a ? "1" : "0")); }
};

class ControllerTest : public UIFixture {
 protected:
  // The base must build the scene before the root can be looked up in it. The slides start or end
  // one screen height below, so the numbers in these tests hold only for a height of 720. A fatal
  // failure here keeps the test body from running.
  void SetUp() override {
    UIFixture::SetUp();
    NavigationCommander::SharedInstance().FindRoot();
    ASSERT_EQ(NavigationCommander::SharedInstance().GetScreenDimensions().y, 720.0f);
  }
  // The first depth goes on the controller's own panel and the others on child panels named after
  // it; an empty list gives no panel at all. The start position has a different value on each
  // axis, so a test can tell which ones a slide replaces and which it keeps.
  template <class T = UIViewController>
  T* Controller(const std::string& name, std::vector<int> panelDepths = {0}) {
    GameObject* o = Child(root, name, {7, 30, 2});
    auto* c = o->AddComponent<T>();
    if (!panelDepths.empty()) o->AddComponent<UIPanel>()->depth = panelDepths[0];
    for (size_t i = 1; i < panelDepths.size(); ++i) {
      Panel(o, name + "Panel" + std::to_string(i), panelDepths[i]);
    }
    return c;
  }
  // Reads the controller's own panel without a null check, so it can't be used on a controller
  // made with an empty depth list.
  static int Depth(UIViewController* c) { return c->gameObject()->GetComponent<UIPanel>()->depth; }
};

TEST_F(ControllerTest, PresentingNotAnimatedStillSlidesUpFromOneScreenBelow) {
  std::vector<std::string> log;
  auto* presenter = Controller("Presenter");
  auto* shown = Controller<Recording>("Shown");
  shown->out = &log;
  int completions = 0;
  // The flag is only handed on to the hooks; false does not shorten the slide.
  presenter->PresentViewController(shown, false, [&] {
    log.push_back("completion");
    ++completions;
  });
  const Transform* t = shown->transform();
  // Checked before any frame has run. The old y of 30 is discarded, while x and z are kept.
  EXPECT_EQ(t->localPosition, (Vector3{7, -720, 2})) << "placed one screen height below";
  EXPECT_EQ(log, std::vector<std::string>{"willAppear:0"});
  // The two runs add up to 0.4 s, so the first check falls inside the 0.35 s slide and the second
  // after its end.
  engine->RunFor(0.3);
  EXPECT_LT(t->localPosition.y, 0.0f) << "still sliding after 0.3 s";
  EXPECT_GT(t->localPosition.y, -720.0f);
  EXPECT_EQ(completions, 0);
  engine->RunFor(0.1);
  EXPECT_EQ(t->localPosition, (Vector3{7, 0, 2}));
  EXPECT_EQ(log, (std::vector<std::string>{"willAppear:0", "didAppear:0", "completion"}));
  // The same controller is presented a second time, and it starts again from below. This time the
  // hooks report the flag as 1.
  presenter->PresentViewController(shown, true, nullptr);  // a null completion is skipped
  engine->RunFor(0.4);
  EXPECT_EQ(log.back(), "didAppear:1");
}

TEST_F(ControllerTest, DismissRunsTheCompletionBeforeTheObjectIsDestroyed) {
  std::vector<std::string> log;
  auto* shown = Controller<Recording>("Shown");
  shown->out = &log;
  // A raw pointer would dangle once the object is destroyed. The handle turns false instead, so it
  // can be tested both inside the completion and afterwards.
  Handle<GameObject> object = shown->gameObject()->handle();
  bool aliveAtCompletion = false;
  shown->DismissViewControllerAnimated(true, [&] {
    log.push_back("completion");
    aliveAtCompletion = static_cast<bool>(object);
  });
  EXPECT_EQ(log, std::vector<std::string>{"willDisappear:1"});
  engine->RunFor(0.3);
  EXPECT_TRUE(object) << "sliding down";
  // The slide down starts from the controller's own y of 30, not from 0.
  EXPECT_LT(shown->transform()->localPosition.y, 30.0f);
  engine->RunFor(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"willDisappear:1", "didDisappear:1", "completion"}));
  EXPECT_TRUE(aliveAtCompletion);
  EXPECT_FALSE(object) << "destroyed at the end of the frame the slide ended";
}

TEST_F(ControllerTest, SetViewControllersNumbersEachAboveTheOneBelow) {
  auto* nav = Child(root, "Nav")->AddComponent<UINavigationController>();
  auto* a = Controller("A", {4});
  auto* b = Controller("B", {0});
  auto* c = Controller("C", {0});
  // Each controller starts one above the highest depth under the one before it: A keeps 4, B gets
  // 4 + 1 = 5 and C gets 5 + 1 = 6. The depths of 0 that B and C came with are overwritten.
  nav->SetViewControllers({a, b, c}, false);
  EXPECT_EQ(Depth(a), 4) << "the first keeps its own highest depth";
  EXPECT_EQ(Depth(b), 5);
  EXPECT_EQ(Depth(c), 6);
  for (UIViewController* x : {a, b, c}) {
    EXPECT_EQ(x->transform()->parent(), nav->transform());
    EXPECT_EQ(x->NavigationController.Get(), nav);
  }
  EXPECT_EQ(nav->TopViewController(), c);
  EXPECT_EQ(nav->VisibleViewController(), c);

  // Three controllers with one panel of depth 0 each: 0, 1, 2.
  auto* d = Controller("D");
  auto* e = Controller("E");
  auto* f = Controller("F");
  nav->SetViewControllers({d, e, f}, true);
  EXPECT_EQ(Depth(d), 0);
  EXPECT_EQ(Depth(e), 1);
  EXPECT_EQ(Depth(f), 2);
  // Replacing the stack has to clear the link back, or the old controllers would still refer to a
  // navigation controller that no longer lists them.
  EXPECT_EQ(a->NavigationController.Get(), nullptr) << "the old stack is let go";
  EXPECT_EQ(nav->ViewControllers(), (std::vector<UIViewController*>{d, e, f}));

  // A controller without panels numbers nothing; the next starts above the highest before it.
  auto* bare = Controller("Bare", {});
  auto* g = Controller("G");
  // Only the entry directly below counts. F keeps its 2, but the bare controller in between counts
  // as 0, so G gets 0 + 1 = 1 and not 3.
  nav->SetViewControllers({f, bare, g}, false);
  EXPECT_EQ(Depth(g), 1) << "a subtree without panels counts as 0";
}

TEST_F(ControllerTest, PushNumbersAboveTheTopAndPopLeavesTheControllerAlone) {
  auto* nav = Child(root, "Nav")->AddComponent<UINavigationController>();
  auto* a = Controller("A", {2, 9, 3});
  // The highest depth of 9 sits on a child. Renumbering starts from it at the controller's own
  // panel, so the depths 2, 9 and 3 become 9, 10 and 10.
  nav->InitiWithRootViewController(a);
  EXPECT_EQ(nav->TopViewController(), a);
  EXPECT_EQ(Depth(a), 9) << "renumbered from its highest: 9, its children 10";
  auto* b = Controller("B", {0, 1});
  nav->PushViewController(b, true);
  // The highest depth under A is now 10, on its children, so B starts at 11 and its child panel
  // gets 12.
  EXPECT_EQ(Depth(b), 11) << "one above the highest depth under the previous top";
  EXPECT_EQ(b->transform()->Find("BPanel1")->gameObject()->GetComponent<UIPanel>()->depth, 12);
  EXPECT_EQ(nav->TopViewController(), b);
  EXPECT_EQ(nav->ViewControllerCount(), 2u);

  // Popping only takes the entry off the stack. The controller stays in the scene, active and
  // still linked, so removing it is up to the caller.
  nav->PopViewControllerAnimated(true);
  EXPECT_EQ(nav->TopViewController(), a);
  EXPECT_EQ(nav->VisibleViewController(), a);
  EXPECT_EQ(b->transform()->parent(), nav->transform()) << "not unparented";
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->NavigationController.Get(), nav);
  // Destruction is deferred, so a frame must pass before the next check means anything.
  engine->RunFrame();
  EXPECT_FALSE(b->destroying());
}

TEST_F(ControllerTest, EmptyStackPushNumbersFromTheControllerAndPoppingTheLastLeavesNoTop) {
  auto* nav = Child(root, "Nav")->AddComponent<UINavigationController>();
  auto* a = Controller("A", {5, 2});
  nav->PushViewController(a, false);
  // With nothing below it the controller starts at its own highest depth, 5, without the extra one
  // that a push onto a filled stack adds. The child's 2 becomes 6.
  EXPECT_EQ(Depth(a), 5) << "numbered from the highest depth under the pushed controller";
  EXPECT_EQ(a->transform()->Find("APanel1")->gameObject()->GetComponent<UIPanel>()->depth, 6);
  EXPECT_EQ(nav->TopViewController(), a);
  nav->PopViewControllerAnimated(false);
  EXPECT_EQ(nav->ViewControllerCount(), 0u);
  EXPECT_EQ(nav->TopViewController(), nullptr);
  EXPECT_EQ(nav->VisibleViewController(), nullptr);
  nav->PopViewControllerAnimated(false);  // popping an empty stack changes nothing
  EXPECT_EQ(nav->ViewControllerCount(), 0u);
  // A null controller is ignored and adds no empty entry.
  nav->PushViewController(nullptr, false);
  EXPECT_EQ(nav->ViewControllerCount(), 0u);
}

TEST_F(ControllerTest, DismissDestroysEveryControllerAndKeepsTheTopUntilItIsGone) {
  auto* nav = Child(root, "Nav")->AddComponent<UINavigationController>();
  auto* a = Controller("A");
  auto* b = Controller("B");
  nav->SetViewControllers({a, nullptr, b}, false);
  EXPECT_EQ(nav->ViewControllerCount(), 2u) << "the missing entry is left out";
  // Taken before the dismissal, because the controllers can't be reached through raw pointers once
  // the frame has destroyed them.
  Handle<GameObject> ha = a->gameObject()->handle();
  Handle<GameObject> hb = b->gameObject()->handle();
  nav->Dismiss();
  EXPECT_EQ(nav->ViewControllerCount(), 0u);
  // The list is emptied at once, but the objects live until the end of the frame, so in between
  // the top is still B although the count is 0.
  EXPECT_EQ(nav->TopViewController(), b) << "the top keeps its value";
  engine->RunFrame();
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_EQ(nav->TopViewController(), nullptr) << "a destroyed controller reads as none";
}

}  // namespace
