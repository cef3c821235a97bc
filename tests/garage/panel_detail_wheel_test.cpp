// The detail, wheel preview and tyre-and-wheel rows and the paint swatches: detail layouts by
// type, the size buttons and their lock until the car reports its wheel swap, the opening shift
// of a tyre row, and the swatch tables' reposition chain.
#include <gtest/gtest.h>

#include "car/sprite/car_sprite_notifications.h"
#include "engine/physics.h"
#include "engine/ui/ui_panel.h"
#include "foundation/notification_center.h"
#include "garage/panel/juv_color_swatch_button.h"
#include "garage/panel/part_cell.h"
#include "garage/panel/tire_wheel_cell.h"
#include "tests/garage/panel_fixture.h"
#include "ui/carviews/performance_curve_view.h"

namespace {

namespace T = PanelTexts;

// Adds known third and fourth column titles to the shared panel fixture, so a test can tell a
// localized title from one set by code. The detail test relies on this when it expects "Third" to
// survive a call that renames the fourth column.
class PanelDetailWheelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Localization::Set(std::string(T::kThirdColumnTitleKey), "Third");
    Localization::Set(std::string(T::kFourthColumnTitleKey), "Fourth");
  }
};

// Each case lays out a new cell with its types in turn, and the expectations describe the state
// after the last one. Passing several types checks what a layout inherits from the one before it.
TEST_F(PanelDetailWheelTest, DetailLayoutsFollowTheTypeAndKeepTheThirdColumnWhereTheLastPutIt) {
  using PerformanceDetail::Type;
  struct Case {
    std::vector<Type> types;
    bool description;
    bool curve;
    // Local y of the third column after the last layout. Description alone leaves it at -100, but
    // Values then Description gives -240: the second layout turns the description on without
    // moving the column back. Code that reuses a cell therefore can't assume one fixed position
    // for Description.
    float thirdY;
  } cases[] = {
      {{Type::Curve}, false, true, -240},
      {{Type::Values}, false, false, -240},
      {{Type::DescribedValues}, true, false, -80},
      {{Type::Description}, true, false, -100},
      {{Type::Values, Type::Description}, true, false, -240},
      {{static_cast<Type>(9)}, false, false, -240},
  };
  for (const Case& c : cases) {
    auto* cell = Make<PerformanceDetailCell>(T::kPerformanceDetailCellPrefab);
    for (Type type : c.types) cell->Initialize(type, CGRect{});
    SCOPED_TRACE(static_cast<int>(c.types.back()));
    EXPECT_EQ(Active(cell, "DescriptionGroup"), c.description);
    EXPECT_EQ(cell->curveView->gameObject()->activeSelf(), c.curve);
    EXPECT_FLOAT_EQ(cell->thirdColumn.column->localPosition.y, c.thirdY);
    // The first column's group is the inverse of the description group, so exactly one of the two
    // is active in each case, including the out-of-range type 9, which gets the same results as
    // Values.
    EXPECT_EQ(cell->firstColumn.columnTitle->transform()->parent()->gameObject()->activeSelf(),
              !c.description);
    cell->thirdColumn.columnTitle->SetText("");
    EXPECT_EQ(cell->tapButton->OnClickCallback.size(), c.description ? 1u : 0u)
        << "only the described layout sends taps to the preview";
    GameObject::Destroy(cell->gameObject());
  }
  auto* cell = Make<PerformanceDetailCell>(T::kPerformanceDetailCellPrefab);
  cell->Initialize(Type::Values, CGRect{});
  // The durability name lands in the fourth column and must leave the third column's localized
  // title alone.
  cell->SetDurabilityName("Durability");
  EXPECT_EQ(cell->fourthColumn.columnTitle->text(), "Durability");
  EXPECT_EQ(cell->thirdColumn.columnTitle->text(), "Third");
  // The tap itself succeeds in the Values layout, yet the owner's count stays 0 because no click
  // callback is registered there.
  EXPECT_TRUE(Tap(cell->tapButton));
  EXPECT_EQ(owner.unityTaps, 0);
  cell->Initialize(Type::Description, CGRect{});
  // The repeat is deliberate. A second registration would make the single tap below count 2
  // instead of 1.
  cell->Initialize(Type::Description, CGRect{});
  EXPECT_TRUE(Tap(cell->tapButton));
  EXPECT_EQ(owner.unityTaps, 1) << "registered once however often laid out";
}

