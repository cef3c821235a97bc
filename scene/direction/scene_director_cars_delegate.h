// Carries the race's car motion to the two racing cars of a scene: distances, wheel spin, lunges
// (gear changes, launches, nitrous) and the winning car; reads back the gap between them. A car
// slot that is empty, or whose car is gone, is skipped. Positions are UnityCarPosition values;
// only 0 and 1 address a car here. Main thread only.
#pragma once

#include <cstdint>

#include "engine/game_object.h"

class CarSprite;

class SceneDirectorCarsDelegate {
 public:
  SceneDirectorCarsDelegate(CarSprite* car0, CarSprite* car1);

  void UpdateWheelSpin(int32_t position, bool spinning);
  // Feet from the start line of car 0 and car 1.
  void UpdateCarPositions(float car0Feet, float car1Feet);
  void LungeCar(int32_t position, float amount);
  void OnLaunch(int32_t position, float amount) { LungeCar(position, amount); }
  void OnNitrous(int32_t position, float amount) { LungeCar(position, amount); }
  // The winner flag of the car at the position on, the other one's off; other positions change
  // neither.
  void SetWinningCar(int32_t position);
  // Feet between the two cars (each distance converted to feet first); 0 when either is missing.
  float GetDistanceBetweenCars() const;

  const Handle<CarSprite> car0;
  const Handle<CarSprite> car1;

 private:
  CarSprite* At(int32_t position) const;
};
