// The car delivery against the game-server double: a purchase's request, the bought car taken
// into the store with the balances, the delegates in order (and a closed screen not called),
// a refused purchase, delivery with its mission event, banner and notification, reductions, a
// rush and a buy-back, and the delivery id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/game_timer.h"
#include "garage/install/car_delivery.h"
#include "garage/install/garage_installer_factory.h"
#include "garage/install/installer_platform.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/catalogue_lookup.h"
#include "model/user_car_business_extension.h"
#include "player/car_delivery_manager.h"
#include "staticdata/owned_catalogue_services.h"
#include "tests/garage/garage_job_doubles.h"
#include "tests/player/player_cars_double_support.h"
#include "tests/support/log_capture.h"

namespace {

using garagetest::HeardNotifications;

// Several delegates write to one log, so the log shows the order of calls across them as well as
// within each. The log is borrowed and must outlive the delegate.
struct RecordingDeliveryDelegate : IDeliveryDelegate {
  explicit RecordingDeliveryDelegate(std::string name, std::vector<std::string>* log)
      : name(std::move(name)), log(log) {}
  void PurchasingDeliverable(IDeliveryService&) override { log->push_back(name + " Purchasing"); }
  void PurchasedDeliverable(IDeliveryService& job) override {
    // The id is read during the call, so the entry shows which car the job held at that moment,
    // not the one it started with.
    log->push_back(name + " Purchased " + job.ObjectID());
  }
  void PurchaseFailed(IDeliveryService&, const Error&) override {
    log->push_back(name + " Failed");
  }
  std::string name;
  std::vector<std::string>* log;
};

class CarDeliveryTest : public playertest::StoreOnDoubleTest {
 protected:
  // Sets up the same player twice, on the server double and in the client's store. The double
  // starts at 5000 coins and 40 gems, so the charge brings it to 105000 and 2040, the balances set
  // on the client below. Tests that compare balances after a reply rely on the two sides agreeing
  // here.
  CarDeliveryTest() {
    InstallOwnedCatalogueServices();
    server->WithState([&](devserver::StateStore& state) {
      state.Charge(userId, 100000, 2000);
      const int64_t id = state.AddCar(userId, 1, 1);
      state.SetCurrentCar(userId, id);
      starter = state.Car(id).value_or(devserver::CarRow{});
    });
    // The client's car takes its ids from the server's row, so that requests naming it find the
    // same car there.
    owned = std::make_shared<UserCar>();
    owned->UserCarID = static_cast<int32_t>(starter.userCarId);
    owned->CarID = static_cast<int32_t>(starter.carId);
    user = SignIn({owned});
    user->SetCoins(105000);
    user->SetPoints(2040);
  }
  // Runs frames until done() holds or the limit is passed. The wait also ends on the limit, so
  // done() is asked once more and a timeout returns false. Called with a condition that is never
  // true, it simply lets that many frames go by, which gives an unwanted late call the time to
  // show up.
  bool Within(const std::function<bool()>& done, int limit = 5000) {
    int frames = 0;
    return RunUntilAnswered([&] { return done() || ++frames > limit; }) && done();
  }
  // A car of the catalogue model in its default colour, not yet the player's.
  std::shared_ptr<CarDelivery> Deliverable(int32_t carId) {
    // UserCarID is left unset, because the id comes with the server's car once the purchase is
    // answered.
    auto car = std::make_shared<UserCar>();
    car->CarID = carId;
    const auto model = CarCatalogue::Get().CarByCarID(carId);
    EXPECT_NE(model, nullptr);
    // The expectation above records a missing model but does not stop the helper, so the pointer
    // still needs this guard.
    if (model) {
      if (const auto color = BusinessExtension::CarBusinessExtension::DefaultColor(*model)) {
        car->BodyColorID = color->CarColorID();
      }
    }
    return std::make_shared<CarDelivery>(car);
  }
  // Leaves out the starter car by pointer, so a match is a car that joined the player's list
  // during the test. Null means that none did.
  std::shared_ptr<UserCar> CarOfModel(int32_t carId) const {
    for (const auto& car : user->Cars) {
      if (car && car->CarID == carId && car != owned) return car;
    }
    return nullptr;
  }

