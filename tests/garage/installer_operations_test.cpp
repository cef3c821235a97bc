// The five installers through their operations against the game-server double, one table: each
// item is first refused for want of coins, then bought, started and finished (banner on and off)
// or rushed. Checked per step: the request's path and keys in order, the server's car and
// balances in the store, the delegate's calls and the installation manager's notifications in
// order, the mission events, the completion banner and push permission. Then the installation
// manager's own flow on the virtual clock, and a delegate gone before the reply.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/notification_services.h"
#include "foundation/game_timer.h"
#include "garage/install/car_color_installer.h"
#include "garage/install/garage_installer_factory.h"
#include "garage/install/installer_platform.h"
#include "garage/install/part_installer.h"
#include "model/car_color.h"
#include "model/tire.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/notification_scheduler.h"
#include "player/notification_texts.h"
#include "player/part_installation_manager.h"
#include "staticdata/owned_catalogue_services.h"
#include "staticdata/static_data_manager.h"
#include "tests/garage/garage_job_doubles.h"
#include "tests/player/player_cars_double_support.h"
#include "tests/support/log_capture.h"

namespace {

using garagetest::HeardNotifications;
using Strings = std::vector<std::string>;
using Manager = PartInstallationManager;

// Records each call, then hands it to the installation manager, which posts its notifications
// and keeps the timers.
struct ForwardingDelegate : IInstallationDelegate {
  Strings calls;
  void PurchasingInstallable(IInstaller& job) override {
    calls.push_back("Purchasing");
    Manager::SharedInstance().PurchasingInstallable(job);
  }
  void PurchasedInstallable(IInstaller& job) override {
    calls.push_back("Purchased");
    Manager::SharedInstance().PurchasedInstallable(job);
  }
  void StartedInstallation(IInstaller& job) override {
    calls.push_back("Started");
    Manager::SharedInstance().StartedInstallation(job);
  }
  void FinishedInstallation(IInstaller& job) override {
    calls.push_back("Finished");
    Manager::SharedInstance().FinishedInstallation(job);
  }
};

const char* const kPurchasing = Manager::PartInstallationPurchasingNotification;
const char* const kPurchased = Manager::PartInstallationPurchasedNotification;
const char* const kStarted = Manager::PartInstallationStartedNotification;
const char* const kFinished = Manager::PartInstallationFinishedNotification;

class InstallerOperationsTest : public playertest::StoreOnDoubleTest {
 protected:
  InstallerOperationsTest() {
    InstallOwnedCatalogueServices();
    server->WithState([&](devserver::StateStore& state) { state.Charge(userId, 100000, 1000); });
    user = SignIn({});
    AlignClocks();
  }
  ~InstallerOperationsTest() override {
    Strings running;
    for (const auto& [id, timer] : Manager::SharedInstance().GetTimers()) running.push_back(id);
    for (const auto& id : running) Manager::SharedInstance().RemoveTimerWithID(id);
  }

