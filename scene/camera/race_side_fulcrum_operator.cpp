/*
 * Splits the motion of the race camera over nested objects: FollowCars writes the camera's own
 * local position, HandleCarLunged kicks the holder, Shake moves the object above it and
 * ProximityDrift slides the outermost one, so the motions add up without overwriting each other.
 * While the opening swing plays, introRunning holds UpdateCamera back until HandleIntroEnded
 * clears it. lungeCount ties the shake to the car's event: there is none before the first lunge.
 * Init builds the rig and Cleanup takes it apart.
 */
#include "scene/camera/race_side_fulcrum_operator.h"

#include <algorithm>
#include <cmath>

#include "car/sprite/car_sprite.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/camera_settings.h"
#include "scene/camera/camera_tweens.h"

namespace {

constexpr float kFeetPerMetre = 3.2808399f;

float Feet(const CarSprite* car) {
  return car ? car->distanceInMeters * kFeetPerMetre : 0.0f;
}

float Z(const CarSprite* car) {
  return car ? car->transform()->position().z : 0.0f;
}

GameObject* MakeRigObject(const char* name) {
  return GameObject::Create(name);
}

void DestroyObject(const Handle<GameObject>& handle) {
  if (GameObject* object = handle.Get()) GameObject::Destroy(object);
}

}  // namespace

// The intro tween calls back into this object, so the sequences must not outlive it even when
// Cleanup was never called.
RaceSideFulcrumOperator::~RaceSideFulcrumOperator() {
  if (introSequence) introSequence->Kill();
  if (lungeSequence) lungeSequence->Kill();
}

void RaceSideFulcrumOperator::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                   CarSprite* car2_) {
  AbstractCamOperator::Init(camera_, car0_, car1_, car2_);
  cameraDistance = kBaseDistance;
  Camera* live = camera.Get();
  if (live) live->fieldOfView = kFieldOfView;
  targetCar = followSecondCar ? car2 : car1;
  if (CarSprite* target = targetCar.Get()) {
    target->AddColliders();
    lungeToken_ = target->add_CarLungedEvent([this](float amount) { HandleCarLunged(amount); });
  }
  // On a fresh operator there is no rig yet and introRunning is false, so only FollowCars takes
  // effect: it sets the race framing, which is read below as the end pose of the opening swing.
  UpdateCamera();
  if (!live) return;
  Transform* cam = live->transform();
  const Vector3 endEuler = cam->eulerAngles();
  const Vector3 endPosition = cam->localPosition;

  GameObject* holder = MakeRigObject("RaceCameraHolder");
  cameraHolder = holder->handle();
  cam->SetParent(holder->transform());
  cam->localPosition = kIntroPosition;
  cam->SetEulerAngles(kIntroEuler);
  GameObject* shake = MakeRigObject("RaceCameraShake");
  shakeParent = shake->handle();
  // Shake steps are measured from this fixed point; measured from the current place they would
  // wander off.
  shakeRestPosition = shake->transform()->localPosition;
  holder->transform()->SetParent(shake->transform());
  GameObject* proximity = MakeRigObject("RaceCameraProximity");
  proximityParent = proximity->handle();
  shake->transform()->SetParent(proximity->transform());

  introRunning = true;
  introSequence = Sequence::Create();
  introSequence->Insert(0.0f,
                        HOTween::To(cam, kIntroSeconds,
                                    TweenParms()
                                        .Prop(TransformProperty::LocalPosition, endPosition)
                                        .Prop(TransformProperty::Rotation, endEuler)
                                        .Ease(EaseType::EaseOutSine)
                                        .OnComplete(CameraTweens::Bound(
                                            this, &RaceSideFulcrumOperator::HandleIntroEnded))));
  introSequence->Play();
}

void RaceSideFulcrumOperator::UpdateCamera() {
  if (introRunning) return;
  FollowCars();
  Shake();
  ProximityDrift();
}

void RaceSideFulcrumOperator::FollowCars() {
  const CarSprite* opponent = car1.Get();
  const CarSprite* player = car2.Get();
  carGap = Z(player) - Z(opponent);
  // Positive when the player leads. A lead of 5 gives 0.63; from 25 on, the value stays at 3.14.
  followAngle = std::clamp(kPi * carGap / 25.0f, -kPi, kPi);
  const CarSprite* target = targetCar.Get();
  const float t = target ? Z(target) + 2.5f : 0.0f;
  const bool ahead = followAngle > 0.0f;
  const float h = ahead ? 2.6101410f : 2.9921126f;
  const float k = ahead ? 0.8f : 1.0f;
  const float f = ahead ? 1.4005635f : 4.4563384f;
  const float turn = std::atan(followAngle);
  const float c = std::cos(std::fabs(followAngle));
  // Level cars give turn 0 and c 1: distance 8.6, height 2.0, camera at the target's z + 2.8,
  // looking at z + 0.6. With the player followed and 25 ahead, turn is 1.26 and c is -1: distance
  // 7.7, height 1.33, camera at z + 4.57, looking back at z - 2.70 towards the opponent.
  lookTrackPosition = t - 1.9f - h * turn;
  cameraDistance = kBaseDistance - 0.5f * (k - c);
  cameraHeight = 2.0f - (1.0f - c) / 3.0f;
  cameraTrackPosition = t + 0.3f + f * turn;
  Camera* live = camera.Get();
  if (!live) return;
  Transform* cam = live->transform();
  cam->localPosition = {cameraDistance, cameraHeight, cameraTrackPosition};
  cam->LookAt({0.0f, shakeOffsetY, lookTrackPosition + shakeOffsetZ});
}

