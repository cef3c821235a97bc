// A screen of the dealership against the game-server double: the sample static-data package in
// the libraries, the double started on a loopback port with a signed-in player (no cash, no gems,
// session key set), the player store's and the garage's services installed, and the helpers the
// screen tests tap and wait with.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "car/assets/asset_manager.h"
#include "dealership/showroom/dealership_buy_car_button.h"
#include "staticdata/owned_catalogue_services.h"
#include "tests/dealership/showroom_fixture.h"
#include "tests/garage/garage_job_doubles.h"
#include "tests/player/player_cars_double_support.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/view/currency_confirmation_view.h"

namespace showroomtest {

class ShowroomDoubleFixture : public ShowroomFixture {
 protected:
  static constexpr const char* kSessionKey = "5a3f0c9e1b2d4e6f8a7c6b5d4e3f2a1b";
  explicit ShowroomDoubleFixture(std::string device = "showroom-device") : deviceId(std::move(device)) {}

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
    devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dir.path());
    ConfigureDouble(options);
    server = std::make_unique<devserver::DevServer>(std::move(options));
    const auto error = server->Start();
    ASSERT_FALSE(error) << *error;
    ASSERT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    server->WithState([&](devserver::StateStore& state) {
      userId = state.CreatePlayer(deviceId, 0, 0).userId;
      state.SetSessionKey(userId, kSessionKey);
    });
    JUVNetworkProcessManager::Instance().SessionKey = std::string(kSessionKey);
    // A new double counts its sync sequences from the start; one an earlier case's double gave
    // would make two different envelopes of this case look alike (the double replays the first).
    JUVNetworkProcessManager::Instance().LastSyncSeq = 0;
  }
  // Options of the double beyond the loopback defaults, set before it starts.
  virtual void ConfigureDouble(devserver::DevServerOptions& /*options*/) {}
  void TearDown() override {
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    ShowroomFixture::TearDown();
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

  std::string deviceId;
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
