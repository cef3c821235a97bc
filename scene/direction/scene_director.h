// SceneDirector: the one component of a staged 3D scene that owns the scene camera and the three
// car slots and runs exactly one scene direction at a time. Others hand it a new direction, or a
// single camera operator (run by a fresh SetableCamOperatorSceneDirection); a one-frame coroutine
// installs it on the next frame, in request order, before that frame's late update, and the
// installed direction is updated once per late update. The race reaches the scene cars through
// its hooks. The director of the loaded scene is Instance(); it is null between scenes. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/camera.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "scene/direction/abstract_scene_direction.h"
#include "scene/direction/scene_director_cars_delegate.h"

class AbstractCamOperator;
class CameraEffects;

class SceneDirector : public Component {
 public:
  // The director of the loaded scene, or null.
  static SceneDirector* Instance();
  static void SetInstance(SceneDirector* director);

  // Adds a director to the object with its camera and car slots in place before it wakes, as the
  // scene content assigns them (the object is active again afterwards if it was before).
  static SceneDirector* AddTo(GameObject& object, Camera* camera, CarSprite* car0, CarSprite* car1,
                              CarSprite* car2);

  // Becomes Instance, clears the camera-paused switch, builds the cars delegate over car0 and
  // car1, fetches the camera's CameraEffects and requests an EmptySceneDirection.
  void Awake() override;
  // Updates the installed direction.
  void LateUpdate() override;
  // Instance none (when it is this one), then the current direction aborted.
  void OnDestroy() override;

  // Installed on the next frame; a null direction is refused with an error.
  void SetSceneDirection(std::shared_ptr<AbstractSceneDirection> direction);
  // Aborts the current direction, installs this one and initialises it with the camera and cars.
  void SetSceneDirectionImmediate(std::shared_ptr<AbstractSceneDirection> direction);
  // On the next frame a new SetableCamOperatorSceneDirection is installed and handed `op`; a null
  // operator is refused with an error.
  void SetCamOperator(std::shared_ptr<AbstractCamOperator> op);
  // Abort on the current direction, if any; it stays current.
  void AbortExistingSceneDirection();

  // The race's hooks (positions are UnityCarPosition values), through the cars delegate. Before
  // Awake there is no delegate: nothing happens and the distance is 0.
  void UpdateWheelSpin(int32_t position, bool spinning);
  void UpdateCarPositions(float car0Feet, float car1Feet);
  void LungeCar(int32_t position, float amount);
  void SetWinningCar(int32_t position);
  void OnLaunch(int32_t position, float amount);
  void OnNitrous(int32_t position, float amount);
  float GetDistanceBetweenCars() const;

  // Writes CameraSettings::cameraIsPaused.
  void ExterSetCameraIsPaused(bool paused);

  // The CameraEffects fetched at Awake; when that is gone or was never found, the one on the
  // camera's object now. Null without either.
  CameraEffects* GetCameraEffects() const;
  void SetCameraEffects(CameraEffects* effects);

  Handle<Camera> camera;
  Handle<CarSprite> car0;
  Handle<CarSprite> car1;
  Handle<CarSprite> car2;
  std::shared_ptr<AbstractSceneDirection> currentDirection;
  std::unique_ptr<SceneDirectorCarsDelegate> carsDelegate;

 private:
  Coroutine SwitchDirection(std::shared_ptr<AbstractSceneDirection> direction);
  Coroutine SwitchCamOperator(std::shared_ptr<AbstractCamOperator> op);

  Handle<CameraEffects> cameraEffects_;
};
