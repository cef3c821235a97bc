// AnimationHelper: turns the end of an engine Animation into a callback. One component is put on
// a scene object on demand and reused for every wait on it; each wait is a coroutine of the
// component, so it stops with it (its object destroyed or deactivated) and then never calls
// back. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/coroutine.h"
#include "engine/game_object.h"

class Animation;

class AnimationHelper : public Component {
 public:
  COMPONENT_CLONE(AnimationHelper)
  using Action = std::function<void()>;

  // The object's helper; one is added when it has none.
  static AnimationHelper* GetAnimationHelperCreateIfDoesNotExist(GameObject& object);

  // Plays the clip, then waits for the animation to stop.
  void PlayAndWait(Animation* animation, const std::string& clipName, Action onComplete);
  // Calls back once the animation is no longer playing, one frame after this call at the
  // earliest. Without an animation (or once it is destroyed) the wait ends on the next frame,
  // with a warning.
  void AddAnimationCompleteDelegate(Animation* animation, Action onComplete);

 private:
  static Coroutine WhilePlaying(Handle<Component> animation, Action onComplete);
};
