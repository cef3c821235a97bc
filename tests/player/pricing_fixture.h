// A player store over a small owned world (one catalogue car and engine, the engine-wear
// settings) with the price and perk rules installed, a server clock running behind the device
// clock, and recording stand-ins for the team's cities, the currency alert, the repair banner
// and the package sales. Timers fire through one frame-timer pass at the device time.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/game_timer.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "model/extra_login_info.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/player_store_prompts.h"
#include "player/pricing_manager.h"
#include "player/user_data_manager.h"
#include "tests/model/owned_world.h"

namespace pricingtest {

constexpr int32_t kCar = 40;
constexpr int32_t kEngine = 4;
// The server clock runs this many seconds behind the device.
constexpr double kServerBehind = 120.0;

struct Recorders : PerkTeamService, CurrencyPromptService, RepairBannerService, PackageSaleService {
  std::vector<std::shared_ptr<TurfWarCity>> cities;
  std::shared_ptr<TeamMember> member;
  std::vector<std::pair<int32_t, CurrencyAlertVariant>> prompts;
  std::vector<std::string> banners;
  std::optional<int32_t> sale;

  std::vector<std::shared_ptr<TurfWarCity>> TeamTurfWarCities() override { return cities; }
  std::shared_ptr<TeamMember> TeamMemberForUserID(const std::string& id) override {
    return member && member->UserID == id ? member : nullptr;
  }
  void ShowNotEnoughCurrency(int32_t type, CurrencyAlertVariant variant) override {
    prompts.emplace_back(type, variant);
  }
  void ShowWithTitle(const std::string& title, const std::string& text, const std::string& id,
                     const std::string& category) override {
    banners.push_back(title + "|" + text + "|" + id + "|" + category);
  }
  std::optional<int32_t> SaleValueForCurrencyPackageID(int32_t) override { return sale; }

  void AddCity(int32_t perkType, int32_t value) {
    auto city = std::make_shared<TurfWarCity>();
    city->PerkType = perkType;
    city->Value = value;
    cities.push_back(city);
  }
};

// The names of the store's notifications as posted, with their car id or dictionary.
struct PostedNotes : NotificationObserver {
  std::vector<std::string> notes;
  void Record(const NSNotification& note) {
    std::string text = note.Name;
    if (const auto* id = std::any_cast<int32_t>(&note.ExtraInfo)) text += " " + std::to_string(*id);
    if (!note.UserInfo.is_null()) text += " " + note.UserInfo.dump();
    notes.push_back(text);
  }
  PostedNotes() {
    for (const char* name : {"EngineRepairStartedNotification",
                             "EngineRepairCompletedNotification",
                             "NotEnoughCurrencyNotification"}) {
      NSNotificationCenter::DefaultCenter().AddObserver<&PostedNotes::Record>(this, name);
    }
  }
};

class PricingFixture : public ::testing::Test {
 protected:
  PricingFixture() {
    world.AddCar(kCar, kEngine, 40'000, 1800);
    world.AddEngine(kEngine, 150);
    world.settings.RushCostPerHour = 10;
    world.settings.RepairCostDivisor = 4;
    SetServerTime(ownedtest::kNow - kServerBehind);
    auto user = std::make_shared<User>();
    user->UserID = "u-1";
    store.SetUser(user);
    store.ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    info().AbRushCostMultiplier = 1.0;
    info().AbRepairCostMultiplier = 1.0;
    car = world.NewCar(kCar, kEngine);
  }
  ~PricingFixture() override { UserDataManager::OnApplicationQuit(); }

  static void SetServerTime(double serverNow) {
    ASSERT_TRUE(GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(serverNow)));
  }
  double ServerNow() const { return GameTimer::SharedInstance().GetTime(); }
  ExtraLoginInfo& info() { return *store.ExtraLoginInfo; }
  // Moves the device clock on and runs one frame-timer pass.
  void Advance(double seconds) {
    world.now += seconds;
    UnityTimer::SharedInstance()->Pass(static_cast<int64_t>(std::llround(world.now * 1e6)));
  }

  ownedtest::OwnedWorld world;
  PricingServices pricing;
  Recorders recorders;
  PostedNotes posted;
  SlotInstallation<PerkTeamService> team = PerkTeam::InstallScoped(recorders);
  SlotInstallation<CurrencyPromptService> prompt = CurrencyPrompt::InstallScoped(recorders);
  SlotInstallation<RepairBannerService> banner = RepairBanner::InstallScoped(recorders);
  SlotInstallation<PackageSaleService> sales = PackageSales::InstallScoped(recorders);
  UserDataManager& store = UserDataManager::SharedInstance();
  std::shared_ptr<UserCar> car;
};

}  // namespace pricingtest
