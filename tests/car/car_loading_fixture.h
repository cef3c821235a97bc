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
#include "engine/animation.h"
#include "engine/render.h"
#include "foundation/image_cache_manager.h"
#include "tests/car/assets_fixture.h"
#include "tests/car/sample_car_definition.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/device_flags_override.h"

namespace carloading {

using assetstest::Job;

using namespace samplecar;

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
    // The image cache lives as long as the process: a wrap image an earlier case fetched would
    // be answered from memory.
    ImageCacheManager::Dispose();
    deviceFlags.SetLowMemory(false);
    deviceFlags.SetLowCPU(false);
    WriteCatalogue();
    for (const char* name : {"car_1", "25_4001", "75_1003", "tires", "car_materials"}) {
      host.Serve(Path(name), name);
    }
    sprite = MakeSprite("CarSprite", {1.4f, 0.0f, 0.0f});
  }
  // No transfer may outlive the test: the queues are process-wide and the network thread goes at
  // exit before them.
  ~CarLoadingTest() override {
    host.Serve(Path("car_1"), "car_1");
    host.Release();
    RunUntil([] {
      return !AssetManager::highPriorityRunnerActive() && !AssetManager::prepRunnerActive();
    });
  }

  static void WriteCatalogue() { ASSERT_TRUE(samplecar::WriteCatalogue()); }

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

  static std::shared_ptr<CarDefinition> StockDefinition(int32_t carVersion = 1) {
    return samplecar::StockDefinition(carVersion);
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

  // A held bundle: once the host holds its request, later requests are served at once and the
  // held one is answered.
  bool WaitUntilHeld() {
    return RunUntil([&] { return host.server.heldCount() >= 1; });
  }
  void ReleaseHeld(const std::string& name) {
    ASSERT_TRUE(WaitUntilHeld());
    host.Serve(Path(name), name);
    host.Release();
  }

  // The transfers of the loopback host take real time; frames are counted only for cached loads.
  void PrecacheSampleParts() {
    for (const std::string& name : kBundles) Precache(name);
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
