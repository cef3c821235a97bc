// A world for fitting wheels, tyres, brakes, materials and wraps to car sprites: a temporary data
// folder with the real bundle cache, a small catalogue (car 1, wheel 4001, tyres 1, 2 and 9, the
// brakes 1003, the hood part 11_7), a loopback host serving the packed sample bundles and the
// wrap images, the real asset manager, and sprites holding the sample car body (car_1) as the
// loading steps leave it. The engine runs on a virtual clock of 50 ms frames.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "car/assets/asset_manager.h"
#include "car/assets/asset_services.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/asset_bundle.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/game_object_util.h"
#include "foundation/image_cache_manager.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/car_wrap.h"
#include "model/model_services.h"
#include "model/tire.h"
#include "model/unity_asset.h"
#include "model/wheel.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/car/assets_fixture.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace fittingtest {

// An operation standing in for the queue's current one: records how it ended.
struct RecordingOperation : CarSpriteAbstractOperation {
  using CarSpriteAbstractOperation::CarSpriteAbstractOperation;
  int completed = 0;
  std::vector<std::string> failures;
  void OperationFailed(const std::string& message) override {
    failures.push_back(message);
    Complete();
  }
  void Complete() override {
    ++completed;
    CarSpriteAbstractOperation::Complete();
  }
};

// The engine bridge's scene, scene names and cube-map assets.
struct SceneBridge : AssetServices {
  int32_t scene = 2;
  std::map<int32_t, std::string> names{{2, "Garage"}, {7, "Showroom"}, {9, "Tutorial"}};
  std::map<std::string, std::shared_ptr<UnityAsset>> cubeMaps;
  int32_t CurrentUnityScene() const override { return scene; }
  std::string UnitySceneToString(int32_t value) const override {
    const auto it = names.find(value);
    return it == names.end() ? std::string() : it->second;
  }
  std::shared_ptr<UnityAsset> AssetCubeMap(const std::string& sceneName) const override {
    const auto it = cubeMaps.find(sceneName);
    return it == cubeMaps.end() ? nullptr : it->second;
  }
};

// Counts posts of the sprite notifications.
struct PostCounter : NotificationObserver {
  int wheelSwapped = 0, tireSwapped = 0, partSwapped = 0, colorSwapped = 0, cubemapLoaded = 0;
  PostCounter() {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&PostCounter::OnWheel>(this, WheelSwappedNotification);
    center.AddObserver<&PostCounter::OnTire>(this, TireSwappedNotification);
    center.AddObserver<&PostCounter::OnPart>(this, CarPartSwappedNotification);
    center.AddObserver<&PostCounter::OnColor>(this, CarColorSwappedNotification);
    center.AddObserver<&PostCounter::OnCubemap>(this, CubemapLoadedNotification);
  }
  void OnWheel() { ++wheelSwapped; }
  void OnTire() { ++tireSwapped; }
  void OnPart() { ++partSwapped; }
  void OnColor() { ++colorSwapped; }
  void OnCubemap() { ++cubemapLoaded; }
};

inline constexpr int32_t kCarId = 1;
inline constexpr int32_t kWheelId = 4001;
inline constexpr int32_t kBrakeDisplayId = 1003;

class FittingTest : public testing::Test {
 protected:
  static constexpr double kFrame = 0.05;

  FittingTest() {
    // The image cache lives as long as the process: a wrap image an earlier case fetched would
    // be answered from memory.
    ImageCacheManager::Dispose();
    Debug::SetConsoleEnabled(false);
    deviceFlags.SetLowMemory(false);
    // Frames wait for the loopback host's answers, so that frame limits and the virtual clock's
    // time-outs count no transfer time.
    testsupport::PaceFrames(engine);
    // The session answers the bundle and file bases as the asset path service.
    SessionDataManager::SharedInstance().unityAssetBaseURLString = host.server.Url("/bundles/");
    SessionDataManager::SharedInstance().assetBaseURLString = host.server.Url("/files/");
    for (const char* name : {"25_4001", "tires", "75_1003", "car_materials", "garage_cubemap",
                             "showroom_cubemap"}) {
      host.Serve("/bundles/" + std::string(name), name);
    }
    WriteCatalogue();
    manager = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    for (const char* path : {"Materials/Tires/tire_street", "Materials/Tires/tire_sport"}) {
      Resources::RegisterAsset(path, [] {
        return std::make_shared<Material>(Shader::Register("Velocare/Rubber"));
      });
    }
    std::string error;
    carBundle = AssetBundle::LoadFromFile(
        std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "car_1.bundle", error);
    EXPECT_TRUE(carBundle) << error;
  }

