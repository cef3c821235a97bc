#include "model/owned_model_classes.h"

#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"

void RegisterOwnedModelClasses() {
  UserCar::RegisterModelClass();
  UserCarRaceStat::RegisterModelClass();
  UserEngine::RegisterModelClass();
  UserGearRatio::RegisterModelClass();
  UserCarPart::RegisterModelClass();
  UserEnginePart::RegisterModelClass();
  UserKit::RegisterModelClass();
  WheelAndTireConfiguration::RegisterModelClass();
  UserWheel::RegisterModelClass();
}