  // The client's game clock reads the double's clock (as after a server-time answer): the
  // virtual clock runs ahead of the double's wall clock otherwise.
  void AlignClocks() {
    GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(server->ServerTime()));
  }
  bool Within(const std::function<bool()>& done, int limit = 5000) {
    int frames = 0;
    return RunUntilAnswered([&] { return done() || ++frames > limit; }) && done();
  }
  // Runs the client's virtual clock forward in frames of a second (each paced on the double's
  // answers), stopping early once `done` holds.
  void RunClient(double seconds, const std::function<bool()>& done = nullptr) {
    for (double run = 0; run < seconds; run += 1.0) {
      engine.RunFrame(1.0);
      if (done && done()) return;
    }
  }
  // From here on Recent counts the double's requests.
  void Mark() { mark_ = server->Requests().size(); }
  std::vector<devserver::RecordedRequest> Recent(const std::string& path) const {
    const auto all = server->Requests();
    std::vector<devserver::RecordedRequest> out;
    for (size_t i = mark_; i < all.size(); ++i) {
      if (all[i].path == path) out.push_back(all[i]);
    }
    return out;
  }
  // Lets an answer that must change nothing arrive.
  void Settle(const std::string& path, size_t count) {
    ASSERT_TRUE(Within([&] { return Recent(path).size() >= count; })) << path;
    Within([] { return false; }, 300);
  }
  // A new car of the catalogue model, the player's at the double and in the store.
  std::shared_ptr<UserCar> NewCar(int32_t model) {
    auto car = std::make_shared<UserCar>();
    server->WithState([&](devserver::StateStore& state) {
      car->UserCarID = static_cast<int32_t>(state.AddCar(userId, model, 1));
    });
    car->CarID = model;
    car->UserEngine = std::make_shared<UserEngine>();
    car->User = user;
    user->Cars.push_back(car);
    return car;
  }
  std::shared_ptr<UserCar> StoredCar(int32_t userCarId) const {
    for (const auto& owned : user->Cars) {
      if (owned && owned->UserCarID == userCarId) return owned;
    }
    return nullptr;
  }
  std::pair<int64_t, int64_t> ServerBalances() {
    std::pair<int64_t, int64_t> balances;
    server->WithState([&](devserver::StateStore& state) {
      const auto player = state.Player(userId);
      balances = {player->coins, player->points};
    });
    return balances;
  }
  void SetServerCoins(int64_t coins) {
    server->WithState([&](devserver::StateStore& state) {
      state.Charge(userId, coins - state.Player(userId)->coins, 0);
    });
  }
  void ExpectStoreHoldsServerBalances() {
    const auto [coins, points] = ServerBalances();
    EXPECT_EQ(user->Coins(), coins);
    EXPECT_EQ(user->Points(), points);
  }

  // What the table's rows make their items with.
 public:
  std::shared_ptr<CarColor> Color(int32_t id) {
    for (const auto& color : StaticDataManager::SharedInstance().GlobalCarColors()) {
      if (color->CarColorID() == id) return color;
    }
    return nullptr;
  }
  std::shared_ptr<TireToCar> TireRow(int32_t carId, int32_t tireId) {
    for (const auto& row : StaticDataManager::SharedInstance().GetTiresToCarForCarID(carId, -1)) {
      if (row->TireID() == tireId) return row;
    }
    return nullptr;
  }
  std::shared_ptr<WheelToCar> WheelRow(int32_t carId, int32_t wheelId) {
    for (const auto& row : StaticDataManager::SharedInstance().GetWheelsToCarForCarID(carId, -1)) {
      if (row->WheelID() == wheelId) return row;
    }
    return nullptr;
  }

  garagetest::InstalledGarageJobs jobs;
  GarageInstallerFactory& factory = jobs.factory;

 protected:
  size_t mark_ = 0;
  std::shared_ptr<User> user;
  garagetest::RecordingMissions& missions = jobs.missions;
  garagetest::RecordingBanners& banners = jobs.banners;
  InstallerPlatformService& platform = jobs.platform;
};

// How a timed item's installation ends in one run of its row.
enum class Ending { FinishWithBanner, FinishWithoutBanner, Rush };

struct Row {
  const char* name;
  int32_t carModel;
  // The item put on the car (or not, for rows the car lists by id) and its installer.
  std::function<std::shared_ptr<IInstaller>(InstallerOperationsTest&, std::shared_ptr<UserCar>)>
      make;
  const char* buyPath;
  Strings buyKeys;
  int32_t coinPrice;
  // The mission events of the purchase, the car class in place of %c.
  Strings missions;
  // -1: paint, which has no installation.
  int32_t videoPayout;
  // Seconds of installation at the double; 0 for an item fitted at once.
  int32_t installTime;
  int32_t bannerCategory;
  // The tyre's extra finished notification after its purchase.
  bool finishedOnPurchase;
};

Strings WithClass(Strings events, int32_t carClass) {
  for (auto& event : events) {
    if (const auto at = event.find("%c"); at != std::string::npos)
      event.replace(at, 2, std::to_string(carClass));
  }
  return events;
}

