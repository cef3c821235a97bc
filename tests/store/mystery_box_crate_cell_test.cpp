// A crate cell: its name, the token badge from none to the count the server sets through the
// player's value change, the sale badge with its percent ending with its countdown on the
// one-second tick, no countdown without an end date, the selection look and the tap.
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "store/mystery/mystery_box_crate_cell.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_token_count_view.h"
#include "tests/store/mystery_box_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"

namespace storetest {
namespace {

// Builds a crate cell by hand, wires its labels, badge and button to plain objects, and drives it
// through configuration, balance changes, clock ticks and taps. Time has two halves that the tests
// move separately: the `now` field, which the engine reads as UTC, and the one-second
// notification, which Tick posts by hand. A test therefore changes `now` first and then ticks
// before it looks at the sale badge. Sales are installed before the configure call that is
// expected to show them.
class CrateCellTest : public MysteryBoxTest {
 protected:
  void SetUp() override {
    MysteryBoxTest::SetUp();
    if (HasFatalFailure()) return;
    Localization::Set(std::string(MysteryBoxTexts::CrateSaleKey), "{0}% OFF");
    GameObject* root = GameObject::Create("Cell");
    // The root stays inactive until the references below are assigned, so the cell first becomes
    // active fully wired.
    root->SetActive(false);
    auto part = [&](const char* name) {
      GameObject* o = GameObject::Create(name);
      o->transform()->SetParent(root->transform(), false);
      return o;
    };
    cell = root->AddComponent<MysteryBoxCrateCell>();
    cell->NameLabel = ObjectMap::HandleOf(part("Name")->AddComponent<UILabel>());
    cell->CrateImage = ObjectMap::HandleOf(part("Crate")->AddComponent<MysteryBoxImageView>());
    cell->CellButton = ObjectMap::HandleOf(part("Button")->AddComponent<UIEventButton>());
    GameObject* sale = part("SaleBadge");
    cell->SaleBadge = sale->handle();
    // The label sits on the badge object itself, so switching the badge off takes the percent text
    // with it.
    cell->SaleLabel = ObjectMap::HandleOf(sale->AddComponent<UILabel>());
    cell->TokenBadgeParent = part("Tokens")->handle();
    root->SetActive(true);
    engine.RunFrame(0.0);
    engine.SetUtcNowOverride([this] { return now; });
  }
  void TearDown() override {
    // The override captures this fixture, so it is cleared before the base teardown runs.
    engine.SetUtcNowOverride(nullptr);
    MysteryBoxTest::TearDown();
  }
  static void Tick() {
    NSNotificationCenter::DefaultCenter().PostNotification(VCGameOneSecondNotifier::OneSecondTickNotification);
  }

  // Whole seconds, small enough that the cast to int plus a few seconds still fits 32 bits (the
  // limit is 2,147,483,647).
  double now = 1'800'000'000;
  MysteryBoxCrateCell* cell = nullptr;
};

TEST_F(CrateCellTest, TheTokenBadgeFollowsTheServersCountAndTheSaleBadgeEndsWithItsSale) {
  const auto box = Install(BoxJson(3));
  SaleOfBox(3, 25, static_cast<int>(now) + 3);
  std::shared_ptr<MysteryBox> selected;
  cell->ConfigureCellWithMysteryBox(box, [&](const std::shared_ptr<MysteryBox>& b) { selected = b; });
  EXPECT_EQ(cell->NameLabel->text(), "Box 3");
  ASSERT_NE(cell->TokenBadge(), nullptr);
  EXPECT_FALSE(cell->TokenBadge()->gameObject()->activeSelf()) << "no tokens yet";
  // The server's balances arrive: the badge shows the box's count.
  store().User()->SetMysteryBoxTokensCountWithList({{3, 6}, {9, 2}});
  // Box 3 is paired with 6, and the entry for 9 must not leak in. The cell is not configured again
  // in between, so the change alone has to reach the badge.
  EXPECT_TRUE(cell->TokenBadge()->gameObject()->activeSelf());
  EXPECT_EQ(cell->TokenBadge()->CountLabel->text(), "6");
  // Configured again (a recycled cell): one badge still.
  cell->ConfigureCellWithMysteryBox(box, [&](const std::shared_ptr<MysteryBox>& b) { selected = b; });
  EXPECT_EQ(cell->TokenBadgeParent->GetComponentsInChildren<MysteryBoxTokenCountView>(true).size(), 1u);

  EXPECT_TRUE(cell->SaleBadge->activeSelf());
  EXPECT_EQ(cell->SaleLabel->text(), "25% OFF");
  now += 2;
  Tick();
  EXPECT_TRUE(cell->SaleBadge->activeSelf());
  // Now 4 seconds in, 1 past the end at +3; the earlier tick at +2 still had 1 second left.
  now += 2;
  Tick();
  EXPECT_FALSE(cell->SaleBadge->activeSelf()) << "the sale ended on the tick";

  ASSERT_TRUE(testsupport::TapWidget(engine, cell->CellButton));
  EXPECT_EQ(selected, box);
  cell->SetCellSelected(false);
  cell->SetCellSelected(true);
}

TEST_F(CrateCellTest, ASaleWithoutAnEndKeepsItsBadgeAndABoxWithoutASaleShowsNone) {
  const auto box = Install(BoxJson(4));
  // A null callback is accepted here, and the tap at the end of the test exercises it.
  cell->ConfigureCellWithMysteryBox(box, nullptr);
  EXPECT_FALSE(cell->SaleBadge->activeSelf());
  SaleOfBox(4, 10);
  cell->ConfigureCellWithMysteryBox(box, nullptr);
  EXPECT_TRUE(cell->SaleBadge->activeSelf());
  now += 3600;
  Tick();
  EXPECT_TRUE(cell->SaleBadge->activeSelf()) << "no end date: no countdown";
  EXPECT_TRUE(testsupport::TapWidget(engine, cell->CellButton));  // no callback: nothing
}

}  // namespace
}  // namespace storetest
