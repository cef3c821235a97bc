/*
 * Sets up the camera for the challenge screens. The two betting shots glide to a target pose and
 * then hand over to the base's camera shake. The started shot hangs the camera on a pivot beside
 * car 2 and swings it to and fro by building a new sequence after each swing. The loading shot
 * only adds a fade to black to its animation base.
 */
#include "scene/camera/challenge_cam_operators.h"

#include <string>
#include <utility>

#include "scene/camera/camera_effects.h"
#include "scene/camera/hand_held_sway.h"
#include "scene/camera/shot_requirements.h"

namespace {

// Used both as the length of the move and as the time of the shake callback, so the shake cannot
// start before the camera has arrived.
constexpr float kBettingMoveSeconds = 1.9f;
// The betting shots' sequence: the camera move, then the sway from the pose reached.
std::shared_ptr<Sequence> BettingSequence(Transform* camera, Vector3 position, Vector3 angles,
                                          TweenCallbackWithParms shake) {
  auto sequence = Sequence::Create();
  sequence->Insert(0.0f, HOTween::To(camera, kBettingMoveSeconds,
                                     TweenParms()
                                         .Prop(TransformProperty::Position, position)
                                         .Prop(TransformProperty::Rotation, angles)
                                         .Ease(EaseType::EaseOutSine)));
  sequence->InsertCallback(kBettingMoveSeconds, std::move(shake), HandHeldSwayArguments());
  return sequence;
}

}  // namespace

void ChallengeBeingChallengedUserCarCamOperator::Init(Camera* camera_, CarSprite* car1_,
                                                      CarSprite* car2_, CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* transform = ShotRequirements::Camera(*this);
  if (!transform) return;
  // No start pose is set, so the camera glides from wherever the previous shot left it.
  sequence = BettingSequence(transform, targetPosition, targetAngles,
                             Bind(&AbstractCinematicsCamOperator::CameraShake));
  sequence->Play();
}

void ChallengeChallengeUserCarCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                                CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* transform = ShotRequirements::Camera(*this);
  if (!transform) return;
  // The start pose is set before the tween is built and played, so the move runs from here and not
  // from the previous shot's pose.
  transform->SetPosition(startPosition);
  transform->SetEulerAngles(startAngles);
  sequence = BettingSequence(transform, targetPosition, targetAngles,
                             Bind(&AbstractCinematicsCamOperator::CameraShake));
  sequence->Play();
}

void ChallengeStartedCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                       CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* transform = ShotRequirements::Camera(*this);
  if (!transform) return;
  Transform* container = ShotRequirements::Container(*this, car2, "car 2");
  if (!container) return;
  const Vector3 c = container->position();
  transform->SetPosition(c + Vector3{-1.7f, 1.0f, 7.1f});
  GameObject* pivot = GameObject::Create(ShotRequirements::kPivotName);
  // Kept so that Pendulum can find the pivot and Cleanup can destroy it.
  pivotObject = pivot->handle();
  Transform* pivotTransform = pivot->transform();
  pivotTransform->SetPosition(c + Vector3{-1.7f, 0.5f, 1.2f});
  // Parenting comes before the pivot is turned, so the turn to 90 degrees and every later swing
  // carry the camera round with it. The camera sits 5.9 units out (7.1 - 1.2) and 0.5 above the
  // pivot, and looks at it.
  transform->SetParent(pivotTransform);
  transform->LookAt(pivotTransform->position());
  pivotTransform->SetEulerAngles({0.0f, 90.0f, 0.0f});

  // Has its own slot because Pendulum kills and replaces `sequence`, which would cut the fade
  // short.
  fadeIn_ = Sequence::Create();
  fadeIn_->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                          {kFadeInSeconds});
  fadeIn_->Play();
  Pendulum();
}

// Plays one swing and names itself as its completion, so swings follow each other until the
// sequence is killed or the pivot is gone. With a swingAngle of 10, for example, they end at 100,
// 80, 100 degrees and so on; the first covers half the arc of the others in the same time.
void ChallengeStartedCamOperator::Pendulum() {
  if (sequence) sequence->Kill();
  sequence = nullptr;
  GameObject* pivot = pivotObject.Get();
  if (!pivot) return;
  sequence = Sequence::Create();
  sequence->Append(
      HOTween::To(pivot->transform(), kSwingSeconds,
                  TweenParms()
                      .Prop(TransformProperty::Rotation,
                            Vector3{0.0f, 90.0f + static_cast<float>(swingAngle), 0.0f})
                      .Ease(EaseType::EaseInOutSine)
                      .OnComplete(Bind(&ChallengeStartedCamOperator::Pendulum))));
  sequence->Play();
  // The tween already holds its target, so flipping the sign affects only the next swing.
  swingAngle = -swingAngle;
}

void ChallengeStartedCamOperator::Cleanup() {
  RemoveBlackScreen();
  // The base Cleanup knows only `sequence`, so the fade-in has to be stopped here.
  if (fadeIn_) {
    fadeIn_->Kill();
    fadeIn_ = nullptr;
  }
  AbstractCinematicsCamOperator::Cleanup();
}

void ChallengeCarsLoadingCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                           CarSprite* car3_) {
  AbstractAnimationCamOperator::Init(camera_, car1_, car2_, car3_);
  Camera* live = camera.Get();
  // Without a camera only the fade is skipped; the base Init has already run.
  if (!live) return;
  if (auto* effects = live->gameObject()->GetComponent<CameraEffects>()) {
    effects->FadeToBlack(kFadeSeconds);
  }
}
