// The part, kit, category and paint rows of the expandable panel, made from their prefabs and
// owned by a fixture owner: install times, video texts, the name clamp, locking, opening and
// closing, and the action buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/ui_sprite.h"
#include "garage/panel/kit_cell.h"
#include "garage/panel/part_cell.h"
#include "model/extra_login_info.h"
#include "tests/garage/panel_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/juv_badge_buttons.h"

namespace {

namespace T = PanelTexts;
// Stands for a time that is no number. Every ordered comparison with it is false, and the tables
// below expect rows to treat it as an installation still running.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PanelRowsTest : public PanelFixture {};

std::string PriceText(ExpanderViewCell* cell) {
  auto* hurry = PanelFixture::Part<JUVActionPriceButton>(cell, T::kHurryUpButton);
  auto* label = hurry ? dynamic_cast<UILabel*>(hurry->AccessoryA.Get()) : nullptr;
  return label ? label->text() : "<none>";
}

// The child is used without a check, so the prefab must have a rush button; it may be inactive.
float HurryY(ExpanderViewCell* cell) {
  return cell->transform()->Find(std::string(T::kHurryUpButton))->localPosition.y;
}

std::string BackgroundName(ExpanderViewCell* cell) {
  return PanelFixture::Part<UISprite>(cell, T::kBackground)->spriteName();
}

TEST_F(PanelRowsTest, SetInstallTimeLaysOutEachRowKindByTimeAndRushCost) {
  // The order must match the prefabs array below, which is indexed by these values.
  enum Kind { kPart, kKit, kCategory };
  // A row installs when its time is above zero or NaN. A part with rush cost 0 is FREE, hides the
  // watch button and moves the rush button to -55, while -3 is shown as it is. A category treats
  // -4 like 0, as FREE. A kit keeps its watch button and its layout at any cost.
  struct Case {
    Kind kind;
    double seconds;
    int rush;
    bool installing;
    bool watch;
    std::string price;
    float y;  // NaN: where the prefab put it
  } cases[] = {
      {kPart, 0, 10, false, false, "", NAN},
      {kPart, -5, 10, false, false, "", NAN},
      {kPart, 120, 10, true, true, "10", -27},
      {kPart, 120, -3, true, true, "-3", -27},
      {kPart, 120, 0, true, false, "FREE", -55},
      {kPart, kNaN, 5, true, true, "5", -27},
      {kKit, 0, 10, false, false, "", NAN},
      {kKit, 120, 10, true, true, "10", NAN},
      {kKit, 120, 0, true, true, "FREE", NAN},
      {kKit, kNaN, 0, true, true, "FREE", NAN},
      {kCategory, -1, 10, false, false, "", NAN},
      {kCategory, 120, 1, true, true, "1", -84},
      {kCategory, 120, 0, true, false, "FREE", -113},
      {kCategory, 120, -4, true, false, "FREE", -113},
  };
  const std::string_view prefabs[] = {T::kCarPartCellPrefab, T::kKitCellPrefab,
                                      T::kPartCategoryCellPrefab};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.seconds) + " " +
                 std::to_string(c.rush));
    // Asking for the base type lets one loop drive all three kinds of row through the same call.
    ExpanderViewCell* cell = Make<ExpanderViewCell>(prefabs[c.kind]);
    // Read before the call, since the call may move the button.
    const float startY = HurryY(cell);
    cell->SetInstallTime(c.seconds, "1m 2s", c.rush);
    EXPECT_EQ(Active(cell, T::kHurryUpButton), c.installing);
    EXPECT_EQ(Active(cell, T::kWatchButton), c.watch);
    EXPECT_EQ(BackgroundName(cell), c.installing ? T::kInstallingSprite : T::kClosedSprite);
    auto* time = Part<UILabel>(cell, T::kInstallTime);
    if (c.installing) {
      EXPECT_EQ(time->text(), "1m 2s");
      EXPECT_EQ(PriceText(cell), c.price);
      // NaN equals nothing, not even itself, so it is tested with isnan and replaced by the
      // position the row started with.
      EXPECT_FLOAT_EQ(HurryY(cell), std::isnan(c.y) ? startY : c.y);
    } else if (c.kind == kPart) {
      EXPECT_EQ(time->text(), "");
      EXPECT_FALSE(time->enabled());
    }
    // Every case starts from a fresh row, so no case inherits what the last one moved or showed.
    GameObject::Destroy(cell->gameObject());
  }
}

