// A world for the engine bridge's car steps: a small catalogue written as store files (two cars,
// their stage-0 parts of categories 11, 12, 21, 23, 25 and 75, a wheel with its sizes, a tyre,
// colours), the three car-slot objects of a scene with scripted car sprites that record every
// call and answer a load as the test says, and the alert views, so that a failed load's alert
// can be read and tapped. The engine runs on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/abstract_process.h"
#include "app/unity/steps/unity_car_load_step.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_notifications.h"
#include "car/sprite/car_sprite_part.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "net/juv_network_socket_constants.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace carsteps {

// A car slot that records what the steps ask of it and answers loads as scripted.
class ScriptedCarSprite : public CarSprite {
 public:
  enum class Answer { Nothing, Loaded, Failed };
  Answer answer = Answer::Nothing;
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<CarDefinition>> loads;

  void ExternLoadCar(std::shared_ptr<CarDefinition> d) override {
    calls.push_back("load");
    loads.push_back(d);
    definition = d;
    Answer_(d);
  }
  void ScheduleCopyCarFromExistingCar(CarSprite* source, int32_t requestId, bool race) override {
    calls.push_back("copy" + std::string(race ? " racing" : ""));
    auto d = source->definition ? source->definition->Copy() : std::make_shared<CarDefinition>(nullptr);
    d->requestId = requestId;
    definition = d;
    Answer_(d);
  }
  void RemoveCar() override {
    calls.push_back("remove");
    definition = nullptr;
  }
  void ExternChangeColor(const CarColor& colour) override {
    calls.push_back("colour " + std::to_string(colour.ID()));
    NSNotificationCenter::DefaultCenter().PostNotification(CarColorSwappedNotification);
  }
  Coroutine ExternSwapCarPart(std::shared_ptr<CarPart> part) override {
    calls.push_back("part " + std::to_string(part->ID()));
    co_return;
  }
  void SwapTire(std::shared_ptr<CarSpriteTire> tire) override {
    calls.push_back("tire " + std::to_string(tire->id()));
    EndCurrent();
  }
  void SwapWheel(std::shared_ptr<CarSpriteWheel> wheel) override {
    calls.push_back("wheel " + std::to_string(wheel->id()) + " size " +
                    std::to_string(wheel->wheelSize) + " car " + std::to_string(wheel->carID));
    EndCurrent();
  }
  void AdjustRideheight(int drop) override { calls.push_back("ride " + std::to_string(drop)); }
  void PositionCarRelativeToGround() override { calls.push_back("ground"); }
  void SetRacePosition(float distance) override {
    calls.push_back("race position " + std::to_string(static_cast<int>(distance)));
  }

 private:
  // A queued swap's operation ends at once; the test posts the swap's notification itself.
  void EndCurrent() {
    if (const auto operation = currentOperation) operation->Complete();
  }
  void Answer_(const std::shared_ptr<CarDefinition>& d) {
    if (answer == Answer::Nothing) return;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        answer == Answer::Loaded ? CarLoadedNotification : CarLoadFailedNotification, d);
  }
};

// Notes that the chain reached it.
class MarkerStep : public AbstractProcess {
 public:
  bool ran = false;

 protected:
  void Process() override { ran = true; }
};

// Counts ReloadAppNotification.
struct ReloadWatch : NotificationObserver {
  int reloads = 0;
  ReloadWatch() {
    NSNotificationCenter::DefaultCenter().AddObserver<&ReloadWatch::OnReload>(
        this, JUVNetworkSocketConstants::ReloadAppNotification);
  }
  void OnReload() { ++reloads; }
};

// The catalogue. Car 1: stage-0 parts hood 1101 (11), grille 1102 (12), 1123 (23), 1125 (25),
// springs 1121 (21: size 30, springiness 0.5, its default) and brakes 1175 (75, its default);
// stage-1 part 1111 (11). Car 2: hood 2101 only, no default springs or brakes. Parts to give:
// 1201 (21: size 50, springiness 0.9), 1202 (75), 1203 (11). Wheel 4001 on both cars at
// 17-20 inches, tyre 5001 on both, wheel 4002 to swap; colours 3 (car 1) and 8 (car 2).
inline constexpr int32_t kWheel = 4001;
inline constexpr int32_t kTire = 5001;

inline MiniDataTypes::MiniCarPart Part(int32_t id, int32_t car, int32_t category, int32_t stage = 0,
                                       int32_t size = 0, double springiness = 0) {
  auto row = partstore::CarPartRow(id, car, category, stage);
  row.set_size(size);
  row.set_springiness(springiness);
  row.set_asset_version(1);
  return row;
}

