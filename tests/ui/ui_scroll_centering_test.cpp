// The game's scroll view around the toolkit's: centring on a page after a swipe has coasted to
// rest (and paging to the neighbour past a threshold), page dots rebuilt once their table has
// laid out again, and items whose drag-scroll components drive the list they were added to.
// Everything is driven by injected drags on objects by path and the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/resources.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/view/page_control.h"
#include "ui/view/ui_scroll_view_additions.h"
#include "ui/view/ui_juv_scroll_view.h"
#include "ui/view/ui_smooth_center_on_child.h"

namespace {

class CenteringTest : public UIFixture {
 protected:
  // A horizontal view 200 x 200 at the centre of the screen over `pages` pages 200 wide, each
  // dragging the view; the centring component sits on the pages' parent.
  void MakePages(int pages, float threshold) {
    GameObject* o = Child(root, "Carousel");
    panel = o->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, 200, 200};
    view = o->AddComponent<UIScrollView>();
    GameObject* p = Child(o, "Pages");
    for (int i = 0; i < pages; ++i) {
      GameObject* page = Child(p, "Page" + std::to_string(i), {200.0f * i, 0, 0});
      page->AddComponent<UIWidget>()->SetDimensions(200, 200);
      page->AddComponent<BoxCollider>()->size = {200, 200, 0};
      page->AddComponent<UIDragScrollView>();
    }
    centre = p->AddComponent<UISmoothCenterOnChild>();
    centre->scrollView = H(view);
    centre->nextPageThreshold = threshold;
    centre->onFinished = [this] { ++springsDone; };
    centre->Awake();  // as a prefab would, the scroll view is set before the component wakes
  }
  std::string Centred() const {
    return centre->centeredObject() ? centre->centeredObject()->name() : "-";
  }
  // Runs until the spring has brought a page to rest.
  void Settle() {
    ASSERT_TRUE(engine->RunUntil([&] { return !centre->recenterPending() && centre->spring() &&
                                              !centre->spring()->enabled(); }, 2000));
  }
  float PageX(int i) const {
    return GameObject::Find("Page" + std::to_string(i))->transform()->position().x;
  }

  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  UISmoothCenterOnChild* centre = nullptr;
  int springsDone = 0;
};

TEST_F(CenteringTest, ASwipeCoastsBelowTheMomentumThresholdBeforeTheSpringPicksTheNearestPage) {
  MakePages(5, 0);
  engine->RunFrame();
  ASSERT_NE(centre->spring(), nullptr);
  EXPECT_FALSE(centre->spring()->enabled());
  // 150 px left (about 141 units) with full momentum: the content coasts on after release.
  ASSERT_TRUE(UIDriver::Drag("UI Root/Carousel/Pages/Page0", {-150, 0}, 4));
  engine->RunFrames(6);
  ASSERT_TRUE(centre->recenterPending());
  EXPECT_GT(std::fabs(view->currentMomentum.x), 0.001f);
  int coasting = 0;
  while (centre->recenterPending()) {
    EXPECT_FALSE(centre->spring()->enabled()) << "the spring waits for the content to come to rest";
    if (std::fabs(view->currentMomentum.x) <= 0.001f) break;
    engine->RunFrame();
    ++coasting;
    ASSERT_LT(coasting, 500);
  }
  EXPECT_GT(coasting, 10);
  Settle();
  // Coasted past page 1 to nearer page 2 (or beyond): whichever is nearest ends at the centre.
  const std::string name = Centred();
  ASSERT_NE(name, "-");
  EXPECT_NE(name, "Page0");
  EXPECT_NEAR(GameObject::Find(name)->transform()->position().x, 0.0f, 0.01f);
  EXPECT_EQ(springsDone, 1);
  EXPECT_NEAR(panel->clipOffset.x, -view->transform()->localPosition.x, 1e-3f);
}

TEST_F(CenteringTest, AViewPulledPastItsStartByAFingerIsAtItsBeginning) {
  MakePages(3, 0);
  engine->RunFrame();
  EXPECT_TRUE(AtBeginningOfScrollView(view));
  EXPECT_FALSE(AtEndOfScrollView(view));
  // Halfway through a drag to the right at the first page, the finger is still down.
  ASSERT_TRUE(UIDriver::Drag("UI Root/Carousel/Pages/Page0", {160, 0}, 8));
  engine->RunFrames(5);
  ASSERT_TRUE(view->pressed());
  EXPECT_GT(view->transform()->localPosition.x, 40.0f);
  EXPECT_TRUE(AtBeginningOfScrollView(view));
  engine->RunFrames(5);
  Settle();
  EXPECT_TRUE(AtBeginningOfScrollView(view));
  EXPECT_EQ(Centred(), "Page0");
  // At the last page it is at its end.
  centre->CenterOn(GameObject::Find("Page2")->transform());
  Settle();
  EXPECT_TRUE(AtEndOfScrollView(view));
  EXPECT_FALSE(AtBeginningOfScrollView(view));
}

