// The home screen's job panel and buy-back panels against the game-server double, on the sample
// catalogue's Civa Hatch (4 gems an hour to rush, free from 300 s left): the delivery countdown
// and its end on the tick without a notification; the rush confirmation even when free, no
// spinner without a delivery timer, and a rush the double accepts removing it; the repair
// refreshes held as one pair over repeated Shows; the watch-to-reduce kinds; the buy-back's label
// forms, its expiry, the gem check at the price, its purchase and refusal, and an owned car
// stopping the countdown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "dealership/garage/garage_texts.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_texts.h"
#include "dealership/home/home_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "garage/install/car_delivery.h"
#include "model/extra_login_info.h"
#include "model/user_engine.h"
#include "player/car_delivery_manager.h"
#include "player/repair_and_currency_texts.h"
#include "tests/dealership/double_fixture.h"
#include "tests/ui/recording_video_screen.h"
#include "ui/screens/screen_registry.h"

namespace showroomtest {
namespace {

namespace H = HomeTexts;

constexpr int32_t kCivaHatch = 1;

// Each test prepares the car's dates and damage first, then calls Open, and drives the screen by
// taps and engine time. The double records the requests, so a test can check both what the player
// sees and what was sent.
class HomeJobsTest : public DealershipOnDoubleFixture {
 protected:
  // The base comes first because aligning the clock already talks to the double it starts.
  void SetUp() override {
    DealershipOnDoubleFixture::SetUp();
    RegisterHomeView();
    AlignClockAndRepairPrices();
  }
  void TearDown() override {
    // The screen goes while the engine and the managers it uses still exist. A test that destroys
    // it itself must set home to null, or it would be destroyed twice here.
    if (home) GameObject::DestroyImmediate(home->gameObject());
    DealershipOnDoubleFixture::TearDown();
  }
  // The points are the player's gems. Each call signs in a new User object with one more car,
  // replacing the player of an earlier call.
  std::shared_ptr<UserCar> PlayerWithCar(int32_t points) { return SignInWithCar(kCivaHatch, 0, points); }
  // Set the car's state before calling this: the screen chooses its panels from the current car
  // while it is shown. The five frames let its first updates run.
  void Open() {
    home = Make<HomeView>(HomeView::kClassName);
    ASSERT_NE(home, nullptr);
    home->Initialize();
    home->Show();
    home->ViewDidLoad();
    engine->RunFrames(5);
  }
  bool PanelShown() const { return home->JobPanel->activeSelf(); }
  bool RaceShown() const { return home->RaceButton->gameObject()->activeSelf(); }
  // The running game clock, which moves on with the engine's frames, unlike the fixed kNow.
  static double Now() { return GameTimer::SharedInstance().GetTime(); }
  // Counts the timers of the whole engine, not just this screen's, so tests compare two counts and
  // do not expect a fixed number.
  static size_t Timers() { return UnityTimer::SharedInstance()->timerCount(); }

