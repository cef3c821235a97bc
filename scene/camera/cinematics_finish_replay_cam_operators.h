// Three 1.5 s replays of the cars crossing the finish area, the camera standing between the two
// lanes: low past the finish facing back up the track (1), 15 m above it looking straight down
// (2), and low ahead of the cars facing down the track (3). Each flags car 1 as a winner, starts a
// car that is not flagged 30 ft behind, drives both level to the same end z and posts
// CamOperatorSequenceCompleteNotification when its camera move ends. They need the camera and
// both cars: without them a replay logs an error and plays nothing. Main thread only.
#pragma once

#include "scene/camera/abstract_cinematics_cam_operator.h"

// What the three replays share: the placement and the one sequence, built from a member's values.
class CinematicsFinishReplayShot : public AbstractCinematicsCamOperator {
 public:
  static constexpr float kFinishZ = 650.0f;
  // Both cars' race distance before the placement (feet).
  static constexpr float kReplayFeet = 30.0f;
  static constexpr float kShotSeconds = 1.5f;
  static constexpr float kWheelSpin = 0.03f;
  static constexpr float kFadeInSeconds = 0.5f;

 protected:
  struct Member {
    Vector3 cameraStart;
    Vector3 cameraStartRotation;
    float carsEndZ;
    Vector3 cameraEnd;
    // Not tweened when absent.
    std::optional<Vector3> cameraEndRotation;
    EaseType cameraEase;
    float fadeTime;
    float fadeDuration;
  };
  void PlayReplay(const Member& member);
};

class CinematicsFinishReplayCamOperator1 : public CinematicsFinishReplayShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsFinishReplayCamOperator1)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

class CinematicsFinishReplayCamOperator2 : public CinematicsFinishReplayShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsFinishReplayCamOperator2)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

class CinematicsFinishReplayCamOperator3 : public CinematicsFinishReplayShot {
 public:
  CAM_OPERATOR_CLASS(CinematicsFinishReplayCamOperator3)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};
