// Stand-ins for the catalogue and the neighbour services that the part, kit, wheel and tyre
// models ask, installed for the life of a test case.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/brand.h"
#include "model/model_services.h"
#include "model/part_category.h"
#include "model/part_lookup.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "records/part_records.h"

namespace parttest {

inline MiniDataTypes::MiniPartCategory CategoryRow(int32_t id, int32_t parent,
                                                   std::string fieldName = "") {
  MiniDataTypes::MiniPartCategory row;
  row.set_part_category_id(id);
  row.set_parent_part_category_id(parent);
  row.set_field_name(std::move(fieldName));
  return row;
}

// Tests fill the maps directly. Categories are handed out as the stored objects, while wheels,
// tyres and brands are kept as rows and wrapped anew at each lookup, so a change to a row shows in
// the next one.
struct FakePartCatalogue : PartModelLookup {
  std::map<int32_t, std::shared_ptr<PartCategory>> categories;
  std::vector<int32_t> newCategoryIds;
  // Rises with every NewPartCategoryIDs call, so a test can tell whether and how often the
  // catalogue was asked.
  int newCategoryQueries = 0;
  std::map<int32_t, MiniDataTypes::MiniWheel> wheels;
  std::map<int32_t, MiniDataTypes::MiniTire> tires;
  std::map<int32_t, MiniDataTypes::MiniBrand> brands;
  std::map<int32_t, int32_t> defaultWheelSizes;
  std::map<int32_t, EnginePartList> enginePartsByCategory;

  void AddCategory(int32_t id, int32_t parent, std::string fieldName = "") {
    categories[id] = std::make_shared<PartCategory>(CategoryRow(id, parent, std::move(fieldName)));
  }

  std::shared_ptr<PartCategory> PartCategoryByPartCategoryID(int32_t id) override {
    const auto it = categories.find(id);
    return it == categories.end() ? nullptr : it->second;
  }
  PartCategoryList PartCategoriesWithParentID(int32_t parentId) override {
    PartCategoryList children;
    // The map is sorted by id, so children come back in ascending order: 65 added before 56 still
    // gives 56, 65.
    for (const auto& [id, category] : categories) {
      if (category->ParentPartCategoryID() == parentId) children.push_back(category);
    }
    return children;
  }
  // Both arguments are ignored; the same list is returned for any of them.
  std::vector<int32_t> NewPartCategoryIDs(int32_t, int32_t) override {
    ++newCategoryQueries;
    return newCategoryIds;
  }
  EnginePartList EnginePartsOfCategoryAndEngine(int32_t categoryId, int32_t) override {
    // A category without an entry gets an empty list from operator[], so the call needs no check.
    // The engine id is not used.
    return enginePartsByCategory[categoryId];
  }
  std::shared_ptr<Wheel> WheelByWheelID(int32_t id) override {
    // The contains check comes first because operator[] would add a default row for an unknown id
    // and return a wheel for it.
    return wheels.contains(id) ? std::make_shared<Wheel>(wheels[id]) : nullptr;
  }
  std::shared_ptr<Tire> TireByTireID(int32_t id) override {
    return tires.contains(id) ? std::make_shared<Tire>(tires[id]) : nullptr;
  }
  // A car without an entry answers 0, the value operator[] gives a new int.
  int32_t DefaultWheelSize(int32_t carId) override { return defaultWheelSizes[carId]; }
  std::shared_ptr<Brand> BrandByBrandID(int32_t id) override {
    return brands.contains(id) ? std::make_shared<Brand>(brands[id]) : nullptr;
  }
};

// An empty optional means that no such part is fitted. Both methods raise the same counter, so it
// shows that a question was asked but not which one.
struct FakeInstalledParts : InstalledPartService {
  std::optional<bool> carPartLocked;
  std::optional<bool> enginePartLocked;
  int queries = 0;
  std::optional<bool> InstalledCarPartIsLocked(const UserCar&, int32_t) override {
    ++queries;
    return carPartLocked;
  }
  std::optional<bool> InstalledEnginePartIsLocked(const UserCar&, int32_t) override {
    ++queries;
    return enginePartLocked;
  }
};

// Keeps the diameter the caller worked out and returns no wheel, so it suits checks of the request
// and not of the result. The diameter stays empty until a wheel is requested.
struct FakeOwnedParts : OwnedPartFactory {
  std::optional<int32_t> wheelDiameter;
  std::shared_ptr<UserWheel> CreateUserWheel(const WheelToCar&, int32_t diameter) override {
    wheelDiameter = diameter;
    return nullptr;
  }
};

struct FakeAssetPaths : AssetPathService {
  std::vector<std::string> localNames;
  // Ends with a slash, so a bundle name can follow directly.
  std::string UnityAssetBaseURL() override { return "https://assets.test/"; }
  std::string CarAssetLocalURL(const std::string& name, int32_t version) override {
    localNames.push_back(name);
    return "local/" + name + "@" + std::to_string(version);
  }
};

// Installs a service for the scope and restores the defaults after it.
template <class TService>
class Installed {
 public:
  // The slot gets a pointer to the caller's object, so the service has to outlive this installer.
  explicit Installed(TService& service) { ServiceSlot<TService>::Install(&service); }
  // Goes back to the defaults and not to a service installed earlier, so two of these for one
  // service type should not be nested: the inner one would also end the outer.
  ~Installed() { ServiceSlot<TService>::Install(nullptr); }
  // A copy would empty the slot when it was destroyed, while the original was still in use.
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

// Everything installed at once.
struct PartModelTest {
  FakePartCatalogue catalogue;
  FakeInstalledParts installed;
  FakeOwnedParts owned;
  FakeAssetPaths assets;
  // The installers follow the fakes so that they are built after them and destroyed before them; a
  // slot therefore never points at a destroyed fake.
  Installed<PartModelLookup> installCatalogue{catalogue};
  Installed<InstalledPartService> installInstalled{installed};
  Installed<OwnedPartFactory> installOwned{owned};
  Installed<AssetPathService> installAssets{assets};
};

}  // namespace parttest
