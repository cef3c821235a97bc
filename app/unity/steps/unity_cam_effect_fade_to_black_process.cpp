/*
 * Asks the director's CameraEffects for a fade and, when a notification name is set, stays held
 * until notificationReceived completes the step. Without a name there is no hold, and the chain
 * moves on while the fade may still be running.
 */
#include "app/unity/steps/unity_cam_effect_fade_to_black_process.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/unity/steps/scene_step_texts.h"
#include "foundation/juv_log.h"
#include "scene/camera/camera_effects.h"
#include "scene/direction/scene_director.h"

namespace {
constexpr std::string_view kClassName = "UnityCamEffectFadeToBlackProcess";
}

UnityCamEffectFadeToBlackProcess::UnityCamEffectFadeToBlackProcess(double duration,
                                                                   std::string notificationName)
    : notificationName(std::move(notificationName)), duration(duration) {}

void UnityCamEffectFadeToBlackProcess::Process() {
  SceneDirector* director = SceneDirector::Instance();
  CameraEffects* effects = director ? director->GetCameraEffects() : nullptr;
  if (!effects) {
    // No fade starts, so no fade would ever end: the chain goes on.
    JUVLog::Error(std::string(kClassName) + std::string(director
                                                            ? SceneStepTexts::NoCameraEffectsLog
                                                            : SceneStepTexts::NoDirectorLog));
    return;
  }
  if (!notificationName.empty()) {
    // The hold comes after the check for effects: the early return above has to stay unheld, or
    // nothing would complete the step.
    HoldForCompletion();
    // Listening first: a fade that ends at once still ends this step.
    NSNotificationCenter::DefaultCenter()
        .AddObserver<&UnityCamEffectFadeToBlackProcess::notificationReceived>(this,
                                                                              notificationName);
  }
  // Converting a double beyond float's range is undefined, so the duration is clamped first: 1e300
  // becomes about 3.4e38.
  constexpr double kMax = std::numeric_limits<float>::max();
  effects->ExternFadeToBlack(static_cast<float>(std::clamp(duration, -kMax, kMax)));
}

void UnityCamEffectFadeToBlackProcess::notificationReceived() {
  const auto keep = KeepAlive();
  // Removed before completing, so a second posting of the same name cannot complete the step
  // twice.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  Complete();
}

void UnityCamEffectFadeToBlackProcess::Abort() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractProcess::Abort();
}
