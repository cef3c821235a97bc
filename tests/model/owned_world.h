// A small in-memory catalogue and game clock for the owned-car tests: categories, body and
// engine parts, kits, cars, engines, wheel and tyre rows, the engine-wear settings and a
// recorder of the part notifications. Installed for the life of a test; what was installed before
// comes back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/owned_model_classes.h"
#include "model/owned_services.h"
#include "model/part_category.h"
#include "model/part_lookup.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"

namespace ownedtest {

// Start of the fixture's clock, a constant so that install times and deadlines come out the same
// on every run.
inline constexpr double kNow = 1'800'000'000.0;

// One object plays every lookup and service the owned-car models ask, so a test fills it through
// the Add methods and the models then find those entries through the slots. The models read the
// same objects that the Add methods stored, except for kits, which are built anew on each lookup.
class OwnedWorld : public CarCatalogueLookup,
                   public PartCatalogueLookup,
                   public PartModelLookup,
                   public OwnedCatalogueLookup,
                   public EngineWearSettingsService,
                   public OwnedPlayerService,
                   public NotificationObserver {
 public:
  OwnedWorld() {
    // The lambda reads the member at each call, so a test moves the game time by assigning to now.
    engine_.SetUtcNowOverride([this] { return now; });
    RegisterOwnedModelClasses();
    // Notifications under other names are not recorded, so a new one has to be listed here before
    // a test can see it in posted.
    for (const char* name :
         {"CarPartInstallChangingNotification", "CarPartInstallChangedNotification",
          "CarPartInstallStartedNotification", "EnginePartInstallChangedNotification"}) {
      NSNotificationCenter::DefaultCenter().AddObserver<&OwnedWorld::Record>(this, name);
    }
  }
  // Runs before the members are destroyed, so no notification can reach the recording vectors once
  // they are gone.
  ~OwnedWorld() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

  // The game clock, in seconds since 1970.
  double now = kNow;
  // Settings() hands out a copy made at the time of the call, so a change here shows from the next
  // call on.
  EngineWearSettings settings;
  std::vector<std::shared_ptr<UserCar>> playerCars;
  // Notification names in the order posted; the car each car notification carried.
  std::vector<std::string> posted;
  // Grows only for notifications that carry a car, so it can be shorter than posted and the two
  // need not match index by index.
  std::vector<std::shared_ptr<UserCar>> postedCars;
  // Counts the requests to reset a car's parts hierarchy; the fake does nothing else with them.
  int resets = 0;
  // Counts the requests to cancel the turbo and supercharger install notices, whichever engine
  // they name.
  int cancelledNotices = 0;

  void AddCategory(int32_t id, int32_t parent, int32_t type = 0) {
    MiniDataTypes::MiniPartCategory r;
    r.set_part_category_id(id);
    r.set_parent_part_category_id(parent);
    r.set_part_category_type(type);
    categories_[id] = std::make_shared<PartCategory>(r);
    // Keeps the order of insertion, which the map loses. Add an id once: a second call replaces
    // the category but lists its id again, so the parent would report it twice.
    categoryOrder_.push_back(id);
  }
  // Returns the same object that the catalogue lookup later gives out, so a test can compare
  // pointers. Adding an id again replaces the entry, while pointers taken earlier keep the old
  // part alive.
  std::shared_ptr<CarPart> AddCarPart(int32_t id, int32_t carId, int32_t category,
                                      int32_t installTime = 600, double weight = 0,
                                      double grip = 0) {
    MiniDataTypes::MiniCarPart r;
    r.set_part_id(id);
    r.set_car_id(carId);
    r.set_part_category_id(category);
    r.set_install_time(installTime);
    r.set_weight(weight);
    r.set_grip_increase(grip);
    return carParts_[id] = std::make_shared<CarPart>(r);
  }
  // The install time comes last here, whereas AddCarPart takes it straight after the category. The
  // numeric types convert to one another, so arguments in the wrong order still compile.
  std::shared_ptr<EnginePart> AddEnginePart(int32_t id, int32_t engineId, int32_t category,
                                            int32_t stage = 0, double risk = 0, double weight = 0,
                                            int32_t installTime = 900) {
    MiniDataTypes::MiniEnginePart r;
    r.set_part_id(id);
    r.set_engine_id(engineId);
    r.set_part_category_id(category);
    r.set_stage(stage);
    r.set_risk_of_damage(risk);
    r.set_weight(weight);
    r.set_install_time(installTime);
    return engineParts_[id] = std::make_shared<EnginePart>(r);
  }
  // The category is the kit's own, while family is the parent category whose children hold the
  // kit's parts.
  void AddKit(int32_t id, int32_t carId, int32_t category, int32_t family,
              int32_t installTime = 3600) {
    MiniDataTypes::MiniKit r;
    r.set_kit_id(id);
    r.set_car_id(carId);
    r.set_part_category_id(category);
    r.set_kit_parts_parent_category_id(family);
    r.set_install_time(installTime);
    // Kits are kept as records rather than models, and KitByKitID wraps them when asked.
    kits_[id] = r;
  }
  void AddCar(int32_t id, int32_t engineId, int32_t coinPrice = 0, int32_t repairTime = 0) {
    MiniDataTypes::MiniCar r;
    r.set_car_id(id);
    r.set_engine_id(engineId);
    r.set_coin_price(coinPrice);
    r.set_repair_time(repairTime);
    cars_[id] = std::make_shared<Car>(r);
  }
  void AddEngine(int32_t id, int32_t maxStress, int32_t dynoHpDiff = 0) {
    MiniDataTypes::MiniEngine r;
    r.set_engine_id(id);
    r.set_max_stress(maxStress);
    r.set_dyno_hpdiff(dynoHpDiff);
    engines_[id] = std::make_shared<model::Engine>(r);
  }
  // Rows belong to a pair of wheel and car, so the same wheel needs one row for each car it fits.
  void AddWheelRow(int32_t wheelId, int32_t carId) {
    MiniDataTypes::MiniWheelToCar r;
    r.set_wheel_id(wheelId);
    r.set_car_id(carId);
    wheelRows_.push_back(std::make_shared<WheelToCar>(r));
  }
  void AddTireRow(int32_t tireId, int32_t carId, int32_t grip = 0) {
    MiniDataTypes::MiniTireToCar r;
    r.set_tire_id(tireId);
    r.set_car_id(carId);
    r.set_grip_increase(grip);
    tireRows_.push_back(std::make_shared<TireToCar>(r));
  }
  // Wheel size by car id, filled directly by the test; a car without an entry answers 0.
  std::map<int32_t, int32_t> defaultWheelSizes;

  // A car of the catalogue car with an empty engine of the catalogue engine, linked both ways.
  std::shared_ptr<UserCar> NewCar(int32_t carId, int32_t engineId, int32_t userCarId = 1) {
    // The catalogue is not consulted, so the ids need no matching AddCar or AddEngine call at this
    // point. The car is also not added to playerCars; a test that needs it there adds it itself.
    auto car = std::make_shared<UserCar>();
    car->CarID = carId;
    car->UserCarID = userCarId;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = engineId;
    car->UserEngine->UserCar = car;
    return car;
  }
  // The row carries a part id and nothing more, and it is not attached to an engine; the test
  // places it where it needs it.
  std::shared_ptr<UserEnginePart> EngineRow(int32_t partId) {
    auto row = std::make_shared<UserEnginePart>();
    row->PartID = partId;
    return row;
  }
  std::shared_ptr<UserCarPart> CarRow(int32_t partId) {
    auto row = std::make_shared<UserCarPart>();
    row->PartID = partId;
    return row;
  }
  // Lets a test drop what its setup posted and check only what follows. The counters resets and
  // cancelledNotices are left as they are.
  void ClearPosted() {
    posted.clear();
    postedCars.clear();
  }

  // CarCatalogueLookup
  std::shared_ptr<Car> CarByCarID(int32_t id) override { return Find(cars_, id); }
  std::shared_ptr<model::Engine> EngineByEngineID(int32_t id) override {
    return Find(engines_, id);
  }
  // PartCatalogueLookup
  std::shared_ptr<CarPart> CarPartByCarPartID(int32_t id) override { return Find(carParts_, id); }
  std::shared_ptr<Kit> KitByKitID(int32_t id) override {
    const auto it = kits_.find(id);
    // Every call builds a new Kit from the stored record, so two lookups of one id give equal
    // content but different pointers.
    return it == kits_.end() ? nullptr : std::make_shared<Kit>(it->second);
  }
  // PartModelLookup
  std::shared_ptr<PartCategory> PartCategoryByPartCategoryID(int32_t id) override {
    return Find(categories_, id);
  }
  PartCategoryList PartCategoriesWithParentID(int32_t parentId) override {
    PartCategoryList list;
    // Goes by insertion order and not by id, so children added as 65 and then 56 come back as 65,
    // 56.
    for (const int32_t id : categoryOrder_) {
      if (categories_[id]->ParentPartCategoryID() == parentId) list.push_back(categories_[id]);
    }
    return list;
  }
  int32_t DefaultWheelSize(int32_t carId) override {
    const auto it = defaultWheelSizes.find(carId);
    return it == defaultWheelSizes.end() ? 0 : it->second;
  }
  // OwnedCatalogueLookup
  std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t id) override {
    return Find(engineParts_, id);
  }
  std::shared_ptr<WheelToCar> WheelToCarByWheelIDAndCarID(int32_t wheelId, int32_t carId) override {
    for (const auto& row : wheelRows_) {
      if (row->WheelID() == wheelId && row->CarID() == carId) return row;
    }
    return nullptr;
  }
  std::shared_ptr<TireToCar> TireToCarByTireID(int32_t tireId) override {
    // The car is ignored here: if a tyre has rows for cars 1 and 2, the row added first is
    // returned. TireToCarByTireIDAndCarID tells them apart.
    for (const auto& row : tireRows_) {
      if (row->TireID() == tireId) return row;
    }
    return nullptr;
  }
  std::shared_ptr<TireToCar> TireToCarByTireIDAndCarID(int32_t tireId, int32_t carId) override {
    for (const auto& row : tireRows_) {
      if (row->TireID() == tireId && row->CarID() == carId) return row;
    }
    return nullptr;
  }
  void ResetPartsHierarchyForCar(const UserCar&) override { ++resets; }
  // EngineWearSettingsService
  EngineWearSettings Settings() override { return settings; }
  // OwnedPlayerService
  std::vector<std::shared_ptr<UserCar>> Cars() override { return playerCars; }
  void CancelLocalInstallNotificationsForTurboAndSuperCharger(const UserEngine&) override {
    ++cancelledNotices;
  }

