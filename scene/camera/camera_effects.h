// The component on the scene camera's object through which operators, directions, bridge steps
// and screens black the screen out and fade to and from black (through FadeToBlackManager), and
// through which camera clips post their signals. Its entry points are also reachable by name
// (SendMessage) from the events of camera clips. No state of its own. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"

class CameraEffects : public Component {
 public:
  COMPONENT_CLONE(CameraEffects)

  // Enters the entry points in the engine's message table (once per process); Awake does it too.
  static void RegisterMessages();

  void Awake() override;

  void CameraBlackScreen();
  void FadeToBlack(float duration);
  // The same as FadeToBlack; the bridge's fade step calls this one.
  void ExternFadeToBlack(float duration);
  void FadeFromBlack(float duration);
  void CameraEffectNone() {}
  void ExternCameraEffectNone() {}
  // Posts UnityCameraOperatorAnimationSignalNotification with the signal as extra info.
  void SignalObjectiveC(std::string signal);
};
