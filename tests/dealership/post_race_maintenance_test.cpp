// The post-race maintenance popup against the game-server double, on the sample catalogue's Civa
// Hatch worn to 50 (a 900 s repair at 4 gems an hour): the instant price of the pricing rules on
// the button and its background widened to hold it, the repair bought without confirmation, both
// hidden notifications on every way out, too few gems closing the popup first and then alerting,
// the team perk panel, and the wait for an open hint popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dealership/garage/garage_prefabs.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/post_race_maintenance_view.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "player/repair_and_currency_texts.h"
#include "tests/dealership/double_fixture.h"
#include "ui/common_texts.h"
#include "ui/screens/hints_service.h"

namespace showroomtest {
namespace {

namespace G = GarageTexts;

constexpr int32_t kCivaHatch = 1;

struct ShowingHints : HintsService {
  bool showing = false;
  bool HintsWindowShowing() override { return showing; }
};

// Each test signs in with a worn car, opens the popup through Open, and then checks three things:
// the labels, the requests the server double recorded, and the notifications in the order they
// were heard. The order matters because the popup's shown and hidden notifications come in pairs.
class PostRaceMaintenanceTest : public DealershipOnDoubleFixture {
 protected:
  void SetUp() override {
    DealershipOnDoubleFixture::SetUp();
    // The button and progress texts are set before a popup is made, because the tests compare
    // labels with the words and a missing translation has to show up as a difference.
    Localization::Set(CommonTexts::kCancelKey, "Cancel");
    Localization::Set(G::StartingRepairKey, "Starting the repair");
    RegisterGarageScreens();
    AlignClockAndRepairPrices();
  }
  // The car is handed over before Show, and two frames then let the popup settle. The result is a
  // raw pointer that dangles once the popup closes, so a test that waits for the closing takes a
  // Handle first. If the popup can't be made, the failure is recorded and null comes back, which
  // the caller has to check.
  PostRaceMaintenanceView* Open(const std::shared_ptr<UserCar>& car) {
    auto* popup = Make<PostRaceMaintenanceView>(G::PostRaceMaintenanceViewClassName);
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    popup->CompletionBlock = nullptr;
    popup->SetUserCarForMaintenance(car);
    popup->Show();
    engine->RunFrames(2);
    return popup;
  }
  // A handle reads null once its object is destroyed, so it can still be polled after the popup is
  // gone.
  static bool Gone(const Handle<PostRaceMaintenanceView>& popup) { return popup.Get() == nullptr; }

