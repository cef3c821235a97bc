/*
 * Starts a shot by copying its clip from the shared holder to the camera's own Animation and
 * playing it there, and stops it on Abort. Both methods fetch the camera through the handle that
 * the root Init stores, so that call has to come first.
 */
#include "scene/camera/abstract_animation_cam_operator.h"

#include "engine/animation.h"
#include "foundation/juv_log.h"
#include "scene/scene_class_registry.h"

void AbstractAnimationCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                        CarSprite* car3_) {
  AbstractCamOperator::Init(camera_, car1_, car2_, car3_);
  clipName = ClassName() + std::string(kClipNameSuffix);
  // A missing holder or clip ends Init silently, with the operator still active and `clipName`
  // set; a holder without an Animation logs a warning.
  GameObject* holder = GameObject::Find(std::string(kAnimationHolderName));
  if (!holder) return;
  Animation* clips = holder->GetComponent<Animation>();
  if (!clips) {
    JUVLog::Warning(ClassName() + ": the camera animation holder has no animation; nothing plays");
    return;
  }
  std::shared_ptr<AnimationClip> clip = clips->GetClip(clipName);
  if (!clip) return;
  Camera* live = camera.Get();
  if (!live) {
    JUVLog::Warning(ClassName() + ": no camera to play " + clipName + " on");
    return;
  }
  GameObject& cameraObject = *live->gameObject();
  auto* animation = cameraObject.GetComponent<Animation>();
  if (!animation) {
    animation = dynamic_cast<Animation*>(
        SceneClassRegistry::SharedInstance().AddComponent(cameraObject, kClipNameSuffix));
    // The cast gives null if the registry returns nothing or a component of another type.
    if (!animation) return;
  }
  animation->AddClip(clip, clipName);
  animation->Play(clipName, PlayMode::StopSameLayer);
}

void AbstractAnimationCamOperator::Abort() {
  Camera* live = camera.Get();
  if (!live) return;
  auto* animation = live->gameObject()->GetComponent<Animation>();
  if (animation && animation->isPlaying()) animation->Stop();
}
