// The engine maintenance screen against the game-server double, on the sample catalogue's Civa
// Hatch (9000 cash, engine of 115 hp and a damage ceiling of 100, 1800 s for a full repair, 4 gems
// an hour, free from 300 s left): a cash repair through the confirmation reaching the double and
// then the running state with its countdown; a gem rush ending it; the gem price stepping at the
// hour boundary and turning free; another car's completion resetting the screen; the video
// entries; the refusals and unreadable wear; no timer held after a pop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dealership/garage/garage_prefabs.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/maintenance_confirm_view.h"
#include "dealership/garage/maintenance_view.h"
#include "dealership/garage/repair_display.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/extra_login_info.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "tests/dealership/double_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/ui/recording_video_screen.h"
#include "ui/screens/screen_registry.h"

namespace showroomtest {
namespace {

namespace G = GarageTexts;
namespace Engines = BusinessExtension::UserEngineBusinessExtension;

constexpr int32_t kCivaHatch = 1;

// Each test signs in a player with a worn car, opens the screen on it and reads the buttons,
// labels and timer flags. Time moves by running the engine, so prices and countdowns change as
// they would for a waiting player.
class MaintenanceTest : public DealershipOnDoubleFixture {
 protected:
  void SetUp() override {
    DealershipOnDoubleFixture::SetUp();
    RegisterGarageScreens();
    // The prices and remaining times below are exact, so the clock and the repair prices must be
    // lined up before a player signs in.
    AlignClockAndRepairPrices();
  }
  void TearDown() override {
    // The screen is taken down before the fixture it runs on, so its timers are not left behind
    // when the engine and the server go.
    if (view) GameObject::DestroyImmediate(view->gameObject());
    DealershipOnDoubleFixture::TearDown();
  }
  std::shared_ptr<UserCar> PlayerWithWornCar(int32_t coins, int32_t points, double damage,
                                             std::optional<double> startedAgo = std::nullopt) {
    // Without startedAgo the engine is worn but no repair is running; with a value, a repair began
    // that many seconds ago.
    return SignInWithCar(kCivaHatch, coins, points, damage, startedAgo);
  }
  void Open(const std::shared_ptr<UserCar>& car) {
    view = Make<MaintenanceView>(G::MaintenanceViewClassName);
    ASSERT_NE(view, nullptr);
    view->Initialize();
    // The screen learns which car to show from this data, so it is loaded after Initialize and
    // before Show. The car need not be the player's current one.
    NavigationData data = NavigationData::object();
    data[std::string(G::UserCarIDKey)] = car->UserCarID;
    view->LoadWithData(data);
    view->Show();
    engine->RunFrames(2);
  }
  // Looks only at the group's own switch, unlike a check through the whole hierarchy, so it tells
  // what the screen set on this group.
  static bool Shown(const Handle<GameObject>& group) { return group.Get() && group.Get()->activeSelf(); }
  static std::string Title(const Handle<UIEventButton>& button) { return button->titleLabel->text(); }
  // Searches the open popups by type. A null result is also how a test learns that the
  // confirmation has closed.
  static MaintenanceConfirmView* Confirmation() {
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* confirm = dynamic_cast<MaintenanceConfirmView*>(popup)) return confirm;
    }
    return nullptr;
  }
  int64_t DoublePoints() {
    int64_t points = -1;
    server->WithState([&](devserver::StateStore& state) { points = state.Player(userId)->points; });
    return points;
  }

  MaintenanceView* view = nullptr;
};

