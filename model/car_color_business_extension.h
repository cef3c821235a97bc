// The rules over paint colours: the engine colour of the hex value, the override material, and
// which cars a colour serves. Stateless. Main thread only.
#pragma once

#include "foundation/color.h"

class Car;
class CarColor;

namespace BusinessExtension::CarColorBusinessExtension {

// The colour parsed from `hex_value`.
::Color Color(const CarColor& carColor);
// `override_material` is not empty.
bool HasOverrideMaterial(const CarColor& carColor);
// The car's own colours and the colours of every car (record `car_id` 0).
bool AppliesToCar(const CarColor& carColor, const Car& car);

}  // namespace BusinessExtension::CarColorBusinessExtension
