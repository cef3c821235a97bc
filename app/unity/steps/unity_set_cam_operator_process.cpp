/*
 * Supplies the action of the director-call step: Act settles on an operator, a given one before a
 * class name, and passes it to the director.
 */
#include "app/unity/steps/unity_set_cam_operator_process.h"

#include <utility>

#include "app/unity/steps/scene_step_texts.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/direction/scene_director.h"
#include "scene/scene_class_registry.h"

UnitySetCamOperatorProcess::UnitySetCamOperatorProcess(std::string camOperatorClass,
                                                       std::string notificationName)
    : UnityDirectorCallProcess("UnitySetCamOperatorProcess", std::move(notificationName)),
      camOperatorClass(std::move(camOperatorClass)) {}

UnitySetCamOperatorProcess::UnitySetCamOperatorProcess(
    std::shared_ptr<AbstractCamOperator> camOperator, std::string notificationName)
    : UnityDirectorCallProcess("UnitySetCamOperatorProcess", std::move(notificationName)),
      camOperator(std::move(camOperator)) {}

void UnitySetCamOperatorProcess::Act(SceneDirector& director) {
  // Creation waits until the call, and the result is stored, so a second Act would hand over the
  // same operator.
  if (!camOperator && !camOperatorClass.empty()) {
    camOperator = SceneClassRegistry::SharedInstance().MakeCamOperator(camOperatorClass);
  }
  // A null operator with an empty class name also ends here, and the log then shows empty
  // brackets.
  if (!camOperator) {
    LogError(std::string(SceneStepTexts::NoCamOperatorLog) + " (" + camOperatorClass + ")");
    return;
  }
  director.SetCamOperator(camOperator);
}