TEST_F(PanelRowsTest, AnInstallationAppearingFadesItsWidgetsInOnceAndAnOpenCategoryRowDoesNot) {
  auto* part = Make<PartCell>(T::kCarPartCellPrefab);
  part->SetInstallTime(60, "1m", 5);
  auto* hurry = part->hurryUpButton.Get();
  EXPECT_FLOAT_EQ(hurry->backgroundSprite->alpha(), 0.0f)
      << "the first appearance starts transparent";
  // Stops inside the 0.15 s fade, where the alpha must lie strictly between its two ends.
  engine->RunFor(0.1);
  const float midway = hurry->backgroundSprite->alpha();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f) << "the fade takes 0.15 s";
  Settle();
  EXPECT_FLOAT_EQ(hurry->backgroundSprite->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(part, T::kInstallTime), 1.0f);
  // The installation is already visible, so only its text may change; the alpha must stay at 1
  // with no frame run in between.
  part->SetInstallTime(50, "50s", 5);
  EXPECT_FLOAT_EQ(hurry->backgroundSprite->alpha(), 1.0f) << "a later update does not fade again";

  for (bool open : {false, true}) {
    auto* category = Make<PartCategoryCell>(T::kPartCategoryCellPrefab);
    // An alpha of 0.3 is neither end of the fade. If it is still there after settling, nothing
    // touched the badge; a closed row brings it to 1.
    UIUtilities::SetAlpha(category->installBadge.Get(), 0.3f);
    category->ChildrenAreExpanded = open;
    category->SetInstallTime(60, "1m", 5);
    Settle();
    EXPECT_FLOAT_EQ(category->installBadge->alpha(), open ? 0.3f : 1.0f) << "open " << open;
  }
}

TEST_F(PanelRowsTest, TheVideoTextTellsWhatAVideoWouldTakeOff) {
  // Whole minutes are told in minutes: 120 gives "-2 min", but 90 gives "-90 s". A video covering
  // more than the time left, 900 against 600, says "finish now", while an equal one, 300 against
  // 300, still says "-5 min". No reward or no time left gives an empty text, and a speed-up of 0
  // gives "-0 min".
  struct Case {
    bool reward;
    int speedUp;
    double seconds;
    std::string text;
  } cases[] = {
      {true, 120, 300, "-2 min"}, {true, 90, 300, "-90 s"},   {true, 900, 600, "finish now"},
      {true, 300, 300, "-5 min"}, {true, 60, kNaN, "-1 min"}, {false, 120, 300, ""},
      {true, 120, 0, ""},         {true, 0, 10, "-0 min"},
  };
  auto* part = Make<PartCell>(T::kEnginePartCellPrefab);
  auto* kit = Make<KitCell>(T::kKitCellPrefab);
  auto* category = Make<PartCategoryCell>(T::kPartCategoryCellPrefab);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speedUp) + " " + std::to_string(c.seconds));
    // Stays null for the case without a reward, which the text function and the setters must
    // accept.
    std::shared_ptr<VideoAdReward> reward;
    if (c.reward) {
      reward = std::make_shared<VideoAdReward>();
      reward->SpeedUp = c.speedUp;
    }
    // The shared function is checked first, then the label of each row kind, so a failure tells a
    // wrong text from a row that does not show it.
    EXPECT_EQ(ExpanderViewCell::VideoRewardText(reward.get(), c.seconds), c.text);
    // The same three rows serve all cases, so each pair of calls must also replace the text left
    // by the case before, even with an empty one.
    part->SetInstallTime(c.seconds, "t", 5);
    part->set_VideoAdRewardInst(reward);
    kit->SetInstallTime(c.seconds, "t", 5);
    kit->set_VideoAdRewardInst(reward);
    category->SetInstallTime(c.seconds, "t", 5);
    category->set_VideoAdRewardInst(reward);
    EXPECT_EQ(part->videoRewardLabel->text(), c.text);
    EXPECT_EQ(kit->videoRewardLabel->text(), c.text);
    EXPECT_EQ(category->videoRewardLabel->text(), c.text);
  }
}