const Strings kPartKeys = {"userID", "userCarID", "type", "id"};
const Strings kWheelKeys = {"userID", "userCarID", "type", "id", "diameter"};

const Row kRows[] = {
    {"paint",
     1,
     [](InstallerOperationsTest& t, std::shared_ptr<UserCar> car) -> std::shared_ptr<IInstaller> {
       return std::make_shared<CarColorInstaller>(t.Color(2), car);
     },
     "car/paint",
     {"userID", "userCarID", "colorID"},
     500,
     {"PartPurchased 0 PartCategoryID 78 1 -1", "Start"},
     -1,
     0,
     0,
     false},
    {"body part",
     1,
     [](InstallerOperationsTest& t, std::shared_ptr<UserCar> car) {
       auto row = std::make_shared<UserCarPart>();
       row->PartID = 1204;  // vented hood: 1100 coins, 600 s
       car->UserCarParts.push_back(row);
       return t.factory.CreatePartInstaller(*row, car);
     },
     "part/buy",
     kPartKeys,
     1100,
     {"PartPurchased 0 PartCategoryID 11 1 -1", "CoinsSpent %c  0 1 1100", "Start"},
     2,
     600,
     11,
     false},
    {"engine part",
     1,
     [](InstallerOperationsTest& t, std::shared_ptr<UserCar> car) {
       auto row = std::make_shared<UserEnginePart>();
       row->PartID = 2003;  // cold air intake: 1400 coins, 900 s
       car->UserEngine->UserEngineParts.push_back(row);
       return t.factory.CreatePartInstaller(*row, car);
     },
     "part/buy",
     kPartKeys,
     1400,
     {"PartPurchased 0 PartCategoryID 54 1 -1", "CoinsSpent %c  0 1 1400", "Start"},
     3,
     900,
     54,
     false},
    {"kit",
     2,
     [](InstallerOperationsTest& t, std::shared_ptr<UserCar> car) {
       auto kit = std::make_shared<UserKit>(3001);  // street turbo kit: 9800 coins, 3600 s
       car->UserEngine->UserKits.push_back(kit);
       return t.factory.CreateKitInstaller(*kit, car);
     },
     "part/buy",
     kPartKeys,
     9800,
     {"PartPurchased 0 PartCategoryID 89 1 -1", "CoinsSpent %c  0 1 9800", "Start"},
     4,
     3600,
     89,
     false},
    {"tyre",
     1,
     [](InstallerOperationsTest& t, std::shared_ptr<UserCar> car) {
       UserTire tire(t.TireRow(1, 5002));  // 1800 coins
       tire.TireID = 5002;
       return t.factory.CreateTireInstaller(tire, car);
     },
     "part/buy",
     kPartKeys,
     1800,
     {"PartPurchased 0 PartCategoryID 23 1 -1", "CoinsSpent %c  0 1 1800", "Start"},
     2,
     0,
     23,
     true},
    {"wheel",
     1,
     [](InstallerOperationsTest& t, std::shared_ptr<UserCar> car) {
       const UserWheel wheel(t.WheelRow(1, 4002), 17);  // 1500 coins
       return t.factory.CreateWheelInstaller(wheel, car);
     },
     "part/buy",
     kWheelKeys,
     1500,
     {"PartPurchased 0 PartCategoryID 25 1 -1", "CoinsSpent %c  0 1 1500", "Start"},
     2,
     0,
     25,
     false},
};

