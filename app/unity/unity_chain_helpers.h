// Small helpers the engine bridge's chain builders share: the player's current car, appending a
// step, the car material name every car load passes and a racer's car load for a race. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/abstract_process.h"
#include "app/unity/steps/unity_load_ss_user_car_process.h"
#include "app/unity/unity_texts.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"

namespace unitychains {

inline std::shared_ptr<UserCar> PlayersCurrentCar() {
  return BusinessExtension::UserBusinessExtension::CurrentUserCar(
      UserDataManager::SharedInstance().User().get());
}

inline void Add(EmptyParentProcess& chain, std::shared_ptr<AbstractProcess> step) {
  chain.AddChildProcess(std::move(step));
}

inline std::string CarMaterial() {
  return std::string(UnityTexts::CarMaterialName);
}

// A race-ready racer's car load at its place on the start line, with progress reports.
inline std::shared_ptr<UnityLoadSSUserCarProcess> RaceCar(std::shared_ptr<SSUserCar> car, int32_t position) {
  return std::make_shared<UnityLoadSSUserCarProcess>(std::move(car), position, CarMaterial(),
                                                     std::string(UnityTexts::RaceEnvironmentName), true);
}

}  // namespace unitychains
