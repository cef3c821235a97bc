// UnitySetCamOperatorProcess: hands the scene director a new camera operator, made by class name
// through the scene layer's registry, at once or when a named notification arrives. The scene
// director is not in this build yet: the step keeps its arguments, logs and completes
// (PlaceholderStep). Main thread only.
#pragma once

#include <string>
#include <utility>

#include "app/unity/steps/placeholder_step.h"

class UnitySetCamOperatorProcess : public PlaceholderStep {
 public:
  explicit UnitySetCamOperatorProcess(std::string camOperatorClass,
                                      std::string notificationName = "")
      : PlaceholderStep("UnitySetCamOperatorProcess"),
        camOperatorClass(std::move(camOperatorClass)),
        notificationName(std::move(notificationName)) {}

  // A class name of SceneClassRegistry.
  std::string camOperatorClass;
  // Empty: act at once.
  std::string notificationName;
};
