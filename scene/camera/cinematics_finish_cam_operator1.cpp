/*
 * Stages the finish from the distances the cars have when the shot begins: PositionCars shifts
 * both to just short of the line, decides between a photo finish and an ordinary one, and starts
 * two sequences side by side, one for the camera and one for the cars. In a photo finish the cars'
 * sequence posts the completion, otherwise the camera's does. UpdateCamera then watches the cars'
 * z to trigger slow motion or car 1's drive-by sound. Slow motion reaches both sequences through
 * shotTimeScale, which keeps camera and cars in step.
 */
#include "scene/camera/cinematics_finish_cam_operator1.h"

#include <cmath>
#include <string>

#include "car/sound/juv_sound_manager.h"
#include "car/sound/juv_sound_volume.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"
#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "scene/camera/cinematic_notifications.h"

namespace {

// The camera's first move of an ordinary finish is this much faster than car 2.
constexpr float kCameraPace = 1.3f;
constexpr float kFinishFade = 0.5f;

}  // namespace

CinematicsFinishCamOperator1::~CinematicsFinishCamOperator1() {
  if (!Engine::Current()) return;
  if (cameraSequence) cameraSequence->Kill();
  if (timeScaleSequence) timeScaleSequence->Kill();
}

void CinematicsFinishCamOperator1::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                        CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  GameObject* soundObject = GameObject::Find(std::string(CloseFinishSoundObjectName));
  AudioSource* source = soundObject ? soundObject->GetComponent<AudioSource>() : nullptr;
  closeFinishSound = HandleTo(source);
  if (!source) {
    JUVLog::Warning(ClassName() + ": no audio source on '" +
                    std::string(CloseFinishSoundObjectName) +
                    "'; a photo finish plays without its sound");
  }
  BlackScreen();
  PositionCars(car2.Get());
}

// Runs before either sequence is built, so there is no tween that could post the completion and it
// is posted directly.
void CinematicsFinishCamOperator1::GiveUp(const std::string& why) {
  JUVLog::Error(ClassName() + ": " + why + "; the finish shot is skipped");
  RemoveBlackScreen();
  DispatchSequenceComplete();
}

void CinematicsFinishCamOperator1::PositionCars(CarSprite* /*car*/) {
  CarSprite* first = car1.Get();
  CarSprite* second = car2.Get();
  Camera* live = camera.Get();
  Transform* cameraPose = cameraTransform();
  if (!first || !second || !live || !cameraPose) {
    JUVLog::Warning(ClassName() + ": needs car 1, car 2 and a camera; the finish shot is skipped");
    DispatchSequenceComplete();
    return;
  }
  if (!first->carContainer || !second->carContainer) {
    GiveUp("a car has no container");
    return;
  }
  // Read before the cars are moved; the heights come back as the y of car 2's start and of both
  // drive targets.
  car1ContainerHeight = first->carContainer->position().y;
  car2ContainerHeight = second->carContainer->position().y;

  // Both cars shift by the same amount, which keeps their gap. With car 2 at 1320 ft and car 1 at
  // 1310, shift is 40: car 2 goes to 1280 and car 1 to 1270. That gap of 10 ft makes an ordinary
  // finish; exactly 6 would still be a photo finish.
  const float shift = second->distanceInFeet() - kLineApproachFeet;
  second->SetDistanceInFeet(kLineApproachFeet);
  first->SetDistanceInFeet(first->distanceInFeet() - shift);

  first->transform()->SetRotation(RaceSceneConstants::Car0StartRotation);
  second->transform()->SetRotation(RaceSceneConstants::Car1StartRotation);
  second->transform()->SetPosition({2.4f, car2ContainerHeight, 0.0f});

  // Signed and in metres: negative means car 1 is behind, which UpdateCamera requires for car 1's
  // drive-by sound. The photo-finish test below works in feet and ignores the sign.
  finishGap = first->distanceInMeters - second->distanceInMeters;
  isCloseFinish = std::fabs(first->distanceInFeet() - second->distanceInFeet()) <= kCloseFinishFeet;

  first->SetRelativeRacePosition(second->distanceInMeters, finishGap);
  second->SetRacePosition(second->distanceInMeters);

  live->fieldOfView = FinishFieldOfView;
  cameraPose->SetPosition(FinishCameraPosition);
  cameraPose->SetRotation(FinishCameraRotation);

  // One speed for both cars: the one that brings car 2 to the line in kCar2Seconds.
  const float speed = (kFinishZ - second->carContainer->position().z) / kCar2Seconds;
  // Example: with car 2's container at z 664 there are 57 units to go, so speed is 57 / 1.435 =
  // 39.7 units a second, and car 1 at z 661 needs 60 / 39.7 = 1.51 s. Car 2 exactly at 721 makes
  // speed 0 and this division infinite or NaN, which the check below replaces with car 2's time.
  float t1 = (kFinishZ - first->carContainer->position().z) / speed;
  if (!std::isfinite(t1)) {
    JUVLog::Warning(ClassName() + ": car 2 is already on the line; car 1 drives there in " +
                    std::to_string(kCar2Seconds) + " s");
    t1 = kCar2Seconds;
  }

  cameraSequence = BuildCameraSequence(cameraPose);
  cameraSequence->Play();
  sequence = BuildCarSequence(*first, *second, t1);
  sequence->Play();
  PlayFinishSound();
}

