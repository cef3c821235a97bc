// The recycling list, driven by injected drags on its items: the pool's size and markers, paging
// through a long list without making views, short lists that never page, jumps, refreshes after
// the data shrank, the header view, look-ups past the pool and a data source's bad answers.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_dump.h"
#include "tests/engine/ui/golden_support.h"
#include "tests/support/log_capture.h"
#include "tests/ui/list_fixture.h"
#include "ui/view/index_names.h"
#include "ui/view/ui_scroll_view_additions.h"

namespace {

using Movement = UIScrollView::Movement;

class CyclerTest : public ListFixture {};

// Twice the window divided by the item length along the scroll direction, rounded up, plus one: 2
// · 300 / 100 + 1 = 7, and 600 / 1000 rounds up to 1, giving 2. For seven views the markers are
// one step either side of index 3; for eleven, two steps either side of index 5.
TEST_F(CyclerTest, ThePoolCoversTwiceTheWindowPlusOneAndItsMarkersSitAboutTheMiddle) {
  struct Case {
    Movement movement;
    float window;
    Vector2 item;
    int pool, front, back;
  } cases[] = {
      {Movement::Horizontal, 300, {100, 100}, 7, 2, 4},
      {Movement::Horizontal, 500, {100, 100}, 11, 3, 7},
      {Movement::Vertical, 450, {100, 100}, 10, 2, 6},
      {Movement::Horizontal, 100, {100, 100}, 3, 0, 2},
      {Movement::Horizontal, 150, {100, 100}, 4, 0, 2},
      {Movement::Horizontal, 300, {1000, 100}, 2, 0, 1},  // one view longer than twice the window
      {Movement::Horizontal, 400, {1, 100}, 51, 13, 37},  // never more than 51
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("window " + std::to_string(c.window) + " item " + std::to_string(c.item.x));
    // A fresh source starts `created` at zero, so it can be compared with this case's pool alone.
    source = ItemSource{};
    source.count = 1000;
    source.itemSize = c.item;
    MakeList(c.movement, c.window);
    engine->RunFrame();
    cycler->ReloadData();
    engine->RunFrame();
    EXPECT_EQ(cycler->poolSize(), c.pool);
    EXPECT_EQ(source.created, c.pool);
    EXPECT_EQ(cycler->frontMarkerIndex(), c.front);
    EXPECT_EQ(cycler->backMarkerIndex(), c.back);
    // The old list goes at once, so the next look-up by the name "List" finds the new one.
    GameObject::DestroyImmediate(GameObject::Find("List"));
  }
}

TEST_F(CyclerTest, DraggingAHundredItemsToTheEndShowsTheLastWithoutMakingViews) {
  Load(100, Movement::Horizontal, 300);
  ASSERT_EQ(cycler->poolSize(), 7);
  // Laid out left to right from the front edge, each named after its index.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(cycler->GetViewForManagedIndex(i)->localPosition, (Vector3{100.0f * i, 0, 0})) << i;
    EXPECT_EQ(cycler->GetViewForManagedIndex(i)->gameObject()->name(), IndexObjectName(i));
  }
  // The swipe limit keeps a list that stops paging from hanging the test; the check after the loop
  // then reports it.
  for (int swipes = 0; swipes < 80 && !AtEndOfScrollView(view); ++swipes) Swipe(-300);
  // Gives leftover movement time to end before positions and indices are read.
  engine->RunFrames(120);
  EXPECT_TRUE(AtEndOfScrollView(view));
  // Seven pool items ending at index 99 start at 93. Pool slot 6 therefore shows the last item,
  // and its object has been renamed to match.
  EXPECT_EQ(cycler->firstConfiguredIndex(), 100 - 7);
  EXPECT_EQ(Shown(6), 99);
  EXPECT_EQ(cycler->GetViewForManagedIndex(6)->gameObject()->name(), IndexObjectName(99));
  EXPECT_EQ(source.created, 7) << "no view is made once the pool exists";
  // Neighbouring pool items still touch: no gaps, no overlaps.
  for (int i = 1; i < 7; ++i) {
    EXPECT_NEAR(cycler->GetViewForManagedIndex(i)->localPosition.x -
                    cycler->GetViewForManagedIndex(i - 1)->localPosition.x, 100.0f, 1e-3f) << i;
  }
  // And back to the start.
  for (int swipes = 0; swipes < 80 && !AtBeginningOfScrollView(view); ++swipes) Swipe(300);
  engine->RunFrames(120);
  EXPECT_EQ(cycler->firstConfiguredIndex(), 0);
  EXPECT_EQ(Shown(0), 0);
  EXPECT_EQ(source.created, 7);
}

