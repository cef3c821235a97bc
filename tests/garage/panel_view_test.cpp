// The panel under a fixture owner: opening and closing with their animations, the header moving
// between the panel and the expander, the installing tab's place, the header's colour, images
// and perk badge, and two panels on the upgrades carousel.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/device_targeting_util.h"
#include "garage/install/part_helper.h"
#include "model/turf_war.h"
#include "player/user_data_manager.h"
#include "tests/garage/expander_fixture.h"
#include "tests/support/device_flags_override.h"
#include "ui/lists/ui_upgrades_cycler.h"

namespace {

namespace T = PanelTexts;

// The helpers read panel and expander at the moment of the call and test neither for null, so a
// test sets both first. Header() and Tab() keep naming the same transforms while these change
// parent, so the tests compare parent().
class PanelViewTest : public ExpanderFixture {
 protected:
  void SetUp() override {
    ExpanderFixture::SetUp();
    Localization::Set(std::string(T::kPartInstallingKey), "part installing");
    Localization::Set(std::string(T::kPartsInstallingKey), "parts installing");
    Localization::Set(std::string(T::kPerkTitleKey), "Turf perk");
    Localization::Set(std::string(T::kPerkValueKey), "{0}% off");
    deviceFlags.SetLowMemory(false);
  }
  void TearDown() override {
    // The city list sits in a shared instance that outlives the test, so a perk left there would
    // show up on panels of the next one.
    UserDataManager::SharedInstance().SetTeamTurfWarCities({});
    ExpanderFixture::TearDown();
  }
  Transform* Header() const { return panel->headerContainer; }
  Transform* Tab() const { return panel->partsInstallingTab->transform(); }
  Transform* Footer() const { return expander->FooterView()->transform(); }
  float TabAlpha() const { return panel->partsInstallingTab->InstallingPanel->alpha; }

