// The cars `velocare race` drives, from the loaded static data catalogue: a catalogue car with
// its engine, stock gearing, the stock parts its car and engine records name, and its stock tyre
// and wheel, optionally with further catalogue parts fitted. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/race_car_inputs.h"

struct CatalogueRaceCar {
  int32_t id = 0;
  std::string name;
  RaceCarInputs inputs;
};

// Every catalogue car, in catalogue order; empty when no catalogue is loaded.
std::vector<CatalogueRaceCar> CatalogueRaceCars();

// The catalogue car with that id or model name, or none.
std::optional<CatalogueRaceCar> FindCatalogueRaceCar(std::string_view idOrName);

// Fits a catalogue car part or engine part, replacing the part of its category. False when the
// catalogue has no part of that id.
bool FitCataloguePart(CatalogueRaceCar& car, int32_t partID);