std::shared_ptr<Sequence> CinematicsFinishCamOperator1::BuildCameraSequence(Transform* pose) {
  auto moves = Sequence::Create();
  if (!isCloseFinish) {
    // About 1.10 s (1.435 / 1.3); with the 1 s turn that follows, the completion is posted some
    // 2.10 s into this sequence.
    const float firstMove = kCar2Seconds / kCameraPace;
    moves->Insert(0.0f,
                  HOTween::To(pose, firstMove,
                              TweenParms()
                                  .Prop(TransformProperty::Position, Vector3{11.13f, 3.5f, 679.36f})
                                  .Prop(TransformProperty::Rotation, Vector3{17.1f, 299.4f, 0.0f})
                                  .Ease(EaseType::EaseOutSine)));
    moves->Insert(
        firstMove,
        HOTween::To(
            pose, 1.0f,
            TweenParms()
                .Prop(TransformProperty::Rotation, Vector3{17.1f, 303.4f, 0.0f})
                .Ease(EaseType::Linear)
                .OnComplete(Bind(&AbstractCinematicsCamOperator::DispatchSequenceComplete))));
  } else {
    // The turn lasts as long as car 2's drive, and the two moves below share the same time: 0.4 +
    // 1.035 = 1.435 s. Nothing here posts the completion; car 2's drive does so in
    // BuildCarSequence.
    moves->Insert(0.0f,
                  HOTween::To(pose, kCar2Seconds,
                              TweenParms()
                                  .Prop(TransformProperty::Rotation, Vector3{17.1f, 309.4f, 0.0f})
                                  .Ease(EaseType::EaseOutSine)));
    moves->Insert(0.0f,
                  HOTween::To(pose, 0.4f,
                              TweenParms()
                                  .Prop(TransformProperty::Position, Vector3{9.0f, 2.0f, 675.36f})
                                  .Ease(EaseType::Linear)));
    moves->Insert(0.4f,
                  HOTween::To(pose, 1.035f,
                              TweenParms()
                                  .Prop(TransformProperty::Position, Vector3{11.13f, 3.5f, 679.36f})
                                  .Ease(EaseType::Linear)));
  }
  return moves;
}

std::shared_ptr<Sequence> CinematicsFinishCamOperator1::BuildCarSequence(CarSprite& first,
                                                                         CarSprite& second,
                                                                         float t1) {
  auto cars = Sequence::Create();
  cars->AppendCallback(Bind(static_cast<void (AbstractCinematicsCamOperator::*)(const TweenEvent&)>(
                           &AbstractCinematicsCamOperator::SetWheelSpinWithConstant)),
                       {kShotWheelSpin, kShotWheelSpin});
  cars->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.0f});
  cars->Append(HOTween::To(
      first.transform(), t1,
      TweenParms()
          .Prop(TransformProperty::Position, Vector3{-1.8f, car1ContainerHeight, kFinishZ})
          .Ease(EaseType::Linear)));
  TweenParms drive =
      TweenParms()
          .Prop(TransformProperty::Position, Vector3{2.4f, car2ContainerHeight, kFinishZ})
          .Ease(EaseType::Linear);
  if (isCloseFinish)
    drive.OnComplete(Bind(&AbstractCinematicsCamOperator::DispatchSequenceComplete));
  cars->Insert(0.0f, HOTween::To(second.transform(), kCar2Seconds, drive));
  // The camera's last move of an ordinary finish takes a second longer than car 2's drive.
  const float extra = isCloseFinish ? 0.0f : 1.0f;
  // The fade starts at 1.435 - 0.5 = 0.935 s in a photo finish and at 1.935 s otherwise. These are
  // times on the sequence's own clock, so slow motion delays the fade too.
  cars->InsertCallback(kCar2Seconds + extra - kFinishFade,
                       Bind(&AbstractCinematicsCamOperator::FadeToBlackScreen), {kFinishFade});
  return cars;
}