  HomeView* home = nullptr;
  // Declared before its slot, so it exists when the slot installs it and outlives the
  // installation.
  GarageOrganizerService organizer;
  SlotInstallation<PlayerGarageOrganizerService> organizerSlot = PlayerGarageOrganizer::InstallScoped(organizer);
};

TEST_F(HomeJobsTest, TheDeliveryCountsDownAndEndsOnTheTickAfterItsDateWithoutANotification) {
  const auto car = PlayerWithCar(0);
  // The first run of 1.2 s leaves about 2.3 s, far inside the free window of 300 s; the second, of
  // 3.5 s, passes the date.
  car->DeliveredDate = Now() + 3.5;
  Open();
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(RaceShown());
  EXPECT_EQ(home->JobTitleLabel->text(), H::JobDeliveryTitleKey);
  engine->RunFor(1.2);
  EXPECT_FALSE(home->JobTimeLabel->text().empty());
  EXPECT_EQ(home->FinishNowPriceLabel->text(), H::JobFreeKey) << "inside the free window";
  engine->RunFor(3.5);
  EXPECT_FALSE(PanelShown()) << "the tick after the delivery date";
  EXPECT_TRUE(RaceShown());
}

TEST_F(HomeJobsTest, AFreeRushStillAsksAndSendsNothingWithoutADeliveryTimerNorShowsASpinner) {
  const auto car = PlayerWithCar(0);
  // 200 s is under the 300 s limit, so the price is 0. Only the date is set and no delivery is
  // started with the manager, which is the missing timer this test is about.
  car->DeliveredDate = Now() + 200;
  Open();
  ASSERT_TRUE(TapObject(home->FinishNowButton->gameObject()));
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr) << "a rush of 0 gems asks too";
  ASSERT_NE(Body(*alert), nullptr);
  EXPECT_EQ(Body(*alert)->AmountLabel->text(), H::JobFreeKey);
  ASSERT_TRUE(TapObject(alert->SubmitButton->gameObject()));
  EXPECT_FALSE(SpinnerOpen()) << "no delivery timer: nothing is sent, no spinner";
  EXPECT_FALSE(home->HoldsRushSpinner());
  // Gives a request time to reach the double; an empty record straight after the tap would prove
  // little.
  engine->RunFor(0.5);
  EXPECT_TRUE(Record("rushCarDelivery").empty());
}

TEST_F(HomeJobsTest, ARushTheDoubleAcceptsDeliversTheCarAndRemovesTheSpinner) {
  const auto car = PlayerWithCar(10);
  // Both sides need the delivery: the client shows it from its own car, while the double decides
  // on the rush from its own state. 1000 s is past the free window and within one started hour, so
  // it costs 4 gems.
  server->WithState([&](devserver::StateStore& state) { state.SetCarDeliveredDate(car->UserCarID, kNow + 1000); });
  car->DeliveredDate = Now() + 1000;
  const std::shared_ptr<ICarDelivery> job = car->CreateDeliveryService();
  ASSERT_NE(job, nullptr);
  // Starts the delivery timer without which a confirmed rush sends nothing.
  CarDeliveryManager::SharedInstance().RestartDelivery(job);
  Open();
  EXPECT_EQ(home->FinishNowPriceLabel->text(), "4");
  ASSERT_TRUE(TapObject(home->FinishNowButton->gameObject()));
  ASSERT_NE(TopAlert(), nullptr);
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton->gameObject()));
  EXPECT_TRUE(home->HoldsRushSpinner());
  home->OnFinishNow(nullptr);  // a tap while the spinner shows
  ASSERT_TRUE(RunUntil([&] { return !home->HoldsRushSpinner(); }));
  // Still one request, so the second tap was ignored while the spinner was held.
  EXPECT_EQ(Record("rushCarDelivery").size(), 1u);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(RaceShown());
  // 10 gems less the price of 4.
  EXPECT_EQ(UserDataManager::SharedInstance().User()->Points(), 6);
}

