// UnitySetWinningCarPositionProcess: tells the scene director which car slot won, at once or
// when a named notification arrives (UnityDirectorCallProcess). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/unity/steps/unity_director_call_process.h"

class UnitySetWinningCarPositionProcess : public UnityDirectorCallProcess {
 public:
  explicit UnitySetWinningCarPositionProcess(int32_t carPosition,
                                             std::string notificationName = "");

  // TorvikConstants.UnityCarPosition, 0-2.
  int32_t carPosition;

 protected:
  void Act(SceneDirector& director) override;
};
