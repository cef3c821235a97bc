// The expander view under a fixture owner: index paths by value, the layout pass's counting,
// opening a row with its sibling collapse, the moves and the spring, closing with its
// descendants, and taps with their sounds.
#include <gtest/gtest.h>

#include "engine/ui/ui_scroll_view.h"
#include "tests/garage/expander_fixture.h"
#include "ui/carviews/performance_curve_view.h"

namespace {

namespace T = PanelTexts;

// Drives the expander against the recording owner and checks row heights, stored cells, sounds and
// the owner's log. A test opens the panel before it touches the expander, acts through Tap or a
// direct call, and uses Settle before it reads final heights, because slides and springs need
// frames to finish. Tap goes straight to the expander without hit testing, and such a tap is
// dropped while IsAnimating is set, so settling between taps matters. Heights are mostly checked
// as differences from values read just before the action.
class ExpanderViewTest : public ExpanderFixture {
 protected:
  // Lets every slide, fade and spring end.
  void Settle() { engine->RunFor(3.0); }
  void Tap(const IndexPath& index) {
    ExpanderViewCell* cell = Row(index);
    ASSERT_NE(cell, nullptr);
    expander->ExpanderViewCellTapped(cell);
  }
  float Footer() const { return Y(expander->FooterView()); }
};

TEST_F(ExpanderViewTest, IndexPathsAreComparedByValue) {
  OpenPanel();
  ExpanderViewCell* engineRow = expander->CellForIndex({0});
  ASSERT_NE(engineRow, nullptr) << "the layout pass stores the root rows";
  auto* a = Row({0});
  auto* b = Row({1});
  const IndexPath stored{0, 2};
  // The store files a cell under the path it is given and does not look at the cell's own Index:
  // here the Engine row goes in under [0, 2].
  expander->AddCellForIndex(stored, a);
  const IndexPath other = std::vector<int>{0, 2};
  EXPECT_EQ(expander->CellForIndex(other), a) << "another list with the same entries";
  EXPECT_EQ(expander->CellForIndex({0}), engineRow) << "[0] and [0, 2] are different cells";
  EXPECT_EQ(expander->CellForIndex({0, 0}), nullptr);
  const size_t count = expander->StoredCellCount();
  expander->AddCellForIndex({0, 2}, b);
  EXPECT_EQ(expander->CellForIndex(stored), b) << "an equal path replaces";
  EXPECT_EQ(expander->StoredCellCount(), count);
  expander->AddCellForIndex({}, a);
  EXPECT_EQ(expander->CellForIndex({}), nullptr) << "the empty path is the root, never a cell";
  EXPECT_EQ(expander->StoredCellCount(), count);
}

TEST_F(ExpanderViewTest, ALayoutPassRunsTwiceAfterARaiseAndEveryTimeWhileAnimating) {
  OpenPanel();
  // Opening the panel has already run layout passes, so both flags are lowered to give the cases a
  // known start.
  expander->needsLayout = false;
  expander->IsAnimating = false;
  struct Case {
    bool animating;
    int passes;
    std::vector<bool> needs;
    std::vector<int> counts;
    // Passes in which the owner was asked for the first root row, which is how the test tells a
    // pass that did its work from one that stopped early.
    int countedPasses;
  } cases[] = {
      // Raised with the count at 0: one pass runs and keeps the flag, the next clears it and
      // stops, later ones stop at once.
      {false, 3, {true, false, false}, {1, 2, 2}, 1},
      // While animating every pass runs and nothing is counted.
      {true, 3, {true, true, true}, {0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animating);
    expander->needsLayout = true;
    expander->layoutPassCount = 0;
    expander->IsAnimating = c.animating;
    int ran = 0;
    for (int i = 0; i < c.passes; ++i) {
      // One pass may ask for the row more than once, so the counts before and after are compared
      // and a pass adds at most 1 to ran.
      const int before = host.asked[{0}];
      expander->LayoutSubviews();
      ran += host.asked[{0}] > before ? 1 : 0;
      EXPECT_EQ(expander->needsLayout, c.needs[static_cast<size_t>(i)]) << "pass " << i;
      EXPECT_EQ(expander->layoutPassCount, c.counts[static_cast<size_t>(i)]) << "pass " << i;
    }
    EXPECT_EQ(ran, c.countedPasses) << "passes that asked for the root rows";
  }
  expander->IsAnimating = false;
}

TEST_F(ExpanderViewTest, OpeningADeepRowClosesTheOpenRootRowAndMovesOnlyTheRowsAfterIt) {
  OpenPanel();
  Tap({0});
  Settle();
  ASSERT_TRUE(Row({0})->ChildrenAreExpanded);
  // The body row shows its children too, as its own layout leaves it (taps would close the
  // engine row first).
  Row({2})->ChildrenAreExpanded = true;
  Row({2})->LayoutSubviews();
  host.removedUpdates.clear();

  ExpanderViewCell* intake = Row({0, 0});
  ExpanderViewCell* turbo = Row({0, 1});
  ExpanderViewCell* hood = Row({0, 2});
  // Read before the opening and used by position below: 0 and 1 are the later siblings, 2 and 3
  // the later root rows, 4 and 5 the rows on the opened path.
  const float before[] = {Y(turbo), Y(hood), Y(Row({1})), Y(Row({2})), Y(Row({0})), Y(intake)};
  const float footer = Footer();
  // Measured while the Body row is still open, because the call below closes it and the footer
  // check needs the height it gave up.
  const float bodyChildren = UIUtilities::GetRelativeSize(Row({2})->childContainer).y;
  // One call does both jobs. It closes open root rows that are not on the path, here Body, and
  // then opens Intake; Engine is on the path [0, 0] and stays open.
  expander->ExpandChildrenForCell(intake);
  EXPECT_FALSE(Row({2})->ChildrenAreExpanded) << "the open body row closed";
  EXPECT_FALSE(Row({2})->childTable->gameObject()->activeSelf()) << "and finished closing at once";
  // Closing a sibling is immediate, so its child is reported within the same call. An animated
  // close reports only once its slide has ended.
  EXPECT_EQ(host.removedUpdates.size(), 1u) << "its one child leaves the install updates";
  EXPECT_TRUE(expander->IsAnimating);
  const float h = UIUtilities::GetRelativeSize(intake->childContainer).y;
  ASSERT_GT(h, 0.0f);
  Settle();
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_NEAR(Y(turbo), before[0] - h, 1e-3f);
  EXPECT_NEAR(Y(hood), before[1] - h, 1e-3f);
  EXPECT_NEAR(Y(Row({1})), before[2] - h, 1e-3f);
  // Body moves by h alone. Its own children lay below it, so closing them changes the footer's
  // height and not the row's.
  EXPECT_NEAR(Y(Row({2})), before[3] - h, 1e-3f);
  EXPECT_FLOAT_EQ(Y(Row({0})), before[4]) << "the rows on the path stay";
  EXPECT_FLOAT_EQ(Y(intake), before[5]);
  // Two moves add up here: with 60 units of Body children closed and 100 units opened under
  // Intake, the footer would end 40 lower than before.
  EXPECT_NEAR(Footer(), footer + bodyChildren - h, 1e-3f)
      << "the footer came back from the closed row and moved down by the opened one";
  // The checks above use local heights, which do not show where the list as a whole stands. This
  // one reads the world height and allows a wider tolerance for the spring's end.
  EXPECT_NEAR(intake->transform()->position().y, ExpanderView::kOpenedRowWorldY, 0.02f)
      << "the spring brings the opened row to its height";
  EXPECT_EQ(expander->CellShowingDetail.Get(), intake);
  EXPECT_FALSE(expander->scrollView->enabled()) << "an engine part holds the list still";
  auto* detail = dynamic_cast<PerformanceDetailCell*>(expander->CellForIndex({0, 0, 0}));
  ASSERT_NE(detail, nullptr);
  EXPECT_NE(detail->curveView->RevealTween.Get(), nullptr) << "the curve is revealed";
}

TEST_F(ExpanderViewTest, RowsWithoutStoredCellsStayAndOnlyTheFooterMoves) {
  OpenPanel();
  // The owner's rows below the first root row exist but no cell is stored for them yet.
  const float footer = Footer();
  const float wheels = Y(Row({1}));
  host.rows[{1}].children = 1;
  // Body is the last root row, so only the footer lies below it and Wheels has no reason to move.
  expander->ExpandChildrenForCell(Row({2}));
  Settle();
  const float h = UIUtilities::GetRelativeSize(Row({2})->childContainer).y;
  EXPECT_NEAR(Footer(), footer - h, 1e-3f);
  EXPECT_FLOAT_EQ(Y(Row({1})), wheels) << "a row before the path stays";
  EXPECT_EQ(expander->CellShowingDetail.Get(), nullptr) << "a category row shows no detail";
  EXPECT_TRUE(expander->scrollView->enabled()) << "a category row lets the list scroll";
}

TEST_F(ExpanderViewTest, TheScrollViewsStateAndTheDetailFollowTheRowKind) {
  // The table pairs each kind of row with its effect. Category and brand rows leave the list
  // scrolling and show no detail; parts, kits and wheels hold it still and become the cell showing
  // detail; only the engine part and the kit also reveal a curve.
  struct Case {
    IndexPath path;
    // Rows to open first, outermost first. A deeper row has no cell until its parent has been
    // opened, so [1, 0, 0] needs [1] and then [1, 0].
    std::vector<IndexPath> before;
    bool scrolls;
    bool detail;
    bool curve;
  } cases[] = {
      {{0}, {}, true, false, false},
      {{0, 0}, {{0}}, false, true, true},
      {{0, 1}, {{0}}, false, true, true},
      {{1, 0}, {{1}}, true, false, false},
      {{1, 0, 0}, {{1}, {1, 0}}, false, true, false},
      {{2, 0}, {{2}}, false, true, false},
  };
  OpenPanel();
  for (const Case& c : cases) {
    // A deep row may not have been made yet at this point, so the trace names the root row of the
    // case instead.
    SCOPED_TRACE(CatalogueOwner::Name(Row(c.path.size() == 1 ? c.path : IndexPath{c.path[0]})));
    // Each case starts from a closed list. Without this, rows left open by the case before would
    // be closed by the next opening and could change the scroll state under test.
    expander->CollapseAllAnimated(false);
    expander->IsAnimating = false;
    for (const IndexPath& p : c.before) {
      expander->ExpandChildrenForCell(Row(p));
      Settle();
    }
    ExpanderViewCell* cell = Row(c.path);
    ASSERT_NE(cell, nullptr);
    expander->ExpandChildrenForCell(cell);
    Settle();
    EXPECT_EQ(expander->scrollView->enabled(), c.scrolls);
    EXPECT_EQ(expander->CellShowingDetail.Get() == cell, c.detail);
    IndexPath first = c.path;
    first.push_back(0);
    auto* detail = dynamic_cast<PerformanceDetailCell*>(expander->CellForIndex(first));
    PerformanceCurveView* curve = detail ? detail->curveView.Get() : nullptr;
    EXPECT_EQ(curve && curve->RevealTween.Get(), c.curve);
    // The handle is cleared so that a later look at the same curve cannot mistake this reveal for
    // a new one.
    if (curve) curve->RevealTween = {};
  }
}

TEST_F(ExpanderViewTest, ClosingClosesTheOpenDescendantsMovesTheRowsBackAndEndsTheirUpdates) {
  OpenPanel();
  Tap({0});
  Settle();
  Tap({0, 0});
  Settle();
  // This local hides the fixture's engine for the rest of the test. Settle is a method of its own
  // and still runs the real one.
  ExpanderViewCell* engine = Row({0});
  ExpanderViewCell* intake = Row({0, 0});
  ASSERT_TRUE(intake->ChildrenAreExpanded);
  const float footerOpen = Footer();
  const float wheelsOpen = Y(Row({1}));
  // Measured while Intake is open. The rows below come back by exactly this height, although
  // Intake closes as well as Engine.
  const float h = UIUtilities::GetRelativeSize(engine->childContainer).y;
  host.removedUpdates.clear();
  const int backwards = Sound(SoundNames::kBackward.name);
  Tap({0});
  EXPECT_EQ(Sound(SoundNames::kBackward.name), backwards + 1);
  EXPECT_FALSE(intake->ChildrenAreExpanded) << "the open descendant closes first";
  EXPECT_FALSE(intake->childTable->gameObject()->activeSelf());
  EXPECT_TRUE(expander->IsAnimating);
  EXPECT_TRUE(host.removedUpdates.empty()) << "updates end when the slide has ended";
  Settle();
  EXPECT_FALSE(expander->IsAnimating);
  EXPECT_FALSE(engine->ChildrenAreExpanded);
  EXPECT_NEAR(Footer(), footerOpen + h, 1e-3f);
  EXPECT_NEAR(Y(Row({1})), wheelsOpen + h, 1e-3f);
  // Comparing whole lists also checks order and count: the three direct children in row order,
  // with no entry for the detail row under Intake.
  EXPECT_EQ(host.removedUpdates,
            (std::vector<ExpanderViewCell*>{intake, Row({0, 1}), Row({0, 2})}));
  EXPECT_FALSE(engine->childTable->gameObject()->activeSelf()) << "the row finished closing";
  // The slide moves the table, so it has to return to its start position or the next opening would
  // begin from the wrong place.
  EXPECT_EQ(engine->childTable->transform()->localPosition, engine->tableStartPosition);
  EXPECT_TRUE(expander->scrollView->enabled());

  // The immediate form ends in the same call.
  Tap({1});
  Settle();
  host.removedUpdates.clear();
  const float footer = Footer();
  const float wheelChildren = UIUtilities::GetRelativeSize(Row({1})->childContainer).y;
  // There is no Settle after this call: without animation the heights, the update removal and the
  // lowered flag must all be in place on return.
  expander->CollapseChildrenForCell(Row({1}), false);
  EXPECT_FALSE(Row({1})->ChildrenAreExpanded);
  EXPECT_NEAR(Footer(), footer + wheelChildren, 1e-3f);
  EXPECT_EQ(host.removedUpdates.size(), 1u);
  EXPECT_FALSE(expander->IsAnimating);
}

TEST_F(ExpanderViewTest, TapsSelectOpenOrNothingAndButtonsReachTheOwnerAfterTheClick) {
  OpenPanel();
  Tap({0});
  Settle();
  host.events.clear();
  // A row without children is only selected.
  Tap({0, 2});
  EXPECT_EQ(host.events, std::vector<std::string>{"select Hood"});
  EXPECT_FALSE(expander->IsAnimating);
  // While a slide runs a tap changes nothing.
  Tap({0, 1});
  ASSERT_TRUE(expander->IsAnimating);
  host.events.clear();
  // The first tap would open Intake and the second would close Engine, so the checks below would
  // catch either one getting through.
  Tap({0, 0});
  Tap({0});
  EXPECT_TRUE(host.events.empty());
  EXPECT_FALSE(Row({0, 0})->ChildrenAreExpanded);
  EXPECT_TRUE(Row({0})->ChildrenAreExpanded);
  Settle();
  // Through the row's own tap target, by path.
  host.events.clear();
  const std::string turbo =
      "UI Root/MenuRoot/Panel/Expander/Table/Engine/Children/Turbo/CellButton";
  // The probe runs first so that a failure names its reason and the object that was hit, which the
  // tap alone would not report.
  const UIDriveResult probe = UIDriver::Probe(turbo);
  ASSERT_TRUE(probe.delivered) << probe.reason << " hit "
                               << (probe.hit ? UIDriver::PathOf(probe.hit)
                                             : std::string("nothing"));
  ASSERT_TRUE(AlertsFixture::Tap("Panel/Expander/Table/Engine/Children/Turbo/CellButton"));
  Settle();
  EXPECT_FALSE(Row({0, 1})->ChildrenAreExpanded) << "a second tap closes it";
  // Turbo was opened above, so this tap closes it, and the owner is still told of a selection.
  EXPECT_EQ(host.events, std::vector<std::string>{"select Turbo"});

  // Buttons and preview taps: the click plays first, then the owner hears of it.
  host.events.clear();
  const int clicks = Sound(SoundNames::kClick.name);
  static_cast<PartCell*>(Row({0, 2}))->buyButton->OnClick();
  Tap({0, 0});
  Settle();
  auto* detail = dynamic_cast<PerformanceDetailCell*>(Row({0, 0, 0}));
  ASSERT_NE(detail, nullptr);
  // The fixture sets detail rows up with a curve, so the cell is switched to its description form
  // before its tap button is used.
  detail->Initialize(PerformanceDetail::Type::Description, CGRect{});
  ASSERT_TRUE(AlertsFixture::Tap(detail->tapButton));
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"button BuyButton Hood", "select Intake", "unity"}));
  // Each count already includes the click of its own tap, which proves that the sound started
  // before the owner was called.
  EXPECT_EQ(host.clicksAtButton, (std::vector<int>{clicks + 1, clicks + 2}));

  // A header tap opens without the animation test and plays the forward sound once.
  const int forwards = Sound(SoundNames::kForward.name);
  host.events.clear();
  // Raised by hand to show the difference from a row tap, which would be dropped in this state.
  expander->IsAnimating = true;
  expander->HeaderViewTappedForCell(Row({2}));
  EXPECT_TRUE(Row({2})->ChildrenAreExpanded);
  EXPECT_EQ(Sound(SoundNames::kForward.name), forwards + 1);
  EXPECT_TRUE(host.events.empty()) << "a row with children is not selected from its header";
  Settle();
  host.events.clear();
  expander->HeaderViewTappedForCell(Row({0, 2}));
  EXPECT_EQ(host.events, std::vector<std::string>{"select Hood"}) << "without children: selected";
  EXPECT_TRUE(expander->needsLayout);
}