TEST_F(HomeJobsTest, RepeatedShowsOfARunningRepairHoldOnePairOfPriceTimersAndTheWatchAsksByKind) {
  // The list is static and would otherwise still hold the screens loaded by an earlier test.
  RecordingVideoScreen::Loaded().clear();
  ScreenRegistry::SharedInstance().AddRow(VideoAdsScreenKeys::ClassName, "Test/RecordingVideoScreen",
                                          [](GameObject& root) { root.AddComponent<RecordingVideoScreen>(); });
  const auto car = PlayerWithCar(0);
  // 500 damage takes 9000 s: three started hours of 4 gems, both refreshes armed.
  car->UserEngine->Damage = 500;
  // 8990 s are left, just under 2.5 hours, which is charged as three started hours: 3 times 4 is
  // 12.
  car->UserEngine->RepairStartDate = Now() - 10;
  Open();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(home->JobTitleLabel->text(), H::JobRepairTitleKey);
  EXPECT_EQ(home->FinishNowPriceLabel->text(), "12");
  home->Show();
  engine->RunFrames(3);
  // The baseline is taken after a second Show, once opening has settled. A Show that added its
  // pair without removing the old one would raise the count at each pass.
  const size_t once = Timers();
  for (int i = 0; i < 5; ++i) {
    home->Show();
    engine->RunFrames(3);
    EXPECT_EQ(Timers(), once) << "every Show replaced its refreshes, Show " << i;
  }

  ASSERT_TRUE(TapObject(home->WatchToReduceButton->gameObject()));
  // The car is now under repair and in delivery at once. The delivery takes precedence, so the
  // second video asks for kind 1 where the first asked for 5.
  car->DeliveredDate = Now() + 600;
  home->OnWatchToReduce(nullptr);
  engine->RunFrames(3);
  ASSERT_EQ(RecordingVideoScreen::Loaded().size(), 2u);
  EXPECT_EQ(RecordingVideoScreen::Loaded()[0][std::string(VideoAdsScreenKeys::PayoutType)], 5);
  EXPECT_EQ(RecordingVideoScreen::Loaded()[1][std::string(VideoAdsScreenKeys::PayoutType)], 1);
  EXPECT_EQ(RecordingVideoScreen::Loaded()[0][std::string(H::UserCarIDKey)], car->UserCarID);
  EXPECT_EQ(RecordingVideoScreen::Loaded()[0][std::string(VideoAdsScreenKeys::PopAfterVideo)], true);
  EXPECT_EQ(RecordingVideoScreen::Loaded()[0][std::string(VideoAdsScreenKeys::CheckAgainAfterVideo)], false);
  // The video screens are closed before their row leaves the registry, which later tests share.
  nav().ResetStacks();
  ScreenRegistry::SharedInstance().RemoveRow(VideoAdsScreenKeys::ClassName);

  GameObject::DestroyImmediate(home->gameObject());
  // Keeps TearDown from destroying the screen a second time.
  home = nullptr;
  engine->RunFrames(2);
  EXPECT_LT(Timers(), once) << "the screen's timers went with it";
}

// Adds a car lost in a pink slip on both sides, with the same price but separate dates.
class HomeBuyBackTest : public HomeJobsTest {
 protected:
  // The current car lost in a pink slip that many seconds before the end of the sample's hour.
  std::shared_ptr<UserCar> LostCar(int32_t points, double secondsLeft, int32_t price = 60) {
    const auto car = PlayerWithCar(points);
    // The setting is in minutes, the dates in seconds.
    const double window = StaticDataManager::SharedInstance().GameSettings().PinkslipBuyBackDuration * 60.0;
    // Works back from the time left to the date of the loss. With a window of 3600 s and 600 s
    // left, the car was lost 3000 s ago; with more time left than the window, the date lies in the
    // future.
    car->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(Now() + secondsLeft - window);
    car->BuyBackCost = price;
    // The double gets kNow as its date whatever secondsLeft is, so only the client's countdown
    // follows that argument.
    server->WithState([&](devserver::StateStore& state) { state.SetCarLost(car->UserCarID, true, price, kNow); });
    return car;
  }
};

TEST_F(HomeBuyBackTest, TheCountdownTakesHoursAndMinutesOrMinutesAndSecondsAndExpires) {
  // 12 hours and 5 minutes; the extra half second covers the frames that pass while the screen
  // opens.
  const auto car = LostCar(0, 12 * 3600 + 5 * 60 + 0.5);
  Open();
  EXPECT_FALSE(RaceShown());
  EXPECT_TRUE(home->PinkSlipPanelA->activeSelf());
  EXPECT_TRUE(home->PinkSlipPanelB->activeSelf());
  EXPECT_FALSE(home->carBar()->gameObject()->activeSelf());
  EXPECT_TRUE(home->PinkSlipTimerRuns());
  // The join and the below-10 formats are keys without texts here; the hour format from 10 on is
  // the server clock's own.
  EXPECT_EQ(home->PinkSlipCountdownLabel->text(), H::PinkSlipJoinKey);
  EXPECT_EQ(home->BuyBackPriceLabel->text(), "60");

  car->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(
      Now() + 1.0 - StaticDataManager::SharedInstance().GameSettings().PinkslipBuyBackDuration * 60.0);
  // Hands the new date to the countdown already running. With 1 s left, the button is still there
  // after 0.6 s and gone after 1.6 s.
  home->UpdatePinkSlipExpirationDate(car);
  engine->RunFor(0.6);
  EXPECT_TRUE(home->BuyBackButton->gameObject()->activeSelf());
  engine->RunFor(1.0);
  EXPECT_EQ(home->PinkSlipCountdownLabel->text(), H::PinkSlipExpiredKey);
  EXPECT_FALSE(home->BuyBackButton->gameObject()->activeSelf()) << "gone without a screen change";
  EXPECT_TRUE(home->PinkSlipTimerRuns()) << "the countdown keeps running";

  // An owned car stops it and brings the race button and the car bar back.
  home->UpdateRaceButton(PlayerWithCar(0), 0, false);
  EXPECT_FALSE(home->PinkSlipTimerRuns());
  EXPECT_TRUE(RaceShown());
  EXPECT_TRUE(home->carBar()->gameObject()->activeSelf());
  EXPECT_FALSE(home->PinkSlipPanelA->activeSelf());
}

