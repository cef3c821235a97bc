// Small helpers the engine bridge's chain builders share: the player's current car, appending a
// step, and the car material name every car load passes. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/abstract_process.h"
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

}  // namespace unitychains