TEST_F(InstallerOperationsTest, EachInstallerThroughItsOperationsAgainstTheDouble) {
  testsupport::LogCapture logs;  // the refusals are logged by the request layer
  for (const Row& row : kRows) {
    const bool timed = row.installTime > 0;
    const std::vector<Ending> endings =
        timed ? std::vector<Ending>{Ending::FinishWithBanner, Ending::FinishWithoutBanner,
                                    Ending::Rush}
              : std::vector<Ending>{Ending::FinishWithBanner};
    for (const Ending ending : endings) {
      SCOPED_TRACE(std::string(row.name) + " ending " + std::to_string(static_cast<int>(ending)));
      AlignClocks();
      missions.events.clear();
      banners.shown.clear();
      platform.pushRequests.clear();
      Mark();
      const auto car = NewCar(row.carModel);
      const int32_t carId = car->UserCarID;
      const auto installer = row.make(*this, car);
      ASSERT_NE(installer, nullptr);
      if (const auto* part = dynamic_cast<const PartInstaller*>(installer.get())) {
        EXPECT_EQ(part->GetVideoPayoutType(), row.videoPayout);
      }
      ForwardingDelegate delegate;
      HeardNotifications heard{kPurchasing, kPurchased, kStarted, kFinished};

      // Refused for want of coins: the store, the balances and the delegate stay as they were.
      const auto before = ServerBalances();
      SetServerCoins(0);
      const int64_t coinsBefore = user->Coins();
      installer->Purchase(delegate);
      Settle(row.buyPath, 1);
      EXPECT_EQ(delegate.calls, Strings{"Purchasing"});
      EXPECT_EQ(heard.Names(), Strings{kPurchasing});
      EXPECT_EQ(StoredCar(carId), car);
      EXPECT_EQ(user->Coins(), coinsBefore);
      EXPECT_TRUE(missions.events.empty());
      SetServerCoins(before.first);
      delegate.calls.clear();
      heard.heard.clear();

      // Bought: the server's car and balances replace the store's.
      installer->Purchase(delegate);
      EXPECT_EQ(delegate.calls, Strings{"Purchasing"}) << "before any reply";
      ASSERT_TRUE(Within([&] { return delegate.calls.size() == 2; }));
      EXPECT_EQ(delegate.calls, (Strings{"Purchasing", "Purchased"}));
      Strings notifications = {kPurchasing, kPurchased};
      if (row.finishedOnPurchase) notifications.push_back(kFinished);
      EXPECT_EQ(heard.Names(), notifications);
      const auto bought = Recent(row.buyPath);
      ASSERT_EQ(bought.size(), 2u);
      EXPECT_EQ(bought[1].payloadKeys, row.buyKeys);
      EXPECT_EQ(bought[1].payload["userCarID"], carId);
      EXPECT_EQ(ServerBalances().first, before.first - row.coinPrice);
      ExpectStoreHoldsServerBalances();
      ASSERT_NE(StoredCar(carId), nullptr);
      EXPECT_NE(StoredCar(carId), car) << "the server's car replaces the stored one";
      const int32_t carClass = row.carModel == 1 ? 1 : 2;
      EXPECT_EQ(missions.events, WithClass(row.missions, carClass));

      if (row.videoPayout < 0) {
        // Paint has nothing to start, finish or rush.
        installer->StartInstall(delegate);
        installer->FinishInstall(delegate);
        installer->RushInstall(delegate);
        Within([] { return false; }, 100);
        EXPECT_EQ(delegate.calls.size(), 2u);
        EXPECT_TRUE(Recent("part/install").empty());
        EXPECT_TRUE(Recent("part/finish").empty());
        EXPECT_TRUE(Recent("part/rush").empty());
        continue;
      }

      // Started: push permission asked with the time left; the manager runs a timer, or reports
      // the end at once for an item fitted at once.
      delegate.calls.clear();
      heard.heard.clear();
      installer->StartInstall(delegate);
      ASSERT_TRUE(Within([&] { return delegate.calls.size() == 1; }));
      EXPECT_EQ(delegate.calls, Strings{"Started"});
      const auto started = Recent("part/install");
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0].payloadKeys, row.buyKeys);
      ASSERT_EQ(platform.pushRequests.size(), 1u);
      EXPECT_NEAR(platform.pushRequests[0], row.installTime, 5.0);
      // Taking the server's car, the store restarts the car's running installations (one start),
      // then the installer reports its own.
      const Strings startNotifications =
          timed ? Strings{kStarted, kStarted} : Strings{kStarted, kFinished};
      EXPECT_EQ(heard.Names(), startNotifications);
      EXPECT_EQ(Manager::SharedInstance().UninstallPart(*installer), timed);
      ExpectStoreHoldsServerBalances();

      delegate.calls.clear();
      heard.heard.clear();
      store().userSettings().NotiPartsCompleted = ending != Ending::FinishWithoutBanner;
      if (!timed) {
        // Nothing installs any more: the double refuses the finish and nothing changes.
        const auto fitted = StoredCar(carId);
        installer->FinishInstall(delegate);
        Settle("part/finish", 1);
        EXPECT_TRUE(delegate.calls.empty());
        EXPECT_EQ(StoredCar(carId), fitted);
        continue;
      }
      Manager::SharedInstance().CancelPartInstallationTimer(installer->ObjectID());
      heard.heard.clear();
      if (ending == Ending::Rush) {
        const int64_t points = ServerBalances().second;
        installer->RushInstall(delegate);
        ASSERT_TRUE(Within([&] { return delegate.calls.size() == 1; }));
        ASSERT_EQ(Recent("part/rush").size(), 1u);
        EXPECT_EQ(Recent("part/rush")[0].payloadKeys, kPartKeys);
        EXPECT_EQ(ServerBalances().second, points - 4) << "one started hour";
        EXPECT_TRUE(banners.shown.empty()) << "a rush shows no banner";
      } else {
        // Too early for the double, then once the time has passed on its clock.
        const auto installing = StoredCar(carId);
        installer->FinishInstall(delegate);
        Settle("part/finish", 1);
        EXPECT_TRUE(delegate.calls.empty());
        EXPECT_EQ(StoredCar(carId), installing);
        server->AdvanceClock(row.installTime);
        installer->FinishInstall(delegate);
        ASSERT_TRUE(Within([&] { return delegate.calls.size() == 1; }));
        EXPECT_EQ(Recent("part/finish")[1].payloadKeys, kPartKeys);
        const std::string banner = "usercar_" + std::to_string(carId) + " part_category_" +
                                   std::to_string(row.bannerCategory) + "_icon";
        EXPECT_EQ(banners.shown, ending == Ending::FinishWithBanner ? Strings{banner} : Strings{});
      }
      EXPECT_EQ(delegate.calls, Strings{"Finished"});
      EXPECT_EQ(heard.Names(), Strings{kFinished});
      EXPECT_EQ(installer->CalculateInstallTime(), 0.0) << "the server's dates are followed";
      ExpectStoreHoldsServerBalances();
    }
  }
}

