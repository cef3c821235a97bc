// A world in which car sprites load their cars from bundles: the real asset manager and bundle
// cache over a temporary data folder, a loopback host serving the packed sample car, wheel, brake,
// tyre and materials bundles, a small catalogue (the sample car, its colour, the brake and hood
// part categories, the wheel's sizes) written as store files, and a car sprite ready to load.
// Every load notification is recorded with its definition. The engine runs on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_notifications.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "engine/animation.h"
#include "engine/render.h"
#include "records/car_records.h"
#include "records/part_records.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/car/assets_fixture.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/device_flags_override.h"

namespace carloading {

using assetstest::Job;

inline constexpr int32_t kCarId = 1;
inline constexpr int32_t kWheelId = 4001;
inline constexpr int32_t kTireId = 5001;
inline constexpr int32_t kBrakeId = 1003;
inline constexpr int32_t kHoodCategory = 11;
inline constexpr int32_t kHoodDisplayId = 7;
inline constexpr int32_t kColourId = 3;
inline constexpr const char* kMaterialSet = "car_materials";

// The load notifications in order ("loaded", "failed", "wheel", "tire"), with the definition
// each load notification carried.
struct LoadNotifications : NotificationObserver {
  std::vector<std::string> events;
  std::vector<std::shared_ptr<CarDefinition>> definitions;
  LoadNotifications() {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&LoadNotifications::OnLoaded>(this, CarLoadedNotification);
    center.AddObserver<&LoadNotifications::OnFailed>(this, CarLoadFailedNotification);
    center.AddObserver<&LoadNotifications::OnWheel>(this, WheelSwappedNotification);
    center.AddObserver<&LoadNotifications::OnTire>(this, TireSwappedNotification);
  }
  void Record(const char* what, const NSNotification& n) {
    events.push_back(what);
    definitions.push_back(std::any_cast<std::shared_ptr<CarDefinition>>(n.ExtraInfo));
  }
  void OnLoaded(const NSNotification& n) { Record("loaded", n); }
  void OnFailed(const NSNotification& n) { Record("failed", n); }
  void OnWheel() { events.push_back("wheel"); }
  void OnTire() { events.push_back("tire"); }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(events.begin(), events.end(), what));
  }
};

class CarLoadingTest : public assetstest::BasicAssetsTest<AssetManager> {
 protected:
  CarLoadingTest() {
    deviceFlags.SetLowMemory(false);
    deviceFlags.SetLowCPU(false);
    WriteCatalogue();
    for (const char* name : {"car_1", "77_4001", "75_1003", "tires", "car_materials"}) {
      host.Serve(Path(name), name);
    }
    sprite = MakeSprite("CarSprite", {1.4f, 0.0f, 0.0f});
  }
  // No transfer may outlive the test: the queues are process-wide and the network thread goes at
  // exit before them.
  ~CarLoadingTest() override {
    host.Release();
    RunUntil([] {
      return !AssetManager::highPriorityRunnerActive() && !AssetManager::prepRunnerActive();
    });
  }

  static void WriteCatalogue() {
    MiniDataTypes::MiniCarColor colour;
    colour.set_car_color_id(kColourId);
    colour.set_hex_value("3366CC");
    storefixture::WriteStore(std::vector{colour});
    storefixture::WriteStore(std::vector{partstore::CategoryRow(75, 0, "Brakes"),
                                         partstore::CategoryRow(kHoodCategory, 0, "Hood")});
    storefixture::WriteStore(std::vector{partstore::WheelRow(kWheelId, 0)});
    storefixture::WriteStore(std::vector{partstore::WheelToCarRow(kWheelId, kCarId, 17, 20, 4, 90, 120)});
    ASSERT_FALSE(StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value());
  }

