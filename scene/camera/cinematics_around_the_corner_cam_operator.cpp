/*
 * Drives car 1 round a curve past a fixed camera. Init poses the car, hangs it from a new pivot
 * and starts one sequence that moves the pivot, carrying the car along as its child. The camera
 * and the car are both checked before the pivot is created, so a failed Init leaves no stray
 * object.
 */
#include "scene/camera/cinematics_around_the_corner_cam_operator.h"

#include "car/sprite/car_sprite.h"
#include "scene/camera/shot_requirements.h"

void CinematicsAroundTheCornerCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                                CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  car1WheelDistance = 0.0f;
  car2WheelDistance = 0.0f;
  Transform* transform = ShotRequirements::Camera(*this);
  if (!transform) return;
  CarSprite* car = ShotRequirements::Car(*this, car1, "car 1");
  if (!car) return;

  Transform* carTransform = car->transform();
  carTransform->SetPosition({-13.7f, 0.0f, 696.0f});
  carTransform->SetEulerAngles({0.0f, 115.0f, 0.0f});
  GameObject* pivot = GameObject::Create(ShotRequirements::kPivotName);
  pivotObject = pivot->handle();
  Transform* pivotTransform = pivot->transform();
  // The pivot takes the car's pose before the car becomes its child, so the local offset of 2
  // below runs straight ahead of the car.
  pivotTransform->SetPosition(carTransform->position());
  pivotTransform->SetRotation(carTransform->rotation());
  carTransform->SetParent(pivotTransform);
  carTransform->localPosition = {0.0f, 0.0f, 2.0f};

  transform->SetPosition({10.5f, 4.86f, 682.38f});
  transform->SetEulerAngles({17.12f, 293.0677f, 0.0f});

  sequence = Sequence::Create();
  sequence->AppendCallback(Bind<AbstractCinematicsCamOperator, const TweenEvent&>(
                               &AbstractCinematicsCamOperator::SetWheelSpinWithConstant),
                           {0.03f, 0.0f});
  sequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.0f});
  // The first waypoint is where the pivot already stands. The second lies 12.2 across and 6 back,
  // a heading of about 116 degrees, close to the car's 115.
  PlugVector3Path path({{-13.7f, 0.0f, 696.0f}, {-1.5f, 0.0f, 690.0f}, {4.1f, 0.0f, 677.0f}});
  path.OrientToPath(kLookAhead, PlugVector3Path::kLockX | PlugVector3Path::kLockZ);
  sequence->Append(HOTween::To(
      pivotTransform, kPathSeconds,
      TweenParms().Prop(TransformProperty::Position, std::move(path)).Ease(EaseType::Linear)));
  sequence->Play();
}
