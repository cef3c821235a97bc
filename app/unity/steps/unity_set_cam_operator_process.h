// UnitySetCamOperatorProcess: hands the scene director a new camera operator, at once or when a
// named notification arrives (UnityDirectorCallProcess). The operator is given, or made by class
// name through the scene layer's registry when the call is made; an unregistered name is logged
// and the step completes. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/unity/steps/unity_director_call_process.h"

class AbstractCamOperator;

class UnitySetCamOperatorProcess : public UnityDirectorCallProcess {
 public:
  explicit UnitySetCamOperatorProcess(std::string camOperatorClass,
                                      std::string notificationName = "");
  explicit UnitySetCamOperatorProcess(std::shared_ptr<AbstractCamOperator> camOperator,
                                      std::string notificationName = "");

  // A class name of SceneClassRegistry (empty when the operator was given).
  std::string camOperatorClass;
  // The operator handed over (made from the class name at the call when not given).
  std::shared_ptr<AbstractCamOperator> camOperator;

 protected:
  void Act(SceneDirector& director) override;
};
