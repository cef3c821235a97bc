/*
 * Supplies the director-call step with one action, passing on the slot number.
 */
#include "app/unity/steps/unity_set_winning_car_position_process.h"

#include <utility>

#include "scene/direction/scene_director.h"

UnitySetWinningCarPositionProcess::UnitySetWinningCarPositionProcess(int32_t carPosition,
                                                                     std::string notificationName)
    : UnityDirectorCallProcess("UnitySetWinningCarPositionProcess", std::move(notificationName)),
      carPosition(carPosition) {}

void UnitySetWinningCarPositionProcess::Act(SceneDirector& director) {
  // The number is not checked here, so the caller must keep it within 0 to 2.
  director.SetWinningCar(carPosition);
}
