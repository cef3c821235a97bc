/*
 * Parses a colour's hex text, and tests its material and its car id.
 */
#include "model/car_color_business_extension.h"

#include "foundation/color_extension.h"
#include "model/car.h"
#include "model/car_color.h"

namespace BusinessExtension::CarColorBusinessExtension {

::Color Color(const CarColor& carColor) {
  return ColorExtension::FromHex(carColor.HexValue());
}

bool HasOverrideMaterial(const CarColor& carColor) {
  return !carColor.OverrideMaterial().empty();
}

bool AppliesToCar(const CarColor& carColor, const Car& car) {
  // A colour with car id 7 fits car 7 but not car 9; one with id 0 fits both.
  return carColor.CarID() == 0 || carColor.CarID() == car.CarID();
}

}  // namespace BusinessExtension::CarColorBusinessExtension
