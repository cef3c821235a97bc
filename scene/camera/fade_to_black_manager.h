// The process-wide fade overlay manager: it makes the overlay from its prefab resource when a
// black screen or a fade to black needs one and forwards requests to the overlay's FadeToBlack
// component. The overlay destroys itself after a fade from black; the next request makes a new
// one. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "scene/camera/fade_to_black.h"

class FadeToBlackManager {
 public:
  // The overlay prefab's resource path. Unless content registers its own prefab there, the
  // manager registers the built-in one: a root whose first child holds a full-screen black
  // UITexture and the FadeToBlack component, in a panel above all other interface.
  static constexpr std::string_view FadeToBlackResource = "Prefabs/FadeToBlackOverlay";
  // The overlay panel's depth, above every screen.
  static constexpr int kOverlayDepth = 10000;

  static FadeToBlackManager& Instance();

  // Makes the overlay (or resets the live one), then fades it to black over the duration.
  void FadeToBlack(float duration);
  // Fades the live overlay from black over the duration; nothing without one.
  void FadeFromBlack(float duration);
  // Makes the overlay at full black when there is none; a live overlay is left as it is.
  void SetToBlack();
  // Posts CameraOperatorAnimationSignalNotification with the signal as extra info.
  void SignalObjectiveC(const std::string& signal);

  // The live overlay's component, or null (also once it has finished and is going away).
  ::FadeToBlack* current() const;

  // Registers the built-in overlay prefab at FadeToBlackResource.
  static void RegisterOverlayPrefab();

 private:
  FadeToBlackManager();
  // Instantiates the prefab and keeps its first child's FadeToBlack; false when that fails.
  bool MakeOverlay();
  GameObject* Prefab();

  Handle<GameObject> fadePrefab_;
  Handle<::FadeToBlack> current_;
};
