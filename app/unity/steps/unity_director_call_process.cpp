/*
 * Makes one call on the scene director, either inside Process or when a named notification
 * arrives. ActOnDirector serves both routes and looks the director up at the moment of the call,
 * so one created while the step waits is still found. The waiting route ends with Complete; the
 * immediate one just returns from Process.
 */
#include "app/unity/steps/unity_director_call_process.h"

#include <utility>

#include "app/unity/steps/scene_step_texts.h"
#include "foundation/juv_log.h"
#include "scene/direction/scene_director.h"

UnityDirectorCallProcess::UnityDirectorCallProcess(std::string_view className,
                                                   std::string notificationName)
    : notificationName(std::move(notificationName)), className_(className) {}

void UnityDirectorCallProcess::Process() {
  if (notificationName.empty()) {
    ActOnDirector();
    return;
  }
  HoldForCompletion();
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&UnityDirectorCallProcess::notificationReceived>(this, notificationName);
}

void UnityDirectorCallProcess::notificationReceived() {
  // The step could lose its last reference when it stops observing or completes, so `keep` holds
  // it to the end.
  const auto keep = KeepAlive();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (IsAborted()) return;
  ActOnDirector();
  Complete();
}

void UnityDirectorCallProcess::ActOnDirector() {
  if (SceneDirector* director = SceneDirector::Instance()) {
    Act(*director);
  } else {
    LogError(SceneStepTexts::NoDirectorLog);
  }
}

void UnityDirectorCallProcess::LogError(std::string_view detail) const {
  JUVLog::Error(className_ + std::string(detail));
}

void UnityDirectorCallProcess::Abort() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractProcess::Abort();
}
