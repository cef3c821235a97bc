// The accordion list driven by taps on its rows' toggles and drags on their faces: one row open
// at a time (the first closed at once, the second opened animated), the opening distances, no
// paging however far it is dragged while open, closing restoring every row, and the click sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_dump.h"
#include "tests/engine/ui/golden_support.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/interface_sounds.h"
#include "ui/lists/ui_accordion_scroll_cycler.h"

namespace {

// Rows 100 wide (pivot left) with a face that drags the list, a toggle, and a body of the given
// width inside the row's clip panel.
class RowSource : public IUIAccordionScrollCyclerDataSource {
 public:
  int count = 30;
  float bodyWidth = 400;
  int loads = 0;
  std::vector<std::string> toggles;

  int NumberOfViews() override { return count; }
  Transform* CreateView() override {
    GameObject* row = GameObject::Create("Row");
    auto* face = row->AddComponent<UIWidget>();
    face->pivot = UIPivot::Left;
    face->SetDimensions(100, 100);
    auto* accordion = row->AddComponent<UIAccordionView>();
    GameObject* drag = Add(row, "Face", {50, 20, 0});
    drag->AddComponent<BoxCollider>()->size = {100, 60, 0};
    drag->AddComponent<UIDragScrollView>();
    GameObject* toggle = Add(row, "Toggle", {50, -40, 0});
    toggle->AddComponent<BoxCollider>()->size = {100, 20, 0};
    accordion->toggleButton = H(toggle->AddComponent<UIEventButton>());
    GameObject* clip = Add(row, "Clip", {100, 0, 0});
    auto* panel = clip->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {bodyWidth / 2, 0, bodyWidth, 100};
    accordion->rowPanel = H(panel);
    GameObject* body = Add(clip, "Body");
    auto* w = body->AddComponent<UIWidget>();
    w->pivot = UIPivot::Left;
    w->SetDimensions(bodyWidth, 100);
    accordion->body = body->handle();
    accordion->GetUIComponents();
    return row->transform();
  }
  void ConfigureViewAtIndex(int, Transform*) override {}
  void OnScrollViewLoadComplete() override { ++loads; }
  void ToggleOpen(bool opening, UIAccordionView* row) override {
    toggles.push_back(std::string(opening ? "open " : "close ") + row->gameObject()->name());
  }

 private:
  static GameObject* Add(GameObject* parent, const std::string& name, Vector3 at = {}) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    o->transform()->localPosition = at;
    return o;
  }
};

struct CountingSounds : InterfaceSounds {
  int clicks = 0;
  void PlayInterfaceSound() override { ++clicks; }
};

class AccordionTest : public UIFixture {
 protected:
  // A window 1000 wide whose front edge is at x = -400, over rows laid out from there.
  void MakeList() {
    GameObject* o = Child(root, "Cars");
    panel = o->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {100, 0, 1000, 200};
    view = o->AddComponent<UIScrollView>();
    list = o->AddComponent<UIAccordionScrollCycler>();
    list->SetAccordionDataSourceDelegate(&source);
    engine->RunFrame();
    list->itemContainer()->localPosition = {-400, 0, 0};
    list->ReloadData();
    engine->RunFrame();
  }
  std::vector<float> RowXs() const {
    std::vector<float> xs;
    for (int i = 0; i < list->poolSize(); ++i) xs.push_back(list->GetViewForManagedIndex(i)->localPosition.x);
    return xs;
  }
  std::string RowPath(int poolIndex, const std::string& part) const {
    return UIDriver::PathOf(list->GetViewForManagedIndex(poolIndex)->gameObject()) + "/" + part;
  }
  UIAccordionView* Row(int poolIndex) const {
    return list->GetViewForManagedIndex(poolIndex)->gameObject()->GetComponent<UIAccordionView>();
  }
  void RunToggle() {
    ASSERT_TRUE(engine->RunUntil([&] { return !list->animating(); }, 200));
  }

  RowSource source;
  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  UIAccordionScrollCycler* list = nullptr;
};