  testsupport::DeviceFlagsOverride deviceFlags;
};

TEST_F(PanelViewTest, OpeningAndClosingMoveTheHeaderAndTheTabOverTheirDurations) {
  panel = MakePanel(host);
  expander = panel->PanelViewExpanderView();
  ASSERT_NE(expander, nullptr);
  EXPECT_FALSE(expander->gameObject()->activeSelf()) << "collapsed: the expander stays hidden";
  EXPECT_FALSE(panel->perkBadge->gameObject()->activeSelf()) << "and so does the badge";
  EXPECT_EQ(Tab()->parent(), Header());
  EXPECT_FLOAT_EQ(Tab()->localPosition.y, PanelView::kTabClosedY);
  // Taken before the tap and in world space: at the end the header hangs under the expander, where
  // its local position no longer compares with expandedHeaderPosition.
  const Vector3 expandedWorld = panel->transform()->TransformPoint(panel->expandedHeaderPosition);
  const int forwards = Sound(SoundNames::kForward.name);
  const int clicks = Sound(SoundNames::kClick.name);

  ASSERT_TRUE(Tap(panel->topButton));
  EXPECT_EQ(Sound(SoundNames::kClick.name), clicks + 1);
  EXPECT_EQ(Sound(SoundNames::kForward.name), forwards + 1);
  EXPECT_EQ(host.events, std::vector<std::string>{"will expand"});
  EXPECT_TRUE(panel->IsExpanded());
  EXPECT_TRUE(expander->IsAnimating);
  EXPECT_NE(expander->CellForIndex({2}), nullptr) << "the root rows are laid out at once";
  engine->RunFor(0.2);
  EXPECT_TRUE(expander->IsAnimating) << "0.3 s have not passed";
  // The header stays a child of the panel while it moves and changes parent at the end; the scroll
  // view is off until then.
  EXPECT_EQ(Header()->parent(), panel->transform());
  EXPECT_FALSE(expander->scrollView->enabled());
  engine->RunFor(0.2);
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_EQ(Header()->parent(), expander->transform()) << "the header scrolls with the rows";
  EXPECT_NEAR(Header()->position().y, expandedWorld.y, 1e-4f);
  EXPECT_EQ(Tab()->parent(), Footer());
  EXPECT_FLOAT_EQ(Tab()->localPosition.y, PanelView::kTabOpenY);
  EXPECT_FLOAT_EQ(TabAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel->collapsedOnlyView->gameObject()->GetComponent<UIWidget>()->alpha(), 0.0f);
  auto* drag = panel->headerDragArea->gameObject()->GetComponent<UIDragScrollView>();
  EXPECT_EQ(drag->scrollView, expander->scrollView.Get()) << "dragging the header scrolls";
  EXPECT_EQ(expander->panel->clipOffset, Vector2(0.0f, 0.0f));
  EXPECT_TRUE(expander->scrollView->enabled());

  expander->ExpanderViewCellTapped(Row({0}));
  engine->RunFor(1.0);
  expander->ExpanderViewCellTapped(Row({0, 0}));
  engine->RunFor(1.0);
  ASSERT_TRUE(Row({0, 0})->ChildrenAreExpanded);
  host.events.clear();
  const int releases = UIPanel::inactiveDrawCallReleases();
  const int backwards = Sound(SoundNames::kBackward.name);
  panel->bottomButton->OnClick();
  EXPECT_EQ(Sound(SoundNames::kBackward.name), backwards + 1);
  // Checked before another frame runs: the release of draw calls, the change of state and the
  // header's return to the panel all happen within the click itself.
  EXPECT_GT(UIPanel::inactiveDrawCallReleases(), releases);
  EXPECT_FALSE(panel->IsExpanded());
  EXPECT_TRUE(expander->IsAnimating);
  EXPECT_EQ(Header()->parent(), panel->transform());
  engine->RunFor(0.2);
  EXPECT_TRUE(Row({0})->ChildrenAreExpanded) << "rows close when the header is down";
  engine->RunFor(0.15);
  EXPECT_FALSE(Row({0})->ChildrenAreExpanded);
  EXPECT_FALSE(Row({0, 0})->ChildrenAreExpanded);
  EXPECT_FALSE(expander->gameObject()->activeSelf());
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_EQ(Tab()->parent(), Header());
  EXPECT_FLOAT_EQ(Tab()->localPosition.y, PanelView::kTabClosedY);
  EXPECT_FLOAT_EQ(Header()->localPosition.y, 0.0f);
  EXPECT_LT(TabAlpha(), 1.0f) << "the tab fades back in";
  // The fade outlasts the closing: the tab is still partly transparent at 0.35 s and opaque by
  // 0.55 s.
  engine->RunFor(0.2);
  EXPECT_FLOAT_EQ(TabAlpha(), 1.0f);
  EXPECT_EQ(host.events, (std::vector<std::string>{"will collapse", "remove installing updates"}));
}

// The end state must be the same whichever way it is reached. Open, the header is under the
// expander and the tab under the footer; closed, the tab is back under the header and the expander
// is hidden. IsAnimating is down in both.
TEST_F(PanelViewTest, TheImmediateFormsAndAnInterruptedOpeningEndWithoutAStuckFlag) {
  OpenPanel();
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_EQ(Header()->parent(), expander->transform());
  EXPECT_EQ(Tab()->parent(), Footer());
  EXPECT_TRUE(expander->scrollView->enabled());
  expander->ExpanderViewCellTapped(Row({1}));
  engine->RunFor(1.0);
  // No frame runs between this call and the checks, so the unanimated form must finish its work
  // before it returns.
  panel->CollapseAnimated(false);
  EXPECT_FALSE(Row({1})->ChildrenAreExpanded) << "every open row closes without animation";
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_FALSE(expander->gameObject()->activeSelf());
  EXPECT_EQ(Tab()->parent(), Header());
  EXPECT_FLOAT_EQ(Header()->localPosition.y, 0.0f);

  // Open, and close before the opening has ended: the late opening changes nothing.
  ASSERT_TRUE(Tap(panel->topButton));
  // 0.1 s is inside the 0.3 s opening, and the same button now closes. The full second that
  // follows is longer than both moves together, so an end step left over from the opening would
  // have run before the checks.
  engine->RunFor(0.1);
  ASSERT_TRUE(Tap(panel->topButton));
  engine->RunFor(1.0);
  EXPECT_FALSE(panel->IsExpanded());
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_FALSE(expander->gameObject()->activeSelf());
  EXPECT_EQ(Header()->parent(), panel->transform());
  EXPECT_EQ(Tab()->parent(), Header());
  // Close, and open again before the closing has ended: the late closing hides nothing.
  panel->ExpandAnimated(false);
  // The mirror case: the first tap closes, the second reopens. A leftover end step of the closing
  // would hide the expander and pull the tab back to the header.
  ASSERT_TRUE(Tap(panel->topButton));
  engine->RunFor(0.1);
  ASSERT_TRUE(Tap(panel->topButton));
  engine->RunFor(1.0);
  EXPECT_TRUE(panel->IsExpanded());
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_TRUE(expander->gameObject()->activeSelf());
  EXPECT_EQ(Header()->parent(), expander->transform());
  EXPECT_EQ(Tab()->parent(), Footer());
  panel->CollapseAnimated(false);

  // A drag of the list while the panel opens: the opening still ends.
  panel->CollapseAnimated(false);
  ASSERT_TRUE(Tap(panel->topButton));
  engine->RunFor(0.1);
  // Press, 40-unit drag and release all fall inside the opening. The gesture must not cut off the
  // end step that lowers the flag and hands the header to the expander.
  expander->scrollView->Press(true);
  expander->scrollView->Drag({0.0f, -40.0f});
  expander->scrollView->Press(false);
  engine->RunFor(1.0);
  EXPECT_TRUE(panel->IsExpanded());
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_EQ(Header()->parent(), expander->transform());
  panel->CollapseAnimated(false);

  // Closing with nothing open leaves the flag to the panel, which clears it.
  OpenPanel();
  // No row is open, so there is no row animation whose end could lower the flag. The panel finds
  // it raised already and still has to lower it when its own closing ends.
  expander->CollapseAllAnimated(true);
  EXPECT_TRUE(expander->IsAnimating);
  panel->CollapseAnimated(true);
  engine->RunFor(1.0);
  EXPECT_FALSE(expander->IsAnimating);
}

TEST_F(PanelViewTest, TheHeaderTintFollowsTheCategoryTable) {
  panel = MakePanel(host);
  struct Case {
    int category;
    Color color;
  } cases[] = {{1, {0.0f, 0.44f, 0.627f, 1.0f}},
               {25, {0.0f, 0.439f, 0.627f, 1.0f}},
               {23, {0.561f, 0.024f, 0.075f, 1.0f}},
               {78, {0.51f, 0.122f, 0.224f, 1.0f}},
               {99, Color::white()},
               {-1, Color::white()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    // One panel takes the cases in turn, so 99, coming after 78, also shows that white is written
    // over the previous tint and not merely left as a default.
    panel->SetBackgroundImageColor(c.category);
    EXPECT_EQ(panel->backgroundWidget->color, c.color);
  }
}

TEST_F(PanelViewTest, HeaderImagesFollowTheMemoryClassAndOnlyTyresGetAnOverlayOnce) {
  // The path depends on the memory flag, so a local override is in force just while the path is
  // worked out. The loop below can then register textures for both device classes.
  const auto path = [](bool lowMemory, const std::string& tail) {
    testsupport::DeviceFlagsOverride flags;
    flags.SetLowMemory(lowMemory);
    return DeviceTargetingUtil::GetTexturePath(T::kUpgradeTextureFolder,
                                               std::string(T::kHeaderImagePrefix) + tail);
  };
  for (bool low : {false, true}) {
    // The two sizes tell which texture was loaded and whether it was doubled: 16 doubled is 32,
    // while 64 stays 64. The wrong texture would give 128 on a low-memory device and 16 on the
    // other.
    const int size = low ? 16 : 64;
    for (const std::string tail : {"tires", "tires_overlay", "engine"}) {
      Resources::RegisterAsset(path(low, tail),
                               [size] { return std::make_shared<Texture2D>(size, size / 2); });
    }
  }
  struct Case {
    bool lowMemory;
    int category;
    std::string image;
    int width;
    bool overlay;
  } cases[] = {
      {false, 23, "tires", 64, true},
      {true, 23, "tires", 32, true},
      {false, 35, "engine", 64, false},
      {true, 35, "engine", 32, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + (c.lowMemory ? " low" : ""));
    deviceFlags.SetLowMemory(c.lowMemory);
    // Each case gets a new panel because the overlay is filled once per panel: one left from a
    // tyre case would still be there in the engine case.
    panel = MakePanel(host);
    panel->SetHeaderImage(c.image, c.category);
    ASSERT_NE(panel->headerTexture->mainTexture, nullptr);
    EXPECT_EQ(panel->headerTexture->width(), c.width) << "doubled on low-memory devices";
    EXPECT_EQ(panel->headerOverlayTexture->mainTexture != nullptr, c.overlay);
    if (c.overlay) {
      EXPECT_EQ(panel->headerOverlayTexture->width(), c.width);
      // Shown once: a second header keeps the overlay as it is.
      panel->SetHeaderImage(c.image, c.category);
      EXPECT_EQ(panel->headerOverlayTexture->width(), c.width);
    }
  }
  // An image that is not there leaves the widget empty.
  deviceFlags.SetLowMemory(false);
  panel = MakePanel(host);
  // Category 23 can have an overlay and "tires_overlay" is registered by now, yet the overlay
  // stays empty too: it is not shown without its header image.
  panel->SetHeaderImage("nothing", 23);
  EXPECT_EQ(panel->headerTexture->mainTexture, nullptr);
  EXPECT_EQ(panel->headerOverlayTexture->mainTexture, nullptr);
  GameObject::Destroy(panel->gameObject());
  engine->RunFrame();
}

TEST_F(PanelViewTest, TheFirstPerkTheTeamHoldsDecidesTheBadge) {
  namespace H = PartHelperTexts;
  const std::string engineText(H::EnginePerkCategoryDescription);
  const std::string bodyText(H::BodyPerkCategoryDescription);
  const std::string tireText(H::TirePerkCategoryDescription);
  // The rows show that type 3 goes with whatever text the header has, and wins even when listed
  // after type 9. Otherwise one held type decides, and no badge appears if its text is not the
  // header's: with 9 and 11 held the body text gets none, although 11 fits that text in the next
  // row. The sign of the value is dropped, so -10 reads "10% off".
  struct Case {
    std::vector<std::pair<int, int>> perks;  // type, value
    std::string text;
    bool badge;
    std::string value;
  } cases[] = {
      {{}, engineText, false, ""},
      {{{3, -10}}, "Anything", true, "10% off"},
      {{{9, 5}}, engineText, true, "5% off"},
      {{{9, 5}, {11, 7}}, bodyText, false, ""},
      {{{11, 7}, {12, 4}}, bodyText, true, "7% off"},
      {{{12, 4}}, tireText, true, "4% off"},
      {{{12, 4}}, bodyText, false, ""},
      {{{9, 5}, {3, 2}}, bodyText, true, "2% off"},
  };
  panel = MakePanel(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.perks.size()));
    UserDataManager::TeamList<TurfWarCity> cities;
    for (auto [type, value] : c.perks) {
      auto city = std::make_shared<TurfWarCity>();
      city->PerkType = type;
      city->Value = value;
      cities.push_back(city);
    }
    // The list must be in place before SetHeaderDescription, which settles the badge when it is
    // called. Clearing the label in between makes an empty value mean "not written" and not a text
    // from the row before.
    UserDataManager::SharedInstance().SetTeamTurfWarCities(cities);
    panel->perkValueLabel->SetText("");
    panel->SetHeaderDescription(c.text);
    EXPECT_EQ(panel->headerDescriptionLabel->text(), c.text);
    EXPECT_EQ(panel->perkBadge->gameObject()->activeSelf(), c.badge);
    EXPECT_EQ(panel->perkValueLabel->text(), c.value);
    if (c.badge) {
      EXPECT_EQ(panel->perkTitleLabel->text(), "Turf perk");
    }
  }
}

