/*
 * Builds and plays the three intro shots of a campaign race. Each Init stores the camera, checks
 * that it and its CameraEffects exist, sets a start pose and hands a finished sequence to Play.
 * From then on the tween kit drives the camera, and the sequence's callbacks fade the picture and
 * post the completion notification. Cleanup kills the sequence, so a shot that is cut short does
 * not report completion.
 */
#include "scene/camera/campaign_race_intro_operators.h"

#include <utility>

#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/camera_tweens.h"

CampaignRaceIntroShot::~CampaignRaceIntroShot() {
  // The sequence is killed only while an engine is current, because a shot may be destroyed after
  // the engine has gone.
  if (sequence && Engine::Current()) sequence->Kill();
}

void CampaignRaceIntroShot::Cleanup() {
  if (sequence) {
    sequence->Kill();
    sequence = nullptr;
  }
  // Done even without a sequence, so that no tween left on the transform goes on moving the camera
  // under the next operator.
  if (Camera* live = camera.Get()) CameraTweens::KillTweens(live->transform());
}

void CampaignRaceIntroShot::disptachAnimationComplete() {
  NSNotificationCenter::DefaultCenter().PostNotification(
      CampaignIntroAnimationCompleteNotification);
}

void CampaignRaceIntroShot::fadeFromBlack() {
  // The camera is looked up when the callback runs, not when it was bound: it may have gone since
  // Init, and then the fade is skipped.
  if (Camera* live = camera.Get()) {
    if (auto* effects = live->gameObject()->GetComponent<CameraEffects>())
      effects->FadeFromBlack(kFadeSeconds);
  }
}

void CampaignRaceIntroShot::fadeToBlack() {
  if (Camera* live = camera.Get()) {
    if (auto* effects = live->gameObject()->GetComponent<CameraEffects>())
      effects->FadeToBlack(kFadeSeconds);
  }
}

Transform* CampaignRaceIntroShot::RequireCamera() const {
  Camera* live = camera.Get();
  if (!live) JUVLog::Error(ClassName() + ": the intro shot needs a camera; nothing plays");
  return live ? live->transform() : nullptr;
}

CameraEffects* CampaignRaceIntroShot::RequireEffects() const {
  Camera* live = camera.Get();
  auto* effects = live ? live->gameObject()->GetComponent<CameraEffects>() : nullptr;
  if (!effects) JUVLog::Error(ClassName() + ": the camera has no CameraEffects; nothing plays");
  return effects;
}

// Takes over the built sequence before playing it, so Cleanup and the destructor can reach it as
// soon as it runs.
void CampaignRaceIntroShot::Play(std::shared_ptr<Sequence> built) {
  sequence = std::move(built);
  sequence->Play();
}

void CampaignRaceIntroOperator1::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                      CarSprite* car3_) {
  AbstractCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* transform = RequireCamera();
  if (!transform) return;
  transform->SetPosition({-7.18f, 6.86f, -5.96f});
  transform->SetEulerAngles({358.0f, 51.0f, 0.0f});
  // Checked after the pose is set: without CameraEffects the camera still stands at the start
  // pose, but nothing moves and no completion is posted.
  CameraEffects* effects = RequireEffects();
  if (!effects) return;
  auto built = Sequence::Create();
  // The callback holds a handle instead of a raw pointer, so a component destroyed before the
  // sequence starts gives null and is skipped. The handle is typed for Component, hence the cast
  // back.
  built->AppendCallback([effects = Handle<Component>(effects->handle())] {
    if (auto* live = dynamic_cast<CameraEffects*>(effects.Get())) live->CameraBlackScreen();
  });
  // Separates the black screen from the fade that lifts it, so the two do not fall on the same
  // moment of the sequence.
  built->AppendInterval(0.01f);
  built->AppendCallback(CameraTweens::Bound(this, &CampaignRaceIntroShot::fadeFromBlack));
  // Starts at 0.01 s, after the interval, and so ends at 5.01 s. The camera sinks 6.4 units, from
  // y 6.86 to 0.46, while its yaw turns from 51 to 62 degrees; the pitch stays at 358.
  built->Append(HOTween::To(transform, 5.0f,
                            TweenParms()
                                .Prop(TransformProperty::Position, Vector3{-7.18f, 0.46f, -5.96f})
                                .Prop(TransformProperty::Rotation, Vector3{358.0f, 62.0f, 0.0f})
                                .Ease(EaseType::EaseOutSine)
                                .OnComplete(CameraTweens::Bound(
                                    this, &CampaignRaceIntroShot::disptachAnimationComplete))));
  // Placed by absolute time: 4.5 s plus the 0.5 s fade reaches black at 5.0 s, just before the
  // move completes at 5.01 s. A change to the move's length needs this time changed too.
  built->InsertCallback(4.5f, CameraTweens::Bound(this, &CampaignRaceIntroShot::fadeToBlack));
  Play(std::move(built));
}

