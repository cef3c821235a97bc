// The showroom's questions about catalogue cars: whether a car is new (inside its new period and
// not yet viewed), and whether a car, or any car of a make, is on sale. New-ness reads the game
// clock and the preference store; sales are the store's running sales (CarSalesService). Every
// call reads them afresh. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

class Car;

// The store's running car sales (CarSalesService), as the showroom asks them.
namespace ShowroomCarSales {
// The discount of the car's running sale; none without one (an ended sale counts as none).
std::optional<int32_t> SaleForCarID(int32_t carId);
void ClearTemporaryCarSales();
}  // namespace ShowroomCarSales

namespace JUVNewCarHelper {
bool IsThisCarWithinNewPeriod(const Car& car);
bool IsThisCarNew(const Car& car);
bool IsThisCarIDNew(int32_t carId);
bool DoesShowroomHaveNewCar();
bool DoesNewCarExistForMakeID(int32_t makeId);
// Nothing sets the viewed mark: a car stays new for its whole period.
inline void MarkCarAsViewed(const Car& /*car*/) {}
}  // namespace JUVNewCarHelper

namespace JUVSaleCarHelper {
bool IsThisCarOnSale(const Car& car);
bool DoesSaleCarExistForMakeID(int32_t makeId);
}  // namespace JUVSaleCarHelper