TEST_F(PanelViewTest, TheTabCountsTheInstallingPartsInWords) {
  panel = MakePanel(host);
  PartsInstallingTabView* tab = panel->partsInstallingTab.Get();
  auto* word = tab->PartsInstallingLabel.Get();
  auto* value = tab->PartsInstallingValueLabel.Get();
  ASSERT_TRUE(word && value);
  EXPECT_EQ(tab->TotalParts(), 0);
  EXPECT_FLOAT_EQ(word->color.a, 0.0f) << "nothing installing: the tab is transparent";
  struct Case {
    int count;
    std::string value, word;
  } cases[] = {
      {1, "1", "part installing"}, {2, "2", "parts installing"}, {12, "12", "parts installing"}};
  for (const Case& c : cases) {
    // The count goes in through the panel and is read back from the panel and from its tab, so the
    // two must agree. Of these cases 1 alone takes the singular.
    panel->SetTotalInstallingParts(c.count);
    EXPECT_EQ(panel->TotalInstallingParts(), c.count);
    EXPECT_EQ(tab->TotalParts(), c.count);
    EXPECT_EQ(value->text(), c.value);
    EXPECT_EQ(word->text(), c.word);
    EXPECT_EQ(word->color, Color::white());
  }
  panel->SetTotalInstallingParts(0);
  EXPECT_FLOAT_EQ(value->color.a, 0.0f);
  EXPECT_FLOAT_EQ(
      tab->transform()->Find("TabBackground")->gameObject()->GetComponent<UIWidget>()->color.a,
      0.0f);
}

