// The records of the drivers' challenge: the challenge car upgraded to a catalogue stage
// (DCCarInfo with its engine's DCEngineInfo), the error code type of the race look-up, and the
// car-loading record of the engine bridge. Plain records; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "model/race_car_data.h"

class Car;
class CarPart;
class EnginePart;
class Kit;
class TireToCar;
class WheelToCar;

// No value is produced: the type is part of the race look-up's interface only.
enum class DriversChallengeGetRaceErrorCode : int32_t { None = 0 };

struct DCEngineInfo {
  std::map<int32_t, std::shared_ptr<EnginePart>> EnginePartsDictionary;  // by part category
  std::shared_ptr<Kit> ForcedInductionKit;
};

struct DCCarInfo {
  std::map<int32_t, std::shared_ptr<CarPart>> CarPartsDictionary;  // by part category
  DCEngineInfo dcEngineInfo;
  std::shared_ptr<WheelToCar> dcWheel;
  std::shared_ptr<TireToCar> dcTire;
  RaceCarData raceCarData;
  int32_t dcWheelSize = 0;  // never filled
};

struct DriversChallengeUnityCarLoadingInfo {
  enum class DriversChallengeUnityCarLoadingState : int32_t { NotLoaded = 0 };
  std::shared_ptr<Car> car;
  int32_t Stage = 0;
  DriversChallengeUnityCarLoadingState State = DriversChallengeUnityCarLoadingState::NotLoaded;
};