  devserver::CarRow starter;
  std::shared_ptr<UserCar> owned;
  std::shared_ptr<User> user;
  // Must stay above the three references below: members are initialised in the order of
  // declaration, and the references bind to parts of this object.
  garagetest::InstalledGarageJobs jobs;
  garagetest::RecordingMissions& missions = jobs.missions;
  garagetest::RecordingBanners& banners = jobs.banners;
  InstallerPlatformService& platform = jobs.platform;
  std::vector<std::string> calls;
};

// Follows a coin purchase from the calls made at once to the state after the reply: request,
// stored car, ids, balances and current car.
TEST_F(CarDeliveryTest, APurchaseCallsBothDelegatesInOrderAndTakesTheBoughtCar) {
  const auto job = Deliverable(2);  // 22000 coins, class 2
  auto manager = std::make_shared<RecordingDeliveryDelegate>("manager", &calls);
  auto screen = std::make_shared<RecordingDeliveryDelegate>("screen", &calls);
  // The first argument selects the currency: 0 here takes coins, 1 in the next test takes gems.
  job->Purchase(0, {manager, screen}, TorvikConstants::Locations{});
  // No frame has run yet, so both calls must come from within Purchase itself.
  EXPECT_EQ(calls, (std::vector<std::string>{"manager Purchasing", "screen Purchasing"}))
      << "before any reply";
  ASSERT_TRUE(Within([&] { return calls.size() == 4; }));

  const auto requests = Record("car/buy");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].payload["carID"], 2);
  EXPECT_EQ(requests[0].payload["bodyColorID"], job->UserDeliverable()->BodyColorID);
  const auto bought = CarOfModel(2);
  ASSERT_NE(bought, nullptr) << "the server's car joins the player's cars";
  // The job lets go of the car it was built with and holds the stored one, which is why the ids
  // logged below carry the server's UserCarID.
  EXPECT_EQ(job->UserDeliverable(), bought);
  EXPECT_GT(bought->UserCarID, owned->UserCarID);
  const std::string id = "CarDelivery_" + std::to_string(bought->UserCarID);
  EXPECT_EQ(calls[2], "manager Purchased " + id);
  EXPECT_EQ(calls[3], "screen Purchased " + id);
  // 105000 less the price of 22000 leaves 83000, while the gems stay as they were.
  EXPECT_EQ(user->Coins(), 100000 + 5000 - 22000);
  EXPECT_EQ(user->Points(), 2040);
  EXPECT_EQ(user->LastUserCarID, bought->UserCarID);
  EXPECT_EQ(user->CurrentUserCarID, bought->UserCarID);
  EXPECT_TRUE(platform.achievements.empty()) << "not of the achievement's class";
}

TEST_F(CarDeliveryTest, ACarOfTheAchievementsClassUnlocksIt) {
  const auto job = Deliverable(8);  // 900 gems, class 5 ("Pro Drag")
  auto screen = std::make_shared<RecordingDeliveryDelegate>("screen", &calls);
  job->Purchase(1, {screen}, TorvikConstants::Locations{});
  ASSERT_TRUE(Within([&] { return calls.size() == 2; }));
  // ObjectID is asked only after the reply. Before it, the job still holds the car without a
  // server id and would give a different text.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"screen Purchasing", "screen Purchased " + job->ObjectID()}));
  EXPECT_EQ(platform.achievements,
            std::vector<std::string>{std::string(CarDeliveryTexts::AchievementID)});
  EXPECT_EQ(user->Points(), 2040 - 900);
}

// Runs the whole way through the shared manager: its timer, started by the purchase, has to
// deliver the car without a further call from the test.
TEST_F(CarDeliveryTest, ABoughtCarIsDeliveredWhenTheManagersTimerRunsOut) {
  // The game clock reads the double's (as after a server-time answer).
  GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(server->ServerTime()));
  HeardNotifications heard{CarDelivery::CarDeliveredNotification};
  store().userSettings().NotiCarDelivery = true;
  const auto job = Deliverable(2);  // delivered 3600 s after the purchase
  auto screen = std::make_shared<RecordingDeliveryDelegate>("screen", &calls);
  CarDeliveryManager& manager = CarDeliveryManager::SharedInstance();
  manager.Purchase(0, job, screen, TorvikConstants::Locations{});
  ASSERT_TRUE(Within([&] { return calls.size() == 2; }));
  const auto bought = job->UserDeliverable();
  ASSERT_EQ(bought, CarOfModel(2));
  EXPECT_TRUE(bought->IsBeingDelivered()) << "the double delivers after the car's delivery time";
  EXPECT_GT(bought->PurchaseStartDate, 0);
  // The remaining time is in milliseconds, so 3600 s reads as 3,600,000. The margin of 5 s covers
  // the time that passes while the reply is awaited.
  EXPECT_NEAR(job->CalculateDeliveryTime(), 3'600'000.0, 5'000.0);
  ASSERT_TRUE(manager.DoesTimerExistForID(job->ObjectID()));

  // Each frame advances the engine by one second. After 3500 of them about 100 s remain, and the
  // next loop allows up to 200 more, stopping at the first notification, so the delivery must fall
  // between 3500 and 3700 s.
  for (int second = 0; second < 3500; ++second) engine.RunFrame(1.0);
  EXPECT_TRUE(heard.heard.empty()) << "still on its way";
  for (int second = 0; second < 200 && heard.heard.empty(); ++second) engine.RunFrame(1.0);
  EXPECT_EQ(heard.Names(), std::vector<std::string>{CarDelivery::CarDeliveredNotification});
  EXPECT_EQ(bought->PurchaseStartDate, 0);
  EXPECT_FALSE(manager.DoesTimerExistForID(job->ObjectID()));
  EXPECT_EQ(missions.events, (std::vector<std::string>{"CarDelivered 2  0 1 -1", "Start"}));
  EXPECT_EQ(banners.shown,
            std::vector<std::string>{"usercar_" + std::to_string(bought->UserCarID) +
                                     "_delivered car_delivered_icon"});
  EXPECT_EQ(calls.size(), 2u) << "the screen hears the purchase only";
}

