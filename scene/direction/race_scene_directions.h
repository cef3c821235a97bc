// The directions of the race scene's phases: the reset before cars load, the idle live-race
// lobby, the drivers'-challenge car preview, the campaign intro, the race itself (the side camera
// and the cars moved along the track), the finish-line cinematic, waiting at the finish line and
// the results (ordinary and pink-slip). Each is created without arguments and handed to the scene
// director. A direction that relies on a car that is absent skips it with one warning. Main thread
// only.
#pragma once

#include <memory>

#include "engine/math.h"
#include "scene/camera/camera_manager.h"
#include "scene/direction/abstract_cinematics_scene_direction.h"
#include "scene/direction/abstract_scene_direction.h"

// Cinematic: the two campaign intro shots, then CampaignIntroCompleteNotification once.
class CampaignRacingRaceSceneDirection : public AbstractCinematicsSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(CampaignRacingRaceSceneDirection)
  void SetOperators() override;
  void DirectionComplete() override;
};

// Cinematic: the finish-line shot, then the after-finish shot, which runs until replaced.
class PlayerFinishLineRaceSceneDirection : public AbstractCinematicsSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(PlayerFinishLineRaceSceneDirection)
  void SetOperators() override;
  // Nothing: the last shot keeps running.
  void DirectionComplete() override {}
};

// The shared fixed camera pose of the three placing directions.
class PlacingSceneDirection {
 public:
  PlacingSceneDirection(Vector3 position, Vector3 angles)
      : cameraPosition(position), cameraAngles(angles) {}
  Vector3 cameraPosition;
  Vector3 cameraAngles;

 protected:
  void PlaceCamera(Camera* camera) const;
};

// Cinematic: the drivers'-challenge preview shot; both cars on the start line, the third parked.
class DriversChallengeCarPreviewSceneDirection : public AbstractCinematicsSceneDirection,
                                                 public PlacingSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(DriversChallengeCarPreviewSceneDirection)
  DriversChallengeCarPreviewSceneDirection();
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void SetOperators() override;
};

// Black at once; both cars reset on the start line; the camera on its start pose.
class ResetRaceSceneDirection : public AbstractSceneDirection, public PlacingSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(ResetRaceSceneDirection)
  ResetRaceSceneDirection();
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void Update() override {}
  void Abort() override {}
};

// The idle lobby: car 0 on the start line, car 1 parked below the track.
class MPIdleNoReplaySceneDirection : public AbstractSceneDirection, public PlacingSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(MPIdleNoReplaySceneDirection)
  MPIdleNoReplaySceneDirection();
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void Update() override {}
  void Abort() override {}
};

// The race: the side camera, the track set for racing, loaded cars with hidden parts and wheel
// spin, and the cars moved every frame from their race distances.
class PlayerRacingRaceSceneDirection : public AbstractSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(PlayerRacingRaceSceneDirection)
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void Update() override;
  void Abort() override;
  // Car 1 along the track at the distance scale; car 0 offset from it by the true gap in metres.
  // A car whose distance is not finite keeps its last placement.
  void moveCars();

  std::shared_ptr<CameraManager> cameraManager;
};

// The results: a directional light on the cars, the loser beside the track, the winner on the
// track's outro spot, and the results shot.
class ResultsRaceSceneDirection : public AbstractSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(ResultsRaceSceneDirection)
  static constexpr float kLightIntensity = 0.3f;
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void Update() override;
  void Abort() override;
  virtual void SetCameraOperator();

  Handle<GameObject> resultsLight;
  std::shared_ptr<CameraManager> cameraManager;
};

class PinkSlipResultsRaceSceneDirection : public ResultsRaceSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(PinkSlipResultsRaceSceneDirection)
  void SetCameraOperator() override;
};

// Cinematic: the black waiting shot with the camera on the finish-line pose; never completes.
class CinematicsWaitingAtFinishLineRaceSceneDirection : public AbstractCinematicsSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(CinematicsWaitingAtFinishLineRaceSceneDirection)
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void SetOperators() override;
  void Update() override {}
  void Abort() override {}
};
