// SceneDirector: the director of a 3D scene, the one object through which the engine bridge's
// steps hand the scene a new direction (the arrangement of cars and props), a new camera operator
// or the winning car. What is handed over takes effect one frame later, on the director's next
// update; until then the previous one stays. This is the director's small core: the directions
// themselves and the camera's per-frame drive come with their own classes. The director of the
// current scene is the one last woken; Instance() is null in a scene without one. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/camera.h"
#include "engine/game_object.h"

class AbstractCamOperator;
class CameraEffects;

// Base of the scene directions, made by class name through SceneClassRegistry.
class AbstractSceneDirection {
 public:
  virtual ~AbstractSceneDirection() = default;
  // The concrete class's name (SCENE_DIRECTION_CLASS).
  virtual std::string ClassName() const = 0;
};

// Inside a concrete direction's class: its class name as the class-name registry knows it.
#define SCENE_DIRECTION_CLASS(Name)                     \
  static constexpr std::string_view kClassName = #Name; \
  std::string ClassName() const override {              \
    return std::string(kClassName);                     \
  }

class SceneDirector : public Component {
 public:
  static constexpr int32_t kNoWinningCar = -1;

  // The director of the running scene, or null.
  static SceneDirector* Instance();

  void Awake() override;
  void OnDestroy() override;
  // Puts the operator and the direction handed over since the last frame into effect.
  void Update() override;

  // The CameraEffects on the director's camera's object; null without a camera or without one.
  CameraEffects* GetCameraEffects() const;
  // Both take effect on the next update; a null operator or direction is refused with an error.
  void SetCamOperator(std::shared_ptr<AbstractCamOperator> op);
  void SetSceneDirection(std::shared_ptr<AbstractSceneDirection> direction);
  // A car slot 0-2; another value is refused with an error.
  void SetWinningCar(int32_t position);
  // Stops or resumes the director's camera updates.
  void ExterSetCameraIsPaused(bool paused) { cameraIsPaused = paused; }

  // The scene camera (its object carries the CameraEffects).
  Handle<Camera> camera;
  std::shared_ptr<AbstractCamOperator> camOperator;
  std::shared_ptr<AbstractSceneDirection> sceneDirection;
  // Handed over, not yet in effect.
  std::shared_ptr<AbstractCamOperator> pendingCamOperator;
  std::shared_ptr<AbstractSceneDirection> pendingSceneDirection;
  int32_t winningCar = kNoWinningCar;
  bool cameraIsPaused = false;
};
