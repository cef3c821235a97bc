// The showroom tests' world: a UI root with the alert and showroom prefabs, a catalogue written as
// store files (three makes, one of them with its only car past its window, the four default cars
// among the others), a clock fixed at Now, and doubles of the store's sales and the turf-war
// event store that the tests set. Also a text dump of a tree (kind and id per node, indented).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "api/socket/vc_socket_services.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "engine/log.h"
#include "foundation/unity_timer.h"
#include "model/car.h"
#include "model/extra_login_info.h"
#include "model/model_services.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/player_team_neighbours.h"
#include "player/user_data_manager.h"
#include "records/car_records.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/ui/alerts_fixture.h"

namespace showroomtest {

inline constexpr int64_t kNow = 1'800'000'000;

// Running sales by car id; records whether the temporary ones were cleared.
struct SalesDouble : CarSalesService {
  std::map<int32_t, int32_t> sales;
  int cleared = 0;
  std::optional<int32_t> SaleValueForCarID(int32_t carId) override {
    const auto found = sales.find(carId);
    return found == sales.end() ? std::nullopt : std::optional<int32_t>(found->second);
  }
  void ClearTemporaryCarSales() override { ++cleared; }
};

struct TurfWarManagerDouble : VCTurfWarLoginSource {
  std::shared_ptr<TurfWarEventLeg> leg;
  std::optional<int32_t> CurrentTurfWarEventID() override { return 1; }
  std::optional<int32_t> CurrentEventLegID() override { return 1; }
  std::optional<int32_t> FirstCityID() override { return std::nullopt; }
  std::shared_ptr<TurfWarEventLeg> FindCurrentEventLegIfEventLive() override { return leg; }
};

// The player's cars that may race a leg, judged by their catalogue car's id.
struct QualifyingCarsDouble : TurfWarQualifyingUserCars {
  explicit QualifyingCarsDouble(const std::set<int32_t>& carIds) : eligible(carIds) {}
  const std::shared_ptr<const std::vector<int32_t>>& EligibleUserCarIDs() const override { return ids; }
  void ClearEligibleUserCarIDs() override { ids = std::make_shared<const std::vector<int32_t>>(); }
  void LoadEligibleUserCarIDs(const TurfWarEventLeg* /*leg*/, const EligibleUserCarsComplete& onComplete) override {
    if (onComplete) onComplete();
  }
  bool IsUserCarIDEligible(const UserCar* car) const override { return car && eligible.count(car->CarID) > 0; }
  const std::set<int32_t>& eligible;
  std::shared_ptr<const std::vector<int32_t>> ids = std::make_shared<const std::vector<int32_t>>();
};

// A live event when `live` is set; eligible cars by id.
struct TurfWarStoreDouble : PlayerTurfWarEventStoreService {
  bool live = false;
  TurfWarManagerDouble manager;
  std::set<int32_t> eligible;
  VCTurfWarLoginSource* ManagerWithCurrentEventIfLive() override { return live ? &manager : nullptr; }
  bool IsTurfWarLive() override { return live; }
  bool IsCarEligibleForCurrentTurfWarEventLeg(VCTurfWarLoginSource& /*manager*/, const Car& car) override {
    return eligible.count(car.CarID()) > 0;
  }
  std::unique_ptr<TurfWarQualifyingUserCars> MakeQualifyingUserCarsHelper() override {
    return std::make_unique<QualifyingCarsDouble>(eligible);
  }
  // A leg listing these cars; restricted unless told otherwise.
  void SetLeg(std::vector<int32_t> carIds, bool restricted = true) {
    manager.leg = std::make_shared<TurfWarEventLeg>();
    manager.leg->EligibleCarIDs = std::move(carIds);
    manager.leg->NoRestrictions = restricted ? 0 : 1;
  }
};

inline MiniDataTypes::MiniCar CarRow(int32_t id, int32_t makeId, bool purchasable = true, int64_t endDate = 0) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(id);
  row.set_make_id(makeId);
  row.set_is_purchasable(purchasable);
  row.set_end_date(endDate);
  row.set_year(2000 + id % 20);
  row.set_model("Model " + std::to_string(id));
  return row;
}

inline MiniDataTypes::MiniCarMake MakeRow(int32_t id, const std::string& name) {
  MiniDataTypes::MiniCarMake row;
  row.set_make_id(id);
  row.set_name(name);
  row.set_thumb_version(3);
  return row;
}

inline MiniDataTypes::MiniCarColor ColorRow(int32_t id, int32_t carId) {
  MiniDataTypes::MiniCarColor row;
  row.set_car_color_id(id);
  row.set_car_id(carId);
  row.set_is_purchasable(true);
  return row;
}

