// The dealership screens' world against the game-server double: the showroom fixture with the
// sample catalogue loaded from the sample package, a double on loopback with a signed-in player
// (no balance, no car until a test gives them), the transport, the player store and the garage
// jobs wired to it, and helpers to tap, wait and read what the double recorded.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "car/assets/asset_manager.h"
#include "model/extra_login_info.h"
#include "model/user_engine.h"
#include "dealership/showroom/dealership_buy_car_button.h"
#include "engine/ui/ui_driver.h"
#include "staticdata/owned_catalogue_services.h"
#include "tests/dealership/showroom_fixture.h"
#include "tests/garage/garage_job_doubles.h"
#include "tests/player/player_cars_double_support.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_event_button.h"

namespace showroomtest {

inline constexpr const char* kSessionKey = "5a3f0c9e1b2d4e6f8a7c6b5d4e3f2a1b";

class DealershipOnDoubleFixture : public ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    testsupport::PaceFrames(*engine);
    playertest::RegisterReplyClasses();
    RegisterTeamModelClasses();
    testsupport::ShareSigningSettings();
    JUVNetworkProcessManager::Instance().DefaultQueue();
    InstallOwnedCatalogueServices();
    std::ifstream file(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
    libraries.ClearAllLibraries();
    ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(libraries, testsupport::Bytes(bytes.str())).has_value());
    StaticDataManager::SharedInstance().Cars() = *libraries.CarLibrary().SlowAndDiscouragedGetAllObjects();
    StaticDataManager::SharedInstance().CreateCarMakes();
    server = std::make_unique<devserver::DevServer>(testsupport::LoopbackDoubleOptions(dir.path()));
    const auto error = server->Start();
    ASSERT_FALSE(error) << *error;
    ASSERT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    server->WithState([&](devserver::StateStore& state) {
      userId = state.CreatePlayer("dealership-device", 0, 0).userId;
      state.SetSessionKey(userId, kSessionKey);
    });
    JUVNetworkProcessManager::Instance().SessionKey = std::string(kSessionKey);
  }
  void TearDown() override {
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    ShowroomFixture::TearDown();
  }

  // The double's clock where the client's is, so both see the same time left, and repair prices
  // at the A/B multipliers the double's log-in sends.
  void AlignClockAndRepairPrices() {
    server->AdvanceClock(static_cast<double>(kNow) - server->ServerTime());
    auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
    info = std::make_shared<ExtraLoginInfo>();
    info->AbRepairCostMultiplier = 1.0;
  }
  // The player on both sides with the balances and one current car of the catalogue model with
  // engine 1 of the given wear (its repair started that many seconds before Now when given).
  std::shared_ptr<UserCar> SignInWithCar(int32_t carId, int32_t coins, int32_t points, double damage = 0,
                                         std::optional<double> startedAgo = std::nullopt) {
    const double start = startedAgo ? static_cast<double>(kNow) - *startedAgo : 0.0;
    int64_t userCarId = 0;
    server->WithState([&](devserver::StateStore& state) {
      state.Charge(userId, coins, points);
      userCarId = state.AddCar(userId, carId, 1);
      state.SetCurrentCar(userId, userCarId);
      state.SetEngineWear(userCarId, damage, start);
    });
    auto user = std::make_shared<User>();
    user->UserID = userId;
    network.userID = userId;
    user->SetCoins(coins);
    user->SetPoints(points);
    auto car = std::make_shared<UserCar>();
    car->UserCarID = static_cast<int32_t>(userCarId);
    car->CarID = carId;
    car->User = user;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = 1;
    car->UserEngine->Hp = 115;
    car->UserEngine->Damage = damage;
    car->UserEngine->RepairStartDate = start;
    car->UserEngine->UserCar = car;
    user->Cars.push_back(car);
    user->CurrentUserCarID = car->UserCarID;
    UserDataManager::SharedInstance().SetUser(user);
    return car;
  }
  bool TapObject(GameObject* object) {
    const UIDriveResult result = UIDriver::Tap(UIDriver::PathOf(object));
    engine->RunFrames(UIDriver::kTapFrames + 1);
    if (!result.delivered) ADD_FAILURE() << UIDriver::PathOf(object) << ": " << result.reason;
    return result.delivered;
  }
  static bool SpinnerOpen() {
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (dynamic_cast<JUVActivityView*>(popup)) return true;
    }
    return false;
  }
  static JUVAlertView* TopAlert() {
    JUVAlertView* top = nullptr;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) top = alert;
    }
    return top;
  }
  static CurrencyConfirmationView* Body(JUVAlertView& alert) {
    const auto bodies = alert.gameObject()->GetComponentsInChildren<CurrencyConfirmationView>(true);
    return bodies.empty() ? nullptr : bodies.front();
  }
  static std::string PriceOn(const Handle<DealershipBuyCarButton>& button) {
    return button.Get() && button.Get()->titleLabel.Get() ? button.Get()->titleLabel.Get()->text() : "";
  }
  bool RunUntil(const std::function<bool()>& done) {
    return engine->RunUntil(
        [&] {
          if (done()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        200'000);
  }
  std::vector<devserver::RecordedRequest> Record(const std::string& path) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      if (request.path == path) out.push_back(request);
    }
    return out;
  }
  int64_t DoubleCoins() {
    int64_t coins = -1;
    server->WithState([&](devserver::StateStore& state) { coins = state.Player(userId)->coins; });
    return coins;
  }


  testsupport::TempDir dir;
  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  playertest::RecordingNeighbours neighbours;
  PlayerStoreServices services;
  CarBuilderServices carBuilder;
  garagetest::InstalledGarageJobs jobs;
  std::unique_ptr<devserver::DevServer> server;
  std::string userId;
};

}  // namespace showroomtest