TEST_F(PanelRowsTest, LongNamesAreCutAtACodePointAndClampedToTheRoomBeforeTheRushButton) {
  auto* part = Make<PartCell>(T::kCarPartCellPrefab);
  UILabel* name = part->nameLabel.Get();
  name->SetFont("Fixture");
  std::string fifty;
  // Each of these letters takes two bytes in UTF-8, so the name has 50 code points but 100 bytes.
  // A limit counted in bytes would cut it.
  for (int i = 0; i < 50; ++i) fifty += "é";
  name->SetText(fifty);
  part->SetInstallTime(30, "30s", 1);
  EXPECT_EQ(name->text(), fifty) << "50 code points stay";
  // Ends the installation, so the next call starts one again with the longer name.
  part->SetInstallTime(0, "", 0);
  name->SetText(fifty + "ü");
  part->SetInstallTime(30, "30s", 1);
  std::string kept;
  // 47 letters and the three dots make 50, the limit that an uncut name may reach.
  for (int i = 0; i < 47; ++i) kept += "é";
  EXPECT_EQ(name->text(), kept + "...") << "51 code points: 47 whole characters and the suffix";

  // Room: hurry-up x 220 - name x -250 = 470, minus the spacer's 30 and the padding 15 = 425.
  part->SetInstallTime(0, "", 0);
  // The clamp may start only from a freely resizing label; the 500 units of the name exceed the
  // 425 of room, so it must take hold.
  name->SetOverflow(UILabelOverflow::ResizeFreely);
  name->SetText(std::string(100, 'a'));  // 500 units at the fixture font's 5 per letter
  part->ClampSubHeaderLabel();
  EXPECT_EQ(name->overflow(), UILabelOverflow::ClampContent);
  EXPECT_EQ(name->width(), 425);
  name->SetText("short");
  part->ClampSubHeaderLabel();
  EXPECT_EQ(name->overflow(), UILabelOverflow::ResizeFreely)
      << "a name that fits is let free again";
  // A short name in a third mode: the row may undo its own clamp but must leave a mode it did not
  // set.
  name->SetOverflow(UILabelOverflow::ShrinkContent);
  part->ClampSubHeaderLabel();
  EXPECT_EQ(name->overflow(), UILabelOverflow::ShrinkContent)
      << "only a clamped label is switched back";
}

TEST_F(PanelRowsTest, LockingSwapsTheRowsTapTargetAndTheLockedTapExplainsTheStage) {
  auto* part = Make<PartCell>(T::kCarPartCellPrefab);
  UIEventButton* cellButton = part->cellButton.Get();
  // Repeats and switches in both directions. Were a callback added without the old one being
  // removed, the count would grow beyond 1.
  for (bool locked : {true, true, false, false, true}) {
    part->set_IsLocked(locked);
    EXPECT_EQ(cellButton->OnClickCallback.size(), 1u) << "one tap callback whatever the history";
    EXPECT_EQ(part->lockedButton->gameObject()->activeSelf(), locked);
    EXPECT_EQ(part->lockIcon->enabled(), locked);
  }
  // The loop ends locked, so the row is freed before its own button is tapped.
  part->set_IsLocked(false);
  ASSERT_TRUE(Tap(cellButton));
  EXPECT_EQ(owner.taps, std::vector<std::string>{"cell:Row"});

  // Below 3 the message names the stage before the given one, so 2 gives "unlock stage 1 first"
  // and 0 gives -1. From 3 on the text is the plain "locked".
  struct Case {
    int stage;
    std::string message;
  } cases[] = {{0, "unlock stage -1 first"},
               {1, "unlock stage 0 first"},
               {2, "unlock stage 1 first"},
               {3, "locked"},
               {7, "locked"}};
  for (const Case& c : cases) EXPECT_EQ(PartCell::LockedMessage(c.stage), c.message) << c.stage;

  // Drops the tap recorded while unlocked, so an empty list later proves that the locked tap did
  // not reach the owner.
  owner.taps.clear();
  part->Stage = 2;
  part->set_IsLocked(true);
  // The lock covers the row, so the player's tap lands on it.
  ASSERT_TRUE(Tap(part->lockedButton));
  EXPECT_TRUE(owner.taps.empty()) << "a locked row does not open";
  // Asserted because front must not be called on an empty list.
  ASSERT_EQ(OpenPopups(), 1u);
  auto* alert = dynamic_cast<JUVAlertView*>(nav().ManagedPopups().front());
  ASSERT_NE(alert, nullptr);
  // The alert has a separate message label for use without a title. It is read first if it has
  // text, and the ordinary one otherwise.
  const std::string shown =
      alert->MessageLabelNoTitle && !alert->MessageLabelNoTitle->text().empty()
          ? alert->MessageLabelNoTitle->text()
          : alert->MessageLabel->text();
  EXPECT_EQ(shown, "unlock stage 1 first");
}