// Three items of 100 fill the window of 300 exactly, so there is nothing to page to. Slots 3 to 6
// exist but stay inactive.
TEST_F(CyclerTest, AShortListLeavesTheRestOfThePoolInactiveAndNeverPages) {
  Load(3, Movement::Horizontal, 300);
  ASSERT_EQ(cycler->poolSize(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(cycler->GetViewForManagedIndex(i)->gameObject()->activeSelf(), i < 3) << i;
  }
  // Drags in both directions, some longer than the window, must not move the first index.
  for (float drag : {-400.0f, -400.0f, 400.0f, -900.0f}) {
    Swipe(drag);
    EXPECT_EQ(cycler->firstConfiguredIndex(), 0);
  }
  EXPECT_EQ(Shown(2), 2);
}

TEST_F(CyclerTest, SetToIndexPutsTheIndexInTheLastPoolItemAndRefreshClampsAfterShrinking) {
  source.count = 100;
  MakeList(Movement::Horizontal, 300);
  engine->RunFrame();
  // Six slots come before the last one, so the first index is the target minus 6, held at 0: index
  // 2 gives 0, and index 20 gives 14, with 14 to 20 in the pool.
  cycler->SetToIndex(2);  // makes the pool first
  EXPECT_EQ(cycler->poolSize(), 7);
  EXPECT_EQ(cycler->firstConfiguredIndex(), 0);
  cycler->SetToIndex(20);
  EXPECT_EQ(cycler->firstConfiguredIndex(), 14);
  EXPECT_EQ(Shown(6), 20);
  EXPECT_TRUE(cycler->IsIndexConfigured(14));
  EXPECT_FALSE(cycler->IsIndexConfigured(21));
  EXPECT_EQ(cycler->GetViewForConfiguredIndex(20), cycler->GetViewForManagedIndex(6));
  // Both neighbours of the range 14 to 20 and both neighbours of the slots 0 to 6 must give null
  // instead of a wrong view.
  EXPECT_EQ(cycler->GetViewForConfiguredIndex(21), nullptr);  // just past the pool
  EXPECT_EQ(cycler->GetViewForConfiguredIndex(13), nullptr);
  EXPECT_EQ(cycler->GetViewForManagedIndex(-1), nullptr);
  EXPECT_EQ(cycler->GetViewForManagedIndex(7), nullptr);

  struct Case {
    int scrolledTo, shrunkTo, first, active;
  } cases[] = {{60, 10, 3, 7}, {60, 5, 0, 5}, {60, 7, 0, 7}, {3, 2, 0, 2}};
  // After a refresh the first index is at most count − 7 and at least 0. Scrolled to 60 the pool
  // starts at 54; with 10 items left it starts at 3 and shows 3 to 9, with 5 left it starts at 0
  // and two slots go inactive.
  for (const Case& c : cases) {
    SCOPED_TRACE("shrunk to " + std::to_string(c.shrunkTo));
    // Back to a long list before the jump, since the previous case left the source shrunk.
    source.count = 100;
    cycler->SetToIndex(c.scrolledTo);
    source.count = c.shrunkTo;
    // The source has no way here to announce its new count; the pool takes it in with this call.
    cycler->RefreshCycler();
    EXPECT_EQ(cycler->firstConfiguredIndex(), c.first);
    int active = 0;
    for (int i = 0; i < 7; ++i) active += cycler->GetViewForManagedIndex(i)->gameObject()->activeSelf();
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(Shown(c.active - 1), c.first + c.active - 1);
  }
  // The jumps and refreshes above all reuse the seven views made by the first SetToIndex.
  EXPECT_EQ(source.created, 7);
}

TEST_F(CyclerTest, TheHeaderViewHidesOnceItemZeroHasPagedOutAndReturnsWithIt) {
  source.count = 40;
  MakeList(Movement::Horizontal, 300);
  engine->RunFrame();
  GameObject* header = Child(root, "Header");
  header->AddComponent<UIWidget>()->SetDimensions(100, 100);
  header->AddComponent<BoxCollider>()->size = {100, 100, 0};
  header->AddComponent<UIDragScrollView>();
  // Set before the reload, so that the layout leaves room for the header: item 0 begins at 100,
  // the header's width, instead of 0.
  cycler->SetCustomFrontView(header->transform());
  cycler->ReloadData();
  engine->RunFrame();
  EXPECT_EQ(header->transform()->parent(), cycler->itemContainer());
  EXPECT_EQ(cycler->GetViewForManagedIndex(0)->localPosition.x, 100.0f);  // after the header
  // The dump is compared in the resting layout, before the swipe below moves and hides things.
  ExpectGolden("cycler_with_header.txt", UIDump::Tree(GameObject::Find("List")), "tests/ui/golden");
  Swipe(-400);
  ASSERT_GE(cycler->firstConfiguredIndex(), 1);
  EXPECT_FALSE(header->activeSelf());
  // Swipes back until item 0 is in the pool again, with a limit so that a stuck list fails rather
  // than loops.
  for (int swipes = 0; swipes < 20 && cycler->firstConfiguredIndex() > 0; ++swipes) Swipe(400);
  EXPECT_EQ(cycler->firstConfiguredIndex(), 0);
  EXPECT_TRUE(header->activeSelf());
  // Cleaning up destroys the pool but keeps the header.
  cycler->CleanUp();
  // A frame passes first, so a destruction put off until the end of the frame would have reached
  // the header by now.
  engine->RunFrame();
  EXPECT_EQ(cycler->poolSize(), 0);
  EXPECT_FALSE(header->destroyed());
  EXPECT_EQ(header->transform()->parent(), cycler->itemContainer());
}

// The window holds three items, so 97 is the last index that can reach the front edge. Index 98
// stops one item further in, at 100, and 99 stops at 200.
TEST_F(CyclerTest, ScrollToIndexBringsTheItemToTheFrontEdgeUnlessTheListEndsFirst) {
  Load(100, Movement::Horizontal, 300);
  struct Case {
    int index;
    float left;  // where the item's left edge ends, relative to the front edge
  } cases[] = {{30, 0}, {0, 0}, {93, 0}, {98, 100}, {99, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    cycler->ScrollToIndex(c.index);
    engine->RunFrames(3);
    const Transform* t = cycler->GetViewForConfiguredIndex(c.index);
    ASSERT_NE(t, nullptr);
    // The view's position is its centre, so half the item length, 50, is taken off to get the left
    // edge. Both values are in world space.
    EXPECT_NEAR(t->position().x - 50.0f - cycler->GetScrollerFrontCorner().x, c.left, 0.01f);
    EXPECT_EQ(source.shown[t], c.index);
  }
  // Jumping remakes the pool; scrolling afterwards makes nothing.
  const int made = source.created;
  Swipe(300);
  Swipe(300);
  EXPECT_EQ(source.created, made);
}

TEST_F(CyclerTest, BadAnswersOfTheDataSourceGiveAnEmptyListWithAnError) {
  {
    testsupport::LogCapture log;
    source.count = -4;
    MakeList(Movement::Horizontal, 300);
    engine->RunFrame();
    cycler->ReloadData();
    engine->RunFrames(2);
    EXPECT_EQ(cycler->numberOfViews(), 0);
    // Whatever pool exists has to be wholly inactive; an empty pool passes as well.
    for (int i = 0; i < cycler->poolSize(); ++i) {
      EXPECT_FALSE(cycler->GetViewForManagedIndex(i)->gameObject()->activeSelf());
    }
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("-4"), std::string::npos);
    GameObject::DestroyImmediate(GameObject::Find("List"));
  }
  {
    // A new capture for this block, so the error logged for the negative count can't satisfy the
    // check here.
    testsupport::LogCapture log;
    source = ItemSource{};
    source.count = 10;
    source.makeNothing = true;
    MakeList(Movement::Horizontal, 300);
    engine->RunFrame();
    cycler->ReloadData();
    // Building the pool is tried through the reload and through a jump, and neither may leave a
    // slot without a view.
    cycler->SetToIndex(5);
    engine->RunFrames(2);
    EXPECT_EQ(cycler->poolSize(), 0);
    EXPECT_EQ(cycler->GetViewForConfiguredIndex(0), nullptr);
    EXPECT_FALSE(log.Errors().empty());
  }
  // Without a data source nothing happens.
  UIScrollCycler* bare = Child(root, "Bare")->AddComponent<UIScrollCycler>();
  bare->ReloadData();
  EXPECT_EQ(bare->poolSize(), 0);
}

}  // namespace

namespace {

// The copy's container must be its own child, not the original's, or both lists would lay out in
// one place. Its pool starts empty, while the original keeps its seven views.
TEST_F(CyclerTest, ACopyOfAListKeepsItsOwnContainerAndStartsWithoutAPool) {
  Load(20, Movement::Horizontal, 300);
  GameObject* copy = GameObject::Instantiate(GameObject::Find("List"), root->transform());
  auto* list = copy->GetComponent<UIScrollCycler>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->poolSize(), 0);
  ASSERT_NE(list->itemContainer(), nullptr);
  EXPECT_EQ(list->itemContainer()->parent(), copy->transform());
  EXPECT_EQ(cycler->poolSize(), 7);
}

}  // namespace