// Two panels as pages of the upgrades carousel.
class PanelPages : public IUIScrollCyclerDataSource, public IUpgradesCyclerDataSource {
 public:
  PanelPages(PanelViewTest* test, CatalogueOwner& host) : test_(test), host_(host) {}
  // Must be set before the carousel asks for its first view: CreateView calls it without a check,
  // and an empty std::function throws.
  std::function<PanelView*(CatalogueOwner&, const std::string&)> make;
  std::vector<PanelView*> panels;
  int willCollapse = 0;
  int NumberOfViews() override { return 2; }
  Transform* CreateView() override {
    PanelView* p = make(host_, "Page" + std::to_string(panels.size()));
    panels.push_back(p);
    return p->transform();
  }
  void ConfigureViewAtIndex(int index, Transform* view) override {
    if (auto* p = view->gameObject()->GetComponent<PanelView>()) p->Index = index;
  }
  void WillCollapsePanel(IUpgradePanelView*) override { ++willCollapse; }
  void CyclerDidCleanUp() override {}

 private:
  PanelViewTest* test_;
  CatalogueOwner& host_;
};

TEST_F(PanelViewTest, TwoPanelsOnTheCarouselAppearRefreshAndCollapse) {
  GameObject* o = Child(nav().GetMenuRoot()->gameObject(), "Pages");
  auto* clip = o->AddComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  clip->baseClipRegion = {0, 0, 600, 700};
  o->AddComponent<UIScrollView>();
  auto* carousel = o->AddComponent<UIUpgradesCycler>();
  PanelPages pages(this, host);
  pages.make = [this](CatalogueOwner& owner, const std::string& name) {
    GameObject* made = UIUtilities::InstantiatePrefab(
        std::string(T::kPanelViewPrefab), name, nav().GetMenuRoot(), Vector3{}, Vector3::one());
    auto* p = made->GetComponent<PanelView>();
    p->GetUIComponents();
    p->Initialize(&owner);
    return p;
  };
  // Both sources have to be in place before ReloadData, which builds the pages; PanelPages fills
  // the two roles at once.
  carousel->DataSourceDelegate = &pages;
  carousel->upgradesDataSource = &pages;
  engine->RunFrame();
  carousel->ReloadData();
  engine->RunFor(1.0);
  ASSERT_EQ(carousel->GetPanelViews().size(), 2u);
  carousel->PanelViewsDidAppear();
  for (PanelView* p : pages.panels) EXPECT_TRUE(p->gameObject()->activeSelf());

  PanelView* first = pages.panels[0];
  first->ExpandAnimated(false);
  first->PanelViewExpanderView()->ExpanderViewCellTapped(Row({0}));
  engine->RunFor(1.0);
  // Opening the panel and its row may have asked for cells already; clearing the counts leaves
  // those of the refresh alone.
  host.asked.clear();
  carousel->RefreshAllPartCells();
  const IndexPath intake{0, 0};
  EXPECT_EQ(host.asked[intake], 1) << "the open panel's part rows are asked again";
  // count() is used because operator[] would insert the key it looks up. The refresh reaches the
  // part row {0, 0} and leaves its parent row {0} alone.
  EXPECT_EQ(host.asked.count(IndexPath{0}), 0u);

  carousel->CloseOpenedPanels();
  EXPECT_EQ(pages.willCollapse, 1) << "only the open panel";
  engine->RunFor(1.0);
  EXPECT_FALSE(first->IsExpanded());
  EXPECT_FALSE(first->PanelViewExpanderView()->IsAnimating);
  EXPECT_FALSE(Row({0})->ChildrenAreExpanded);
  EXPECT_FALSE(pages.panels[1]->IsExpanded());
}

}  // namespace