TEST_F(PanelRowsTest, ActionButtonsReachTheOwnerAndOtherSendersReachNothing) {
  auto* part = Make<PartCell>(T::kCarPartCellPrefab, "Part");
  auto* kit = Make<KitCell>(T::kKitCellPrefab, "Kit");
  auto* category = Make<PartCategoryCell>(T::kPartCategoryCellPrefab, "Category");
  auto* paint = Make<PaintCell>(T::kPaintCellPrefab, "Paint");
  // One above the other, as a list shows them, so no row covers another's buttons.
  float y = 270;
  for (ExpanderViewCell* row : std::initializer_list<ExpanderViewCell*>{part, kit, category, paint}) {
    row->transform()->localPosition = Vector3{0, y, 0};
    // The rows end up at 270, 90, -90 and -270.
    y -= 180;
  }
  // Each row open in the state that shows the button tapped.
  const auto open = [&](auto* row, PartState state) {
    // State and flag come before the expansion, which picks the buttons to enable from the state.
    // Settling afterwards lets the fades end before a tap.
    row->CurrentPartState = state;
    row->ChildrenAreExpanded = true;
    row->AdjustForExpansion();
    Settle();
  };
  open(part, PartState::Available);
  open(kit, PartState::Owned);
  // Tapped before the installation starts, as the part is then opened again in another state and
  // its buy button is off.
  EXPECT_TRUE(Tap(part->buyButton));
  // The rush and video buttons show while an installation runs.
  part->SetInstallTime(120, "2m", 10);
  open(part, PartState::Installing);
  category->SetInstallTime(120, "2m", 10);
  Settle();
  // Switched off by hand, so that finding it on again can only come from the rush tap.
  part->watchButton->SetEnabled(false);
  EXPECT_TRUE(Tap(part->hurryUpButton));
  EXPECT_TRUE(part->watchButton->enabled()) << "a rush tap enables the watch button";
  EXPECT_TRUE(Tap(kit->installButton));
  // The category was never opened: its video button works on the closed row.
  EXPECT_TRUE(Tap(category->watchVideoButton));
  EXPECT_TRUE(Tap(paint->buyButton));
  // One list in tapping order, each entry naming the button and the row, so a report from the
  // wrong row would show.
  EXPECT_EQ(owner.taps,
            (std::vector<std::string>{"button:BuyButton@Part", "button:HurryUpButton@Part",
                                      "button:InstallButton@Kit", "button:WatchButton@Category",
                                      "button:BuyButton@Paint"}));
  owner.taps.clear();
  // A label is a Component but no UIEventButton, so the handlers' cast of it gives null.
  Component* notAButton = part->nameLabel.Get();
  part->BuyButtonTapped(notAButton);
  kit->WatchButtonTapped(notAButton);
  paint->BuyButtonTapped(notAButton);
  EXPECT_TRUE(owner.taps.empty());
  // Unlike the three handlers above, this one passes the null on, so its owner must be ready for
  // it.
  category->HurryUpButtonTapped(notAButton);
  EXPECT_EQ(owner.taps, std::vector<std::string>{"button:null@Category"})
      << "the category row forwards null";
  part->ExpandDelegate = nullptr;
  // Ends the installation started earlier, so the row can be opened for buying again.
  part->SetInstallTime(0, "", 0);
  open(part, PartState::Available);
  EXPECT_TRUE(Tap(part->buyButton));  // nobody listens: nothing happens
}