// The manager's own flow: its purchase and start, its timer on the virtual clock and the finish
// the timer asks for, which the double grants only once its own clock has passed the time.
class ManagerOnTheVirtualClockTest : public InstallerOperationsTest {
 protected:
  ManagerOnTheVirtualClockTest() {
    // The manager checks the balances the store holds before it asks the double.
    user->SetCoins(100000);
    user->SetPoints(1000);
  }
  // An item bought and started through the manager; its timer runs.
  std::shared_ptr<IInstaller> Started(const std::shared_ptr<IInstaller>& installer) {
    Manager& manager = Manager::SharedInstance();
    HeardNotifications heard{kPurchased, kStarted};
    manager.Purchase(0, installer);
    EXPECT_TRUE(Within([&] { return heard.heard.size() == 1; }));
    manager.Install(installer);
    // The store's restart of the car's installation, then the installer's start.
    EXPECT_TRUE(Within([&] { return heard.heard.size() == 3; }));
    EXPECT_EQ(heard.Names(), (Strings{kPurchased, kStarted, kStarted}));
    EXPECT_TRUE(manager.UninstallPart(*installer));
    return installer;
  }
  std::shared_ptr<IInstaller> BodyPart(const std::shared_ptr<UserCar>& car, int32_t partId) {
    auto row = std::make_shared<UserCarPart>();
    row->PartID = partId;
    car->UserCarParts.push_back(row);
    return factory.CreatePartInstaller(*row, car);
  }
  std::shared_ptr<IInstaller> Kit(const std::shared_ptr<UserCar>& car) {
    auto kit = std::make_shared<UserKit>(3001);
    car->UserEngine->UserKits.push_back(kit);
    return factory.CreateKitInstaller(*kit, car);
  }
};

