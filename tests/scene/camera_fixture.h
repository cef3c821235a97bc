// A scene for camera tests: the engine on the virtual clock with half-second frames, a camera
// object, three cars, and a late-updating driver component that runs a CameraManager once per
// frame, as the scene director does. Recording operators write what was called, and in which
// frame, to one journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "scene/camera/abstract_timed_cam_operator.h"
#include "scene/camera/camera_manager.h"

namespace cameratest {

using Journal = std::vector<std::string>;

// Runs the manager in the late update of every frame.
class CameraDriver : public Component {
 public:
  CameraManager* manager = nullptr;
  void LateUpdate() override {
    if (manager) manager->Update();
  }
};

// Writes "<name>.<call>" (and the frame, when asked) for every hook.
class RecordingOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(RecordingOperator)
  RecordingOperator(std::string name_, Journal& journal_)
      : name(std::move(name_)), journal(journal_) {}
  void Init(Camera* c, CarSprite* a, CarSprite* b, CarSprite* d) override {
    AbstractCamOperator::Init(c, a, b, d);
    Write("Init");
  }
  void Cleanup() override { Write("Cleanup"); }
  void Abort() override { Write("Abort"); }
  void UpdateCamera() override { Write("UpdateCamera"); }
  void Write(const std::string& call) { journal.push_back(name + "." + call); }

  std::string name;
  Journal& journal;
};

// A timed shot that writes "f<frame> <name>.<call>".
class RecordingShot : public AbstractTimedCamOperator {
 public:
  CAM_OPERATOR_CLASS(RecordingShot)
  RecordingShot(std::string name_, Journal& journal_) : name(std::move(name_)), journal(journal_) {}
  void InitCamera() override { Write("InitCamera"); }
  void UpdateCamera() override { Write("UpdateCamera"); }
  void Cleanup() override { Write("Cleanup"); }
  void Abort() override { Write("Abort"); }
  void Write(const std::string& call) {
    journal.push_back("f" + std::to_string(Time::frameCount()) + " " + name + "." + call);
  }

  std::string name;
  Journal& journal;
};

class CameraScene : public ::testing::Test {
 public:
  static constexpr double kFrame = 0.5;  // exact in binary, so durations are met exactly

  static EngineOptions Options() {
    EngineOptions options;
    options.virtualFrameSeconds = kFrame;
    return options;
  }

 protected:
  CameraScene() : engine(Options()) {
    cameraObject = GameObject::Create("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    for (int i = 0; i < 3; ++i) {
      cars[i] = GameObject::Create("Car" + std::to_string(i))->AddComponent<CarSprite>();
    }
    driver = GameObject::Create("Director")->AddComponent<CameraDriver>();
  }

  std::unique_ptr<CameraManager> MakeManager() {
    auto manager = std::make_unique<CameraManager>(camera, cars[0], cars[1], cars[2]);
    driver->manager = manager.get();
    return manager;
  }

  Engine engine;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  CarSprite* cars[3] = {};
  CameraDriver* driver = nullptr;
  Journal journal;
};

}  // namespace cameratest
