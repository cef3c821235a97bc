// The speed rating a catalogue car shows on its class badge: a computer player's car of that
// catalogue car is made with one of the given stock colours, read and removed again.
#pragma once

#include <optional>

#include "model/catalogue_lookup.h"

class Car;

std::optional<double> SpeedRatingOfCatalogueCar(const Car& car, const CarColorList& stockColors);
