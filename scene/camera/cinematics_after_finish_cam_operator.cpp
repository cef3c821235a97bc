/*
 * Stages the after-finish shot as one sequence of tweens and callbacks on a shared clock. Init
 * places the cars and the camera, derives one springiness value from car 2's definition, and lets
 * AddBodyAndFlareRows turn it into body pitch and flare dip. DispatchContinue is the way on to the
 * results: the sequence calls it near the end, and Init calls it at once when something it needs
 * is absent, so a failed setup does not hold up the race. The body and the flares are kept as
 * handles, through which Cleanup stops their tweens.
 */
#include "scene/camera/cinematics_after_finish_cam_operator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "car/sound/juv_sound_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "car/sprite/race_scene_constants.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car_part.h"
#include "race/race_notifications.h"

namespace {

// Car 2's roll ends at z 640. The camera goes from 607 to 643, so its lead shrinks from 7 to 3
// while both slow down on the same ease.
constexpr float kEndZ = CinematicsAfterFinishCamOperator::kBaseZ + 40.0f;
constexpr float kCameraEndZ = 643.0f;
const Vector3 kCameraRotation{8.31f, 232.0f, 0.0f};

GameObject* FindUnder(Transform* container, std::string_view name) {
  return GameObjectUtil::FindChildByName(container, std::string(name), false, false);
}

}  // namespace

void CinematicsAfterFinishCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                            CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  CarSprite* first = car1.Get();
  CarSprite* second = car2.Get();
  Camera* live = camera.Get();
  Transform* cameraPose = cameraTransform();
  // The definition supplies the springiness, so a car 2 without one counts as missing. This path
  // posts the completion without ever posting the start notification.
  if (!first || !second || !live || !cameraPose || !second->definition) {
    JUVLog::Warning(ClassName() +
                    ": needs car 1, car 2 with its definition and a camera; "
                    "going straight on to the results");
    DispatchContinue();
    return;
  }
  Transform* container = second->carContainer;
  if (!container) {
    JUVLog::Error(ClassName() + ": car 2 has no container; going straight on to the results");
    DispatchContinue();
    return;
  }

  live->fieldOfView = 45.0f;
  if (JUVSoundManager* sounds = JUVSoundManager::SharedInstance()) sounds->StopDriveBys();

  const Vector3 at = container->position();
  container->SetPosition({1.4f, at.y, kBaseZ});
  container->SetRotation(RaceSceneConstants::Car1StartRotation);
  // Car 1 goes to z 0, 600 away from the shot, keeping only its height.
  const Vector3 firstAt = first->transform()->position();
  first->transform()->SetPosition({0.0f, firstAt.y, 0.0f});

  cameraPose->SetPosition({5.7f, 1.72f, kBaseZ + 7.0f});
  cameraPose->SetEulerAngles(kCameraRotation);

  float springiness = static_cast<float>(second->definition->springiness);
  // Zero counts as not set and becomes 2. This comes before the suspension cap, so a car with no
  // springiness value but a stage 1 suspension part ends up at 0.5, not 2.
  if (springiness == 0.0f) springiness = kDefaultSpringiness;
  springiness = HackSpringinessFix(springiness, second);
  // An infinite value becomes the largest finite float of the same sign, so the flare height
  // computed from it stays finite.
  if (std::isinf(springiness)) {
    springiness = springiness > 0.0f ? std::numeric_limits<float>::max()
                                     : std::numeric_limits<float>::lowest();
  }

  car1WheelSpin = 0.0f;
  car2WheelSpin = 0.5f;

  auto shot = Sequence::Create();
  shot->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.2f});
  shot->Insert(0.0f, HOTween::To(second->transform(), kDuration,
                                 TweenParms()
                                     .Prop(TransformProperty::Position,
                                           Vector3{1.4f, container->position().y, kEndZ})
                                     .Ease(EaseType::EaseOutQuint)));
  // The tween of a member needs a shared owner to refer to. Without one, car2WheelSpin stays at
  // 0.5 while the rest of the shot still plays.
  if (auto self = weak_from_this(); !self.expired()) {
    shot->Insert(
        0.0f,
        HOTween::To(
            TweenTarget(self), kDuration,
            TweenParms().Prop("car2WheelSpin", &car2WheelSpin, 0.0f).Ease(EaseType::EaseOutQuint)));
  } else {
    JUVLog::Error(ClassName() + ": the operator has no owner; car 2's wheels keep turning");
  }
  shot->Insert(0.0f,
               HOTween::To(cameraPose, kDuration,
                           TweenParms()
                               .Prop(TransformProperty::Position, Vector3{4.7f, 1.22f, kCameraEndZ})
                               .Prop(TransformProperty::Rotation, kCameraRotation)
                               .Ease(EaseType::EaseOutQuint)));
  // At 4.9 s the quint ease has all but stopped the camera, so the shake takes over from a move
  // that is nearly still.
  shot->InsertCallback(
      kDuration - 0.1f, Bind(&AbstractCinematicsCamOperator::CameraShake),
      {2.7f, 1.8f, 0.0f, std::string(PositionShakeText), std::string(RotationZShakeText), 3});
  AddBodyAndFlareRows(*shot, container, springiness);
  // This falls at 5 - 2 = 3 s. The fade below starts at 2.7 s and takes 0.3 s, so it ends just as
  // DispatchContinue sets the black screen; change the two times together. Inserted rows carry
  // absolute times, so the later one may be added first.
  shot->InsertCallback(std::max(kDuration - 2.0f, 0.0f),
                       Bind(&CinematicsAfterFinishCamOperator::DispatchContinue));
  shot->InsertCallback(kDuration - 2.3f, Bind(&AbstractCinematicsCamOperator::FadeToBlackScreen),
                       {0.3f});
  sequence = shot;
  sequence->Play();

  NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraStartNotification);
}

