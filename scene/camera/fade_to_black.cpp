/*
 * The Set methods only arm a fade; Update advances it, with fadingIn (towards black) or fadingOut
 * choosing the branch and elapsed over the duration giving the alpha. The two flags are never both
 * set by these methods.
 */
#include "scene/camera/fade_to_black.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

namespace {

// NaN counts as 0, so the alpha stays within [0, 1] whatever the times.
float Clamp01(float value) {
  // Negated so that NaN, which fails every comparison, takes this return.
  if (!(value > 0.0f)) return 0.0f;
  return std::min(value, 1.0f);
}

float Lerp(float from, float to, float t) {
  return from + (to - from) * Clamp01(t);
}

// A fade without a number for its length ends at once.
float CheckedDuration(float duration) {
  if (std::isnan(duration)) {
    JUVLog::Warning("FadeToBlack: a fade without a duration ends at once");
    return 0.0f;
  }
  return duration;
}

void PostFadeComplete() {
  NSNotificationCenter::DefaultCenter().PostNotification(CameraFadeCompleteNotification);
}

}  // namespace

void FadeToBlack::Awake() {
  FetchTexture();
  SetAlpha(0.0f);
  Reset();
}

void FadeToBlack::Reset() {
  fadeOutDuration = 0.0f;
  fadeInDuration = 0.0f;
  elapsed = 0.0f;
  fadingOut = false;
  fadingIn = false;
  isBlack = false;
}

void FadeToBlack::SetToFadeIn(float duration) {
  if (fadingIn || isBlack) {
    // Answered at once so that the caller is not left waiting; a darkening already under way goes
    // on and posts again at its end.
    PostFadeComplete();
    return;
  }
  if (!texture) FetchTexture();
  SetAlpha(0.0f);
  elapsed = 0.0f;
  fadingOut = false;
  fadeInDuration = CheckedDuration(duration);
  fadingIn = true;
}

void FadeToBlack::SetToFadeOut(float duration) {
  if (!texture) FetchTexture();
  SetAlpha(1.0f);
  elapsed = 0.0f;
  fadingIn = false;
  fadeOutDuration = CheckedDuration(duration);
  fadingOut = true;
}

void FadeToBlack::SetToBlack() {
  SetAlpha(1.0f);
  isBlack = true;
  fadingOut = false;
  fadingIn = false;
}

void FadeToBlack::Update() {
  if (fadingIn) {
    // Tested before time is added, so a zero duration ends here without being divided by. A 1 s
    // fade at 0.5 s per frame shows 0.5, then 1.0, and ends on the third Update.
    if (elapsed >= fadeInDuration) {
      isBlack = true;
      // A listener may call SetToFadeOut inside this post: the lines after it leave alpha 1,
      // elapsed 0 and fadingOut set, just as that fade needs.
      PostFadeComplete();
      SetAlpha(1.0f);
      fadingIn = false;
      elapsed = 0.0f;
    } else {
      elapsed += Time::deltaTime();
      SetAlpha(Lerp(0.0f, 1.0f, elapsed / fadeInDuration));
    }
  } else if (fadingOut) {
    if (elapsed >= fadeOutDuration) {
      // Gone before the post: a request from a listener gets a new overlay rather than this
      // one, which is about to be destroyed.
      finished_ = true;
      PostFadeComplete();
      SetAlpha(0.0f);
      fadingOut = false;
      isBlack = false;
      elapsed = 0.0f;
      Transform* parent = transform()->parent();
      // The overlay's root is the parent, so destroying only this object would leave the root
      // behind.
      GameObject::Destroy(parent ? parent->gameObject() : gameObject());
    } else {
      elapsed += Time::deltaTime();
      SetAlpha(Lerp(1.0f, 0.0f, elapsed / fadeOutDuration));
    }
  }
}

float FadeToBlack::alpha() const {
  const UITexture* widget = texture.Get();
  return widget ? widget->alpha() : 0.0f;
}

void FadeToBlack::SetAlpha(float value) {
  if (UITexture* widget = texture.Get()) widget->SetAlpha(value);
}

void FadeToBlack::FetchTexture() {
  texture = ObjectMap::HandleOf(gameObject()->GetComponent<UITexture>());
}
