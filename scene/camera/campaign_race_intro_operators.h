// Three tweened intro shots of a campaign race start. Each places the camera, then plays one
// sequence whose camera move ends by posting CampaignIntroAnimationCompleteNotification, with a
// 0.5 s fade to black just before the end. They need a camera with CameraEffects: without one,
// Init logs an error and stops where it fails (no sequence, no notification). Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/hotween.h"
#include "scene/camera/abstract_cam_operator.h"

class CameraEffects;

// Posted (no payload) when an intro shot's camera move ends.
inline constexpr std::string_view CampaignIntroAnimationCompleteNotification =
    "CampaignIntroAnimationCompleteNotification";

// What the three intro shots share: the sequence slot, its callbacks and a Cleanup that kills the
// sequence and every tween on the camera.
class CampaignRaceIntroShot : public AbstractCamOperator {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  ~CampaignRaceIntroShot() override;

  // Kills the sequence and every tween on the camera's transform; a killed sequence posts
  // nothing.
  void Cleanup() override;
  void Abort() override {}
  void UpdateCamera() override {}

  // Completion of the camera move: posts CampaignIntroAnimationCompleteNotification.
  void disptachAnimationComplete();
  // FadeFromBlack(0.5) and FadeToBlack(0.5) of the camera's CameraEffects.
  void fadeFromBlack();
  void fadeToBlack();

  std::shared_ptr<Sequence> sequence;

 protected:
  // The camera's transform, or null with an error naming the shot.
  Transform* RequireCamera() const;
  // The camera's CameraEffects, or null with an error naming the shot.
  CameraEffects* RequireEffects() const;
  // Stores the sequence and plays it.
  void Play(std::shared_ptr<Sequence> built);
};

// From high above the start, craning down towards the cars (5 s), after a black frame.
class CampaignRaceIntroOperator1 : public CampaignRaceIntroShot {
 public:
  CAM_OPERATOR_CLASS(CampaignRaceIntroOperator1)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

// Low along a curve past the cars (4 s).
class CampaignRaceIntroOperator2 : public CampaignRaceIntroShot {
 public:
  CAM_OPERATOR_CLASS(CampaignRaceIntroOperator2)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};

// A straight track across the front of the cars (4 s).
class CampaignRaceIntroOperator3 : public CampaignRaceIntroShot {
 public:
  CAM_OPERATOR_CLASS(CampaignRaceIntroOperator3)
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
};
