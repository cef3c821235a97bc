// The black header bar: its parts found by name, the back button's one move of the title, the
// search field widening over the title at two screen widths with the dim panel behind it, and
// searches; the tab strip rebuilt with its focus on every layout and click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/ui/ui_input.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/headerbars/juv_tab_view.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using Bar = GenericBlackHeaderBar;

// Fixture for the black header bar, also used by the tab test. A test calls Screen first and
// MakeBar second, because the open search field is sized from the screen width. The pointers below
// are set by MakeBar.
class HeaderBarTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Localization::Set(Bar::SearchPlaceholderTextKey, "Search racers");
  }
  // Sets the pixel size and the UI height together. The width in UI units is width x manualHeight
  // / height, so 1024 x 768 at 720 gives 960. The name hides the engine's own Screen inside the
  // fixture, hence the leading :: in the body.
  void Screen(int width, int height, int manualHeight) {
    ::Screen::SetResolution(width, height);
    root->GetComponent<UIRoot>()->manualHeight = manualHeight;
    engine->RunFrame();  // the UI camera sees the new size
    Child(root, "MenuRoot");
    // The menu root has to exist before the navigator looks for it. The navigator is shared by the
    // whole process, so dimensions kept from an earlier test must be dropped as well.
    NavigationCommander::SharedInstance().FindRoot();
    NavigationCommander::SharedInstance().InvalidateScreenDimensions();
  }
  UILabel* Label(GameObject* parent, const std::string& name, Vector3 at = {}, int width = 100) {
    auto* l = Child(parent, name, at)->AddComponent<UILabel>();
    l->SetFont("Fixture");
    l->SetDimensions(static_cast<float>(width), 20);
    return l;
  }
  // The button sits in a container of its own, which is what the bar shows, hides and measures.
  // The collider has the sprite's size so that a simulated tap can hit it.
  UIEventButton* Button(GameObject* parent, const std::string& container, const std::string& name) {
    GameObject* b = Child(Child(parent, container), name);
    b->AddComponent<UISprite>()->SetDimensions(60, 40);
    b->AddComponent<BoxCollider>()->size = {60, 40, 0};
    return b->AddComponent<UIEventButton>();
  }
  // The bar's prefab: title group, search group and the dim panel.
  Bar* MakeBar() {
    GameObject* o = Child(root, "HeaderBar");
    // Inactive until the bar component is added, so that the bar looks for its parts in a complete
    // tree.
    o->SetActive(false);
    GameObject* title = Child(o, Bar::kTitleGroupName);
    titleLabel = Label(title, Bar::kTitleLabelName, {-100, 0, 0});
    Label(title, Bar::kSubtitleLabelName, {-100, -20, 0});
    back = Button(title, Bar::kBackContainerName, Bar::kBackButtonName);
    GameObject* search = Child(o, Bar::kSearchGroupName);
    close = Button(search, Bar::kCloseContainerName, Bar::kCloseButtonName);
    GameObject* field = Child(Child(search, Bar::kSearchContainerName), Bar::kSearchInputName, {200, 0, 0});
    background = field->AddComponent<UISprite>();
    background->SetDimensions(300, 40);
    input = field->AddComponent<UIInput>();
    // The label is 40 narrower than the 300-wide background. The open field keeps that margin: a
    // 748-wide background goes with a 708-wide label.
    input->label = Label(field, "Text", {-10, 0, 0}, 260);
    dim = Child(o, Bar::kDimPanelName)->AddComponent<UIPanel>();
    // The bar remembers this depth when it loads, raises the panel to 9 while searching and puts 7
    // back afterwards.
    dim->depth = 7;
    dim->gameObject()->SetActive(false);
    bar = o->AddComponent<Bar>();
    o->SetActive(true);
    return bar;
  }
  // Runs frames of 0.05 s, 20 to the second, plus one so that an animation of exactly that length
  // surely ends. For 0.4 s that is 8 + 1 = 9 frames, or 0.45 s.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20) + 1; ++i) engine->RunFrame(0.05);
  }

  Bar* bar = nullptr;
  UILabel* titleLabel = nullptr;
  UIEventButton* back = nullptr;
  UIEventButton* close = nullptr;
  UISprite* background = nullptr;
  UIInput* input = nullptr;
  UIPanel* dim = nullptr;
};

