/*
 * Derives braking from TrapSpeed, which must be set first: 120 mph gives -16 ft/s², 60 or less
 * gives -8.
 */
#include "race/race_car_model.h"

#include "race/race_math.h"

void RaceCarModel::SetBrakeDeceleration() {
  BrakeDeceleration = -0.2 * RaceMath::Max(40.0, TrapSpeed / 1.5);
}