// Without a sound manager the photo-finish source still plays, while an ordinary finish starts no
// sound here. Car 1's drive-by is left to UpdateCamera, as it depends on where that car is.
void CinematicsFinishCamOperator1::PlayFinishSound() {
  JUVSoundManager* sounds = JUVSoundManager::SharedInstance();
  if (isCloseFinish) {
    if (sounds) {
      sounds->SetMuteForEngineSound(true);
      sounds->StopInduction();
    }
    if (AudioSource* source = closeFinishSound.Get()) {
      source->SetVolume(JUVSoundVolume::MasterFXVolume());
      source->Play();
    }
  } else if (sounds) {
    sounds->PlayDriveByCar2();
  }
}

std::shared_ptr<Sequence> CinematicsFinishCamOperator1::TimeScaleTweens(float scale, float spin,
                                                                        float seconds,
                                                                        EaseType ease) {
  // The tweens write to this object's own fields and take it as their target, so it must be owned
  // by a shared_ptr. UpdateTimeScale does not scale the sequence built here, so the slow motion
  // does not stretch its length.
  auto self = weak_from_this();
  if (self.expired()) {
    JUVLog::Error(ClassName() + ": the operator has no owner; the time scale stays");
    return nullptr;
  }
  auto tweens = Sequence::Create();
  tweens->Insert(0.0f,
                 HOTween::To(TweenTarget(self), seconds,
                             TweenParms()
                                 .Prop("shotTimeScale", &shotTimeScale, scale)
                                 .Ease(ease)
                                 .OnUpdate(Bind(&CinematicsFinishCamOperator1::UpdateTimeScale))));
  tweens->Insert(0.0f,
                 HOTween::To(TweenTarget(self), seconds,
                             TweenParms().Prop("car1WheelSpin", &car1WheelSpin, spin).Ease(ease)));
  tweens->Insert(0.0f,
                 HOTween::To(TweenTarget(self), seconds,
                             TweenParms().Prop("car2WheelSpin", &car2WheelSpin, spin).Ease(ease)));
  tweens->Play();
  return tweens;
}

void CinematicsFinishCamOperator1::UpdateCamera() {
  CarSprite* first = car1.Get();
  CarSprite* second = car2.Get();
  if (!first || !second || !first->IsCarLoaded() || !second->IsCarLoaded() || !sequence ||
      !cameraSequence || !first->carContainer || !second->carContainer) {
    return;
  }
  if (isCloseFinish) {
    const float z = second->carContainer->position().z;
    // Each flag lets its branch run once. This branch sets isSlowMotion, so if car 2 jumps from
    // below 661.7 to beyond 674 between two calls, both branches run in the same call and the
    // notification is still posted.
    if (slowMotionPending && z >= kSlowMotionStartZ) {
      timeScaleSequence =
          TimeScaleTweens(kSlowTimeScale, kSlowWheelSpin, 0.5f, EaseType::EaseOutSine);
      slowMotionPending = false;
      isSlowMotion = true;
    }
    if (isSlowMotion && z >= kSlowMotionEndZ) {
      NSNotificationCenter::DefaultCenter().PostNotification(CampaignIntroCompleteNotification);
      // The slowing-down tweens are left to run; the newer ones win from here on.
      timeScaleSequence = TimeScaleTweens(1.0f, kShotWheelSpin, 0.55f, EaseType::Linear);
      isSlowMotion = false;
    }
  } else if (finishGap < 0.0f && !driveBySoundPlayed &&
             first->carContainer->position().z >= kDriveByZ && sequence->elapsed() < 1.0f) {
    // Set once car 1, running behind, reaches its mark within the first second of the cars'
    // sequence; a later crossing stays silent.
    driveBySoundPlayed = true;
    if (JUVSoundManager* sounds = JUVSoundManager::SharedInstance()) sounds->PlayDriveByCar1();
  }
  AbstractCinematicsCamOperator::UpdateCamera();
}

void CinematicsFinishCamOperator1::UpdateTimeScale() {
  if (sequence) sequence->SetTimeScale(shotTimeScale);
  if (cameraSequence) cameraSequence->SetTimeScale(shotTimeScale);
}

// KillTweens covers tweens on the operator itself that timeScaleSequence no longer holds, such as
// the slowing-down ones after UpdateCamera has replaced them.
void CinematicsFinishCamOperator1::Cleanup() {
  if (cameraSequence) cameraSequence->Kill();
  if (timeScaleSequence) timeScaleSequence->Kill();
  KillTweens(this);
  cameraSequence = nullptr;
  timeScaleSequence = nullptr;
  AbstractCinematicsCamOperator::Cleanup();
}