TEST_F(ManagerOnTheVirtualClockTest, TheTimerAsksForTheFinishOnceTheTimeHasPassed) {
  const auto car = NewCar(1);
  const auto installer = Started(BodyPart(car, 1204));  // 600 s
  EXPECT_NEAR(installer->CalculateInstallTime(), 600'000.0, 5'000.0);
  HeardNotifications heard{kFinished};

  // The local notification of the running installation: its id and text.
  iOS::NotificationServices::CancelAllLocalNotifications();
  Manager::SharedInstance().ScheduleOfflineNotifications();
  const auto scheduled = iOS::NotificationServices::scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0]->alertBody, "Vented Hood" +
                                         std::string(GarageInstallerTexts::PartNotificationJoin) +
                                         BaseInstaller::MakeAndModelOf(*car));
  EXPECT_EQ(scheduled[0]->userInfo[std::string(NotificationTexts::IdentifierKey)],
            installer->ObjectID());

  RunClient(300);
  EXPECT_TRUE(Recent("part/finish").empty()) << "half-way: nothing asked";
  server->AdvanceClock(600);
  RunClient(400, [&] { return !heard.heard.empty(); });
  ASSERT_TRUE(Within([&] { return !heard.heard.empty(); }));
  EXPECT_EQ(Recent("part/finish").size(), 1u);
  EXPECT_FALSE(Manager::SharedInstance().UninstallPart(*installer));
  const auto stored = StoredCar(car->UserCarID);
  ASSERT_NE(stored, nullptr);
  ASSERT_FALSE(stored->UserCarParts.empty());
  EXPECT_TRUE(stored->UserCarParts.front()->Installed);
  EXPECT_EQ(stored->UserCarParts.front()->InstallStartDate(), 0);
}

TEST_F(ManagerOnTheVirtualClockTest, ATimerThatRunsOutBeforeTheDoublesClockIsRefused) {
  const auto car = NewCar(1);
  const auto installer = Started(BodyPart(car, 1204));
  HeardNotifications heard{kFinished};
  // The double's clock stands still: its refusal leaves the job unfinished.
  RunClient(700, [&] { return !Recent("part/finish").empty(); });
  Settle("part/finish", 1);
  EXPECT_TRUE(heard.heard.empty());
  EXPECT_EQ(StoredCar(car->UserCarID)->UserCarParts.front()->Installed, true);
  EXPECT_GT(StoredCar(car->UserCarID)->UserCarParts.front()->InstallStartDate(), 0);
}

TEST_F(ManagerOnTheVirtualClockTest, ReductionsRestartTheTimerOrFinishAtOnce) {
  const auto car = NewCar(1);
  const auto installer = Started(BodyPart(car, 1204));
  Manager& manager = Manager::SharedInstance();
  HeardNotifications heard{kStarted, kFinished};
  const std::string id = installer->ObjectID();

  // Less than what is left: a new start, the timer re-armed for the shorter time; no request.
  manager.ReducePartInstallationTime(id, 200);
  EXPECT_EQ(heard.Names(), Strings{kStarted});
  EXPECT_NEAR(installer->CalculateInstallTime(), 400'000.0, 5'000.0);
  ASSERT_TRUE(manager.UninstallPart(*installer));
  EXPECT_TRUE(Recent("part/finish").empty());

  // More than what is left: the finish is asked for at once, granted once the double's clock
  // has passed the installation's time.
  server->AdvanceClock(600);
  manager.ReducePartInstallationTime(id, 1000);
  ASSERT_TRUE(Within([&] { return heard.heard.size() == 2; }));
  EXPECT_EQ(heard.Names(), (Strings{kStarted, kFinished}));
  EXPECT_EQ(Recent("part/finish").size(), 1u);
  EXPECT_FALSE(manager.UninstallPart(*installer));
}