  // A car position with a sprite under it; the car goes under the sprite itself.
  CarSprite* MakeSprite(const std::string& name, Vector3 position) {
    GameObject* holder = GameObject::Create(name + "Position");
    holder->transform()->SetPosition(position);
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(holder->transform(), false);
    GameObject* groundObject = GameObject::Create(std::string(CarSpriteTexts::GroundEffectsName));
    groundObject->transform()->SetParent(object->transform(), false);
    GameObject* shadow = GameObject::Create(std::string(CarSpriteTexts::GroundShadowName));
    shadow->transform()->SetParent(groundObject->transform(), false);
    shadow->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>("shadow", Bounds({}, {2.0f, 0.01f, 5.0f})));
    shadow->AddComponent<MeshRenderer>();
    CarSprite* made = object->AddComponent<CarSprite>();
    made->carContainer = object->transform();
    engine.RunFrames(1);  // Start
    return made;
  }

  std::shared_ptr<Car> MakeCar(int32_t version = 1) const {
    MiniDataTypes::MiniCar row;
    row.set_car_id(kCarId);
    row.set_asset_version(version);
    row.set_default_sidewall_size(45);
    row.set_sidewall_wheel_size_limit(19);
    row.set_drive_type("RWD");
    return std::make_shared<Car>(row);
  }

  // The sample car with the sample wheel at 18 inches, tyre, brakes and hood, in a catalogue
  // colour, as the loading steps build it for a stock car.
  std::shared_ptr<CarDefinition> StockDefinition(int32_t carVersion = 1) const {
    auto definition = std::make_shared<CarDefinition>(MakeCar(carVersion));
    definition->instanceName = std::string(CarSpriteTexts::CarObjectName);
    definition->carMaterial = kMaterialSet;
    definition->cubemapMode = std::string(CarSpriteTexts::NoneMarker);
    definition->colourId = kColourId;
    definition->wheel = std::make_shared<CarSpriteWheel>(
        std::make_shared<Wheel>(partstore::WheelRow(kWheelId, 0)), 18, kCarId, false);
    MiniDataTypes::MiniTire tire;
    tire.set_tire_id(kTireId);
    tire.set_part_category_id(23);
    tire.set_asset_version(1);
    definition->tire = std::make_shared<CarSpriteTire>(std::make_shared<Tire>(tire), false);
    MiniDataTypes::MiniCarPart brake = partstore::CarPartRow(kBrakeId, kCarId, 75);
    brake.set_display_id(kBrakeId);
    brake.set_asset_version(1);
    definition->brake = std::make_shared<CarSpritePart>(std::make_shared<CarPart>(brake), false);
    MiniDataTypes::MiniCarPart hood = partstore::CarPartRow(2007, kCarId, kHoodCategory);
    hood.set_display_id(kHoodDisplayId);
    hood.set_asset_version(1);
    definition->parts.push_back(std::make_shared<CarSpritePart>(std::make_shared<CarPart>(hood), false));
    return definition;
  }

  // The material set in the manager's cache, loaded through the manager like any materials bundle.
  void LoadMaterialSet() {
    const Job job = Named(kMaterialSet, 1, std::string(kMaterialSet));
    StartOnScreen(manager->LoadCarSpriteAsset(job));
    ASSERT_TRUE(RunUntil([] { return AssetManager::materialCache().contains(kMaterialSet); }));
  }

  // Frames until the condition holds; fails the test past the limit (a stall) or, while a
  // loopback transfer is in flight, past a minute of real time.
  bool RunFramesUntil(const std::function<bool()>& condition, int maxFrames) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int frame = 0; !condition(); ++frame) {
      if (frame >= maxFrames) {
        ADD_FAILURE() << "stalled after " << frame << " frames";
        return false;
      }
      if (std::chrono::steady_clock::now() > limit) {
        ADD_FAILURE() << "no end in a minute";
        return false;
      }
      engine.RunFrame();
    }
    return true;
  }

  // The transfers of the loopback host take real time; frames are counted only for cached loads.
  void PrecacheSampleParts() {
    for (const char* name : {"car_1", "77_4001", "75_1003", "tires"}) Precache(name);
  }

  testsupport::DeviceFlagsOverride deviceFlags;
  CarSprite* sprite = nullptr;
  LoadNotifications loads;
};

// A car bundle as the packer writes it, from a main object tree (JSON of the packer's format).
inline std::string CarBundle(const std::string& name, nlohmann::ordered_json tree) {
  nlohmann::ordered_json manifest;
  manifest["name"] = name;
  manifest["mainAsset"] = name;
  manifest["assets"] = nlohmann::ordered_json::array();
  manifest["assets"].push_back({{"name", name}, {"type", "GameObject"}, {"object", std::move(tree)}});
  return testsupport::MakeBundleBytes(std::move(manifest));
}

// The object tree of a car holding the named objects (pivots "WheelPivot0".."3" among them).
inline nlohmann::ordered_json CarTree(const std::string& name, const std::vector<std::string>& pivots,
                                      bool body, bool wheelContainer) {
  nlohmann::ordered_json wheels = {{"name", "WheelContainer"}, {"children", nlohmann::ordered_json::array()}};
  for (const std::string& pivot : pivots) {
    wheels["children"].push_back({{"name", pivot}, {"position", {0.8, 0.33, 1.3}}});
  }
  nlohmann::ordered_json tree = {{"name", name}, {"children", nlohmann::ordered_json::array()}};
  if (body) tree["children"].push_back({{"name", "Body"}});
  if (!wheelContainer) wheels["name"] = "Wheels";
  tree["children"].push_back(std::move(wheels));
  return tree;
}

inline const std::vector<std::string> kAllPivots = {"WheelPivot0", "WheelPivot1", "WheelPivot2",
                                                    "WheelPivot3"};

}  // namespace carloading