// The catalogue: makes Alfa (cars 104, 2, 7), Bravo (112, 50 not purchasable) and Charlie (31,
// whose window has closed); each default car has its colour, and car 7 a colour of its own.
struct Catalogue {
  std::vector<MiniDataTypes::MiniCar> cars = {CarRow(104, 1), CarRow(2, 1), CarRow(7, 1),
                                              CarRow(112, 2), CarRow(50, 2, false),
                                              CarRow(31, 3, true, kNow - 10)};
  std::vector<MiniDataTypes::MiniCarMake> makes = {MakeRow(2, "Bravo"), MakeRow(1, "Alfa"),
                                                   MakeRow(3, "Charlie")};
  std::vector<MiniDataTypes::MiniCarColor> colors = {ColorRow(291, 104), ColorRow(14, 2), ColorRow(70, 7),
                                                     ColorRow(345, 112), ColorRow(55, 31), ColorRow(500, 50)};
  // Every test's own catalogue: the cars built from an earlier test's rows (kept by the car
  // library and the facade's car list) are dropped first.
  void Load() const {
    storefixture::WriteStore(cars);
    storefixture::WriteStore(makes);
    storefixture::WriteStore(colors);
    StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
    libraries.ClearAllLibraries();
    ASSERT_FALSE(libraries.PopulateAllLibrariesFromLocalStores().has_value());
    StaticDataManager::SharedInstance().Cars() = *libraries.CarLibrary().SlowAndDiscouragedGetAllObjects();
    StaticDataManager::SharedInstance().CreateCarMakes();
  }
};

class ShowroomFixture : public AlertsFixture {
 protected:
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    AlertsFixture::SetUp();
    // The clock starts at Now and runs with the frames, so the frame timers fire.
    Engine* running = engine.get();
    engine->SetUtcNowOverride([running] { return static_cast<double>(kNow) + running->unscaledTime(); });
    RegisterDealershipView();
    // The frame timers' driver, as the client's first scene makes it.
    UnityTimer::SharedInstance();
  }
  void TearDown() override {
    UserDataManager::SharedInstance().SetUser(nullptr);
    UserDataManager::SharedInstance().ExtraLoginInfo.reset();
    AlertsFixture::TearDown();
  }

  // A player without cars, or with these lost in pink slips (seconds before Now).
  void SignIn(const std::vector<std::pair<int32_t, int64_t>>& lostCars = {}) {
    auto user = std::make_shared<User>();
    user->UserID = "showroom-player";
    int32_t userCarId = 1;
    for (const auto& [carId, lostAgo] : lostCars) {
      auto car = std::make_shared<UserCar>();
      car->CarID = carId;
      car->UserCarID = userCarId++;
      car->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(static_cast<double>(kNow - lostAgo));
      user->Cars.push_back(car);
    }
    UserDataManager::SharedInstance().SetUser(user);
  }
  // An offered starter pack with items of these kinds (item ids 1, 2, ...).
  static void OfferStarterPack(const std::vector<Item::AwardableEnum>& kinds, int32_t carId = 104,
                               StarterPackState state = StarterPackState::None) {
    auto pack = std::make_shared<StarterPack>();
    pack->StarterPackID = 9;
    pack->State = state;
    pack->StarterPackItems.emplace();
    int32_t id = 1;
    for (const auto kind : kinds) {
      auto item = std::make_shared<StarterPackItem>();
      item->StarterPackItemID = id;
      item->ItemID = kind == Item::AwardableEnum::Car ? carId : id;
      item->ItemType = kind;
      item->Quantity = 1;
      ++id;
      pack->StarterPackItems->push_back(item);
    }
    auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
    if (!info) info = std::make_shared<ExtraLoginInfo>();
    info->StarterPack = pack;
  }

  Catalogue catalogue;
  SalesDouble sales;
  TurfWarStoreDouble turfWar;
  SlotInstallation<CarSalesService> salesSlot = ServiceSlot<CarSalesService>::InstallScoped(sales);
  SlotInstallation<PlayerTurfWarEventStoreService> turfWarSlot = PlayerTurfWarEventStore::InstallScoped(turfWar);
};

// "Kind id" per node, children indented by two spaces.
inline std::string Dump(const ITreeNode& node, int depth = 0) {
  std::string kind = "?";
  int32_t id = 0;
  if (typeid(node) == typeid(VCDealershipRootTreeNode)) kind = "Root";
  if (const auto* sale = dynamic_cast<const VCDealershipCarSaleTreeNode*>(&node)) kind = "Sale", id = sale->saleCarID;
  if (typeid(node) == typeid(VCDealershipSpecialTreeNode)) kind = "Specials";
  if (typeid(node) == typeid(VCDealershipEventTreeNode)) kind = "Event";
  if (const auto* make = dynamic_cast<const VCDealershipCarMakeTreeNode*>(&node)) kind = "Make", id = make->CarMake->MakeID();
  if (const auto* car = dynamic_cast<const VCDealershipCarTreeNode*>(&node)) {
    kind = car->IsPinkSlipCar() ? "Lost" : car->IsStarterPackCar() ? "Pack" : car->IsClaimableCar() ? "Claim" : "Car";
    id = car->Car() ? car->Car()->CarID() : 0;
  }
  if (const auto* item = dynamic_cast<const StarterPackItemTreeNode*>(&node)) {
    kind = "Item";
    id = static_cast<int32_t>(item->Item->ItemType);
  }
  std::string text = std::string(static_cast<size_t>(depth) * 2, ' ') + kind + (id ? " " + std::to_string(id) : "") + "\n";
  for (const auto& child : node.ChildrenNodes()) text += Dump(*child, depth + 1);
  return text;
}

inline std::string Dump(const VCDealershipTree& tree) {
  std::string text;
  for (const auto& root : tree.GetRootTreeNodes()) text += Dump(*root);
  return text;
}

}  // namespace showroomtest
