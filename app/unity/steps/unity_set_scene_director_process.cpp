/*
 * Supplies the action of the director-call step: Act settles on a scene direction, a given one
 * before a class name, and passes it to the director.
 */
#include "app/unity/steps/unity_set_scene_director_process.h"

#include <utility>

#include "app/unity/steps/scene_step_texts.h"
#include "scene/direction/scene_director.h"
#include "scene/scene_class_registry.h"

UnitySetSceneDirectorProcess::UnitySetSceneDirectorProcess(std::string sceneDirectionClass,
                                                           std::string notificationName)
    : UnityDirectorCallProcess("UnitySetSceneDirectorProcess", std::move(notificationName)),
      sceneDirectionClass(std::move(sceneDirectionClass)) {}

UnitySetSceneDirectorProcess::UnitySetSceneDirectorProcess(
    std::shared_ptr<AbstractSceneDirection> sceneDirection, std::string notificationName)
    : UnityDirectorCallProcess("UnitySetSceneDirectorProcess", std::move(notificationName)),
      sceneDirection(std::move(sceneDirection)) {}

void UnitySetSceneDirectorProcess::Act(SceneDirector& director) {
  // The registry is asked only at the call, and the field keeps the answer, so a repeated Act
  // reuses the same direction.
  if (!sceneDirection && !sceneDirectionClass.empty()) {
    sceneDirection = SceneClassRegistry::SharedInstance().MakeSceneDirection(sceneDirectionClass);
  }
  // Returning here leaves the director's present direction in place; a null direction is never
  // passed on.
  if (!sceneDirection) {
    LogError(std::string(SceneStepTexts::NoSceneDirectionLog) + " (" + sceneDirectionClass + ")");
    return;
  }
  director.SetSceneDirection(sceneDirection);
}