TEST_F(PanelDetailWheelTest, SizeButtonsLockFromATapUntilTheCarReportsTheSwap) {
  auto* preview = Make<WheelPreviewCell>(T::kWheelPreviewCellPrefab, "Preview");
  preview->Initialize();
  preview->SetWheelSizes({17, 18, 19});
  preview->AdjustForExpansion();
  std::vector<UIEventButton*> buttons = preview->WheelSizeButtons();
  ASSERT_EQ(buttons.size(), 3u);
  const char* titles[] = {"17\"", "18\"", "19\""};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->TitleForState(UIControlState::Normal), titles[i]);
    EXPECT_EQ(buttons[i]->ControlState() == UIControlState::Selected, i == 0)
        << "the first is selected";
  }
  // One tap on the third button selects index 2, dims the panel to half alpha, turns off the
  // colliders of all three buttons and reports that button to the owner once.
  ASSERT_TRUE(Tap(buttons[2]));
  EXPECT_EQ(preview->SelectedWheelSizeIndex(), 2);
  EXPECT_TRUE(preview->SizeButtonsLocked());
  EXPECT_FLOAT_EQ(preview->sizePanel->alpha, 0.5f);
  EXPECT_EQ(buttons[2]->ControlState(), UIControlState::Selected);
  EXPECT_NE(buttons[0]->ControlState(), UIControlState::Selected);
  for (UIEventButton* b : buttons) EXPECT_FALSE(b->boxCollider()->enabled());
  ASSERT_EQ(owner.buttons.size(), 1u);
  EXPECT_EQ(owner.buttons[0], buttons[2]);
  // Calls the handler directly, bypassing the disabled colliders, to show that the handler checks
  // the lock itself. Index 2 and the single owner report must both survive.
  preview->WheelSizeButtonSelected(buttons[1]);
  EXPECT_EQ(preview->SelectedWheelSizeIndex(), 2) << "a tap while locked is ignored";
  EXPECT_EQ(owner.buttons.size(), 1u);

  // The unlock happens inside the post: alpha and colliders are checked straight afterwards, with
  // no frame run between.
  NSNotificationCenter::DefaultCenter().PostNotification(WheelSwappedNotification);
  EXPECT_FALSE(preview->SizeButtonsLocked());
  EXPECT_FLOAT_EQ(preview->sizePanel->alpha, 1.0f);
  for (UIEventButton* b : buttons) EXPECT_TRUE(b->boxCollider()->enabled());
  preview->WheelSizeButtonSelected(preview->sizeTable.Get());  // not a button: nothing locks
  EXPECT_FALSE(preview->SizeButtonsLocked());

  // Locks again so that the collapse below happens while a swap is still pending. Without an
  // unlock on closing, the row would keep its lock with no notification to release it.
  ASSERT_TRUE(Tap(buttons[0]));
  ASSERT_TRUE(preview->SizeButtonsLocked());
  preview->AdjustForCollapse(true);
  EXPECT_FALSE(preview->SizeButtonsLocked()) << "closing unlocks";
  EXPECT_TRUE(preview->WheelSizeButtons().empty());
  EXPECT_FLOAT_EQ(preview->sizePanel->alpha, 1.0f);
  // The button list empties at once, but destroyed objects leave the hierarchy only when a frame
  // runs, so the child count is read after one.
  engine->RunFrame();
  EXPECT_EQ(preview->sizeTable->transform()->childCount(), 0) << "the buttons are destroyed";
  NSNotificationCenter::DefaultCenter().PostNotification(
      WheelSwappedNotification);  // nobody listens

  preview->SetWheelSizes({});
  preview->AdjustForExpansion();
  EXPECT_TRUE(preview->WheelSizeButtons().empty()) << "no sizes, no buttons";
}