TEST_F(CenteringTest, ASwipePastTheThresholdPagesToTheNeighbourAndStaysOnTheLast) {
  struct Case {
    float threshold;
    float drag;  // pixels along x
    int from;
    int expected;
  } cases[] = {
      {0, -80, 0, 0},    // paging off: back to the nearest page
      {50, -80, 0, 1},   // past the threshold: the next page
      {50, -40, 0, 0},   // short of it
      {50, 80, 1, 0},    // the other way: the previous page
      {50, -80, 2, 2},   // the last page stays
      {50, 80, 0, 0},    // the first page stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold) + " drag " + std::to_string(c.drag) +
                 " from " + std::to_string(c.from));
    MakePages(3, c.threshold);
    view->momentumAmount = 0;  // no coasting: the swipe alone decides
    engine->RunFrame();
    centre->CenterOn(GameObject::Find("Page" + std::to_string(c.from))->transform());
    Settle();
    ASSERT_NEAR(PageX(c.from), 0.0f, 0.01f);
    ASSERT_TRUE(UIDriver::Drag("UI Root/Carousel/Pages/Page" + std::to_string(c.from), {c.drag, 0}, 4));
    engine->RunFrames(6);
    Settle();
    EXPECT_EQ(Centred(), "Page" + std::to_string(c.expected));
    EXPECT_NEAR(PageX(c.expected), 0.0f, 0.01f);
    GameObject::DestroyImmediate(GameObject::Find("Carousel"));
  }
  // Without a scroll view above it, recentring warns and switches the component off.
  GameObject* lone = Child(root, "Lone");
  auto* orphan = lone->AddComponent<UISmoothCenterOnChild>();
  orphan->Recenter();
  EXPECT_FALSE(orphan->enabled());
  orphan->nextPageThreshold = -3;
  orphan->OnValidate();
  EXPECT_EQ(orphan->nextPageThreshold, 0.0f);
}

TEST_F(CenteringTest, PageDotsAreRebuiltOnceTheTableHasRepositioned) {
  Resources::RegisterPrefab("UI/PageDot", [](GameObject& dot) {
    dot.AddComponent<UISprite>()->SetDimensions(10, 10);
  });
  GameObject* o = Child(root, "Dots");
  auto* control = o->AddComponent<PageControl>();
  auto* table = Child(o, "Table")->AddComponent<UITable>();
  table->padding = {5, 0};
  control->pageTable = H(table);
  control->dotPrefabPath = "UI/PageDot";
  engine->RunFrame();
  control->SetNumberOfPages(3);  // no dots yet: built at once
  ASSERT_EQ(control->pageDots.size(), 3u);
  EXPECT_EQ(table->transform()->childCount(), 3);
  EXPECT_EQ(table->transform()->localPosition.x, -25.0f);  // dots 10 wide, 10 apart, centred
  control->SetNumberOfPages(5);
  EXPECT_TRUE(control->pageDots.empty());  // the new dots wait for the table
  EXPECT_EQ(table->transform()->childCount(), 0);
  engine->RunFrame();
  ASSERT_EQ(control->pageDots.size(), 5u);
  EXPECT_EQ(table->transform()->childCount(), 5);
  EXPECT_EQ(table->transform()->localPosition.x, -45.0f);
  EXPECT_EQ(table->transform()->GetChild(4)->gameObject()->name(), IndexObjectName(4));
  const Color current{1, 1, 1, 1}, other{1, 1, 1, 0.5f};
  control->SetCurrentPage(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(control->pageDots[i]->color, i == 2 ? current : other) << i;
  control->SetCurrentPage(-1);
  control->SetCurrentPage(5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(control->pageDots[i]->color, i == 2 ? current : other) << i;
  engine->RunFrames(2);
  EXPECT_EQ(table->repositions, 4);  // at start, the first dots, then the table and the new dots; no more
}

TEST_F(CenteringTest, AnItemAddedToTheScrollViewDragsTheListAndShowLeavesItInactive) {
  GameObject* o = Child(root, "List");
  auto* p = o->AddComponent<UIPanel>();
  p->clipping = UIClipping::SoftClip;
  p->baseClipRegion = {0, 0, 300, 300};
  auto* sv = o->AddComponent<UIScrollView>();
  auto* table = Child(o, "Table", {-150, 0, 0})->AddComponent<UITable>();
  auto* list = o->AddComponent<UIJUVScrollView>();
  list->panel = H(p);
  list->scrollView = H(sv);
  list->contentTable = H(table);
  list->Awake();
  int scrolled = 0;
  // Items made elsewhere, one far away from the list, each with a drag-scroll component aimed
  // at nothing.
  for (int i = 0; i < 6; ++i) {
    GameObject* item = Child(root, "Item" + std::to_string(i));
    auto* w = item->AddComponent<UIWidget>();
    w->pivot = UIPivot::Left;
    w->SetDimensions(100, 100);
    GameObject* face = Child(item, "Face", {50, 0, 0});
    face->AddComponent<BoxCollider>()->size = {100, 100, 0};
    face->AddComponent<UIDragScrollView>();
    list->AddSubview(item->transform());
  }
  sv->onDragging.push_back([&](Vector2) { ++scrolled; });
  table->Reposition();
  engine->RunFrame();
  EXPECT_EQ(GameObject::Find("Item0")->transform()->parent(), table->transform());
  const float before = o->transform()->localPosition.x;
  ASSERT_TRUE(UIDriver::Drag("UI Root/List/Table/Item1/Face", {-64, 0}, 4));
  engine->RunFrames(6);
  EXPECT_LT(o->transform()->localPosition.x, before - 50.0f);
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(list->GetFrameSize(), (Vector2{300, 300}));
  EXPECT_EQ(list->GetContentSize(), (Vector2{600, 100}));
  // Back to where it woke.
  list->ResetPosition();
  EXPECT_EQ(o->transform()->localPosition.x, 0.0f);
  EXPECT_EQ(list->ContentOffset, (Vector2{0, 0}));
  o->SetActive(false);
  list->Show();
  EXPECT_FALSE(o->activeSelf());
  list->Hide();
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
