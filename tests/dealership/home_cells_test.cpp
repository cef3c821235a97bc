// The home screen's car row: its name (cut after 16 characters), its width split into four action
// buttons, and its look for a car in delivery, lost in a pink slip, under repair, damaged at the
// threshold or selected; and the home screen's hint gate.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "dealership/home/home_texts.h"
#include "dealership/home/home_view.h"
#include "dealership/home/my_cars_cell_view.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/owned_services.h"
#include "model/user_engine.h"
#include "tests/dealership/showroom_fixture.h"
#include "ui/widgets/juv_badge_buttons.h"

namespace {

using showroomtest::kNow;
namespace T = HomeTexts;

// Settings() returns a copy of the field at each call, so a test can change the threshold after
// the double is installed and the next call gives the new value.
struct WearDouble : EngineWearSettingsService {
  EngineWearSettings settings;
  EngineWearSettings Settings() override { return settings; }
};

// Builds one row from the home screen's cell prefab for each test, with the catalogue loaded and
// the damage threshold at 50. Tests pass a car to the row and read back its labels, sprites and
// buttons, so no server is involved.
class CellTest : public showroomtest::ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    RegisterHomeView();
    catalogue.Load();
    // After the catalogue, whose load installs the game settings' own.
    wear.settings.EngineStressActivateDamage = 50;
    // The slot is optional because the installation has to wait for the catalogue load above; a
    // plain member would install the double before SetUp runs.
    wearSlot.emplace(EngineWear::InstallScoped(wear));
    GameObject* row = GameObject::Instantiate(Resources::Load(HomeView::kCellPrefabPath), root->transform());
    cell = row->GetComponent<MyCarsCellView>();
    cell->GetUIComponents();
  }
  // The car has an engine but no User, and nothing signs a player in. The caller shares the
  // returned object with the cell, so later changes to it are seen by the row without handing it
  // over again.
  std::shared_ptr<UserCar> Car(int32_t carId = 104) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 9;
    car->CarID = carId;
    car->UserEngine = std::make_shared<UserEngine>();
    return car;
  }
  // The name button's label also carries the delivery text, so this is the car's name only when
  // the car has arrived.
  std::string Title() const { return cell->NameButton->titleLabel->text(); }
  std::string Background() const { return cell->StatusBackground->spriteName(); }

  // Declared before wearSlot, so it is destroyed after it: the slot is built on a reference to
  // this double and must be gone first.
  WearDouble wear;
  std::optional<SlotInstallation<EngineWearSettingsService>> wearSlot;
  MyCarsCellView* cell = nullptr;
};

// Needs no fixture, since DisplayName is static and works on the text alone.
TEST(MyCarsCellName, LongNamesAreCutAfterSixteenCharacters) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"Halden Civa Hatch", "Halden Civa Hatc..."},  // 17 characters
      {"Halden Civa Hatc", "Halden Civa Hatc"},      // 16
      {"", ""},
      // Characters, not bytes: 16 two-byte letters stay whole, 17 lose the last whole letter.
      {"\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9",
       "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9"},
      {"Citro\u00ebn \u00c9lys\u00e9e Coup\u00e9 GT", "Citro\u00ebn \u00c9lys\u00e9e C..."},
      {"\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5\u672c",
       "\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5\u672c\u8eca\u65e5..."},
      {"Moriyama Kite \U0001F3CE Coupe", "Moriyama Kite \U0001F3CE ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = MyCarsCellView::DisplayName(c.name);
    EXPECT_EQ(shown, c.shown);
    // Comparing the text alone would also pass if the expected string were cut wrongly; decoding
    // checks separately that the result is whole UTF-8.
    bool valid = true;
    DecodeUtf8(shown, &valid);
    EXPECT_TRUE(valid) << "never cut inside a letter";
  }
}

// The expected numbers add up to the row: 80 for the status background and four buttons of 80 make
// 400.
TEST_F(CellTest, AFourHundredWideRowGivesFourButtonsEightyWideInQuarters) {
  cell->StatusBackground->SetDimensions(80.0f, 130.0f);
  cell->ResizeView(400.0f);
  const UIEventButton* buttons[] = {cell->SellButton.Get(), cell->RepairButton.Get(), cell->UpgradeButton.Get(),
                                    cell->CustomizeButton.Get()};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(buttons[i]->backgroundSprite->width(), 80) << i;
    EXPECT_FLOAT_EQ(buttons[i]->boxCollider()->size.x, 80.0f) << i;
    // A centre at 40 with a size of 80 makes the tap area run from 0 to 80, which is the width of
    // the sprite.
    EXPECT_FLOAT_EQ(buttons[i]->boxCollider()->center.x, 40.0f) << i;
    // The offset is on the button's parent, not the button: 80, 160 and 240 for the second to
    // fourth. The first one's position is not checked.
    if (i > 0) {
      EXPECT_FLOAT_EQ(buttons[i]->transform()->parent()->localPosition.x, 80.0f * static_cast<float>(i)) << i;
    }
  }
  EXPECT_FLOAT_EQ(cell->GetExpandedSize().x, 320.0f) << "the row opens by the buttons' strip";
}

