// The results shots of a race on a city's track, and the black shot of a player waiting at the
// finish line. Both results shots switch the scene to the track's outro set (the outro camera
// shows the results; the scene camera is disabled) and fade in from black; in the cities without
// their own results area the main track meshes are switched off. The pink-slip shot then drives
// the race's losing car onto the track's car trailer over 20 s while the camera cranes down and
// sways; it waits, black, for a car that is still loading. Main thread only.
#pragma once

#include <memory>

#include "car/sprite/car_sprite_event.h"
#include "engine/math.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

class RaceTrack;

// The shared set-up of the two track results shots.
class CinematicsRaceTrackResultsShot : public AbstractCinematicsCamOperator {
 public:
  // The cities whose results area is part of the main track: New York, London, Los Angeles.
  static bool CityKeepsTrackMesh(int32_t city);

  Handle<CameraEffects> cameraEffects;

 protected:
  // The base Init, black screen, the outro set and (unless told not to) the fade in. False when
  // there is no track or the camera has no CameraEffects (the shot goes no further).
  bool SetUpResultsScene(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2,
                         bool fadeIn = true);
  std::shared_ptr<RaceTrack> track_;
};

class CinematicsRaceTrackResultsCamOperator : public CinematicsRaceTrackResultsShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsRaceTrackResultsCamOperator)
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
};

class CinematicsRaceTrackPinkSlipResultsCamOperator : public CinematicsRaceTrackResultsShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsRaceTrackPinkSlipResultsCamOperator)
  static constexpr float kLoserWheelSpin = 0.004f;
  static constexpr float kShotFieldOfView = 48.0f;
  static inline const Vector3 kCameraStart{5.3f, 2.77f, 662.0f};
  static inline const Vector3 kCameraStartEuler{6.0f, 326.0f, 359.0f};
  static inline const Vector3 kCameraEnd{5.3f, 0.77f, 662.0f};
  static inline const Vector3 kCameraEndEuler{350.0f, 326.0f, 359.0f};

  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  // Places the car before the trailer and the camera, and plays the 20-second shot.
  void PositionCar(CarSprite* car);
  // The load handler removed, the trailer switched off, then the base Cleanup.
  void Cleanup() override;

  Handle<CarSprite> shotCar;
  Handle<GameObject> carTrailer;

 private:
  CarSpriteEvent<CarSprite*>::Token loadToken_;
};

// Black at once, for as long as it runs.
class CinematicsWaitingAtFinishLineRaceCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsWaitingAtFinishLineRaceCamOperator)
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
};
