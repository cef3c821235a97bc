// A camera operator is one camera shot: a plain object installed in a CameraManager, given the
// scene camera and the scene's three car slots at Init, then asked for one frame of the shot on
// every late update until it is replaced (Cleanup) or its direction is aborted (Abort, then
// Cleanup). This is the root of every operator. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/camera.h"
#include "engine/game_object.h"

class CarSprite;

// Inside a concrete operator's class: its runtime class name, as the class-name registry and the
// animation clips know it.
#define CAM_OPERATOR_CLASS(Name)                        \
  static constexpr std::string_view kClassName = #Name; \
  std::string ClassName() const override {              \
    return std::string(kClassName);                     \
  }

class AbstractCamOperator : public std::enable_shared_from_this<AbstractCamOperator> {
 public:
  // The field of view every operator gives the camera at Init.
  static constexpr float kFieldOfView = 30.0f;

  AbstractCamOperator() = default;
  virtual ~AbstractCamOperator() = default;
  AbstractCamOperator(const AbstractCamOperator&) = delete;
  AbstractCamOperator& operator=(const AbstractCamOperator&) = delete;

  // The concrete class's name (CAM_OPERATOR_CLASS).
  virtual std::string ClassName() const = 0;

  // Marks the operator active, keeps the camera and the cars (any may be null) and sets the
  // camera's field of view to 30 when there is a camera (without one, a warning). Every subclass
  // calls this first.
  virtual void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3);
  // Undoes what the shot set up (tweens, parenting, helper objects).
  virtual void Cleanup() = 0;
  // Stops at once; the caller follows it with Cleanup.
  virtual void Abort() = 0;
  // One frame of the shot.
  virtual void UpdateCamera() = 0;

  // Read as null once the engine has destroyed them.
  Handle<Camera> camera;
  Handle<CarSprite> car1;
  Handle<CarSprite> car2;
  Handle<CarSprite> car3;
  // True from Init; only a sequence clears it, when its last shot has ended.
  bool isActive = false;
};

// A handle to a live component, or an empty one for null.
template <class T>
Handle<T> HandleTo(T* component) {
  return ObjectMap::HandleOf(component);
}