  void WriteCatalogue() {
    storefixture::ForgetCatalogue();  // only these records, as in a process of the case's own
    MiniDataTypes::MiniCar car;
    car.set_car_id(kCarId);
    car.set_asset_version(1);
    car.set_default_sidewall_size(3);
    car.set_sidewall_wheel_size_limit(18);
    car.set_wrap_id(0);
    storefixture::WriteStore(std::vector{car});
    storefixture::WriteStore(std::vector{
        partstore::CategoryRow(11, 0, "Hood"), partstore::CategoryRow(12, 0, "Spoiler"),
        partstore::CategoryRow(23, 0, "Tires"), partstore::CategoryRow(75, 0, "Brakes"),
        partstore::CategoryRow(25, 0, "Wheels")});
    storefixture::WriteStore(std::vector{partstore::WheelRow(kWheelId, 0, 25, 1)});
    storefixture::WriteStore(
        std::vector{partstore::WheelToCarRow(kWheelId, kCarId, 17, 23, 7, 80, 140)});
    storefixture::WriteStore(std::vector{partstore::TireRow(1, 0), partstore::TireRow(2, 0),
                                         partstore::TireRow(9, 0)});
    auto brake = partstore::CarPartRow(50, kCarId, 75);
    brake.set_display_id(kBrakeDisplayId);
    brake.set_asset_version(1);
    auto hood = partstore::CarPartRow(60, kCarId, 11);
    hood.set_display_id(7);
    storefixture::WriteStore(std::vector{brake, hood});
    MiniDataTypes::MiniCarColor chrome;
    chrome.set_car_color_id(5);
    chrome.set_hex_value("FFFFFF");
    chrome.set_override_material("Chrome");
    storefixture::WriteStore(std::vector{chrome});
    MiniDataTypes::MiniCarWrap wrap;
    wrap.set_car_wrap_id(7);
    wrap.set_asset_version(2);
    wrap.set_windshield_gfx(1);
    MiniDataTypes::MiniCarWrap badWrap;
    badWrap.set_car_wrap_id(8);
    badWrap.set_asset_version(1);
    storefixture::WriteStore(std::vector{wrap, badWrap});
    ASSERT_FALSE(StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores());
  }

