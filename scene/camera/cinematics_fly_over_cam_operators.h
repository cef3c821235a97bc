// Three single-sequence shots. The fly-over pans a camera high beside the finish across the scene
// for 5 s, fading in over the first 3, then posts CamOperatorSequenceCompleteNotification. The
// hand-held shot stands both cars on the start line and sways a still camera beside them until
// it is replaced. The pink-slip results shot stages the race's loser on the results prop once
// that car has loaded, and drives it slowly onto the prop for 20 s under a craning, swaying
// camera; it posts nothing. Main thread only.
#pragma once

#include <string_view>

#include "car/sprite/car_sprite_event.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

class CinematicsFlyOverCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsFlyOverCamOperator)
  // Needs the camera: without one it logs an error and plays nothing.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

class CinematicsHandHeldCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsHandHeldCamOperator)
  // Needs the camera and both cars: without them it logs an error and plays nothing.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

class CinematicsPinkSlipResultsCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsPinkSlipResultsCamOperator)

  // The scene object the losing car is staged on.
  static constexpr std::string_view PinkSlipTrailerMarkerName = "PinkSlipTrailerMarker";
  static inline const Vector3 PropShowPosition{-1.64f, 0.0f, 680.88f};
  // Out of sight above the scene.
  static inline const Vector3 PropHiddenPosition{-1.64848f, 100.0f, 680.8825f};
  static constexpr float kShownWheelSpin = 0.004f;
  static constexpr float kFieldOfView = 48.0f;

  ~CinematicsPinkSlipResultsCamOperator() override;

  // Black at once; the prop brought in; the loser chosen; the car staged now or once it loads.
  // Without the cars or the camera it logs an error and does nothing; without the prop it logs
  // an error and fades the picture in without staging the car.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // Stages the car on the prop and plays the shot; runs once.
  void PositionCar(CarSprite* car);
  // Drops a pending PositionCar, hides the prop, then the base Cleanup.
  void Cleanup() override;

  Handle<CarSprite> shownCar;
  Handle<GameObject> resultsProp;

 private:
  CarSpriteEvent<CarSprite*>::Token carLoadToken;
};
