// The camera shots of the live challenge and of the moments before a race: the two betting shots
// (a camera move, then an endless slow sway), the pendulum shot that swings the camera around
// car 2 until it is replaced, and three shots that play the camera clip named after their class.
// None of them ever posts CamOperatorSequenceCompleteNotification: each runs until the next
// operator replaces it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/hotween.h"
#include "engine/math.h"
#include "scene/camera/abstract_animation_cam_operator.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

// The betting screen's shot for a player who has been challenged: the camera moves from where
// it is to a high pose looking back along the track, then sways.
class ChallengeBeingChallengedUserCarCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(ChallengeBeingChallengedUserCarCamOperator)

  // Needs a camera: without one, an error and nothing plays.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  void NotifyCarPositions() {}

  Vector3 targetPosition{-2.0f, 5.0f, 8.0f};
  Vector3 targetAngles{25.0f, 180.0f, 0.0f};
};

// The betting screen's shot for the player who issued the challenge: the camera starts at the
// being-challenged pose, moves to the right of the track, then sways.
class ChallengeChallengeUserCarCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(ChallengeChallengeUserCarCamOperator)

  // Needs a camera: without one, an error and nothing plays.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  void NotifyCarPositions() {}

  Vector3 startPosition{-2.0f, 5.0f, 8.0f};
  Vector3 startAngles{25.0f, 180.0f, 0.0f};
  Vector3 targetPosition{4.0f, 3.5f, 8.0f};
  Vector3 targetAngles{21.0f, 208.0f, 0.0f};
};

// Before a race: the camera hangs from a pivot beside car 2 and swings to and fro about the
// pivot's vertical axis, 15 s a swing, while the picture fades in over 2 s.
class ChallengeStartedCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(ChallengeStartedCamOperator)
  static constexpr float kSwingSeconds = 15.0f;
  static constexpr float kFadeInSeconds = 2.0f;

  // Needs a camera and car 2 in its container: without them, an error and nothing plays.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // Also ends the fade-in, should it not have started yet.
  void Cleanup() override;
  // The next swing, to yaw 90 + swingAngle; then the angle changes sign.
  void Pendulum();

  // Degrees.
  int32_t swingAngle = -50;

 private:
  std::shared_ptr<Sequence> fadeIn_;
};

// The bet race's start: the clip plays from Init and goes on when the shot is replaced.
class ChallengeRaceStartCamOperator : public AbstractAnimationCamOperator {
 public:
  CAM_OPERATOR_CLASS(ChallengeRaceStartCamOperator)
  void Cleanup() override {}
  void UpdateCamera() override {}
};

// The clip plays while the picture fades to black over 1 s.
class ChallengeCarsLoadingCamOperator : public AbstractAnimationCamOperator {
 public:
  CAM_OPERATOR_CLASS(ChallengeCarsLoadingCamOperator)
  static constexpr float kFadeSeconds = 1.0f;
  // The clip base's Init, then the fade when the camera carries CameraEffects.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  void Cleanup() override {}
  void UpdateCamera() override {}
};

class ChallengePrepositionCamOperator : public AbstractAnimationCamOperator {
 public:
  CAM_OPERATOR_CLASS(ChallengePrepositionCamOperator)
  void Cleanup() override {}
  void UpdateCamera() override {}
};