TEST_F(PanelRowsTest, PartRowsOpenAndCloseToTheirStatesTargets) {
  struct Case {
    PartState state;
    std::string openButton;  // enabled on opening
    // Whether the price shows again after closing. In this table it does so only for the Available
    // state.
    bool pricesClosed;
    // Whether the rush button still works on the closed row, which an installation needs.
    bool hurryClosed;
  } cases[] = {
      {PartState::Available, "BuyButton", true, false},
      {PartState::Owned, "InstallButton", false, false},
      {PartState::Installing, "HurryUpButton", false, true},
      {PartState::Installed, "", false, false},
      {PartState::Locked, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    auto* part = Make<PartCell>(T::kCarPartCellPrefab);
    part->CurrentPartState = c.state;
    part->ChildrenAreExpanded = true;
    part->AdjustForExpansion();
    Settle();
    // The rush button has a type of its own; the cast gives the list a single element type.
    for (UIEventButton* b : {part->buyButton.Get(), part->installButton.Get(),
                             static_cast<UIEventButton*>(part->hurryUpButton.Get())}) {
      // With an empty openButton no name matches, so all three buttons must be off for Installed
      // and Locked.
      const bool shown = b->gameObject()->name() == c.openButton;
      EXPECT_EQ(b->enabled(), shown) << b->gameObject()->name();
      // Alpha is compared only for buttons that are visible in the hierarchy; enabled is checked
      // for all three.
      if (b->gameObject()->activeInHierarchy()) {
        EXPECT_FLOAT_EQ(b->backgroundSprite->alpha(), shown ? 1.0f : 0.0f)
            << b->gameObject()->name();
      }
    }
    EXPECT_FLOAT_EQ(Alpha(part, T::kOpenWidget), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(part, T::kCollapsed), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(part, T::kPriceA), 0.0f);
    // True for the Locked state as well: CurrentPartState alone does not show the lock button,
    // set_IsLocked does.
    EXPECT_FALSE(part->lockedButton->gameObject()->activeSelf());
    if (c.state == PartState::Installing) {
      EXPECT_TRUE(part->watchButton->enabled()) << "open rows take rush taps";
    }

    part->ChildrenAreExpanded = false;
    part->AdjustForCollapse(false);  // at once: no frame needed
    EXPECT_FLOAT_EQ(Alpha(part, T::kPriceA), c.pricesClosed ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Alpha(part, T::kCollapsed), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(part, T::kOpenWidget), 0.0f);
    // On a closed row this button follows the installation, while the buy button below is off in
    // every state.
    EXPECT_EQ(part->hurryUpButton->enabled(), c.hurryClosed);
    EXPECT_FALSE(part->buyButton->enabled());
    GameObject::Destroy(part->gameObject());
  }
}

TEST_F(PanelRowsTest, AKitRowShiftsRightOnOpeningAndReturnsExactly) {
  auto* kit = Make<KitCell>(T::kKitCellPrefab);
  // Taken before the first opening; all three rounds are compared with these two positions.
  const Vector3 icon = kit->iconTexture->transform()->localPosition;
  const Vector3 name = kit->nameLabel->transform()->localPosition;
  // 120 / 2 + 20 = 80 units.
  const float shift = 120.0f / 2.0f + 20.0f;  // half the icon and the marker
  // One row goes through all states in turn, so a shift that was not fully taken back would show
  // in the next round.
  for (PartState state : {PartState::Available, PartState::Installing, PartState::Installed}) {
    SCOPED_TRACE(static_cast<int>(state));
    kit->CurrentPartState = state;
    kit->AdjustForExpansion();
    Settle();
    EXPECT_FLOAT_EQ(kit->iconTexture->transform()->localPosition.x, icon.x + shift);
    EXPECT_FLOAT_EQ(kit->nameLabel->transform()->localPosition.x, name.x + shift);
    EXPECT_EQ(kit->buyButton->enabled(), state == PartState::Available);
    EXPECT_EQ(kit->hurryUpButton->enabled(), state == PartState::Installing);
    EXPECT_EQ(kit->watchButton->enabled(), state == PartState::Installing);
    // With true the closing is animated, so the row must settle before its positions are read.
    kit->AdjustForCollapse(true);
    Settle();
    // Compared exactly, not within a tolerance: the row has to return to its stored place, so that
    // repeated opening cannot make it drift.
    EXPECT_EQ(kit->iconTexture->transform()->localPosition, icon);
    EXPECT_EQ(kit->nameLabel->transform()->localPosition, name);
    EXPECT_FLOAT_EQ(Alpha(kit, T::kPriceA), state == PartState::Available ? 1.0f : 0.0f);
    EXPECT_EQ(kit->hurryUpButton->enabled(), state == PartState::Installing);
  }
}

TEST_F(PanelRowsTest, PaintAndCategoryRowsOpenAndClose) {
  for (PartState state : {PartState::Available, PartState::Owned, PartState::Installed}) {
    auto* paint = Make<PaintCell>(T::kPaintCellPrefab);
    paint->CurrentPartState = state;
    // Raised to 1 first, so the 0 found after opening shows that the row faded it.
    UIUtilities::SetAlpha(paint->fadedWidgets[0].Get(), 1.0f);
    paint->AdjustForExpansion();
    Settle();
    EXPECT_EQ(paint->buyButton->enabled(), state == PartState::Available);
    EXPECT_FLOAT_EQ(Alpha(paint, T::kOpenA), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(paint, T::kFadedA), 0.0f);
    // With false the closed look is reached within the call, and the checks follow without a
    // frame.
    paint->AdjustForCollapse(false);
    EXPECT_FALSE(paint->buyButton->enabled());
    EXPECT_FLOAT_EQ(Alpha(paint, T::kCollapsed), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(paint, T::kOpenA), 0.0f);
  }
  auto* category = Make<PartCategoryCell>(T::kPartCategoryCellPrefab);
  // Gives the row a running installation, so that opening has a badge and a rush button to put
  // away and closing has them to bring back.
  category->SetInstallTime(60, "1m", 3);
  Settle();
  category->AdjustForExpansion();
  Settle();
  EXPECT_FALSE(category->hurryUpButton->enabled());
  EXPECT_FLOAT_EQ(category->installBadge->alpha(), 0.0f);
  category->AdjustForCollapse(false);
  EXPECT_TRUE(category->hurryUpButton->enabled());
  EXPECT_FLOAT_EQ(category->installBadge->alpha(), 1.0f);
}

TEST_F(PanelRowsTest, ChildRowsAreLaidOutInTheTableWhileOpenAndHiddenWhenClosed) {
  auto* category = Make<PartCategoryCell>(T::kPartCategoryCellPrefab, "Category");
  // The category looks its children up under this path; the rows below extend it by their
  // position, {0, 0} and {0, 1}.
  category->Index = {0};
  auto* a = Make<PartCell>(T::kCarPartCellPrefab, "A");
  auto* b = Make<PartCell>(T::kCarPartCellPrefab, "B");
  a->Index = {0, 0};
  b->Index = {0, 1};
  owner.children[{0}] = {a, b};
  // Called once while closed and once while open, so the flag alone makes the difference.
  category->LayoutSubviews();
  EXPECT_NE(a->transform()->parent(), category->childTable->transform()) << "closed: nothing moves";
  category->ChildrenAreExpanded = true;
  category->LayoutSubviews();
  EXPECT_EQ(a->transform()->parent(), category->childTable->transform());
  EXPECT_EQ(b->transform()->parent(), category->childTable->transform());
  EXPECT_TRUE(category->childTable->gameObject()->activeSelf());
  EXPECT_TRUE(Active(category, T::kOpenA));
  // Y grows upwards, so the first child must have the larger value.
  EXPECT_GT(a->transform()->localPosition.y, b->transform()->localPosition.y)
      << "the table stacks them";
  // Moves the table away from its place, so that the position check after closing proves a reset
  // and not just an untouched table.
  category->childTable->transform()->localPosition = {0, 50, 0};
  category->ChildrenAreExpanded = false;
  category->CellFinishedClosing();
  EXPECT_FALSE(category->childTable->gameObject()->activeSelf());
  EXPECT_EQ(category->childTable->transform()->localPosition, category->tableStartPosition);
  EXPECT_FALSE(Active(category, T::kOpenA));

  // A row whose prefab lacks the child container runs without a table.
  GameObject* bare = GameObject::Create("Bare");
  // No prefab and no Make, so the row has none of its child widgets. Each call below must get by
  // without them.
  auto* cell = bare->AddComponent<PartCell>();
  cell->GetUIComponents();
  cell->ChildrenAreExpanded = true;
  // Set by hand because Make is not used; ExpandDelegate is left as the component created it.
  cell->DataSource = &owner;
  cell->LayoutSubviews();
  cell->CellFinishedClosing();
  cell->SetInstallTime(10, "10s", 0);
  cell->AdjustForExpansion();
  EXPECT_FALSE(cell->childTable);
}

}  // namespace