TEST_F(ManagerOnTheVirtualClockTest, ARushFinishesAtOnceAndARefusedRushRestartsTheTimer) {
  const auto car = NewCar(2);
  const auto installer = Started(Kit(car));  // 3600 s, rushed for 4 gems
  Manager& manager = Manager::SharedInstance();
  HeardNotifications heard{kStarted, kFinished};

  // The double holds no gems: the rush is refused; the timer runs again and the job still
  // finishes when its time is up.
  server->WithState([&](devserver::StateStore& state) {
    state.Charge(userId, 0, -state.Player(userId)->points);
  });
  manager.RushInstall(car, installer->ObjectID());
  EXPECT_FALSE(manager.UninstallPart(*installer)) << "the manager takes the timer off";
  ASSERT_TRUE(Within([&] { return manager.UninstallPart(*installer); }));
  EXPECT_EQ(Recent("part/rush").size(), 1u);
  EXPECT_EQ(heard.Names(), Strings{kStarted});
  server->AdvanceClock(3600);
  RunClient(3700, [&] { return heard.heard.size() == 2; });
  ASSERT_TRUE(Within([&] { return heard.heard.size() == 2; }));
  EXPECT_EQ(heard.Names(), (Strings{kStarted, kFinished}));
  EXPECT_EQ(Recent("part/finish").size(), 1u);

  // A second kit on another car, rushed with the gems there.
  server->WithState([&](devserver::StateStore& state) { state.Charge(userId, 0, 100); });
  const auto other = NewCar(2);
  const auto second = Started(Kit(other));
  heard.heard.clear();
  manager.RushInstall(other, second->ObjectID());
  ASSERT_TRUE(Within([&] { return heard.heard.size() == 1; }));
  EXPECT_EQ(heard.Names(), Strings{kFinished});
  EXPECT_FALSE(manager.UninstallPart(*second));
  EXPECT_EQ(ServerBalances().second, 100 - 4);
  ExpectStoreHoldsServerBalances();
}

TEST_F(InstallerOperationsTest, AReplyAfterTheDelegateHasGoneCallsNoOne) {
  const auto car = NewCar(1);
  auto row = std::make_shared<UserCarPart>();
  row->PartID = 1204;
  car->UserCarParts.push_back(row);
  const auto installer = factory.CreatePartInstaller(*row, car);
  const auto paint = std::make_shared<CarColorInstaller>(Color(2), car);
  auto gone = std::make_unique<ForwardingDelegate>();
  installer->Purchase(*gone);
  paint->Purchase(*gone);
  EXPECT_EQ(gone->calls, (Strings{"Purchasing", "Purchasing"}));
  gone.reset();
  // The replies still put the server's car and balances into the store, and the purchase's
  // mission events follow; only the delegate is not called (the ASan build fails otherwise).
  ASSERT_TRUE(Within([&] { return Recent("part/buy").size() == 1 && Recent("car/paint").size() == 1; }));
  ASSERT_TRUE(Within([&] { return missions.events.size() == 5; }));
  ExpectStoreHoldsServerBalances();
  EXPECT_EQ(ServerBalances().first, 100000 + 5000 - 1100 - 500);
}

TEST(InstallationIdTest, TheCarsObjectIDFollowedByTheItemsAndTheirSum) {
  auto car = std::make_shared<UserCar>();
  car->UserCarID = 12;
  auto part = std::make_shared<UserCarPart>();
  part->PartID = 345;
  const CarEnginePartInstaller installer(part, car);
  EXPECT_EQ(installer.ObjectID(), "12345");
  EXPECT_EQ(installer.ID(), 357);
  EXPECT_EQ(PartInstaller::GenerateInstallationIDFromUserInstallableOnUserCar(*car, *part),
            "12345");
  EXPECT_EQ(CarColorInstaller::GenerateInstallationIDFromUserInstallableOnUserCar(*car, *part),
            "12345");
  EXPECT_EQ(installer.EnumID(), 0);
  EXPECT_EQ(installer.Type(), "Installer");
}

}  // namespace