// Opens and closes a new row for each part state. A button must be enabled exactly when its
// object's name matches the case, which also catches a second button left on by mistake.
TEST_F(PanelDetailWheelTest, TyreRowsShowTheirStatesButtonAndSlideBackWhereTheyStarted) {
  struct Case {
    PartState state;
    const char* open;
    const char* closed;
    // Expected alpha of the price label once closed: 1 for Available, 0 for the other three
    // states.
    float closedPrices;
  } cases[] = {{PartState::Available, "BuyButton", "", 1.0f},
               {PartState::Owned, "InstallButton", "", 0.0f},
               {PartState::Installing, "HurryUpButton", "HurryUpButton", 0.0f},
               {PartState::Installed, "", "", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    auto* row = Make<TireWheelCell>(T::kTireWheelCellPrefab);
    row->CurrentPartState = c.state;
    // Taken before expansion, because opening moves the icon 80 to the right: an x of 10 would
    // become 90 and must return to 10.
    const Vector3 icon = row->iconTexture->transform()->localPosition;
    row->AdjustForExpansion();
    Settle();
    EXPECT_FLOAT_EQ(row->iconTexture->transform()->localPosition.x, icon.x + 80.0f);
    for (UIEventButton* b :
         {row->buyButton.Get(), row->installButton.Get(), row->hurryUpButton.Get()}) {
      EXPECT_EQ(b->enabled(), b->gameObject()->name() == c.open) << b->gameObject()->name();
    }
    row->AdjustForCollapse(false);
    // Read without settling first, so this collapse has to restore the position within the call.
    // The whole vector is compared, which also catches drift in y or z.
    EXPECT_EQ(row->iconTexture->transform()->localPosition, icon);
    for (UIEventButton* b :
         {row->buyButton.Get(), row->installButton.Get(), row->hurryUpButton.Get()}) {
      EXPECT_EQ(b->enabled(), b->gameObject()->name() == c.closed) << b->gameObject()->name();
    }
    EXPECT_FLOAT_EQ(Alpha(row, T::kPriceA), c.closedPrices);
    GameObject::Destroy(row->gameObject());
  }
}

// Records the reported swatches in order, so a missing, repeated or wrong report shows up in one
// comparison.
struct SwatchTaps : JUVColorSwatchButtonDelegate {
  std::vector<JUVColorSwatchButton*> taps;
  void ColorSwatchButtonTapped(JUVColorSwatchButton* button) override { taps.push_back(button); }
};

TEST_F(PanelDetailWheelTest, SwatchesGoToTheirTablesAndTheTablesRepositionInnerFirst) {
  GameObject* o = UIUtilities::InstantiatePrefab(std::string(T::kPaintSwatchBarPrefab), "Bar",
                                                 nav().GetMenuRoot(), Vector3{}, Vector3::one());
  auto* bar = o->GetComponent<PaintSwatchBarGO>();
  bar->GetUIComponents();
  SwatchTaps taps;
  JUVColorSwatchButton* a = bar->AddSwatchButton(CarColor(), &taps, true, true);
  JUVColorSwatchButton* b = bar->AddSwatchButton(CarColor(), &taps, false, false);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform()->parent(), bar->colorsTable->transform());
  EXPECT_EQ(b->transform()->parent(), bar->globalColorsTable->transform());
  // The list holds the swatches of both tables, with the one from colorsTable first.
  EXPECT_EQ(bar->GetSwatchButtons(), (std::vector<JUVColorSwatchButton*>{a, b}));

  std::vector<std::string> order;
  for (UITable* t : {bar->colorsTable.Get(), bar->globalColorsTable.Get(), bar->colorTable.Get()}) {
    t->onReposition.push_back([&order, t] { order.push_back(t->gameObject()->name()); });
  }
  // Assigning replaces the list, including the callback the loop just added to this table, so the
  // outer table records itself under a fixed name.
  bar->colorTable->onReposition = {[&order] { order.push_back("ColorTable"); }};
  bar->RepositionColors();
  // Only the last entry is checked, which leaves the order of the two inner tables relative to
  // each other open.
  EXPECT_EQ(order.back(), "ColorTable") << "the outer table is laid out last";
  EXPECT_TRUE(bar->colorsTable->onReposition.empty()) << "the chain clears its callbacks";
  EXPECT_TRUE(bar->globalColorsTable->onReposition.empty());

  a->OnPress(true);
  EXPECT_FALSE(a->selectionIndicator->enabled()) << "pressed: the mark hides";
  a->OnPress(false);
  EXPECT_TRUE(a->selectionIndicator->enabled());
  b->OnPress(true);
  b->OnPress(false);
  EXPECT_FALSE(b->selectionIndicator->enabled()) << "an unselected swatch stays unmarked";
  // Only the click reports to the delegate. Both swatches were pressed and released above, yet the
  // list must hold b alone.
  b->OnClick();
  EXPECT_EQ(taps.taps, std::vector<JUVColorSwatchButton*>{b});
}

}  // namespace
