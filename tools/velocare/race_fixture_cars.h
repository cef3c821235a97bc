// Two built-in cars for `velocare race` while the client has no catalogue to load: a
// naturally aspirated rear-drive V8 coupe and a turbocharged all-wheel-drive hatch, each with a
// few fitted parts, a tyre, a wheel and a nitrous kit.
#pragma once

#include <string>
#include <vector>

#include "race/race_car_inputs.h"

struct RaceFixtureCar {
  int32_t id = 0;
  std::string name;
  RaceCarInputs inputs;
};

const std::vector<RaceFixtureCar>& RaceFixtureCars();