TEST_F(ExpanderViewTest, ANewHeaderOrFooterTakesThePlaceOfTheOldOne) {
  OpenPanel();
  UIView* footer = expander->FooterView();
  ASSERT_NE(footer, nullptr) << "the panel's footer";
  auto* header = Child(expander->gameObject(), "Header")->AddComponent<UIView>();
  auto* other = Child(expander->gameObject(), "OtherHeader")->AddComponent<UIView>();
  expander->SetHeaderView(header);
  EXPECT_EQ(expander->HeaderView(), header);
  expander->SetHeaderView(other);
  EXPECT_EQ(expander->HeaderView(), other);
  // The replaced header is switched off, not destroyed at once, so the old pointer can still be
  // read here.
  EXPECT_FALSE(header->gameObject()->activeSelf()) << "the old header leaves";
  expander->SetFooterView(nullptr);
  EXPECT_FALSE(footer->gameObject()->activeSelf());
  EXPECT_EQ(expander->FooterView(), nullptr);
  // Raising the flag is not enough by itself. The count must go back to 0 too, or the next pass
  // would clear the flag and stop without laying anything out.
  expander->needsLayout = true;
  expander->layoutPassCount = 0;
  expander->LayoutSubviews();  // no footer to place
  Tap({0});
  Settle();
  EXPECT_TRUE(Row({0})->ChildrenAreExpanded) << "rows open without a footer";
}