// The test holds the only strong reference to the screen, so resetting it destroys the screen
// while the request is under way. A job that kept its delegates alive would log a fourth call.
TEST_F(CarDeliveryTest, AScreenClosedBeforeTheReplyIsNotCalled) {
  const auto job = Deliverable(2);
  auto manager = std::make_shared<RecordingDeliveryDelegate>("manager", &calls);
  auto screen = std::make_shared<RecordingDeliveryDelegate>("screen", &calls);
  job->Purchase(0, {manager, screen}, TorvikConstants::Locations{});
  screen.reset();
  ASSERT_TRUE(Within([&] { return calls.size() == 3; }));
  // Another 200 frames, so that a call arriving after the manager's would still be counted.
  Within([] { return false; }, 200);
  EXPECT_EQ(calls.size(), 3u);
  // Compares the beginning only, as the entry ends in an id that the server hands out.
  EXPECT_EQ(calls[2].rfind("manager Purchased", 0), 0u);
}

// Only the server's balance is lowered, to 5000 against a price of 22000. The client still
// believes it has 105000, so the refusal has to come from the server's reply.
TEST_F(CarDeliveryTest, ARefusedPurchaseReportsTheFailureAndChangesNothing) {
  testsupport::LogCapture logs;
  HeardNotifications heard{CarDelivery::CarPurchaseFailedNotification};
  server->WithState([&](devserver::StateStore& state) { state.Charge(userId, -100000, 0); });
  const auto job = Deliverable(2);  // more than the 5000 coins the server holds
  auto manager = std::make_shared<RecordingDeliveryDelegate>("manager", &calls);
  auto screen = std::make_shared<RecordingDeliveryDelegate>("screen", &calls);
  job->Purchase(0, {manager, screen}, TorvikConstants::Locations{});
  ASSERT_TRUE(Within([&] { return calls.size() == 4; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"manager Purchasing", "screen Purchasing",
                                             "manager Failed", "screen Failed"}));
  EXPECT_EQ(heard.Names(), std::vector<std::string>{CarDelivery::CarPurchaseFailedNotification});
  EXPECT_EQ(user->Cars.size(), 1u);
  EXPECT_EQ(user->Coins(), 105000);
  // A purchase that succeeds makes the bought car the current one, so 0 shows that this step was
  // not reached.
  EXPECT_EQ(user->CurrentUserCarID, 0);
}

// Delivers the same car twice, first with the banner setting on and then off. The mission event
// and the notification must come both times, the banner once.
TEST_F(CarDeliveryTest, DeliveryQueuesTheEventAndShowsTheBannerOnlyWhenAsked) {
  HeardNotifications heard{CarDelivery::CarDeliveredNotification};
  auto delegate = std::make_shared<RecordingDeliveryDelegate>("manager", &calls);
  for (const bool bannerOn : {true, false}) {
    store().userSettings().NotiCarDelivery = bannerOn;
    const auto job = std::make_shared<CarDelivery>(owned);
    // Set again in each round, since the delivery before it has cleared the date and the check
    // below would otherwise pass without proving anything.
    owned->PurchaseStartDate = 1234;
    job->Deliver(*delegate);
    EXPECT_EQ(owned->PurchaseStartDate, 0);
  }
  EXPECT_TRUE(calls.empty()) << "delivery reports to no delegate";
  EXPECT_EQ(missions.events, (std::vector<std::string>{"CarDelivered 1  0 1 -1", "Start",
                                                       "CarDelivered 1  0 1 -1", "Start"}));
  const std::string identifier = "usercar_" + std::to_string(owned->UserCarID) + "_delivered";
  EXPECT_EQ(banners.shown, std::vector<std::string>{identifier + " car_delivered_icon"});
  ASSERT_EQ(heard.heard.size(), 2u);
  // any_cast matches the exact type, so the sender has to store a pointer to the interface. A
  // shared_ptr to CarDelivery would give null here.
  const auto* object = std::any_cast<std::shared_ptr<IDeliveryService>>(&heard.heard[0].ExtraInfo);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ((*object)->UserDeliverable(), owned);
}

