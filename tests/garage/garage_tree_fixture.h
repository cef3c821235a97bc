// The garage tree tests' world: a UI root with the alert prefabs (the locked message's alert is
// tapped by path), a catalogue written as store files and loaded by the library manager, a clock
// fixed at Now, and a signed-in player whose current car the nodes ask about. Also a text dump of
// a tree (kind, type and id per node, indented by depth) that the tests compare.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/log.h"
#include "foundation/single_selection_tree.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/user_data_manager.h"
#include "records/car_records.h"
#include "staticdata/owned_catalogue_services.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/ui/alerts_fixture.h"

namespace garagetest {

using namespace partstore;

// The fixture's clock and the install dates that tests derive from it, such as kNow - 60, share
// this value, so they stay consistent with each other.
inline constexpr int64_t kNow = partstore::Now;

inline MiniDataTypes::MiniCar CarRecord(int32_t id, int32_t engineId, bool lockPaint = false) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(id);
  row.set_engine_id(engineId);
  row.set_lock_paint(lockPaint);
  return row;
}

inline MiniDataTypes::MiniCarColor ColorRow(int32_t id, int32_t carId, int32_t sortOrder,
                                            bool purchasable = true) {
  MiniDataTypes::MiniCarColor row;
  row.set_car_color_id(id);
  row.set_car_id(carId);
  row.set_sort_order(sortOrder);
  row.set_is_purchasable(purchasable);
  return row;
}

inline MiniDataTypes::MiniBrand BrandRow(int32_t id) {
  MiniDataTypes::MiniBrand row;
  row.set_brand_id(id);
  // The name is derived from the id, so BrandRow(7) is named "Brand 7".
  row.set_brand_name("Brand " + std::to_string(id));
  return row;
}

// The rows of one catalogue; Load writes every kind's store file and loads the libraries.
struct Catalogue {
  std::vector<MiniDataTypes::MiniPartCategory> categories;
  std::vector<MiniDataTypes::MiniCar> cars;
  std::vector<MiniDataTypes::MiniCarPart> carParts;
  std::vector<MiniDataTypes::MiniEnginePart> engineParts;
  std::vector<MiniDataTypes::MiniKit> kits;
  std::vector<MiniDataTypes::MiniTire> tires;
  std::vector<MiniDataTypes::MiniTireToCar> tireRows;
  std::vector<MiniDataTypes::MiniWheel> wheels;
  std::vector<MiniDataTypes::MiniWheelToCar> wheelRows;
  std::vector<MiniDataTypes::MiniBrand> brands;
  std::vector<MiniDataTypes::MiniCarColor> colors;

  // Adds two rows, the tyre itself and its fit to one car. To fit the same tyre to a second car
  // call TireRowFor, because a second call here would add the tyre row twice.
  void Tire(int32_t id, int32_t carId, double grip, bool purchasable) {
    auto tire = TireRow(id, 1);
    tire.set_is_purchasable(purchasable);
    tires.push_back(tire);
    TireRowFor(id, carId, grip);
  }
  // Grip is stored on the pairing of tyre and car, so one tyre can give different grip on two
  // cars.
  void TireRowFor(int32_t id, int32_t carId, double grip) {
    auto row = TireToCarRow(id, carId);
    row.set_grip_increase(grip);
    tireRows.push_back(row);
  }
  // Like Tire, this adds both the wheel and its fit to one car; a further car for the same wheel
  // needs its own entry in wheelRows.
  void Wheel(int32_t id, int32_t carId, int32_t brandId, bool purchasable) {
    auto wheel = WheelRow(id, 1, 25);
    wheel.set_brand_id(brandId);
    wheel.set_is_purchasable(purchasable);
    wheels.push_back(wheel);
    wheelRows.push_back(WheelToCarRow(id, carId, 17, 17, 1));
  }
  // The install time is in the same unit as the clock. With 3600, a kit started at kNow - 60 still
  // has 3540 to go, while one started at 0 has long finished.
  void Kit(int32_t id, int32_t carId, int32_t category, int32_t family, int32_t installTime) {
    auto kit = KitRow(id, carId, category, family);
    kit.set_install_time(installTime);
    kits.push_back(kit);
  }