  // Five names are listened for. An ordinary open and close yields four entries: the two shown
  // ones at indexes 0 and 1, then the two hidden ones at 2 and 3.
  garagetest::HeardNotifications heard{
      G::ResultPopupShownNotification.data(), G::MaintenancePopupShownNotification.data(),
      G::ResultPopupHiddenNotification.data(), G::MaintenancePopupHiddenNotification.data(),
      CurrencyTexts::NotEnoughCurrencyNotification.data()};
  ShowingHints hints;
  // Keep this below the stub: members are destroyed in reverse order, so the installation ends
  // while the object it refers to still exists.
  SlotInstallation<HintsService> hintsSlot = Hints::InstallScoped(hints);
};

TEST_F(PostRaceMaintenanceTest, TheInstantRepairIsBoughtAtThePricingRulesPriceWithoutAsking) {
  // Five gems are exactly the price expected below, so a successful purchase leaves a balance of
  // 0.
  const auto car = SignInWithCar(kCivaHatch, 0, 5, 50);
  PostRaceMaintenanceView* popup = Open(car);
  ASSERT_NE(popup, nullptr);
  const Handle<PostRaceMaintenanceView> handle = ObjectMap::HandleOf(popup);
  const int32_t price = BusinessExtension::UserEngineBusinessExtension::InstantRepairGemCost(*car->UserEngine);
  EXPECT_EQ(price, 5) << "ceil(4 x 1.1)";
  EXPECT_EQ(popup->RepairGemsButton->titleLabel->text(), std::to_string(price));
  EXPECT_EQ(popup->HPReductionLabel->text(), "-8.2");
  EXPECT_EQ(heard.Names(), (std::vector<std::string>{std::string(G::ResultPopupShownNotification),
                                                      std::string(G::MaintenancePopupShownNotification)}));
  bool completed = false;
  // Open cleared the completion block, so the test's own goes in afterwards. It writes to a local
  // variable, and the test waits for the popup to be gone before reading it.
  popup->InitWithBlock([&] { completed = true; });
  EXPECT_EQ(popup->CancelButton->titleLabel->text(), "Cancel");
  ASSERT_TRUE(TapObject(popup->RepairGemsButton->gameObject()));
  EXPECT_EQ(TopAlert(), nullptr) << "no confirmation";
  // The progress label is read straight after the tap, while the popup still exists. Past the wait
  // below, the popup pointer must not be used.
  EXPECT_TRUE(popup->StartingRepairLabel->gameObject()->activeSelf());
  EXPECT_EQ(popup->StartingRepairLabel->text(), "Starting the repair") << "the text, not its key";
  ASSERT_TRUE(RunUntil([&] { return Gone(handle); }));
  EXPECT_TRUE(completed);
  EXPECT_EQ(Record("engine/rush_after_race").size(), 1u);
  EXPECT_EQ(UserDataManager::SharedInstance().User()->Points(), 0);
  // The repair shows on the user's own car object: its damage went from 50 to 0 without a new
  // sign-in.
  EXPECT_EQ(car->UserEngine->Damage, 0.0);
  ASSERT_EQ(heard.heard.size(), 4u);
  // The result popup's hidden notification comes before the maintenance popup's, the same order as
  // the shown pair.
  EXPECT_EQ(heard.heard[2].Name, G::ResultPopupHiddenNotification);
  EXPECT_EQ(heard.heard[3].Name, G::MaintenancePopupHiddenNotification);
}

// A background narrower than what the gem button holds (its price's title) grows to it; one at
// least as wide keeps its layout width.
TEST_F(PostRaceMaintenanceTest, TheGemButtonBackgroundWidensToItsTitleButNeverShrinks) {
  const auto car = SignInWithCar(kCivaHatch, 0, 5, 50);
  // With a title 150 wide, a layout of 40 grows to 150, while 160 and 300 already hold the title
  // and stay as they are.
  for (const auto& [layout, expected] : {std::pair{40, 150}, std::pair{160, 160}, std::pair{300, 300}}) {
    auto* popup = Make<PostRaceMaintenanceView>(G::PostRaceMaintenanceViewClassName);
    ASSERT_NE(popup, nullptr);
    popup->CompletionBlock = nullptr;
    UISprite* background = popup->RepairGemsButton->backgroundSprite.Get();
    ASSERT_NE(background, nullptr);
    // The expected widths rest on this title width, so a changed prefab stops the test here and
    // not at a puzzling comparison below.
    ASSERT_EQ(popup->RepairGemsButton->titleLabel->width(), 150) << "the prefab's title";
    // The layout width is set before the car, because setting the car is the step that widens the
    // background. The popup need not be shown for it.
    background->SetDimensions(static_cast<float>(layout), static_cast<float>(background->height()));
    popup->SetUserCarForMaintenance(car);
    EXPECT_EQ(background->width(), expected) << "laid out " << layout;
    EXPECT_EQ(background->height(), 50);
    // Immediate destruction removes the popup before the next pass makes its own, without waiting
    // for a frame.
    GameObject::DestroyImmediate(popup->gameObject());
  }
}

TEST_F(PostRaceMaintenanceTest, CancelAndTooFewGemsBothPostTheHiddenNotificationsOnceAndTheLatterThenAlerts) {
  // Four gems are one short of the price of 5.
  const auto car = SignInWithCar(kCivaHatch, 0, 4, 50);
  PostRaceMaintenanceView* popup = Open(car);
  Handle<PostRaceMaintenanceView> handle = ObjectMap::HandleOf(popup);
  ASSERT_TRUE(TapObject(popup->RepairGemsButton->gameObject()));
  // The shortage is found before anything is sent: the server double has no rush request.
  EXPECT_TRUE(Record("engine/rush_after_race").empty());
  ASSERT_TRUE(RunUntil([&] { return Gone(handle); })) << "the popup closes first";
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Message, G::NotEnoughGemsKey);
  // The currency notification comes last, after both hidden ones, which shows that the popup had
  // closed before the shortage was announced.
  EXPECT_EQ(heard.Names(), (std::vector<std::string>{
                               std::string(G::ResultPopupShownNotification), std::string(G::MaintenancePopupShownNotification),
                               std::string(G::ResultPopupHiddenNotification), std::string(G::MaintenancePopupHiddenNotification),
                               std::string(CurrencyTexts::NotEnoughCurrencyNotification)}));
  // The alert and the notifications heard so far are cleared away, so the second half counts from
  // zero.
  nav().ResetStacks();
  heard.heard.clear();

  popup = Open(car);
  handle = ObjectMap::HandleOf(popup);
  popup->ClosePopup();
  // No frame runs between the two calls, so the popup object still exists when the second one
  // arrives. A total of 4 is two shown plus two hidden; a repeated closing would make it 6.
  popup->OnCancelClick(nullptr);  // a second way out
  ASSERT_TRUE(RunUntil([&] { return Gone(handle); }));
  EXPECT_EQ(heard.heard.size(), 4u) << "each hidden notification once";
}

TEST_F(PostRaceMaintenanceTest, AnOpenHintPopupDelaysTheShowUntilItCloses) {
  const auto car = SignInWithCar(kCivaHatch, 0, 0, 50);
  // The flag goes up before Open, because Open already calls Show.
  hints.showing = true;
  PostRaceMaintenanceView* popup = Open(car);
  EXPECT_TRUE(popup->WaitingForHints());
  EXPECT_FALSE(popup->IsShown());
  EXPECT_TRUE(heard.heard.empty());
  // The stub reports the window closed before the notification goes out. No frame runs before the
  // next check, so the popup has to show while the notification is being delivered.
  hints.showing = false;
  NSNotificationCenter::DefaultCenter().PostNotification(G::HintsWindowClosedNotification);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(heard.heard.size(), 2u);
  // A second closing must find the popup no longer waiting. If it still listened, it could show
  // again and raise the count above 2.
  NSNotificationCenter::DefaultCenter().PostNotification(G::HintsWindowClosedNotification);
  EXPECT_EQ(heard.heard.size(), 2u) << "the wait ended with its notification";
  EXPECT_FALSE(popup->PerkPanel->activeSelf()) << "no team perk of type 6";
}

}  // namespace
}  // namespace showroomtest
