// A scene direction places the cars and the camera for one phase of the game (idle, lobby, race
// intro, racing, finish, results) and drives its camera operators. The scene director hands it
// the scene camera and the three car slots at Init, calls Update once per late update until it
// is replaced, and Abort when it is. A direction is never initialised again after Abort. Directions
// that a bridge step names are made by class name through SceneClassRegistry. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/camera.h"
#include "engine/game_object.h"

class CarSprite;

class AbstractSceneDirection {
 public:
  AbstractSceneDirection() = default;
  virtual ~AbstractSceneDirection() = default;
  AbstractSceneDirection(const AbstractSceneDirection&) = delete;
  AbstractSceneDirection& operator=(const AbstractSceneDirection&) = delete;

  // The concrete class's name (SCENE_DIRECTION_CLASS).
  virtual std::string ClassName() const = 0;

  // Keeps the camera and the three cars (any may be null); every subclass calls this first.
  virtual void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2);
  virtual void Abort() = 0;
  // One late update of the direction.
  virtual void Update() = 0;

  // Read as null once the engine has destroyed them.
  Handle<Camera> camera;
  Handle<CarSprite> car0;
  Handle<CarSprite> car1;
  Handle<CarSprite> car2;
};

// Inside a concrete direction's class: its class name as the class-name registry knows it.
#define SCENE_DIRECTION_CLASS(Name)                     \
  static constexpr std::string_view kClassName = #Name; \
  std::string ClassName() const override {              \
    return std::string(kClassName);                     \
  }
