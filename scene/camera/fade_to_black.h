// The full-screen black overlay's component: it animates the alpha of its UITexture from 0 to 1
// (fade to black) or from 1 to 0 (fade from black) on the frame clock, posts
// CameraFadeCompleteNotification when a fade ends, and destroys the overlay once a fade from black
// has ended, so a clear screen has no overlay at all. Main thread only.
#pragma once

#include <string_view>

#include "engine/game_object.h"
#include "engine/ui/ui_sprite.h"

// Posted (no payload) when a fade to or from black ends, or at once when a fade to black is asked
// of a black or darkening overlay.
inline constexpr std::string_view CameraFadeCompleteNotification = "CameraFadeCompleteNotification";

class FadeToBlack : public Component {
 public:
  COMPONENT_CLONE(FadeToBlack)

  // Takes its own UITexture, alpha 0, then Reset.
  void Awake() override;
  // Durations, elapsed time and the three flags back to 0 and false; the alpha stays.
  void Reset();
  // Fade to black over `duration`; on a black or darkening overlay only posts the notification.
  void SetToFadeIn(float duration);
  // Fade from black over `duration`, from full black.
  void SetToFadeOut(float duration);
  // Full black at once, held.
  void SetToBlack();
  void Update() override;

  // The texture's alpha, 0 when it has none.
  float alpha() const;
  // The fade from black has ended and the overlay is going away.
  bool finished() const { return finished_; }

  Handle<UITexture> texture;
  float fadeOutDuration = 0.0f;
  float fadeInDuration = 0.0f;
  float elapsed = 0.0f;
  bool fadingOut = false;
  bool fadingIn = false;
  bool isBlack = false;

 private:
  void SetAlpha(float value);
  void FetchTexture();
  bool finished_ = false;
};
