/*
 * Replays the finish from three camera positions through one shared routine. Each Init runs the
 * base Init and then hands PlayReplay a Member with the camera's start and end, the z at which the
 * cars stop and the closing fade. PlayReplay places cars and camera and builds a single sequence
 * in which all three move for kShotSeconds; the end of the camera's move posts the completion.
 */
#include "scene/camera/cinematics_finish_replay_cam_operators.h"

#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"
#include "foundation/juv_log.h"

namespace {

// A car flagged as a winner starts on the finish z, the other its race distance behind.
float StartZ(const CarSprite& car) {
  return car.isWinner ? CinematicsFinishReplayShot::kFinishZ
                      : CinematicsFinishReplayShot::kFinishZ - car.distanceInMeters;
}

}  // namespace

void CinematicsFinishReplayShot::PlayReplay(const Member& member) {
  CarSprite* first = car1.Get();
  CarSprite* second = car2.Get();
  Transform* pose = cameraTransform();
  // Checked before anything is changed, so a failed replay leaves the cars' distances and the
  // winner flag as they were.
  if (!first || !second || !pose) {
    JUVLog::Error(ClassName() + ": the replay needs the camera, car 1 and car 2; nothing plays");
    return;
  }
  // The order matters: StartZ reads both the distance and the flag, so they are set first. Both
  // cars get the same distance, so the replay does not show the gap they really finished with.
  first->SetDistanceInFeet(kReplayFeet);
  second->SetDistanceInFeet(kReplayFeet);
  // Car 1 is flagged whichever car won, and stays flagged.
  first->isWinner = true;
  const float firstZ = StartZ(*first);
  const float secondZ = StartZ(*second);

  // The start z values are already computed, so the reset cannot alter them, and the poses are set
  // after it so that they are what remains.
  first->ResetCar();
  first->transform()->SetPosition({-1.8f, 0.0f, firstZ});
  first->transform()->SetRotation(RaceSceneConstants::Car0StartRotation);
  second->ResetCar();
  second->transform()->SetPosition({1.4f, 0.0f, secondZ});
  second->transform()->SetRotation(RaceSceneConstants::Car1StartRotation);
  pose->SetPosition(member.cameraStart);
  pose->SetEulerAngles(member.cameraStartRotation);

  auto replay = Sequence::Create();
  replay->AppendCallback(
      Bind(static_cast<void (AbstractCinematicsCamOperator::*)(const TweenEvent&)>(
          &AbstractCinematicsCamOperator::SetWheelSpinWithConstant)),
      {kWheelSpin, kWheelSpin});
  replay->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                         {kFadeInSeconds});
  replay->Append(
      HOTween::To(first->transform(), kShotSeconds,
                  TweenParms()
                      .Prop(TransformProperty::Position, Vector3{-1.8f, 0.0f, member.carsEndZ})
                      .Ease(EaseType::Linear)));
  // Both cars reach the same z in the same time, so if car 2 starts farther back it drives faster
  // and draws level with car 1 as the shot ends.
  replay->Insert(
      0.0f, HOTween::To(second->transform(), kShotSeconds,
                        TweenParms()
                            .Prop(TransformProperty::Position, Vector3{1.4f, 0.0f, member.carsEndZ})
                            .Ease(EaseType::Linear)));
  TweenParms cameraMove = TweenParms().Prop(TransformProperty::Position, member.cameraEnd);
  // Without an end rotation only the position is tweened, and the camera keeps the rotation it
  // started with.
  if (member.cameraEndRotation)
    cameraMove.Prop(TransformProperty::Rotation, *member.cameraEndRotation);
  cameraMove.Ease(member.cameraEase)
      .OnComplete(Bind(&AbstractCinematicsCamOperator::DispatchSequenceComplete));
  replay->Insert(0.0f, HOTween::To(pose, kShotSeconds, cameraMove));
  replay->InsertCallback(member.fadeTime, Bind(&AbstractCinematicsCamOperator::FadeToBlackScreen),
                         {member.fadeDuration});
  sequence = replay;
  sequence->Play();
}

void CinematicsFinishReplayCamOperator1::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                              CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  // The camera sinks from 1.5 to 0.6 while its rotation is held. The fade takes no time and comes
  // 0.01 s before the end, so the picture cuts to black just ahead of the completion.
  PlayReplay({.cameraStart = {-0.2f, 1.5f, 685.0f},
              .cameraStartRotation = {0.0f, -180.0f, 0.0f},
              .carsEndZ = 750.0f,
              .cameraEnd = {-0.2f, 0.6f, 684.0f},
              .cameraEndRotation = Vector3{0.0f, -180.0f, 0.0f},
              .cameraEase = EaseType::Linear,
              .fadeTime = kShotSeconds - 0.01f,
              .fadeDuration = 0.0f});
}

void CinematicsFinishReplayCamOperator2::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                              CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  // Looks straight down with a pitch of 90 and drops by one unit; leaving the end rotation empty
  // keeps that pitch.
  PlayReplay({.cameraStart = {-0.2f, 15.0f, 675.0f},
              .cameraStartRotation = {90.0f, -180.0f, 0.0f},
              .carsEndZ = 750.0f,
              .cameraEnd = {-0.2f, 14.0f, 676.0f},
              .cameraEndRotation = std::nullopt,
              .cameraEase = kDefaultEaseType,
              .fadeTime = kShotSeconds - 0.01f,
              .fadeDuration = 0.0f});
}

void CinematicsFinishReplayCamOperator3::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                              CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  // Faces the opposite way to the first replay, with the cars driving 70 units farther. The fade
  // runs from 0.7 to 0.2 s before the end, so the last 0.2 s are black.
  PlayReplay({.cameraStart = {-0.2f, 1.5f, 665.0f},
              .cameraStartRotation = {0.0f, 0.0f, 0.0f},
              .carsEndZ = 820.0f,
              .cameraEnd = {-0.2f, 0.6f, 666.0f},
              .cameraEndRotation = Vector3{0.0f, 0.0f, 0.0f},
              .cameraEase = EaseType::Linear,
              .fadeTime = kShotSeconds - 0.7f,
              .fadeDuration = 0.5f});
}
