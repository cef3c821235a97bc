/*
 * Plays one fixed shot from a single sequence: cars and camera are put at set poses, and a 2 s
 * camera turn gives the timeline on which the drives, the shake and the closing notification are
 * placed. The base Init has to come first, because the checks and poses after it work on the
 * camera and car members.
 */
#include "scene/camera/cinematics_drive_by_cam_operator.h"

#include <string>

#include "car/sprite/car_sprite.h"
#include "scene/camera/shot_requirements.h"

namespace {

std::shared_ptr<Tweener> DriveTo(CarSprite* car, Vector3 position) {
  return HOTween::To(
      car->transform(), 1.0f,
      TweenParms().Prop(TransformProperty::Position, position).Ease(EaseType::Linear));
}

}  // namespace

void CinematicsDriveByCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                        CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* transform = ShotRequirements::Camera(*this);
  if (!transform) return;
  CarSprite* first = ShotRequirements::Car(*this, car1, "car 1");
  if (!first) return;
  CarSprite* second = ShotRequirements::Car(*this, car2, "car 2");
  if (!second) return;

  first->transform()->SetPosition({1.3f, 0.0f, 615.0f});
  second->transform()->SetPosition({-1.7f, 0.0f, 617.0f});
  camera.Get()->fieldOfView = kFieldOfView;
  transform->SetPosition({6.62f, 0.2f, 709.0f});
  transform->SetEulerAngles({343.0f, 224.0f, 0.0f});

  sequence = Sequence::Create();
  sequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                           {0.15f, 0.0f});
  sequence->Append(HOTween::To(transform, 2.0f,
                               TweenParms()
                                   .Prop(TransformProperty::Rotation, Vector3{349.0f, 216.0f, 0.0f})
                                   .Ease(EaseType::Linear)));
  // Both drives fill the second half of the turn, 1.0 to 2.0 s, and so do not lengthen the
  // sequence. Car 1 covers 140 units of z in that second and reaches the camera's z of 709 after
  // 94 / 140 = 0.67 s, shortly before the shake.
  sequence->Insert(1.0f, DriveTo(first, {3.0f, 0.0f, 755.0f}));
  sequence->Insert(1.0f, DriveTo(second, {0.0f, 0.0f, 757.0f}));
  // Steps of 0.1 s, 1.35 at most, dying away over 1 s; the empty text is no keyword, so the
  // position jitters too.
  sequence->InsertCallback(1.8f, Bind(&AbstractCinematicsCamOperator::CameraShake),
                           {0.1f, 1.35f, 1.0f, std::string()});
  // Counted from the end of the turn: 2.0 + 0.9 = 2.9 s, the value of kCompleteAt.
  sequence->AppendInterval(0.9f);
  sequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::DispatchSequenceComplete));
  sequence->Play();
}
