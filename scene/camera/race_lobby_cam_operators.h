// The two shots of a race lobby that frame one car standing in the race scene. The idle shot
// swings the camera endlessly around the lobby racer's car (slot 0), 10 s each way between yaw -5
// and 60. The inspection shot waits, black, for car 0 to load, then shows it in three 12.1-second
// legs separated by fades to black and ends in an endless 14-second swing. Both hang the camera
// under a pivot at the car; the fades from black run on their own sequence, so that re-arming
// the swing never drops a fade. Neither posts a completion. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "car/sprite/car_sprite_event.h"
#include "engine/math.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

class RaceLobbyNotRacingCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(RaceLobbyNotRacingCamOperator)
  static constexpr float kSwingSeconds = 10.0f;

  // Camera and pivot at car 0's holder, the fade in, the first swing. Without car 0: an error
  // and no shot.
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  // The fade's sequence too, then the base Cleanup.
  void Cleanup() override;
  void Pendulum();

  float swingYaw = -5.0f;
  bool swingToggle = false;
  std::shared_ptr<Sequence> fadeSequence;
};

class RaceLobbyInspectCarCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(RaceLobbyInspectCarCamOperator)
  // Deactivated when the inspection starts.
  static constexpr std::string_view LobbyInspectHiddenObjectName = "LobbyInspectHidden";
  static constexpr float kLegSeconds = 12.1f;
  static constexpr float kFadeOutAt = 11.6f;
  static constexpr float kSwingSeconds = 14.0f;
  static inline const Vector3 kParkedPosition{0.0f, 100.0f, 0.0f};

  // Black, then the inspection at once when car 0 has loaded, else on its load.
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  // The load handler removed, the fade's sequence killed, then the base Cleanup.
  void Cleanup() override;
  void PositionCar(CarSprite* car);
  void FirstLeg();
  void SecondLeg();
  void ThirdLeg();
  void PreparePendulum();
  void Pendulum();

  std::vector<Vector3> pivotOffsets{{-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
  Vector3 carPlacement;
  int swingAngle = 30;
  int swingDirection = -1;
  int angleIndex = 0;
  float groundHeight = 0.0f;
  std::shared_ptr<Sequence> fadeSequence;

 private:
  // One leg: pivot and camera placed, then a pivot tween that runs `next` when it ends.
  struct Leg {
    Vector3 cameraPosition, cameraEuler, pivotAt, pivotEuler, pivotMove;
    float fadeIn;
    bool detachCamera;
    void (RaceLobbyInspectCarCamOperator::*next)();
  };
  void PlayLeg(const Leg& leg);
  Transform* Pivot() const;
  Vector3 HolderPosition() const;

  CarSpriteEvent<CarSprite*>::Token loadToken_;
};