// The steps build on each other: the title's place after each call depends on whether the back
// button was already showing.
TEST_F(HeaderBarTest, LoadingFindsThePartsAndTheBackButtonMovesTheTitleOnce) {
  Screen(1024, 768, 720);
  MakeBar();
  ASSERT_TRUE(bar->componentsLoaded());
  EXPECT_EQ(bar->BackButton.Get(), back);
  EXPECT_EQ(bar->CloseButton.Get(), close);
  EXPECT_EQ(bar->SearchBackground.Get(), background);
  EXPECT_EQ(bar->DimPanelDepth, 7);
  EXPECT_EQ(input->defaultText, "Search racers");
  // The container is hidden by now, yet its width is known: the sprite's 60, used as the title's
  // offset.
  EXPECT_FLOAT_EQ(bar->backContainerSize().x, 60.0f);
  EXPECT_FALSE(bar->get_ShowBackButton()) << "the back container is hidden when loaded";

  bar->Initialize("Friends", "12 online", true, true);
  EXPECT_EQ(bar->get_TitleString(), "Friends");
  EXPECT_EQ(bar->get_SubtitleString(), "12 online");
  EXPECT_TRUE(bar->get_ShowBackButton());
  EXPECT_TRUE(bar->get_ShowSearchBox());
  // The title starts at -100 and moves right by the container's width: -100 + 60 = -40.
  EXPECT_FLOAT_EQ(titleLabel->transform()->localPosition.x, -40.0f);
  bar->set_ShowBackButton(true);
  EXPECT_FLOAT_EQ(titleLabel->transform()->localPosition.x, -40.0f) << "showing twice moves once";
  bar->set_ShowBackButton(false);
  bar->set_ShowBackButton(false);
  // Hiding twice also moves only once. A second move would have ended at -160.
  EXPECT_FLOAT_EQ(titleLabel->transform()->localPosition.x, -100.0f);

  bar->set_ShowCloseButton(false);
  EXPECT_FALSE(bar->get_ShowCloseButton());
  bar->SetUserInteractionEnabled(false);
  EXPECT_FALSE(bar->UserInteractionEnabled());
  // Blocking interaction works through the collider, so that taps no longer land. During a search
  // the buttons' own enabled flag is used instead, as the geometry test shows.
  EXPECT_FALSE(close->boxCollider()->enabled());
  bar->SetUserInteractionEnabled(true);
  EXPECT_TRUE(bar->UserInteractionEnabled());

  int clicks = 0;
  bar->SetBackButtonCallback([&](UIEventButton*) { ++clicks; });
  // The button was hidden above and has to show again before it can be tapped. Interaction must be
  // back on too, since the tap needs the collider.
  bar->set_ShowBackButton(true);
  ASSERT_TRUE(testsupport::TapWidget(*engine, back));
  EXPECT_EQ(clicks, 1);
}

// One screen set-up with its expected results. The product is cut off, not rounded: 0.78 x 960 =
// 748.8 gives 748, and 0.78 x 1136 = 886.08 gives 886.
struct Geometry {
  int width, height, manualHeight;
  float screenWidth;
  int openWidth;  // (int)(0.78 x screen width)
};

// Takes the bar and screen helpers from the fixture and adds the screen size as a parameter.
class SearchGeometryTest : public HeaderBarTest, public testing::WithParamInterface<Geometry> {};

TEST_P(SearchGeometryTest, TheFieldWidensOverTheTitleWhileSelectedAndShrinksBack) {
  const Geometry g = GetParam();
  Screen(g.width, g.height, g.manualHeight);
  // Checks the conversion to UI units first, since the expected widths below all rest on it.
  ASSERT_FLOAT_EQ(NavigationCommander::SharedInstance().GetScreenDimensions().x, g.screenWidth);
  MakeBar();
  bar->Initialize("Search", "", true, true);

  input->SetSelected(true);
  engine->RunFrame(0.05);  // the bar sees the selection in its update
  // The growth of the background. On the first screen it is 748 - 300 = 448, which moves the text
  // from -10 to -458 and widens it from 260 to 748 + 260 - 300 = 708.
  const float delta = static_cast<float>(g.openWidth) - 300.0f;
  EXPECT_EQ(bar->openBackgroundSize(), (Vector2{static_cast<float>(g.openWidth), 40.0f}));
  EXPECT_EQ(bar->openTextPosition(), (Vector3{-10.0f - delta, 0, 0}));
  EXPECT_EQ(bar->openTextWidth(), g.openWidth + 260 - 300);
  // One frame after selection the label already has its final width and the panel is on and
  // raised. The background's width, the title's fade and the buttons' switching off are checked
  // only once the animation has run.
  EXPECT_EQ(input->label->width(), g.openWidth - 40);
  EXPECT_TRUE(dim->gameObject()->activeSelf());
  EXPECT_EQ(dim->depth, 9);
  EXPECT_TRUE(back->enabled());
  Run(0.4);
  EXPECT_EQ(background->width(), g.openWidth);
  EXPECT_FLOAT_EQ(input->label->transform()->localPosition.x, -10.0f - delta);
  EXPECT_FLOAT_EQ(titleLabel->alpha(), 0.0f);
  EXPECT_NEAR(dim->alpha, 0.68f, 1e-4);
  EXPECT_FALSE(back->enabled()) << "the buttons rest while the player types";
  EXPECT_FALSE(close->enabled());

  input->SetSelected(false);
  // Closing follows the same pattern: the label's width and the panel's depth return at once. The
  // panel object stays active until its fade is over, so it is checked only after the run.
  engine->RunFrame(0.05);
  EXPECT_EQ(input->label->width(), 260);
  EXPECT_EQ(dim->depth, 7);
  Run(0.4);
  EXPECT_EQ(background->width(), 300);
  EXPECT_FLOAT_EQ(input->label->transform()->localPosition.x, -10.0f);
  EXPECT_FLOAT_EQ(titleLabel->alpha(), 1.0f);
  EXPECT_FALSE(dim->gameObject()->activeSelf());
  EXPECT_TRUE(back->enabled());
  EXPECT_TRUE(close->enabled());

  // The open geometry is measured once per bar.
  background->SetDimensions(100, 40);
  input->SetSelected(true);
  engine->RunFrame(0.05);
  EXPECT_EQ(bar->openBackgroundSize().x, static_cast<float>(g.openWidth));
}