// DeliveredDate and the reduction are in seconds, the remaining time in milliseconds: 600 s reads
// as 600,000, a cut of 200 s leaves 400,000, and a further 400 s leaves nothing and delivers.
TEST_F(CarDeliveryTest, AReductionDeliversWhenNothingIsLeftElseReportsANewStart) {
  HeardNotifications heard{CarDelivery::CarDeliveredNotification};
  auto delegate = std::make_shared<RecordingDeliveryDelegate>("manager", &calls);
  const auto job = std::make_shared<CarDelivery>(owned);
  owned->PurchaseStartDate = 1;
  owned->DeliveredDate = GameTimer::SharedInstance().GetTime() + 600;
  EXPECT_NEAR(job->CalculateDeliveryTime(), 600'000.0, 2'000.0);

  job->ReduceDeliveryTime(200, *delegate);
  // A shortened delivery is reported through the same Purchased call as a purchase.
  EXPECT_EQ(calls, std::vector<std::string>{"manager Purchased " + job->ObjectID()});
  EXPECT_NEAR(job->CalculateDeliveryTime(), 400'000.0, 2'000.0);
  EXPECT_TRUE(heard.heard.empty());

  job->ReduceDeliveryTime(400, *delegate);  // exactly what is left
  // Still one call: the delivery itself is announced by the notification and not through the
  // delegate.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(heard.Names(), std::vector<std::string>{CarDelivery::CarDeliveredNotification});
  EXPECT_EQ(owned->PurchaseStartDate, 0);
  EXPECT_TRUE(Record("rushCarDelivery").empty()) << "a reduction sends nothing";
}

TEST_F(CarDeliveryTest, TheDeliveryIdIsThePrefixSeparatorAndUserCarID) {
  auto car = std::make_shared<UserCar>();
  car->UserCarID = 42;
  const CarDelivery job(car);
  EXPECT_EQ(job.ObjectID(), "CarDelivery_42");
  EXPECT_EQ(CarDelivery::GenerateInstallationIDFromUserInstallableOnUserCar(*car),
            "CarDelivery_42");
  // The numeric ids stay 0 even though the car's id is 42, so only ObjectID tells two deliveries
  // apart.
  EXPECT_EQ(job.ID(), 0);
  EXPECT_EQ(job.EnumID(), 0);
  EXPECT_EQ(job.Type(), "CarDelivery");
}

// For a car in the player's list the job must hold that very object, so that a delivery changes
// the stored car. A car outside the list is compared by id alone.
TEST_F(CarDeliveryTest, TheFactoryDeliversThePlayersOwnCar) {
  const auto job = owned->CreateDeliveryService();
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->UserDeliverable(), owned);
  UserCar stranger;
  stranger.UserCarID = 99;
  const auto copy = stranger.CreateDeliveryService();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->UserDeliverable()->UserCarID, 99);
  // Paint items hand out the paint installer through the same slot.
  const auto model = CarCatalogue::Get().CarByCarID(1);
  ASSERT_NE(model, nullptr);
  const auto color = BusinessExtension::CarBusinessExtension::DefaultColor(*model);
  ASSERT_NE(color, nullptr);
  EXPECT_NE(color->CreateInstallerForUserCar(owned), nullptr);
}

