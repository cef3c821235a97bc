/*
 * Waits for an animation by polling it once a frame from a coroutine and then runs the caller's
 * callback; PlayAndWait starts a clip first and joins the same wait.
 */
#include "store/mystery/animation_helper.h"

#include "engine/animation.h"
#include "foundation/juv_log.h"

AnimationHelper* AnimationHelper::GetAnimationHelperCreateIfDoesNotExist(GameObject& object) {
  if (auto* helper = object.GetComponent<AnimationHelper>()) return helper;
  return object.AddComponent<AnimationHelper>();
}

void AnimationHelper::PlayAndWait(Animation* animation, const std::string& clipName, Action onComplete) {
  // A clip that does not start is only logged; the wait still runs, so the callback comes and the
  // caller's chain goes on.
  if (animation && !animation->Play(clipName)) {
    JUVLog::Warning("AnimationHelper: no clip " + clipName + " on " + animation->gameObject()->name());
  }
  AddAnimationCompleteDelegate(animation, std::move(onComplete));
}

void AnimationHelper::AddAnimationCompleteDelegate(Animation* animation, Action onComplete) {
  if (!animation) JUVLog::Warning("AnimationHelper: no animation to wait for on " + gameObject()->name());
  StartCoroutine(WhilePlaying(animation ? animation->handle() : Handle<Component>(), std::move(onComplete)));
}

Coroutine AnimationHelper::WhilePlaying(Handle<Component> animation, Action onComplete) {
  // The first step does not look: a clip started this frame reports as playing from the next.
  co_await NextFrame();
  while (true) {
    // The handle is resolved again each frame, so an animation destroyed during the wait ends the
    // loop, and the callback still runs.
    auto* playing = dynamic_cast<Animation*>(animation.Get());
    if (!playing || !playing->isPlaying()) break;
    co_await NextFrame();
  }
  if (onComplete) onComplete();
}