// The first screen scales pixels to UI units (1024 becomes 960), while the second has equal pixel
// and manual heights and keeps its width of 1136.
INSTANTIATE_TEST_SUITE_P(TwoScreens, SearchGeometryTest,
                         testing::Values(Geometry{1024, 768, 720, 960.0f, 748},
                                         Geometry{1136, 640, 640, 1136.0f, 886}));

// Keeps the searched texts in order and, when given a bar, asks for another search from inside the
// callback.
class RecordingSearch : public HeaderBarSearchDelegate {
 public:
  void SearchWithString(const std::string& text) override {
    searches.push_back(text);
    // Without the bar's running flag this call would come straight back here and never end.
    if (bar) bar->SearchForString();  // a search asked for while one runs is ignored
  }
  std::vector<std::string> searches;
  Bar* bar = nullptr;
};

TEST_F(HeaderBarTest, SubmittingSearchesOnceAndThePlaceholderSearchesForNothing) {
  Screen(1024, 768, 720);
  MakeBar();
  bar->SearchForString();  // no delegate: nothing happens
  RecordingSearch search;
  search.bar = bar;
  bar->SearchDelegate = &search;

  input->SetSelected(true);
  input->SetValue("Rex");
  // Submitting runs the search itself, so "Rex" is recorded without a direct call to
  // SearchForString.
  input->Submit();
  EXPECT_FALSE(input->isSelected()) << "submitting deselects the field";
  // This is the placeholder text from SetUp. A value equal to it counts as no input, so an empty
  // string is searched.
  input->SetValue("Search racers");
  bar->OnTextSubmitted();
  input->SetValue("Bob\xF0\x9F\x9A\x97");  // an emoji is dropped
  bar->SearchForString();
  // Three searches were asked for and three are recorded: neither the nested calls nor the one
  // made before the delegate was set adds an entry.
  EXPECT_EQ(search.searches, (std::vector<std::string>{"Rex", "", "Bob"}));
  EXPECT_FALSE(bar->searchRunning());

  // The counter is static and carries over from other tests, so only the difference is compared.
  // Destroying the bar must close the keyboard exactly once.
  const int closes = UIInput::keyboardCloses();
  GameObject::DestroyImmediate(bar->gameObject());
  EXPECT_EQ(UIInput::keyboardCloses(), closes + 1);
}

// ---- Tabs ------------------------------------------------------------------------------------

class Tabs : public JUVTabViewLayout, public JUVTabViewDataSource, public JUVTabViewDelegate {
 public:
  // One object plays all three roles, so the order of calls between them can be recorded in one
  // place. The container is borrowed, not owned.
  explicit Tabs(GameObject* container) : container(container) {}
  int32_t NumberOfTabsInTabView(JUVTabView*) override { return count; }
  // Builds a new item on each call and hangs it under the container. The item index in missing
  // yields null, which the view must skip. The click handler is one the view should remove, so
  // staleClicks must stay 0.
  JUVTabItemView* TabItemViewForTabAtIndex(int32_t index, int32_t, JUVTabView*) override {
    if (index == missing) return nullptr;
    GameObject* o = GameObject::Create("Tab" + std::to_string(index));
    o->transform()->SetParent(container->transform(), false);
    GameObject* b = GameObject::Create("Button");
    b->transform()->SetParent(o->transform(), false);
    auto* button = b->AddComponent<UIEventButton>();
    button->OnClickCallback.Add([this](UIEventButton*) { ++staleClicks; });
    return o->AddComponent<JUVTabItemView>();
  }
  // The view gets its content through SetContentView, not as a return value. The index can be -1,
  // when there are no tabs.
  void ContentViewForTabAtIndex(int32_t index, int32_t, JUVTabView* tabView) override {
    contents.push_back(index);
    GameObject* o = GameObject::Create("Content" + std::to_string(index));
    tabView->SetContentView(o->AddComponent<JUVTabContentView>());
  }
  void TabViewDidSelectTabItem(JUVTabItemView* item, JUVTabView* tabView) override {
    selected.push_back(item->TabViewIndex);
    // Captures the focus at the moment of the callback, which shows that the view updates it
    // before telling the delegate.
    focusWhenTold = tabView->FocusViewItemIndex;
  }
  GameObject* container;
  int32_t count = 4;
  int32_t missing = 2;
  int staleClicks = 0;
  std::vector<int32_t> contents;
  std::vector<int32_t> selected;
  // Starts at a value that is neither a tab index nor the -1 of no focus, so a callback that never
  // came is noticed.
  int32_t focusWhenTold = -9;
};

