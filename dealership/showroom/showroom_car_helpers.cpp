/*
 * Answers the showroom's badge questions by going to the sales service, the new-period service and
 * the catalogue on each call. The make-wide and showroom-wide checks walk the catalogue in order,
 * skip empty entries and stop at the first car that passes the single-car check, so a miss costs a
 * full walk.
 */
#include "dealership/showroom/showroom_car_helpers.h"

#include <string>

#include "dealership/showroom/showroom_texts.h"
#include "engine/player_prefs.h"
#include "foundation/game_timer.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/model_services.h"
#include "staticdata/static_data_manager.h"

namespace ShowroomCarSales {

std::optional<int32_t> SaleForCarID(int32_t carId) {
  return ServiceSlot<CarSalesService>::Get().SaleValueForCarID(carId);
}

void ClearTemporaryCarSales() { ServiceSlot<CarSalesService>::Get().ClearTemporaryCarSales(); }

}  // namespace ShowroomCarSales

namespace JUVNewCarHelper {

bool IsThisCarWithinNewPeriod(const Car& car) {
  return ServiceSlot<NewCarPeriodService>::Get().IsThisCarWithinNewPeriod(car);
}

// Purchasability, the end date and the viewed mark are tested in that order, and the first failure
// settles it. With an end date of 1000 the car is new at clock 999 and no longer new at 1000.
bool IsThisCarNew(const Car& car) {
  if (!BusinessExtension::CarBusinessExtension::Purchasable(car)) return false;
  const int64_t newUntil = car.IsNewUntilDate();
  if (newUntil == 0 || GameTimer::SharedInstance().GetTime() >= static_cast<double>(newUntil)) {
    return false;
  }
  const std::string key = std::string(ShowroomTexts::NewCarViewedKeyPrefix) + std::to_string(car.CarID());
  // A missing key, or a stored value of 0 or less, leaves the car new.
  return !(PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) > 0);
}

bool IsThisCarIDNew(int32_t carId) {
  const auto car = StaticDataManager::SharedInstance().CarByCarID(carId);
  // An id that the catalogue does not know counts as not new.
  return car && IsThisCarNew(*car);
}

bool DoesShowroomHaveNewCar() {
  for (const auto& car : StaticDataManager::SharedInstance().Cars()) {
    if (car && IsThisCarNew(*car)) return true;
  }
  return false;
}

bool DoesNewCarExistForMakeID(int32_t makeId) {
  for (const auto& car : StaticDataManager::SharedInstance().Cars()) {
    if (car && car->MakeID() == makeId && IsThisCarNew(*car)) return true;
  }
  return false;
}

}  // namespace JUVNewCarHelper

namespace JUVSaleCarHelper {

bool IsThisCarOnSale(const Car& car) { return ShowroomCarSales::SaleForCarID(car.CarID()).has_value(); }

bool DoesSaleCarExistForMakeID(int32_t makeId) {
  for (const auto& car : StaticDataManager::SharedInstance().Cars()) {
    if (car && car->MakeID() == makeId && IsThisCarOnSale(*car)) return true;
  }
  return false;
}

}  // namespace JUVSaleCarHelper
