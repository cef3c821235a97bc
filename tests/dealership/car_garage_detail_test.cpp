// The car detail screen against the game-server double, on the sample catalogue's Civa Hatch
// (stress threshold 30, 4 gems an hour, free from 300 s left): the damage threshold for the pulse
// and the race warning; finish-now free without confirmation, confirmed with gems, refused
// without; selling with two available cars, refused with one; the integer LoadWithData without
// the car key; the parent's data; no refresh held after a pop.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "dealership/garage/car_garage_detail_view.h"
#include "dealership/garage/garage_prefabs.h"
#include "dealership/garage/garage_texts.h"
#include "engine/ui/ui_label.h"
#include "model/user_engine.h"
#include "tests/dealership/double_fixture.h"
#include "ui/alerts/juv_alert_view_bold.h"

namespace showroomtest {
namespace {

namespace G = GarageTexts;

constexpr int32_t kCivaHatch = 1;

class CarGarageDetailTest : public DealershipOnDoubleFixture {
 protected:
  void SetUp() override {
    DealershipOnDoubleFixture::SetUp();
    RegisterGarageScreens();
    AlignClockAndRepairPrices();
  }
  void TearDown() override {
    if (view) GameObject::DestroyImmediate(view->gameObject());
    DealershipOnDoubleFixture::TearDown();
  }
  void Open() {
    view = Make<CarGarageDetailView>(G::CarGarageDetailViewClassName);
    ASSERT_NE(view, nullptr);
    view->Initialize();
    view->Show();
    engine->RunFrames(2);
  }
  static bool WarningOpen() {
    GameObject* warning = GameObject::Find("UI Root/MenuRoot/JUVALERTWARNINGVIEW");
    return warning && warning->activeInHierarchy();
  }

  CarGarageDetailView* view = nullptr;
};

TEST_F(CarGarageDetailTest, DamageAtTheThresholdPulsesAndWarnsBeforeARaceOneBelowDoesNeither) {
  const auto car = SignInWithCar(kCivaHatch, 0, 0, 29);
  Open();
  EXPECT_FALSE(view->Pulsing());
  EXPECT_FALSE(view->RepairGemsButton->enabled());
  view->OnRace(nullptr);
  EXPECT_FALSE(WarningOpen());
  EXPECT_NE(view->RaceChatHelper, nullptr) << "joins a room at once";

  GameObject::DestroyImmediate(view->gameObject());
  car->UserEngine->Damage = 30;
  Open();
  EXPECT_TRUE(view->Pulsing());
  view->SetupRepairState();
  EXPECT_TRUE(view->Pulsing()) << "one pulse, however often the state is set up";
  view->OnRace(nullptr);
  EXPECT_TRUE(WarningOpen());
}

TEST_F(CarGarageDetailTest, FinishNowIsFreeWithoutAskingConfirmedWithGemsAndRefusedWithout) {
  // 50 damage repairs in 900 s: 4 gems while more than 300 s are left.
  const auto car = SignInWithCar(kCivaHatch, 0, 3, 50, 10);
  Open();
  ASSERT_TRUE(view->RepairGemsButton->enabled());
  EXPECT_FALSE(view->RaceButton->enabled());
  EXPECT_EQ(view->GemRepairCostLabel->text(), "4");
  EXPECT_TRUE(view->HoldsRefreshTimers());
  view->OnFinishNow(nullptr);
  JUVAlertView* refused = TopAlert();
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->Message, G::NotEnoughGemsKey);
  EXPECT_EQ(Body(*refused), nullptr);
  nav().ResetStacks();
  engine->RunFrames(2);

  UserDataManager::SharedInstance().User()->SetPoints(4);
  view->OnFinishNow(nullptr);
  JUVAlertView* confirm = TopAlert();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(Body(*confirm), nullptr);
  EXPECT_EQ(Body(*confirm)->AmountLabel->text(), "4");
  nav().ResetStacks();
  engine->RunFrames(2);

  // Inside the free window the button sends the rush at once.
  car->UserEngine->RepairStartDate = GameTimer::SharedInstance().GetTime() - 700;
  server->WithState([&](devserver::StateStore& state) { state.SetEngineWear(car->UserCarID, 50, kNow - 700); });
  view->SetupRepairState();
  EXPECT_EQ(view->GemRepairCostLabel->text(), G::FreeKey);
  view->OnFinishNow(nullptr);
  EXPECT_EQ(TopAlert(), nullptr) << "no confirmation";
  ASSERT_TRUE(RunUntil([&] { return Record("engine/rush").size() == 1 && !SpinnerOpen(); }));
  EXPECT_EQ(car->UserEngine->Damage, 0.0);
  EXPECT_TRUE(view->RaceButton->enabled()) << "the completed repair's notification";
  EXPECT_FALSE(view->HoldsRefreshTimers());
}

TEST_F(CarGarageDetailTest, SellingAsksWithTwoAvailableCarsAndOnlyExplainsWithOne) {
  const auto car = SignInWithCar(kCivaHatch, 0, 0);
  Open();
  view->OnSell(nullptr);
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Message, G::OnlyCarKey);
  nav().ResetStacks();
  engine->RunFrames(2);

  auto second = std::make_shared<UserCar>();
  second->UserCarID = car->UserCarID + 1;
  second->CarID = 2;
  UserDataManager::SharedInstance().User()->Cars.push_back(second);
  view->OnSell(nullptr);
  alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(Body(*alert), nullptr) << "the sale price to confirm";
}

TEST_F(CarGarageDetailTest, LoadWithDataWithoutTheCarKeyShowsNothingAgainAndAPopDropsTheRefreshes) {
  const auto car = SignInWithCar(kCivaHatch, 0, 0, 50, 10);
  Open();
  EXPECT_EQ(view->DetailMode, 0);
  EXPECT_EQ(view->DependencyDataForCar()[std::string(G::UserCarIDKey)], car->UserCarID);
  view->PowerValueLabel->SetText("before");
  view->LoadWithData(std::map<std::string, int>{{G::DetailModeKey, 3}});
  EXPECT_EQ(view->DetailMode, 3);
  EXPECT_EQ(view->PowerValueLabel->text(), "before") << "no new Show";
  view->LoadWithData(std::map<std::string, int>{{std::string(G::UserCarIDKey), car->UserCarID}});
  EXPECT_EQ(view->PowerValueLabel->text(), "115.0");

  ASSERT_TRUE(view->HoldsRefreshTimers());
  view->ViewWillPerformPop();
  EXPECT_FALSE(view->HoldsRefreshTimers());
  view->RepairTimeRemainingLabel->SetText("before");
  engine->RunFor(2.0);
  EXPECT_EQ(view->RepairTimeRemainingLabel->text(), "before");

  view->ShownUserCar = nullptr;
  EXPECT_TRUE(view->DependencyDataForCar().is_null());
}

}  // namespace
}  // namespace showroomtest