TEST_F(ExpanderViewTest, AnOwnerAnsweringNoCellOrNegativeCountsBreaksNothing) {
  // Set before the panel opens, so the first layout already meets the negative count and must
  // treat it as no rows.
  host.rootRows = -2;
  OpenPanel();
  EXPECT_EQ(expander->StoredCellCount(), 0u);
  host.rootRows = 3;
  host.rows[{0}].children = 4;  // the fourth child has no row: no cell
  host.rows[{0, 1}].children = -1;
  // The panel was laid out with no rows, so a new pass is requested to pick up the changed counts.
  expander->needsLayout = true;
  expander->layoutPassCount = 0;
  expander->LayoutSubviews();
  Tap({0});
  Settle();
  EXPECT_TRUE(Row({0})->ChildrenAreExpanded);
  EXPECT_EQ(expander->CellForIndex({0, 3}), nullptr);
  host.events.clear();
  Tap({0, 1});
  EXPECT_EQ(host.events, std::vector<std::string>{"select Turbo"}) << "no children: selected";
  Tap({0});
  Settle();
  EXPECT_FALSE(Row({0})->ChildrenAreExpanded);
  EXPECT_FALSE(expander->IsAnimating);
  expander->RemoveInstallUpdateForExpanderViewCell(nullptr);
  expander->ExpandChildrenForCell(nullptr);
  expander->CollapseChildrenForCell(nullptr, true);
  // With the owner gone the expander must still take a removal request and answer 0 children
  // instead of reaching through a null pointer.
  expander->expanderViewDataSource = nullptr;
  expander->RemoveInstallUpdateForExpanderViewCell(Row({0}));
  EXPECT_EQ(expander->NumberOfChildrenForIndex({0}), 0);
}

TEST_F(ExpanderViewTest, RefreshingAsksAgainForPartKitPaintAndWheelRowsOnly) {
  OpenPanel();
  Tap({0});
  Settle();
  Tap({1});
  Settle();
  Tap({1, 0});
  Settle();
  // Opening the rows has already asked for cells, so the counts are cleared to leave only what the
  // refresh asks.
  host.asked.clear();
  expander->RefreshPartCells();
  // Opening Wheels closed Engine, yet Engine's three children are expected here: cells of a closed
  // row stay stored and are refreshed too. The whole map is compared, so one extra request would
  // fail the test.
  std::map<IndexPath, int> expected{{{0, 0}, 1}, {{0, 1}, 1}, {{0, 2}, 1}, {{1, 0, 0}, 1}};
  EXPECT_EQ(host.asked, expected) << "categories, brands and detail rows are skipped";
}

}  // namespace
