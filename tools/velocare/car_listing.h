// The catalogue cars as `velocare data` prints them: make, class, engine, peak horsepower of the
// engine's stock torque table, and prices.
#pragma once

#include <cstdio>

void PrintCatalogueCars(std::FILE* out);