void RaceSideFulcrumOperator::Shake() {
  GameObject* shake = shakeParent.Get();
  if (CameraSettings::cameraIsPaused || !shake || lungeCount == 0) return;
  Transform* t = shake->transform();
  // Copied while a step is still running too, so the aim in FollowCars keeps up; a new step starts
  // only after the last has ended.
  shakeOffsetY = t->localPosition.y;
  shakeOffsetZ = t->localPosition.z;
  if (HOTween::IsTweening(t)) return;
  const float feet = Feet(car2.Get());
  if (feet >= 200.0f) {
    // At 200 ft p is 0.85, giving steps of 0.068 s and amplitude 0.016. The lower limits take over
    // near 990 ft for the step and 834 ft for the amplitude; past 1320 ft p is negative and they
    // keep both positive.
    const float p = (1320.0f - feet) / 1320.0f;
    shakeStepDuration = std::max(0.08f * p, 0.02f);
    shakeAmplitude = std::max(0.019f * p, 0.007f);
  } else {
    shakeStepDuration = 0.08f;
    shakeAmplitude = 0.019f * (feet / 200.0f);
  }
  const float reach = 1.5f * shakeAmplitude;
  const float dy = Random::Range(-reach, reach);
  const float dz = Random::Range(-reach, reach);
  const Vector3 to{shakeRestPosition.x, shakeRestPosition.y + dy, shakeRestPosition.z + dz};
  HOTween::To(t, shakeStepDuration,
              TweenParms().Prop(TransformProperty::LocalPosition, to).Ease(EaseType::Linear));
}

void RaceSideFulcrumOperator::ProximityDrift() {
  const CarSprite* opponent = car1.Get();
  const CarSprite* player = car2.Get();
  GameObject* proximity = proximityParent.Get();
  if (!opponent || !player || !proximity) return;
  const float playerFeet = Feet(player);
  if (playerFeet <= 800.0f) return;
  const float gap = std::fabs(playerFeet - Feet(opponent));
  Transform* t = proximity->transform();
  Vector3 at = t->position();
  const auto dt = static_cast<float>(Time::deltaTime());
  // From x 0 the slide to -3.3 takes about 4.1 s and the way back 2.2 s. The limits are tested
  // before the step, so x can end up to one frame's step beyond them.
  if (gap < 30.0f) {
    if (at.x > -3.3f) at.x += -0.8f * dt;
  } else if (at.x <= 0.0f) {
    at.x += 1.5f * dt;
  }
  t->SetPosition(at);
}

void RaceSideFulcrumOperator::HandleCarLunged(float amount) {
  GameObject* holder = cameraHolder.Get();
  // The first event, the launch, is only counted, which lets Shake begin. A later lunge kills the
  // running kick and starts from wherever the holder is.
  if (lungeCount > 0 && holder) {
    if (lungeSequence) lungeSequence->Kill();
    lungeSequence = Sequence::Create();
    lungeSequence->Insert(0.0f,
                          HOTween::To(holder->transform(), 0.35f,
                                      TweenParms()
                                          .Prop(TransformProperty::LocalPosition,
                                                Vector3{-0.3f * amount, 0.0f, -0.65f * amount})
                                          .Ease(EaseType::EaseInSine)));
    lungeSequence->Insert(0.35f,
                          HOTween::To(holder->transform(), 1.5f,
                                      TweenParms()
                                          .Prop(TransformProperty::LocalPosition, Vector3::zero())
                                          .Ease(EaseType::Linear)));
    lungeSequence->Play();
  }
  lungeCount += 1;
}

void RaceSideFulcrumOperator::HandleIntroEnded() {
  // Cleared before posting, so an observer that updates the camera already gets the follow view.
  introRunning = false;
  NSNotificationCenter::DefaultCenter().PostNotification(RaceCameraIntroEndedNotification);
}

void RaceSideFulcrumOperator::FadeFromBlackScreen(const TweenEvent& e) {
  Camera* live = camera.Get();
  CameraEffects* effects = live ? live->gameObject()->GetComponent<CameraEffects>() : nullptr;
  if (effects) effects->FadeFromBlack(e.GetFloat(0));
}

void RaceSideFulcrumOperator::Cleanup() {
  if (GameObject* shake = shakeParent.Get()) CameraTweens::KillTweens(shake->transform());
  if (introSequence) introSequence->Kill();
  if (lungeSequence) lungeSequence->Kill();
  introSequence = nullptr;
  lungeSequence = nullptr;
  Camera* live = camera.Get();
  if (live) CameraTweens::KillTweens(live->transform());
  GameObject* holder = cameraHolder.Get();
  if (holder) CameraTweens::KillTweens(holder->transform());
  // The scene camera leaves the holder before the rig is destroyed, so that it does not go down
  // with it.
  if (live) live->transform()->SetParent(nullptr);
  if (holder) holder->transform()->SetParent(nullptr);
  DestroyObject(cameraHolder);
  if (GameObject* shake = shakeParent.Get()) shake->transform()->SetParent(nullptr);
  DestroyObject(shakeParent);
  DestroyObject(proximityParent);
  cameraHolder = {};
  shakeParent = {};
  proximityParent = {};
  lungeToken_.Reset();
  if (CarSprite* target = targetCar.Get()) target->DeleteColliders();
}