  // All eleven lists are written before the libraries are populated, since populating reads the
  // stores. A list left empty is written as well. A new kind of row needs both a vector above and
  // a WriteStore call here.
  void Load() const {
    storefixture::WriteStore(categories);
    storefixture::WriteStore(cars);
    storefixture::WriteStore(carParts);
    storefixture::WriteStore(engineParts);
    storefixture::WriteStore(kits);
    storefixture::WriteStore(tires);
    storefixture::WriteStore(tireRows);
    storefixture::WriteStore(wheels);
    storefixture::WriteStore(wheelRows);
    storefixture::WriteStore(brands);
    storefixture::WriteStore(colors);
    // A returned value means that loading failed. ASSERT_FALSE then leaves Load at once, before
    // the services are installed, and this works only in a function returning void. The caller
    // itself carries on unless it checks for the failure.
    ASSERT_FALSE(StaticDataLibraryManager::SharedInstance()
                     .PopulateAllLibrariesFromLocalStores()
                     .has_value());
    InstallOwnedCatalogueServices();
  }
};

// Gives derived tests a fixed clock, a clean sign-in state and helpers that build a car and what
// is fitted to it. It loads no catalogue: a test class that needs one fills a Catalogue and calls
// Load in its own SetUp.
class GarageTreeFixture : public AlertsFixture {
 protected:
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    AlertsFixture::SetUp();
    // This follows the base SetUp because it uses the engine. The clock returns a constant, so
    // running frames does not move a kit's installation forward.
    engine->SetUtcNowOverride([] { return static_cast<double>(kNow); });
  }
  void TearDown() override {
    // The manager is shared by the whole test process, so a player left signed in would still be
    // there for the next test.
    UserDataManager::SharedInstance().SetUser(nullptr);
    AlertsFixture::TearDown();
  }

  // A car of the catalogue car, with an engine and an empty wheel and tyre set.
  static std::shared_ptr<UserCar> NewCar(int32_t carId, int32_t engineId, int32_t userCarId = 1) {
    auto car = std::make_shared<UserCar>();
    car->CarID = carId;
    car->UserCarID = userCarId;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = engineId;
    car->UserEngine->UserCar = car;
    car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    // Emplacing makes the two lists present but empty. Tests reach into them with -> without
    // checking, which needs them to exist.
    car->WheelAndTireConfiguration->OwnedTires.emplace();
    car->WheelAndTireConfiguration->OwnedWheelsList.emplace();
    return car;
  }
  // Signs in a player whose current car this is.
  static void SignIn(const std::shared_ptr<UserCar>& car) {
    auto user = std::make_shared<User>();
    user->UserID = "garage-player";
    user->Cars.push_back(car);
    // The current car is looked up by this id among the player's cars, so it has to equal the
    // UserCarID of the car added above; an id that matches none gives no current car.
    user->CurrentUserCarID = car->UserCarID;
    UserDataManager::SharedInstance().SetUser(user);
  }
  // The returned row is the one the car holds, so later changes to it show on the car. A locked
  // part counts towards locking its category only when it is also installed.
  static std::shared_ptr<UserCarPart> OwnBodyPart(UserCar& car, int32_t partId, bool installed,
                                                  bool locked = false) {
    auto row = std::make_shared<UserCarPart>();
    row->PartID = partId;
    row->Installed = installed;
    row->IsLocked = locked;
    car.UserCarParts.push_back(row);
    return row;
  }
  // The row goes on the engine and not on the car, so the car must already have a UserEngine, as
  // one from NewCar does.
  static std::shared_ptr<UserEnginePart> OwnEnginePart(UserCar& car, int32_t partId) {
    auto row = std::make_shared<UserEnginePart>();
    row->PartID = partId;
    car.UserEngine->UserEngineParts.push_back(row);
    return row;
  }
  // A kit fitted at the start date (0: long finished).
  static std::shared_ptr<UserKit> FitKit(UserCar& car, int32_t kitId, int64_t startDate = 0) {
    auto kit = std::make_shared<UserKit>(kitId);
    kit->Installed = true;
    // Whether the kit counts as finished depends on this date, the catalogue's install time and
    // the clock, not on Installed alone.
    kit->SetInstallStartDate(startDate);
    kit->UserEngine = car.UserEngine;
    car.UserEngine->UserKits.push_back(kit);
    return kit;
  }
};