  // A sprite at the lane position with the sample body under it, its pivots, body and wheel
  // container found, and a definition of car 1 with wheel 4001 at the size, tyre 1 and the brakes.
  CarSprite* MakeSprite(float x, int32_t wheelSize = 18) {
    GameObject* container = GameObject::Create("CarPosition");
    container->transform()->SetPosition({x, 0.0f, 0.0f});
    GameObject* spriteObject = GameObject::Create("CarSprite");
    spriteObject->transform()->SetParent(container->transform(), false);
    GameObject* ground = GameObject::Create(std::string(CarSpriteTexts::GroundEffectsName));
    ground->transform()->SetParent(spriteObject->transform(), false);
    auto* sprite = spriteObject->AddComponent<CarSprite>();
    engine.RunFrame();  // Awake and Start
    if (!carBundle) return sprite;
    GameObject* car = GameObject::Instantiate(carBundle->mainAsset().As<GameObject>(),
                                              spriteObject->transform());
    car->SetName(std::string(CarSpriteTexts::CarObjectName));
    sprite->carObject = car->handle();
    sprite->bodyObject = Find(car, CarSpriteTexts::BodyObjectName)->handle();
    sprite->wheelContainer = Find(car, CarSpriteTexts::WheelContainerName)->handle();
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      sprite->wheelPivots[slot] = Find(car, CarSprite::WheelPivotName(slot))->handle();
    }
    sprite->definition = Definition(wheelSize);
    return sprite;
  }

  std::shared_ptr<CarDefinition> Definition(int32_t wheelSize = 18) {
    auto definition = std::make_shared<CarDefinition>(CarCatalogue());
    definition->instanceName = std::string(CarSpriteTexts::CarObjectName);
    definition->carMaterial = "car_materials";
    definition->wheel = Wheel(wheelSize);
    definition->tire = Tire(1);
    definition->brake = Brake();
    return definition;
  }
  static std::shared_ptr<Car> CarCatalogue() {
    MiniDataTypes::MiniCar car;
    car.set_car_id(kCarId);
    car.set_asset_version(1);
    car.set_default_sidewall_size(3);
    car.set_sidewall_wheel_size_limit(18);
    return std::make_shared<Car>(car);
  }
  static std::shared_ptr<CarSpriteWheel> Wheel(int32_t size) {
    return std::make_shared<CarSpriteWheel>(
        std::make_shared<::Wheel>(partstore::WheelRow(kWheelId, 0, 25, 1)), size, kCarId, false);
  }
  static std::shared_ptr<CarSpriteTire> Tire(int32_t id) {
    return std::make_shared<CarSpriteTire>(std::make_shared<::Tire>(partstore::TireRow(id, 0)),
                                           false);
  }
  static std::shared_ptr<CarSpritePart> Brake() {
    auto row = partstore::CarPartRow(50, kCarId, 75);
    row.set_display_id(kBrakeDisplayId);
    row.set_asset_version(1);
    return std::make_shared<CarSpritePart>(std::make_shared<CarPart>(row), false);
  }

  static GameObject* Find(GameObject* root, std::string_view name) {
    return root ? GameObjectUtil::FindChildByName(root->transform(), std::string(name), true, false)
                : nullptr;
  }

  // Installs a recording operation as the sprite's current one.
  std::shared_ptr<RecordingOperation> Operation(CarSprite* sprite) {
    auto operation = std::make_shared<RecordingOperation>(sprite, true);
    sprite->currentOperation = operation;
    return operation;
  }

  // Frames until the condition holds; false after a minute of real time (loopback transfers end
  // in real time however fast the virtual frames run).
  bool RunUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      engine.RunFrame();
    }
    return true;
  }

  // Runs one swap as the queue would: a current operation that the swap ends.
  bool Swap(CarSprite* sprite, const std::function<void()>& start) {
    const auto operation = Operation(sprite);
    start();
    const bool ended = RunUntil([&] { return operation->completed > 0; });
    sprite->currentOperation.reset();
    if (!ended || !operation->failures.empty()) {
      for (const std::string& failure : operation->failures) ADD_FAILURE() << failure;
      for (const std::string& line : log.Warnings()) ADD_FAILURE() << line;
      for (const std::string& line : log.Errors()) ADD_FAILURE() << line;
    }
    return ended && operation->failures.empty();
  }
  bool FitAll(CarSprite* sprite) {
    const auto definition = sprite->definition;
    return Swap(sprite, [&] { sprite->SwapWheel(definition->wheel); }) &&
           Swap(sprite, [&] { sprite->SwapTire(definition->tire); }) &&
           Swap(sprite, [&] { sprite->SwapBrakes(definition->brake); });
  }

  // The materials bundle through the real prep queue and follow-up into the material cache.
  void LoadMaterials() {
    manager->AddPrepAsset(
        std::make_shared<AssetToDownload>("car_materials", 1, 0, "car_materials", false));
    manager->ExternLoadAssets();
    ASSERT_TRUE(RunUntil([] {
      return AssetManager::materialCache().contains("car_materials") &&
             !AssetManager::prepRunnerActive();
    }));
  }

  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine{EngineOptions{ClockMode::Virtual, kFrame}};
  testsupport::DeviceFlagsOverride deviceFlags;
  assetstest::BundleHost host;
  SceneBridge bridge;
  SlotInstallation<AssetServices> bridgeSlot = ServiceSlot<AssetServices>::InstallScoped(bridge);
  AssetManager* manager = nullptr;
  std::shared_ptr<AssetBundle> carBundle;
  PostCounter posts;
  testsupport::LogCapture log;
};

}  // namespace fittingtest