// Lists each item's own tab index, which differs from its position in the list as soon as a tab is
// skipped.
std::vector<int32_t> Indices(const JUVTabView& view) {
  std::vector<int32_t> out;
  for (JUVTabItemView* item : view.TabItems()) out.push_back(item->TabViewIndex);
  return out;
}

// The layout, data source and delegate are attached step by step, with a layout after each stage
// to show what the view does without the rest.
TEST_F(HeaderBarTest, TabsRebuildWithTheirFocusOnEveryLayoutAndClick) {
  GameObject* o = Child(root, "TabView");
  GameObject* container = Child(o, "Container");
  auto* view = o->AddComponent<JUVTabView>();
  view->Initialize();
  view->Container = container->handle();
  Tabs tabs(container);

  view->LayoutSubviews();
  EXPECT_TRUE(view->TabItems().empty()) << "no layout: nothing is built";
  view->TabViewLayout = &tabs;
  view->LayoutSubviews();
  EXPECT_TRUE(view->TabItems().empty()) << "no data source: no tabs";
  EXPECT_EQ(view->FocusViewItemIndex, -1);
  // Without tabs the content is still asked for, with index -1. The single entry also shows that
  // the first layout, without a layout object, asked for nothing.
  EXPECT_EQ(tabs.contents, (std::vector<int32_t>{-1}));

  view->DataSource = &tabs;
  view->TheDelegate = &tabs;
  view->LayoutSubviews();
  EXPECT_EQ(Indices(*view), (std::vector<int32_t>{0, 1, 3})) << "the tab without an item is skipped";
  EXPECT_EQ(view->FocusViewItemIndex, 0) << "focus starts at the first tab";
  ASSERT_NE(view->ContentView(), nullptr);
  EXPECT_EQ(view->ContentView()->gameObject()->name(), "Content0");

  // Position 2 holds tab index 3, because tab 2 was skipped. That is why the click below reports
  // 3.
  JUVTabItemView* third = view->TabItems()[2];
  // Focus is set on each item by hand, so that finding it false afterwards proves that the click
  // cleared it.
  for (JUVTabItemView* item : view->TabItems()) item->Focus = true;
  auto* button = third->gameObject()->GetComponentsInChildren<UIEventButton>(true)[0];
  EXPECT_EQ(button->OnClickCallback.size(), 1u) << "the layout's own click handlers are cleared";
  // A copy, because the click rebuilds the view's own list. The old items may be read only until
  // the next frame, when they are destroyed.
  const std::vector<JUVTabItemView*> before = view->TabItems();
  // The callbacks are run directly, as these buttons have no collider that a tap could hit.
  button->MakeCall(button->OnClickCallback);
  EXPECT_EQ(tabs.staleClicks, 0);
  EXPECT_EQ(tabs.selected, (std::vector<int32_t>{3}));
  EXPECT_EQ(tabs.focusWhenTold, 3);
  for (JUVTabItemView* item : before) EXPECT_FALSE(item->Focus);
  EXPECT_EQ(tabs.contents.back(), 3);
  EXPECT_EQ(Indices(*view), (std::vector<int32_t>{0, 1, 3})) << "rebuilt";
  EXPECT_NE(view->TabItems()[2], third);
  engine->RunFrame();
  EXPECT_EQ(container->transform()->childCount(), 3) << "the old items are gone, detached first";
  EXPECT_EQ(GameObject::Find("Content0"), nullptr);

  // A click from a button outside any tab item changes nothing.
  GameObject* stray = Child(root, "Stray");
  view->TabItemViewClicked(stray->AddComponent<UIEventButton>());
  EXPECT_EQ(tabs.selected.size(), 1u);
}

}  // namespace
