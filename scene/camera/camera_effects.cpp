/*
 * Turns calls on the camera's component into fades of the single FadeToBlackManager and into
 * posted notifications. RegisterMessages gives the same methods names, so they can be reached by
 * string as well as by direct call. Since the fade state lives in the manager, every CameraEffects
 * instance acts on the same black screen.
 */
#include "scene/camera/camera_effects.h"

#include <utility>

#include "engine/messages.h"
#include "foundation/camera_signal_notifications.h"
#include "foundation/notification_center.h"
#include "scene/camera/fade_to_black_manager.h"

void CameraEffects::RegisterMessages() {
  // A function-local static is initialised once, so the Awake of a second camera finds the names
  // already entered and registers nothing again.
  static const bool registered = [] {
    MessageTable::Register("CameraBlackScreen", &CameraEffects::CameraBlackScreen);
    MessageTable::Register("FadeToBlack", &CameraEffects::FadeToBlack);
    MessageTable::Register("ExternFadeToBlack", &CameraEffects::ExternFadeToBlack);
    MessageTable::Register("FadeFromBlack", &CameraEffects::FadeFromBlack);
    MessageTable::Register("CameraEffectNone", &CameraEffects::CameraEffectNone);
    MessageTable::Register("ExternCameraEffectNone", &CameraEffects::ExternCameraEffectNone);
    MessageTable::Register("SignalObjectiveC", &CameraEffects::SignalObjectiveC);
    return true;
  }();
  (void)registered;
}

void CameraEffects::Awake() {
  RegisterMessages();
}

void CameraEffects::CameraBlackScreen() {
  FadeToBlackManager::Instance().SetToBlack();
}

void CameraEffects::FadeToBlack(float duration) {
  FadeToBlackManager::Instance().FadeToBlack(duration);
}

void CameraEffects::ExternFadeToBlack(float duration) {
  FadeToBlackManager::Instance().FadeToBlack(duration);
}

void CameraEffects::FadeFromBlack(float duration) {
  FadeToBlackManager::Instance().FadeFromBlack(duration);
}

void CameraEffects::SignalObjectiveC(std::string signal) {
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      CameraSignalNotifications::UnityCameraOperatorAnimationSignalNotification, std::move(signal));
}