TEST_F(MaintenanceTest, ACashRepairIsConfirmedBoughtFromTheDoubleAndThenCountsDownUntilAGemRushEndsIt) {
  const auto car = PlayerWithWornCar(1000, 100, 50);
  Open(car);
  EXPECT_TRUE(Shown(view->RepairCashButtonParent));
  EXPECT_FALSE(Shown(view->RepairGemsButtonParent));
  EXPECT_FALSE(Shown(view->RepairVideoButtonParent));
  EXPECT_EQ(Title(view->RepairCashButton), "225");  // 9000 / 20 x 50 / 100
  EXPECT_EQ(view->ReductionHPLabel->text(), "-8.2");  // 115 x (2 + 18 x 20 / 70) %
  EXPECT_FLOAT_EQ(view->DamageBarImageView->fillAmount(), 0.5f);
  EXPECT_FALSE(view->HoldsRepairTimer());

  ASSERT_TRUE(TapObject(view->RepairCashButton->gameObject()));
  MaintenanceConfirmView* confirm = Confirmation();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->RepairPriceLabel->text(), "225");
  EXPECT_EQ(confirm->HPAfterRepairLabel->text(), G::HorsePowerTemplateKey);
  EXPECT_FALSE(confirm->StartingRepairLabel->gameObject()->activeSelf());
  ASSERT_TRUE(TapObject(confirm->RepairCashButton->gameObject()));
  EXPECT_TRUE(confirm->StartingRepairLabel->gameObject()->activeSelf());
  EXPECT_FALSE(confirm->RepairCashButton->gameObject()->activeSelf());
  // Calls the handler directly, since the button is already hidden. The single request recorded
  // below shows that the second call bought nothing.
  confirm->OnCashRepairClick(nullptr);  // a second tap while the purchase runs
  // The confirmation stays open until the double has answered, so its closing marks the end of the
  // purchase; the coins are compared only after that.
  ASSERT_TRUE(RunUntil([&] { return Confirmation() == nullptr; }));
  EXPECT_EQ(Record("engine/repair").size(), 1u);
  EXPECT_EQ(DoubleCoins(), 1000 - 225);
  EXPECT_EQ(UserDataManager::SharedInstance().User()->Coins(), 1000 - 225);
  EXPECT_GT(car->UserEngine->RepairStartDate, 0);

  // Running: the finish-now price of the 900 s left (one started hour at 4 gems) and the video.
  EXPECT_FALSE(Shown(view->RepairCashButtonParent));
  EXPECT_TRUE(Shown(view->RepairGemsButtonParent));
  EXPECT_TRUE(Shown(view->RepairVideoButtonParent));
  EXPECT_EQ(Title(view->RepairGemsButton), "4");
  EXPECT_TRUE(view->HoldsRepairTimer());
  engine->RunFor(1.5);
  const std::string countdown = view->RepairTimeRemainingLabel->text();
  EXPECT_TRUE(view->RepairTimeRemainingLabel->gameObject()->activeSelf());
  EXPECT_EQ(countdown, G::RemainingOuterTemplateKey) << "the outer template, filled";

  ASSERT_TRUE(TapObject(view->RepairGemsButton->gameObject()));
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(Body(*alert), nullptr);
  EXPECT_EQ(Body(*alert)->AmountLabel->text(), "4");
  ASSERT_TRUE(TapObject(alert->SubmitButton->gameObject()));
  EXPECT_TRUE(SpinnerOpen());
  ASSERT_TRUE(RunUntil([&] { return !SpinnerOpen(); }));
  EXPECT_EQ(Record("engine/rush").size(), 1u);
  // The 100 gems the player began with, less the 4 shown in the alert, on the double and on the
  // client alike.
  EXPECT_EQ(DoublePoints(), 96);
  EXPECT_EQ(UserDataManager::SharedInstance().User()->Points(), 96);
  EXPECT_EQ(car->UserEngine->Damage, 0.0);
  EXPECT_FALSE(Shown(view->RepairGemsButtonParent));
  EXPECT_FALSE(Shown(view->RepairVideoButtonParent));
  EXPECT_FALSE(view->HoldsRepairTimer());
  EXPECT_FALSE(view->HoldsGemCostTimer());
  EXPECT_FLOAT_EQ(view->DamageBarImageView->fillAmount(), 0.0f);
}