inline bool WriteCatalogue() {
  MiniDataTypes::MiniCar car1;
  car1.set_car_id(1);
  car1.set_brakes_id(1175);
  car1.set_springs_and_shocks_id(1121);
  car1.set_asset_version(1);
  MiniDataTypes::MiniCar car2;
  car2.set_car_id(2);
  car2.set_asset_version(1);
  storefixture::WriteStore(std::vector{car1, car2});
  MiniDataTypes::MiniCarColor colour1;
  colour1.set_car_color_id(3);
  colour1.set_car_id(1);
  colour1.set_hex_value("3366CC");
  MiniDataTypes::MiniCarColor colour2;
  colour2.set_car_color_id(8);
  colour2.set_car_id(2);
  colour2.set_hex_value("CC6633");
  storefixture::WriteStore(std::vector{colour1, colour2});
  storefixture::WriteStore(std::vector{
      Part(1101, 1, 11), Part(1102, 1, 12), Part(1123, 1, 23), Part(1125, 1, 25),
      Part(1121, 1, 21, 0, 30, 0.5), Part(1175, 1, 75), Part(1111, 1, 11, 1),
      Part(2101, 2, 11), Part(1201, 1, 21, 1, 50, 0.9), Part(1202, 1, 75, 1),
      Part(1203, 1, 11, 1)});
  storefixture::WriteStore(std::vector{
      partstore::CategoryRow(11, 0, "Hood"), partstore::CategoryRow(12, 0, "Grille"),
      partstore::CategoryRow(21, 0, "Suspension"), partstore::CategoryRow(75, 0, "Brakes")});
  storefixture::WriteStore(std::vector{partstore::WheelRow(kWheel, 0), partstore::WheelRow(4002, 1)});
  storefixture::WriteStore(std::vector{partstore::WheelToCarRow(kWheel, 1, 17, 20, 4, 90, 120),
                                       partstore::WheelToCarRow(kWheel, 2, 18, 20, 3, 90, 120)});
  storefixture::WriteStore(std::vector{partstore::TireRow(kTire, 0)});
  storefixture::WriteStore(std::vector{partstore::TireToCarRow(kTire, 1), partstore::TireToCarRow(kTire, 2)});
  return !StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value();
}

class CarStepsTest : public testing::Test {
 protected:
  CarStepsTest() {
    Debug::SetConsoleEnabled(false);
    UnityTimer::SharedInstance();
    EXPECT_TRUE(WriteCatalogue());
    GameObject* uiRoot = GameObject::Create("UI Root");
    uiRoot->AddComponent<UIRoot>()->manualHeight = 720;
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetParent(uiRoot->transform(), false);
    camera->AddComponent<UICamera>();
    GameObject* menu = GameObject::Create("MenuRoot");
    menu->transform()->SetParent(uiRoot->transform(), false);
    RegisterAlertViews();
    NavigationCommander::SharedInstance().ResetStacks();
    NavigationCommander::SharedInstance().FindRoot();
    for (int slot = 0; slot < 3; ++slot) {
      GameObject* object = GameObject::Create(std::string(UnityTexts::CarSpriteObjectNames[slot]));
      sprites[slot] = object->AddComponent<ScriptedCarSprite>();
    }
    engine.RunFrames(1);
    manager.RefreshCarSpriteReferences();
  }
  ~CarStepsTest() override { NavigationCommander::SharedInstance().ResetStacks(); }

  std::shared_ptr<CarPart> CatalogPart(int32_t id) {
    return StaticDataManager::SharedInstance().CarPartByCarPartID(id);
  }
  // Runs the step in a chain followed by a marker step; true when the chain went past the step.
  bool RunInChain(const std::shared_ptr<AbstractProcess>& step) {
    chain = std::make_shared<EmptyParentProcess>();
    chain->AddChildProcess(step);
    marker = std::make_shared<MarkerStep>();
    chain->AddChildProcess(marker);
    chain->Start();
    engine.RunFrames(4);
    return marker->ran;
  }
  bool ChainWentOn() {
    engine.RunFrames(4);
    return marker && marker->ran;
  }
  std::vector<JUVAlertView*> Alerts() const {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }

  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine{EngineOptions{ClockMode::Virtual, 0.1}};
  UnityCommManager& manager = UnityCommManager::SharedInstance();
  std::array<ScriptedCarSprite*, 3> sprites{};
  std::shared_ptr<EmptyParentProcess> chain;
  std::shared_ptr<MarkerStep> marker;
  testsupport::LogCapture logCapture;
};

}  // namespace carsteps