void CampaignRaceIntroOperator2::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                      CarSprite* car3_) {
  AbstractCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* transform = RequireCamera();
  if (!transform) return;
  transform->SetPosition({-0.16f, 0.71f, 1.5f});
  transform->SetEulerAngles({5.0f, 239.0f, 0.0f});
  CameraEffects* effects = RequireEffects();
  if (!effects) return;
  // Runs at once from Init, outside the sequence, so the picture clears while the move begins.
  effects->FadeFromBlack(kFadeSeconds);
  auto built = Sequence::Create();
  // The first point repeats the start position, so the move begins without a jump. The path
  // carries its own ease, separate from the one given to the whole tween.
  PlugVector3Path path({{-0.16f, 0.71f, 1.5f}, {1.4f, 0.71f, 1.5f}, {3.54f, 0.71f, 0.0f}},
                       EaseType::EaseInOutCirc);
  built->Insert(0.0f,
                HOTween::To(transform, 4.0f,
                            TweenParms()
                                .Prop(TransformProperty::Position, std::move(path))
                                .Prop(TransformProperty::Rotation, Vector3{5.0f, 260.0f, 0.0f})
                                .Ease(EaseType::EaseOutSine)
                                .OnComplete(CameraTweens::Bound(
                                    this, &CampaignRaceIntroShot::disptachAnimationComplete))));
  // 3.5 s plus the 0.5 s fade ends together with the 4 s move.
  built->InsertCallback(3.5f, CameraTweens::Bound(this, &CampaignRaceIntroShot::fadeToBlack));
  Play(std::move(built));
}

void CampaignRaceIntroOperator3::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                      CarSprite* car3_) {
  AbstractCamOperator::Init(camera_, car1_, car2_, car3_);
  Transform* transform = RequireCamera();
  if (!transform) return;
  // Both checks come before the pose here, so a failed Init leaves the camera where it was.
  CameraEffects* effects = RequireEffects();
  if (!effects) return;
  effects->FadeFromBlack(kFadeSeconds);
  transform->SetPosition({-2.7f, 0.5f, 3.0f});
  transform->SetEulerAngles({0.0f, -180.0f, 0.0f});
  auto built = Sequence::Create();
  // Only the position is tweened, so the view direction stays fixed. With a linear ease the camera
  // covers 5.1 units in 4 s, a steady 1.275 units per second.
  built->Insert(0.0f,
                HOTween::To(transform, 4.0f,
                            TweenParms()
                                .Prop(TransformProperty::Position, Vector3{2.4f, 0.5f, 3.0f})
                                .Ease(EaseType::Linear)
                                .OnComplete(CameraTweens::Bound(
                                    this, &CampaignRaceIntroShot::disptachAnimationComplete))));
  built->InsertCallback(3.5f, CameraTweens::Bound(this, &CampaignRaceIntroShot::fadeToBlack));
  Play(std::move(built));
}
