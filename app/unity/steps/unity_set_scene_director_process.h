// UnitySetSceneDirectorProcess: hands the scene director a new scene direction, made by class
// name through the scene layer's registry, at once or when a named notification arrives. The
// scene director is not in this build yet: the step keeps its arguments, logs and completes
// (PlaceholderStep). Main thread only.
#pragma once

#include <string>
#include <utility>

#include "app/unity/steps/placeholder_step.h"

class UnitySetSceneDirectorProcess : public PlaceholderStep {
 public:
  explicit UnitySetSceneDirectorProcess(std::string sceneDirectionClass,
                                        std::string notificationName = "")
      : PlaceholderStep("UnitySetSceneDirectorProcess"),
        sceneDirectionClass(std::move(sceneDirectionClass)),
        notificationName(std::move(notificationName)) {}

  // A class name of SceneClassRegistry.
  std::string sceneDirectionClass;
  // Empty: act at once.
  std::string notificationName;
};