TEST_F(HomeBuyBackTest, OneGemShortOnlyAlertsAndTheExactPriceIsBoughtBackFromTheDouble) {
  // 59 gems against the default price of 60.
  LostCar(59, 600);
  Open();
  garagetest::HeardNotifications heard{CurrencyTexts::NotEnoughCurrencyNotification.data()};
  ASSERT_TRUE(TapObject(home->BuyBackButton->gameObject()));
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  // No body means a plain message; the confirmation checked further down has one with the amount.
  EXPECT_EQ(Body(*alert), nullptr);
  EXPECT_EQ(alert->Message, ShowroomTexts::BuyBackNotEnoughGemsKey);
  EXPECT_EQ(heard.heard.size(), 1u);
  // This alert has to be closed and gone first, or TopAlert could return it in place of the
  // confirmation.
  ASSERT_TRUE(TapObject(alert->CancelButton->gameObject()));
  engine->RunFor(0.5);
  ASSERT_EQ(TopAlert(), nullptr);

  UserDataManager::SharedInstance().User()->SetPoints(60);
  // Adds the one missing gem on the double, from 59 to 60, to match the client's new balance; the
  // purchase is checked on both sides.
  server->WithState([&](devserver::StateStore& state) { state.Charge(userId, 0, 1); });
  ASSERT_TRUE(TapObject(home->BuyBackButton->gameObject()));
  alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(Body(*alert), nullptr);
  EXPECT_EQ(Body(*alert)->AmountLabel->text(), "60");
  EXPECT_EQ(Body(*alert)->ConfirmationLabel.Get(), nullptr) << "its title label is destroyed";
  ASSERT_TRUE(TapObject(alert->SubmitButton->gameObject()));
  EXPECT_TRUE(home->HoldsRushSpinner());
  // Waits for the recorded request as well as the spinner's end, so the balance is read after the
  // answer was handled.
  ASSERT_TRUE(RunUntil([&] { return Record("car/buy_back").size() == 1 && !home->HoldsRushSpinner(); }));
  EXPECT_EQ(UserDataManager::SharedInstance().User()->Points(), 0);
  ASSERT_TRUE(RunUntil([&] { return nav().CurrentScene() == UnityScenes::kGarage; })) << "home reloads";
}

TEST_F(HomeBuyBackTest, ARefusedBuyBackRemovesTheSpinnerAndLeavesTheCarLost) {
  const auto car = LostCar(100, 600);
  // Here the two sides disagree on purpose: the car is lost for the client but not for the double,
  // which therefore refuses the purchase although 100 gems would cover the price.
  server->WithState([&](devserver::StateStore& state) { state.SetCarLost(car->UserCarID, false, 0); });
  Open();
  ASSERT_TRUE(TapObject(home->BuyBackButton->gameObject()));
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return !home->HoldsRushSpinner(); }));
  // A refusal changes nothing on the client: the car keeps its lost date, the panel stays and the
  // balance is still 100.
  EXPECT_TRUE(car->LostPinkSlipDate.has_value());
  EXPECT_TRUE(home->PinkSlipPanelA->activeSelf());
  EXPECT_EQ(UserDataManager::SharedInstance().User()->Points(), 100);
}

}  // namespace
}  // namespace showroomtest