// The gem balance changes twice: the client takes its own estimate of the cost at once, then the
// reply's balance replaces it. The two amounts need not be equal.
TEST_F(CarDeliveryTest, ARushChargesAtOnceThenDeliversOnTheServersReply) {
  HeardNotifications heard{CarDelivery::CarRushDeliveredNotification,
                           CarDelivery::CarDeliveredNotification};
  // The arrival is set on both sides, each by its own clock: the server needs it to accept the
  // rush, the client to work out the cost.
  const double arrival = server->ServerTime() + 3600;
  server->WithState(
      [&](devserver::StateStore& state) { state.SetCarDeliveredDate(owned->UserCarID, arrival); });
  owned->PurchaseStartDate = 1;
  owned->DeliveredDate = GameTimer::SharedInstance().GetTime() + 3600;
  // Worked out before the rush, while the car still has an hour to go.
  const int32_t cost = BusinessExtension::UserCarBusinessExtension::DeliveryGemRushCost(*owned);
  const auto job = std::make_shared<CarDelivery>(owned);
  auto delegate = std::make_shared<RecordingDeliveryDelegate>("manager", &calls);
  job->RushDelivery(*delegate);
  EXPECT_EQ(user->Points(), 2040 - cost) << "the gems go at once";
  ASSERT_TRUE(Within([&] { return heard.heard.size() == 2; }));
  // The order matters: the rush is announced first, the ordinary delivery after it.
  EXPECT_EQ(heard.Names(), (std::vector<std::string>{CarDelivery::CarRushDeliveredNotification,
                                                     CarDelivery::CarDeliveredNotification}));
  const auto requests = Record("rushCarDelivery");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].payload["userCarID"], owned->UserCarID);
  EXPECT_NE(job->UserDeliverable(), owned) << "the server's car replaces the stored one";
  EXPECT_EQ(job->UserDeliverable()->PurchaseStartDate, 0);
  EXPECT_FALSE(job->UserDeliverable()->IsBeingDelivered());
  EXPECT_EQ(user->Coins(), 105000) << "the server's balances";
  // The reply's balance counts, 2040 - 4 = 2036, whatever was taken when the rush began.
  EXPECT_EQ(user->Points(), 2040 - 4) << "one started hour at the double's rate";
  EXPECT_TRUE(calls.empty());
}

// Neither side has given the starter car a delivery to shorten, so the server turns the request
// down.
TEST_F(CarDeliveryTest, ARushOfACarNotBeingDeliveredIsRefusedAndLeavesTheStore) {
  testsupport::LogCapture logs;
  HeardNotifications heard{CarDelivery::CarRushDeliveredNotification,
                           CarDelivery::CarDeliveredNotification};
  const auto job = std::make_shared<CarDelivery>(owned);
  auto delegate = std::make_shared<RecordingDeliveryDelegate>("manager", &calls);
  job->RushDelivery(*delegate);
  ASSERT_TRUE(Within([&] { return Record("rushCarDelivery").size() == 1; }));
  // The condition above holds as soon as the request is recorded. These 300 frames leave time for
  // the reply to be handled before the checks that nothing was announced or replaced.
  Within([] { return false; }, 300);
  EXPECT_TRUE(heard.heard.empty());
  EXPECT_EQ(job->UserDeliverable(), owned);
}

// Uses one job for both outcomes: the refused attempt must leave it able to ask again once the
// server counts the car as lost.
TEST_F(CarDeliveryTest, ABuyBackTakesTheCarBackOrReportsTheFailure) {
  testsupport::LogCapture logs;
  HeardNotifications heard{CarDelivery::PinkSlipCarDeliveredNotification,
                           CarDelivery::PinkSlipCarDeliveryFailedNotification};
  const auto job = std::make_shared<CarDelivery>(owned);
  job->BuyBackCar();  // the car was never lost: refused
  ASSERT_TRUE(Within([&] { return heard.heard.size() == 1; }));
  EXPECT_EQ(heard.Names(),
            std::vector<std::string>{CarDelivery::PinkSlipCarDeliveryFailedNotification});
  EXPECT_EQ(job->UserDeliverable(), owned);

  // Marks the car as lost on the server only, at a price of 2000 gems, which the 2040 held can
  // pay.
  server->WithState(
      [&](devserver::StateStore& state) { state.SetCarLost(owned->UserCarID, true, 2000); });
  job->BuyBackCar();
  ASSERT_TRUE(Within([&] { return heard.heard.size() == 2; }));
  // The list still holds the failure at index 0, so the second answer is at index 1.
  EXPECT_EQ(heard.heard[1].Name, CarDelivery::PinkSlipCarDeliveredNotification);
  // Here the notification carries the car itself, where the delivered notification carries the
  // delivery job.
  const auto* car = std::any_cast<std::shared_ptr<UserCar>>(&heard.heard[1].ExtraInfo);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ((*car)->UserCarID, owned->UserCarID);
  EXPECT_EQ(user->Cars.size(), 1u);
  // The returned car takes the place of the old entry instead of being added beside it, and the
  // notification hands out the same object that the store keeps.
  EXPECT_EQ(user->Cars[0], *car);
  EXPECT_EQ(user->Points(), 2040 - 2000) << "the buy-back's price, in gems";
  EXPECT_EQ(user->Coins(), 105000);
  // The refused attempt counts too, so the client does send a request for a car that it still
  // holds.
  ASSERT_EQ(Record("car/buy_back").size(), 2u);
}

}  // namespace
