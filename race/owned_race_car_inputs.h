// The race model's inputs for an owned car: the catalogue car and engine of the player's car,
// its own gearing and wear, the catalogue values of the parts a fitting names, the kit, and the
// tyre and wheel (the fitting's, else the car's own). Start-up registers it with
// RaceCarPerformanceModel::Register(BuildOwnedRaceCarInputs). Main thread only.
#pragma once

#include <optional>

#include "model/performance_car.h"
#include "model/user_car.h"
#include "race/race_car_inputs.h"

// Nothing (logged) when the catalogue lacks the car or its engine, or the car has no engine.
std::optional<RaceCarInputs> OwnedRaceCarInputs(const UserCar& car,
                                                const BusinessExtension::PerformanceFitting& fitting);
// The same for a PerformanceCar that is a UserCarPerformanceCar; nothing (logged) for another.
std::optional<RaceCarInputs> BuildOwnedRaceCarInputs(
    const BusinessExtension::PerformanceCar& car,
    const BusinessExtension::PerformanceFitting& fitting);
