// UnitySetSceneDirectorProcess: hands the scene director a new scene direction, at once or when
// a named notification arrives (UnityDirectorCallProcess). The direction is given, or made by
// class name through the scene layer's registry when the call is made; an unregistered name is
// logged and the step completes. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/unity/steps/unity_director_call_process.h"

class AbstractSceneDirection;

class UnitySetSceneDirectorProcess : public UnityDirectorCallProcess {
 public:
  explicit UnitySetSceneDirectorProcess(std::string sceneDirectionClass,
                                        std::string notificationName = "");
  explicit UnitySetSceneDirectorProcess(std::shared_ptr<AbstractSceneDirection> sceneDirection,
                                        std::string notificationName = "");

  // A class name of SceneClassRegistry (empty when the direction was given).
  std::string sceneDirectionClass;
  std::shared_ptr<AbstractSceneDirection> sceneDirection;

  // The handler's second name.
  void notficationReceived() { notificationReceived(); }

 protected:
  void Act(SceneDirector& director) override;
};