// A short name of the node's kind.
inline std::string KindOf(const ITreeNode& node) {
  // The table holds references because std::type_info can't be copied; the objects referred to
  // live as long as the program.
  const struct {
    const std::type_info& type;
    const char* name;
  } kinds[] = {
      {typeid(VCGarageUpgradeRootTreeNode), "Root"},
      {typeid(VCGarageUpgradeCarColorCategoryTreeNode), "Paint"},
      {typeid(VCGarageUpgradeProPartForPartCategoryTreeNode), "ProParts"},
      {typeid(VCGarageUpgradePartCategoryTreeNode), "Category"},
      {typeid(VCGarageUpgradeForcedInductionPartCategoryTreeNode), "ForcedInduction"},
      {typeid(VCGarageUpgradeNitrousOxideKitPartCategoryTreeNode), "Nitrous"},
      {typeid(VCGarageUpgradePartTreeNode), "Part"},
      {typeid(VCGarageUpgradeCarPartTreeNode), "CarPart"},
      {typeid(VCGarageUpgradeEnginePartTreeNode), "EnginePart"},
      {typeid(VCGarageUpgradeKitTreeNode), "Kit"},
      {typeid(VCGarageUpgradeTireTreeNode), "Tire"},
      {typeid(VCGarageUpgradeWheelTreeNode), "Wheel"},
      {typeid(VCGarageUpgradeBrandTreeNode), "Brand"},
      {typeid(VCGarageUpgradeCarColorTreeNode), "Color"},
  };
  for (const auto& kind : kinds) {
    // typeid compares the exact dynamic type, so the order of the table doesn't matter: a forced
    // induction node is also a part category node, yet it is never reported as "Category". A
    // derived kind without a row of its own gives "?".
    if (typeid(node) == kind.type) return kind.name;
  }
  return "?";
}

inline void DumpNode(const std::shared_ptr<ITreeNode>& node, int depth, std::string& out) {
  // Two spaces per level: a plain category with id 33 one level down gives two spaces, "Category",
  // its type and 33. The node must not be null.
  out += std::string(2 * static_cast<size_t>(depth), ' ') + KindOf(*node);
  if (const auto* garage = dynamic_cast<const VCGarageUpgradeBaseTreeNode*>(node.get())) {
    // A node that lists nothing, for instance because it has no object, gets a line with its kind
    // alone.
    if (const GarageListable listed = garage->ListableItem()) {
      out += " " + listed.Identity->Type() + " " + std::to_string(listed.Identity->ID());
    }
  }
  out += "\n";
  for (const auto& child : node->ChildrenNodes()) DumpNode(child, depth + 1, out);
}

inline std::string Dump(const SingleSelectionTree& tree) {
  std::string out;
  // Roots and children are written in the order they are stored, so comparing two dumps also
  // checks the order. A tree without roots gives an empty string.
  for (const auto& root : tree.GetRootTreeNodes()) DumpNode(root, 0, out);
  return out;
}

// Every node of the tree, depth first.
inline void CollectNodes(const std::shared_ptr<ITreeNode>& node, TreeNodeList& out) {
  // The parent goes in before its children, the same order as the lines of Dump. The list is
  // appended to, not cleared.
  out.push_back(node);
  for (const auto& child : node->ChildrenNodes()) CollectNodes(child, out);
}

inline TreeNodeList AllNodes(const SingleSelectionTree& tree) {
  TreeNodeList out;
  for (const auto& root : tree.GetRootTreeNodes()) CollectNodes(root, out);
  return out;
}

}  // namespace garagetest
