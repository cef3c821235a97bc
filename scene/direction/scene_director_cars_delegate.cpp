/*
 * Routes race events to the two racing cars through handles, so an event for a destroyed car or an
 * unknown position does nothing. Distances arrive in feet, while the gap is worked out from the
 * metres kept on the cars.
 */
#include "scene/direction/scene_director_cars_delegate.h"

#include <cmath>

#include "car/sprite/car_sprite.h"

SceneDirectorCarsDelegate::SceneDirectorCarsDelegate(CarSprite* car0_, CarSprite* car1_)
    : car0(ObjectMap::HandleOf(car0_)), car1(ObjectMap::HandleOf(car1_)) {}

CarSprite* SceneDirectorCarsDelegate::At(int32_t position) const {
  if (position == 0) return car0.Get();
  if (position == 1) return car1.Get();
  return nullptr;
}

void SceneDirectorCarsDelegate::UpdateWheelSpin(int32_t position, bool spinning) {
  if (CarSprite* car = At(position)) car->AnimateWheelSpin(spinning);
}

void SceneDirectorCarsDelegate::UpdateCarPositions(float car0Feet, float car1Feet) {
  if (CarSprite* car = car0.Get()) car->SetDistanceInFeet(car0Feet);
  if (CarSprite* car = car1.Get()) car->SetDistanceInFeet(car1Feet);
}

void SceneDirectorCarsDelegate::LungeCar(int32_t position, float amount) {
  if (CarSprite* car = At(position)) car->CarLunge(amount);
}

void SceneDirectorCarsDelegate::SetWinningCar(int32_t position) {
  // Without this check, position 2 would clear both flags. Position 1 sets car 0 to false and car
  // 1 to true.
  if (position != 0 && position != 1) return;
  if (CarSprite* car = car0.Get()) car->isWinner = position == 0;
  if (CarSprite* car = car1.Get()) car->isWinner = position == 1;
}

float SceneDirectorCarsDelegate::GetDistanceBetweenCars() const {
  const CarSprite* a = car0.Get();
  const CarSprite* b = car1.Get();
  if (!a || !b) return 0.0f;
  constexpr float kFeet = static_cast<float>(CarSprite::kFeetPerMetre);
  // The sign is dropped: cars at 97 and 100 metres give about 9.84 feet whichever leads.
  return std::fabs(a->distanceInMeters * kFeet - b->distanceInMeters * kFeet);
}