// Adds the rows that depend on springiness: a 1 s dip, a hold until 1.3 s, and a 1.4 s return that
// ends at 2.7 s, just as the fade to black starts. A container without a body or flares simply
// gets fewer rows.
void CinematicsAfterFinishCamOperator::AddBodyAndFlareRows(Sequence& shot, Transform* container,
                                                           float springiness) {
  GameObject* body = FindUnder(container, CarSpriteTexts::BodyObjectName);
  bodyTransform = body ? body->handle() : Handle<GameObject>();
  if (body) {
    shot.Insert(0.0f,
                HOTween::To(body->transform(), 1.0f,
                            TweenParms()
                                .Prop(TransformProperty::Rotation, Vector3{springiness, 0.0f, 0.0f})
                                .Ease(EaseType::EaseOutQuart)));
    shot.Insert(1.3f, HOTween::To(body->transform(), 1.4f,
                                  TweenParms()
                                      .Prop(TransformProperty::Rotation, Vector3::zero())
                                      .Ease(EaseType::EaseInOutSine)));
  }
  GameObject* flareA = FindUnder(container, FlareObjectNameA);
  GameObject* flareB = FindUnder(container, FlareObjectNameB);
  // The flares dip as a pair: if either is absent, neither moves.
  if (!flareA || !flareB) return;
  flareTransformA = flareA->handle();
  flareTransformB = flareB->handle();
  // Both flares go down to one height, taken from flare B. Springiness 2 lowers it by 2 / 30,
  // about 0.067; the capped 0.5 by about 0.017.
  const float dippedY = flareB->transform()->localPosition.y - springiness / 30.0f;
  for (GameObject* flare : {flareA, flareB}) {
    const Vector3 start = flare->transform()->localPosition;
    shot.Insert(0.0f, HOTween::To(flare->transform(), 1.0f,
                                  TweenParms()
                                      .Prop(TransformProperty::LocalPosition,
                                            Vector3{start.x, dippedY, start.z})
                                      .Ease(EaseType::EaseOutQuart)));
    // Each flare returns to its own start, read before the sequence plays.
    shot.Insert(1.3f, HOTween::To(flare->transform(), 1.4f,
                                  TweenParms()
                                      .Prop(TransformProperty::LocalPosition, start)
                                      .Ease(EaseType::EaseInOutSine)));
  }
}

// Only a value above the cap can change: 0.3 stays 0.3, while 2 becomes 0.5 with a stage 1
// suspension part and stays 2 without one. The negated comparison also returns NaN unchanged. Null
// entries and entries without a car part are skipped.
float CinematicsAfterFinishCamOperator::HackSpringinessFix(float springiness, CarSprite* car) {
  if (!car || !car->definition || !(springiness > kStagedSpringinessCap)) return springiness;
  for (const auto& part : car->definition->parts) {
    if (part && part->partCategoryID() == kSuspensionCategory && part->carPart &&
        part->carPart->Stage() >= 1) {
      return kStagedSpringinessCap;
    }
  }
  return springiness;
}

void CinematicsAfterFinishCamOperator::DispatchContinue() {
  BlackScreen();
  NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraCompleteNotification);
}

void CinematicsAfterFinishCamOperator::Cleanup() {
  // A handle whose object has gone gives null and is passed over.
  for (const auto* object : {&bodyTransform, &flareTransformA, &flareTransformB}) {
    if (GameObject* live = object->Get()) KillTweens(live->transform());
  }
  AbstractCinematicsCamOperator::Cleanup();
}