TEST_F(MaintenanceTest, TheGemPriceStepsAtTheHourBoundaryAndTurnsFreeInsideTheFreeWindow) {
  // 2 gems an hour; 500 damage takes 9000 s, started 1790 s ago: 7210 s (three started hours) left.
  UserDataManager::SharedInstance().ExtraLoginInfo->AbRepairCostMultiplier = 0.5;
  const auto car = PlayerWithWornCar(0, 0, 500, 1790);
  Open(car);
  ASSERT_TRUE(Shown(view->RepairGemsButtonParent));
  UISprite* icon = view->RepairGemsButton->imageSprite.Get();
  // 7210 seconds are two full hours and 10 seconds; the begun third hour counts in full, so 3 x 2
  // = 6.
  EXPECT_EQ(Title(view->RepairGemsButton), "6");
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_TRUE(view->HoldsGemCostTimer()) << "3 or more: the hour-boundary refresh";
  // After 9 seconds a little over 7200 are left and the price holds; the next 2 seconds cross the
  // boundary. The pair of waits fixes the change to a window of two seconds.
  engine->RunFor(9.0);
  EXPECT_EQ(Title(view->RepairGemsButton), "6");
  engine->RunFor(2.0);
  EXPECT_EQ(Title(view->RepairGemsButton), "4") << "two started hours left";

  // 310 s left: one started hour (2 gems) arms the free window's refresh instead.
  car->UserEngine->RepairStartDate = GameTimer::SharedInstance().GetTime() - (9000 - 310);
  // Writing the start date does not notify the screen, so it is told to read the engine again,
  // which also sets the timer for the new remaining time.
  view->SetupDisplay();
  EXPECT_EQ(Title(view->RepairGemsButton), "2");
  // 310 less 9 leaves 301 seconds, just outside the free window; 2 seconds more leave 299, just
  // inside it.
  engine->RunFor(9.0);
  EXPECT_EQ(Title(view->RepairGemsButton), "2");
  engine->RunFor(2.0);
  EXPECT_EQ(Title(view->RepairGemsButton), G::FreeKey);
  EXPECT_FALSE(icon->gameObject()->activeSelf()) << "no gem image on a free repair";
  EXPECT_EQ(Engines::RepairGemCost(*car->UserEngine), 0);
}

TEST_F(MaintenanceTest, AnyCarsCompletionResetsTheScreenAndTheVideoNamesThePlayersCurrentCar) {
  // The list of recorded loads is shared by all users of the class, so it is emptied first;
  // otherwise the count of one below could include an earlier test's entry.
  RecordingVideoScreen::Loaded().clear();
  ScreenRegistry::SharedInstance().AddRow(VideoAdsScreenKeys::ClassName, "Test/RecordingVideoScreen",
                                          [](GameObject& root) { root.AddComponent<RecordingVideoScreen>(); });
  const auto car = PlayerWithWornCar(0, 0, 50, 10);
  auto other = std::make_shared<UserCar>();
  other->UserCarID = car->UserCarID + 100;
  other->CarID = kCivaHatch;
  UserDataManager::SharedInstance().User()->Cars.push_back(other);
  // The screen is opened on one car while another is current, so the id handed to the video screen
  // shows which of the two was used.
  UserDataManager::SharedInstance().User()->CurrentUserCarID = other->UserCarID;
  Open(car);
  ASSERT_TRUE(Shown(view->RepairVideoButtonParent));
  ASSERT_TRUE(TapObject(view->RepairVideoButton->gameObject()));
  engine->RunFrames(3);
  ASSERT_EQ(RecordingVideoScreen::Loaded().size(), 1u);
  const NavigationData& data = RecordingVideoScreen::Loaded()[0];
  EXPECT_EQ(data[std::string(VideoAdsScreenKeys::PayoutType)], 5);
  EXPECT_EQ(data[std::string(G::UserCarIDKey)], other->UserCarID) << "the current car, not the one shown";
  EXPECT_EQ(data[std::string(VideoAdsScreenKeys::PopAfterVideo)], true);
  nav().ResetStacks();
  // The registry is shared as well, so the row added for this test is taken out again before the
  // next one.
  ScreenRegistry::SharedInstance().RemoveRow(VideoAdsScreenKeys::ClassName);

  ASSERT_TRUE(view->HoldsRepairTimer());
  // The notification names the car that is not on screen and has no repair of its own, yet the
  // screen clears its buttons, its timers and the damage bar.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(G::CarRepairsCompletedNotification,
                                                                      std::any(other->UserCarID));
  EXPECT_FALSE(Shown(view->RepairGemsButtonParent));
  EXPECT_FALSE(Shown(view->RepairVideoButtonParent));
  EXPECT_FALSE(view->HoldsRepairTimer());
  EXPECT_FALSE(view->HoldsGemCostTimer());
  EXPECT_FLOAT_EQ(view->DamageBarImageView->fillAmount(), 0.0f);
}

