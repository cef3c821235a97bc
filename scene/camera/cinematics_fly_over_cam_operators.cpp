/*
 * Each Init here runs the base Init first, because the camera and car handles it then checks are
 * filled there, and builds one Sequence that is stored in the sequence member and played. The
 * fades, the shake, the wheel stop and the completion post are base-class methods bound as
 * callbacks on that timeline. The pink-slip shot is split in two: Init picks the car and the prop,
 * and PositionCar builds the timeline, either at once or from the load event held by carLoadToken.
 * That token is dropped in PositionCar, Cleanup and the destructor.
 */
#include "scene/camera/cinematics_fly_over_cam_operators.h"

#include <string>

#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"
#include "foundation/juv_log.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/hand_held_sway.h"

void CinematicsFlyOverCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                        CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* pose = cameraTransform();
  if (!pose) {
    JUVLog::Error(ClassName() + ": the fly-over needs a camera; nothing plays");
    return;
  }
  pose->SetPosition({17.6f, 7.8f, 660.0f});
  pose->SetEulerAngles({4.5f, 280.0f, 0.0f});
  BlackScreen();
  auto pan = Sequence::Create();
  // The callback takes no time on the timeline, so the appended turn also starts at 0: the picture
  // is clear at 3 s, the turn and the completion post come at 5 s.
  pan->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {3.0f});
  pan->Append(
      HOTween::To(pose, 5.0f,
                  TweenParms()
                      .Prop(TransformProperty::Rotation, Vector3{-12.0f, 310.0f, 0.0f})
                      .Ease(EaseType::Linear)
                      .OnComplete(Bind(&AbstractCinematicsCamOperator::DispatchSequenceComplete))));
  sequence = pan;
  sequence->Play();
}

void CinematicsHandHeldCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                         CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  CarSprite* first = car1.Get();
  CarSprite* second = car2.Get();
  Transform* pose = cameraTransform();
  if (!first || !second || !pose) {
    JUVLog::Error(ClassName() +
                  ": the hand-held shot needs the camera, car 1 and car 2; nothing plays");
    return;
  }
  first->ResetCar();
  first->transform()->SetPosition({-1.8f, 0.0f, -2.2f});
  // The start rotations are numbered from 0 and the cars from 1, so car 1 takes Car0StartRotation.
  first->transform()->SetRotation(RaceSceneConstants::Car0StartRotation);
  second->ResetCar();
  second->transform()->SetPosition({1.4f, 0.0f, -2.0f});
  second->transform()->SetRotation(RaceSceneConstants::Car1StartRotation);
  pose->SetPosition({8.41f, 1.5f, 0.2f});
  pose->SetEulerAngles({8.0f, 255.0f, 0.0f});
  auto sway = Sequence::Create();
  sway->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.5f});
  sway->InsertCallback(0.05f, Bind(&AbstractCinematicsCamOperator::CameraShake), HandHeldSwayArguments());
  sequence = sway;
  sequence->Play();
}

CinematicsPinkSlipResultsCamOperator::~CinematicsPinkSlipResultsCamOperator() {
  // The load handler captures this, so it must not outlive the operator.
  carLoadToken.Reset();
}

void CinematicsPinkSlipResultsCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                                CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  CarSprite* first = car1.Get();
  CarSprite* second = car2.Get();
  if (!first || !second || !cameraTransform()) {
    JUVLog::Error(ClassName() +
                  ": the results shot needs the camera, car 1 and car 2; nothing plays");
    return;
  }
  // Black only after the check above, since that early return starts nothing that would lift it.
  BlackScreen();
  GameObject* prop = GameObject::Find(std::string(PinkSlipTrailerMarkerName));
  if (!prop) {
    JUVLog::Error(ClassName() + ": the scene has no '" + std::string(PinkSlipTrailerMarkerName) +
                  "'; the results are shown without the car");
    // No sequence will run on this path, so the fade in is started directly.
    if (CameraEffects* effects = cameraEffects()) effects->FadeFromBlack(0.5f);
    return;
  }
  resultsProp = prop->handle();
  prop->transform()->SetPosition(PropShowPosition);

  // The loser is shown; only its wheels turn.
  if (first->isWinner) {
    shownCar = HandleTo(second);
    SetWheelSpinWithConstant(0.0f, kShownWheelSpin);
  } else {
    shownCar = HandleTo(first);
    SetWheelSpinWithConstant(kShownWheelSpin, 0.0f);
  }
  CarSprite* shown = shownCar.Get();
  if (shown->IsCarLoaded()) {
    PositionCar(shown);
  } else {
    carLoadToken =
        shown->add_CarLoadCompleteEvent([this](CarSprite* loaded) { PositionCar(loaded); });
  }
}