TEST_F(CellTest, ACarInDeliveryShowsTheDeliveryTitleAndDisabledButtons) {
  auto car = Car();
  // 600 seconds ahead of the fixture's clock, so the car counts as not yet arrived.
  car->DeliveredDate = static_cast<double>(kNow + 600);
  cell->set_userCar(car);
  EXPECT_FALSE(cell->IsOwned());
  EXPECT_EQ(Title(), Localization::Get(T::InDeliveryKey));
  EXPECT_EQ(Background(), T::ActiveBackgroundSprite);
  EXPECT_FALSE(cell->SellButton->enabled());
  EXPECT_FALSE(cell->UpgradeButton->enabled());
  // In delivery the buttons stay visible and only stop responding; for a lost car they are hidden
  // instead.
  EXPECT_TRUE(cell->SellButton->gameObject()->activeSelf());
}

TEST_F(CellTest, ALostCarIsHalfTransparentWithoutActionButtons) {
  auto car = Car();
  // The lost date is an optional date-time, unlike the delivery date in plain epoch seconds, hence
  // the conversion. Having a value is what marks the car as lost.
  car->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(static_cast<double>(kNow - 60));
  cell->set_userCar(car);
  EXPECT_FLOAT_EQ(cell->StatusBackground->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(cell->NameButton->gameObject()->GetComponent<UIWidget>()->alpha(), 0.5f);
  EXPECT_FALSE(cell->SellButton->gameObject()->activeSelf());
  EXPECT_FALSE(cell->CustomizeButton->gameObject()->activeSelf());
}

TEST_F(CellTest, AnOwnedCarShowsItsNameAndTheSelectedBackgroundOnlyWhenSelected) {
  cell->set_userCar(Car());
  EXPECT_TRUE(cell->IsOwned());
  EXPECT_EQ(Title(), "Alfa Model 104");
  EXPECT_EQ(Background(), T::NormalBackgroundSprite);
  cell->set_IsSelected(true);
  cell->UpdateCarState();
  // The same sprite as for a car in delivery, so the background alone does not tell the two states
  // apart; the title does.
  EXPECT_EQ(Background(), T::ActiveBackgroundSprite);
  EXPECT_TRUE(cell->SellButton->enabled());
}

TEST_F(CellTest, DamageAtTheThresholdCountsAsDamagedBelowItDoesNot) {
  auto car = Car();
  car->UserEngine->Damage = 49;
  cell->set_userCar(car);
  cell->SetupRepairState();
  EXPECT_FALSE(cell->RepairButtonDamageFade());
  // One point up from 49 reaches the threshold of 50, which is inclusive. The cell still holds
  // this car, so SetupRepairState alone picks up the new damage.
  car->UserEngine->Damage = 50;
  cell->SetupRepairState();
  EXPECT_TRUE(cell->RepairButtonDamageFade());
  EXPECT_EQ(cell->RepairStatusIcon->spriteName(), T::DamageIconSprite);
  EXPECT_EQ(cell->RepairButton->titleLabel->text(),
            std::string(T::MarkupOpen) + Localization::Get(T::DamagedKey) + T::MarkupClose);
}

TEST_F(CellTest, TheHomeScreenTakesOnlyTheFourMonetizationHintsAndNoneForALostCar) {
  auto* home = Make<HomeView>(HomeView::kClassName);
  ASSERT_NE(home, nullptr);
  auto car = Car();
  home->SetCurrentUserCar(car);
  // Types 3, 4, 5 and 6 are accepted; 0 to 2 below and 7 and 8 above are there to catch a range
  // that is too wide.
  for (int type = 0; type <= 8; ++type) EXPECT_EQ(home->CanDisplayHint(type), type >= 3 && type <= 6) << type;
  // Home is not given the car again: the hint gate reads its state at each call, so the four types
  // accepted above are now refused.
  car->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(static_cast<double>(kNow - 60));
  for (int type = 3; type <= 6; ++type) EXPECT_FALSE(home->CanDisplayHint(type)) << type;
  GameObject::DestroyImmediate(home->gameObject());
}

}  // namespace
