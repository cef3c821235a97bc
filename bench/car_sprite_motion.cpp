// Car sprite race motion: the per-frame work of the race directions for two cars (race distance,
// placement along the track, wheel rotation and the wheel-spin drift). Goal: under 2 us a car.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "car/sprite/car_sprite.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

// Builds the chain CarPosition, CarSprite, Car, then a pivot per wheel slot holding a wheel and a
// tyre. The lane offset sits on the outermost object, apart from the sprite's own transform.
CarSprite* MakeCar(Engine& engine, float laneX) {
  GameObject* position = engine.CreateGameObject("CarPosition");
  position->transform()->SetPosition({laneX, 0.0f, 0.0f});
  GameObject* object = engine.CreateGameObject("CarSprite");
  object->transform()->SetParent(position->transform(), false);
  GameObject* car = engine.CreateGameObject("Car");
  car->transform()->SetParent(object->transform(), false);
  auto* sprite = object->AddComponent<CarSprite>();
  sprite->carObject = car->handle();
  for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
    GameObject* pivot = engine.CreateGameObject(CarSprite::WheelPivotName(slot));
    pivot->transform()->SetParent(car->transform(), false);
    for (const char* name : {"Wheel", "Tire"}) {
      GameObject* part = engine.CreateGameObject(name);
      part->transform()->SetParent(pivot->transform(), false);
      (std::string(name) == "Wheel" ? sprite->wheelObjects : sprite->tireObjects)[slot] = part->handle();
    }
    sprite->wheelPivots[slot] = pivot->handle();
  }
  sprite->wheelCircumference = 2.1f;
  sprite->frontOffset = 2.05f;
  return sprite;
}

// Calls the sprite's motion methods directly and runs no engine frame, so the engine's own frame
// work stays out of the figure.
void BM_CarSpriteRaceFrameTwoCars(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  const std::array<CarSprite*, 2> cars = {MakeCar(engine, -1.8f), MakeCar(engine, 1.4f)};
  float feet = 0.0f;
  for (auto _ : state) {
    // Grows across iterations, so each pass moves the cars to a new distance instead of repeating
    // the last one.
    feet += 1.0f;
    for (CarSprite* car : cars) {
      car->SetDistanceInFeet(feet);
      // Must follow SetDistanceInFeet: read earlier, distanceInMeters would still hold the
      // previous pass's distance.
      car->SetRacePosition(car->distanceInMeters);
    }
    benchmark::DoNotOptimize(cars[1]->GetRacePosition());
  }
  // Two items a pass make the reported rate one of cars: 1000 passes count as 2000.
  state.SetItemsProcessed(state.iterations() * 2);
  // Two cars, under 2 us each.
  state.counters["goal_us"] = 4;
}
BENCHMARK(BM_CarSpriteRaceFrameTwoCars);

}  // namespace