TEST_F(AccordionTest, OpeningMovesTheRowToTheFrontEdgeAndItsSuccessorsByTheOpeningDistance) {
  CountingSounds sounds;
  auto installed = InterfaceSounds::InstallScoped(sounds);
  MakeList();
  EXPECT_EQ(source.loads, 1);
  const std::vector<float> before = RowXs();
  ASSERT_EQ(before[3], 300.0f);  // 300 after the front edge
  EXPECT_EQ(Row(3)->GetCollapsedSize(), (Vector2{0, 100}));
  EXPECT_EQ(Row(3)->GetExpandedSize(), (Vector2{400, 100}));
  ASSERT_TRUE(UIDriver::Tap(RowPath(3, "Toggle")));
  engine->RunFrames(UIDriver::kTapFrames);
  EXPECT_EQ(sounds.clicks, 1);
  EXPECT_TRUE(list->animating());
  EXPECT_TRUE(Row(3)->IsViewExpanded());  // the body shows while the row widens
  EXPECT_FALSE(view->enabled());
  RunToggle();
  EXPECT_EQ(list->GetCurrentlyExpandedView(), Row(3));
  EXPECT_EQ(list->shift(), 300.0f);
  EXPECT_EQ(list->openingDistance(), 700.0f);
  const std::vector<float> open = RowXs();
  for (size_t i = 0; i < open.size(); ++i) {
    EXPECT_NEAR(open[i], before[i] + (i > 3 ? 700.0f : -300.0f), 1e-3f) << i;
  }
  EXPECT_NEAR(Row(3)->rowPanel->baseClipRegion.z, 400.0f, 1e-3f);
  EXPECT_FALSE(view->enabled()) << "no scrolling while a row is open";

  // However far the list is dragged, it neither scrolls nor pages.
  const int first = list->firstConfiguredIndex();
  const Vector3 at = view->transform()->localPosition;
  for (int i = 0; i < 3; ++i) {
    UIDriver::Drag(RowPath(3, "Face"), {-900, 0}, 4);
    engine->RunFrames(30);
  }
  EXPECT_EQ(list->firstConfiguredIndex(), first);
  EXPECT_EQ(view->transform()->localPosition, at);

  // Tapping it again closes it, animated, and every row returns.
  ASSERT_TRUE(UIDriver::Tap(RowPath(3, "Toggle")));
  engine->RunFrames(UIDriver::kTapFrames);
  EXPECT_TRUE(list->animating());
  RunToggle();
  EXPECT_EQ(list->GetCurrentlyExpandedView(), nullptr);
  EXPECT_FALSE(Row(3)->IsViewExpanded());
  const std::vector<float> closed = RowXs();
  for (size_t i = 0; i < closed.size(); ++i) EXPECT_NEAR(closed[i], before[i], 1e-3f) << i;
  EXPECT_NEAR(Row(3)->rowPanel->baseClipRegion.z, 0.0f, 1e-3f);
  EXPECT_TRUE(view->enabled());
  EXPECT_EQ(sounds.clicks, 2);
  EXPECT_EQ(source.toggles, (std::vector<std::string>{"open 0003", "close 0003"}));
}

TEST_F(AccordionTest, TappingASecondRowClosesTheFirstAtOnceAndOpensTheSecondAnimated) {
  MakeList();
  const std::vector<float> before = RowXs();
  ASSERT_TRUE(UIDriver::Tap(RowPath(1, "Toggle")));
  engine->RunFrames(UIDriver::kTapFrames);
  RunToggle();
  ASSERT_EQ(list->GetCurrentlyExpandedView(), Row(1));
  // An open row fills the window: its neighbours stand outside it, so the second row's toggle
  // reports its click as a tap on it would.
  list->ToggleViewClicked(Row(0)->toggleButton.Get());
  EXPECT_FALSE(Row(1)->IsViewExpanded()) << "closed without animation";
  EXPECT_TRUE(list->animating()) << "the second opens animated";
  EXPECT_EQ(list->GetCurrentlyExpandedView(), Row(0));
  ExpectGolden("accordion_second_row_opening.txt", UIDump::Tree(GameObject::Find("Cars")), "tests/ui/golden");
  RunToggle();
  EXPECT_EQ(source.toggles, (std::vector<std::string>{"open 0001", "close 0001", "open 0000"}));
  // Row 0 was back at the front edge: nothing before it moves, everything after it by the window.
  const std::vector<float> open = RowXs();
  for (size_t i = 0; i < open.size(); ++i) {
    EXPECT_NEAR(open[i], before[i] + (i > 0 ? 1000.0f : 0.0f), 1e-3f) << i;
  }
  // A toggle while animating is ignored; so are indices outside the pool.
  ASSERT_TRUE(UIDriver::Tap(RowPath(0, "Toggle")));
  engine->RunFrames(UIDriver::kTapFrames + 1);
  ASSERT_TRUE(list->animating());
  list->ToggleViewClicked(Row(3)->toggleButton.Get());
  EXPECT_EQ(source.toggles.size(), 4u);
  list->ToggleOpenView(5, false);
  EXPECT_FALSE(Row(5)->IsViewExpanded());
  RunToggle();
  list->ToggleOpenView(-1, false);
  EXPECT_EQ(list->GetCurrentlyExpandedView(), nullptr);
  for (size_t i = 0; i < open.size(); ++i) EXPECT_NEAR(RowXs()[i], before[i], 1e-3f) << i;
}

TEST_F(AccordionTest, AnInstantToggleOpensAtOnceAndAnInstantCloseRestoresEveryRow) {
  MakeList();
  const std::vector<float> before = RowXs();
  list->ToggleOpenView(2, false);
  EXPECT_FALSE(list->animating());
  EXPECT_TRUE(Row(2)->IsViewExpanded());
  EXPECT_FALSE(view->enabled());
  EXPECT_EQ(list->openingDistance(), 1000.0f);
  EXPECT_NEAR(RowXs()[3], before[3] + 1000.0f, 1e-3f);
  EXPECT_NEAR(Row(2)->rowPanel->baseClipRegion.z, 400.0f, 1e-3f);
  list->CloseCurrentlyExpandedView();
  EXPECT_EQ(list->GetCurrentlyExpandedView(), nullptr);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(RowXs()[i], before[i], 1e-3f) << i;
  EXPECT_TRUE(view->enabled());
  // Reloading returns to closed with scrolling on.
  list->ToggleOpenView(1, true);
  engine->RunFrames(3);
  list->ReloadData();
  EXPECT_FALSE(list->animating());
  EXPECT_EQ(list->GetCurrentlyExpandedView(), nullptr);
  EXPECT_TRUE(view->enabled());
}

}  // namespace