void CinematicsPinkSlipResultsCamOperator::PositionCar(CarSprite* car) {
  // Dropped first, so a later load of the same car cannot stage the shot a second time.
  carLoadToken.Reset();
  CarSprite* shown = car ? car : shownCar.Get();
  GameObject* prop = resultsProp.Get();
  Camera* live = camera.Get();
  Transform* pose = cameraTransform();
  if (!shown || !prop || !live || !pose || !shown->carContainer) {
    JUVLog::Error(
        ClassName() +
        ": the car, its container, the prop or the camera is gone; the car is not staged");
    return;
  }
  // On the prop, nose towards it, pitched up a little.
  Transform* holder = shown->carContainer;
  const Vector3 marker = prop->transform()->position();
  // With the prop at its show position the container lands at x -1.64 + 3.9 = 2.26 and z 680.88 -
  // 4.58 = 676.30; the height is its own plus 0.1.
  holder->SetPosition({marker.x + 3.9f, holder->position().y + 0.1f, marker.z - 4.58f});
  holder->SetEulerAngles({-2.9f, prop->transform()->eulerAngles().y - 180.0f, 0.0f});

  live->fieldOfView = kFieldOfView;
  pose->SetPosition({5.3f, 2.77f, 662.0f});
  pose->SetEulerAngles({6.0f, 326.0f, 359.0f});

  // Read back after the placement, as the targets below are offsets from it: from x 2.26, z 676.30
  // the first leg aims at x -0.04, z 678.60 and the second at x -1.74. The second leg's z is the
  // car transform's z before any tween has run, plus 4.
  const Vector3 placed = holder->position();
  const Vector3 angles = holder->eulerAngles();
  const Vector3 nearer = placed + Vector3{-2.3f, 0.3f, 2.3f};
  const Vector3 nearerAngles{-6.8f, angles.y, angles.z};
  const Vector3 onProp{placed.x - 4.0f, placed.y + 0.3f, shown->transform()->position().z + 4.0f};
  const Vector3 onPropAngles{0.0f, angles.y, angles.z};

  Transform* carPose = shown->transform();
  auto shot = Sequence::Create();
  shot->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.5f});
  shot->Insert(
      0.0f,
      HOTween::To(carPose, 10.0f,
                  TweenParms().Prop(TransformProperty::Position, nearer).Ease(EaseType::Linear)));
  shot->Insert(
      0.0f,
      HOTween::To(
          carPose, 6.19f,
          TweenParms().Prop(TransformProperty::Rotation, nearerAngles).Ease(EaseType::Linear)));
  shot->Insert(10.0f,
               HOTween::To(carPose, 10.0f,
                           TweenParms()
                               .Prop(TransformProperty::Position, onProp)
                               .Ease(EaseType::Linear)
                               .OnComplete(Bind(&AbstractCinematicsCamOperator::StopSpinWheels))));
  // Starts 0.01 s after the first turn ends at 6.19 s, so two tweens never drive the car's
  // rotation together. It levels the car by 14.2 s, during the second leg.
  shot->Insert(
      6.2f,
      HOTween::To(
          carPose, 8.0f,
          TweenParms().Prop(TransformProperty::Rotation, onPropAngles).Ease(EaseType::Linear)));
  shot->Insert(0.0f,
               HOTween::To(pose, 4.0f,
                           TweenParms()
                               .Prop(TransformProperty::Position, Vector3{5.3f, 0.77f, 662.0f})
                               .Prop(TransformProperty::Rotation, Vector3{350.0f, 326.0f, 359.0f})
                               .Ease(EaseType::EaseOutSine)));
  // The crane move ends at 4 s, so the sway takes over the camera only when no tween is moving it.
  shot->InsertCallback(4.0f, Bind(&AbstractCinematicsCamOperator::CameraShake), HandHeldSwayArguments());
  sequence = shot;
  sequence->Play();
}

void CinematicsPinkSlipResultsCamOperator::Cleanup() {
  carLoadToken.Reset();
  // The prop is lifted out of view, not switched off; the handle is empty when Init never found
  // it, and then nothing moves.
  if (GameObject* prop = resultsProp.Get()) prop->transform()->SetPosition(PropHiddenPosition);
  AbstractCinematicsCamOperator::Cleanup();
}