 private:
  void Record(const NSNotification& note) {
    posted.push_back(note.Name);
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // notifications about engines or without extra data still have their name recorded. The match
    // is on the exact type, a shared pointer to a non-const UserCar.
    if (const auto* car = std::any_cast<std::shared_ptr<UserCar>>(&note.ExtraInfo)) {
      postedCars.push_back(*car);
    }
  }
  // Looks up without inserting, which operator[] would do, so asking for an unknown id leaves the
  // map as it was and gives null.
  template <class M>
  static typename M::mapped_type Find(M& map, int32_t id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
  }

  // This is the global Engine, which supplies the game clock, and not model::Engine, the
  // catalogue's car engine held in engines_.
  Engine engine_;
  std::map<int32_t, std::shared_ptr<PartCategory>> categories_;
  std::vector<int32_t> categoryOrder_;
  std::map<int32_t, std::shared_ptr<CarPart>> carParts_;
  std::map<int32_t, std::shared_ptr<EnginePart>> engineParts_;
  std::map<int32_t, MiniDataTypes::MiniKit> kits_;
  std::map<int32_t, std::shared_ptr<Car>> cars_;
  std::map<int32_t, std::shared_ptr<model::Engine>> engines_;
  std::vector<std::shared_ptr<WheelToCar>> wheelRows_;
  std::vector<std::shared_ptr<TireToCar>> tireRows_;
  // The world answers these while it lives; what they answered before comes back after it.
  SlotInstallation<CarCatalogueLookup> carCatalogue_ = CarCatalogue::InstallScoped(*this);
  // These tokens must stay the last members. Members are destroyed in reverse order, so the slots
  // are given back while the maps and rows above still exist, and they are filled only after those
  // have been built.
  SlotInstallation<PartCatalogueLookup> partCatalogue_ = PartCatalogue::InstallScoped(*this);
  SlotInstallation<PartModelLookup> partModels_ = PartModelCatalogue::InstallScoped(*this);
  SlotInstallation<OwnedCatalogueLookup> ownedCatalogue_ = OwnedCatalogue::InstallScoped(*this);
  SlotInstallation<EngineWearSettingsService> engineWear_ = EngineWear::InstallScoped(*this);
  SlotInstallation<OwnedPlayerService> ownedPlayer_ = OwnedPlayer::InstallScoped(*this);
};

}  // namespace ownedtest