TEST_F(MaintenanceTest, TooLittleCashOnlyAlertsAndUnreadableWearShowsNoRepair) {
  // The repair costs 225, so 224 is one coin short.
  const auto car = PlayerWithWornCar(224, 0, 50);
  Open(car);
  ASSERT_TRUE(TapObject(view->RepairCashButton->gameObject()));
  EXPECT_EQ(Confirmation(), nullptr);
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Message, G::NotEnoughCashKey);
  engine->RunFor(1.0);
  EXPECT_TRUE(Record("engine/repair").empty());
  nav().ResetStacks();

  // No wear, negative wear and a value that is not a number must all look the same. The last needs
  // its own case because every ordered comparison with it is false, so a plain test for zero or
  // less lets it through.
  for (const double damage : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(damage);
    car->UserEngine->Damage = damage;
    view->SetupDisplay();
    EXPECT_FALSE(Shown(view->RepairCashButtonParent));
    EXPECT_FALSE(Shown(view->RepairGemsButtonParent));
    EXPECT_FLOAT_EQ(view->DamageBarImageView->fillAmount(), 0.0f);
    EXPECT_EQ(view->ReductionHPLabel->text(), JUVAlertView::kConfirmCaptionKey);
  }
  // The capture has to exist before the call below, since it is there to collect the warning that
  // call writes.
  testsupport::LogCapture logs;
  car->UserEngine->EngineID = 4242;  // no catalogue engine: no ceiling
  car->UserEngine->Damage = 50;
  // Damage of 50 has no ceiling to be divided by here, so the fill falls back to 0 and the reason
  // goes to the log.
  EXPECT_FLOAT_EQ(RepairDisplay::DamageFill(*car->UserEngine), 0.0f);
  const std::vector<std::string> warnings = logs.Warnings();
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& line) { return line.find("no damage ceiling") != std::string::npos; }));
}

TEST_F(MaintenanceTest, APopDropsBothTimersAndNoneFiresAfterIt) {
  // 50 damage takes 900 seconds and 10 have passed. With 890 left, the countdown is running and
  // the price has yet to turn free at 300, so both timers are held.
  const auto car = PlayerWithWornCar(0, 0, 50, 10);
  Open(car);
  ASSERT_TRUE(view->HoldsRepairTimer());
  ASSERT_TRUE(view->HoldsGemCostTimer());
  view->ViewWillPerformPop();
  EXPECT_FALSE(view->HoldsRepairTimer());
  EXPECT_FALSE(view->HoldsGemCostTimer());
  // A marker text replaces the countdown; the next tick would overwrite it, and 2 seconds are long
  // enough for one to come.
  view->RepairTimeRemainingLabel->SetText("before");
  engine->RunFor(2.0);
  EXPECT_EQ(view->RepairTimeRemainingLabel->text(), "before") << "a countdown after the pop";
}

}  // namespace
}  // namespace showroomtest
