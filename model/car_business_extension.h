// The game rules over catalogue cars, makes, brands and colours: sale-adjusted prices, the
// purchase window, currency choice and affordability, the default colour and default parts, the
// names and URLs of a car's asset bundle, and whether a car can race. Stateless functions taking
// the object first; every call reads the clock, sales, balances and catalogue afresh. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/currency_type.h"

class Brand;
class Car;
class CarClass;
class CarColor;
class CarMake;
class CarPart;
namespace model {
class Engine;
}
class IPart;


namespace BusinessExtension::CarBusinessExtension {

// "<make name> <model>"; the model alone, with a warning, when the make is missing.
std::string MakeAndModel(const Car& car);
// The make's name; empty, with a warning, when the make is missing.
std::string MakeName(const Car& car);
// Inside the purchase window and `is_purchasable`.
bool Purchasable(const Car& car);
// The car's first stock colour, else the first colour of every car, else null.
std::shared_ptr<CarColor> DefaultColor(const Car& car);
std::shared_ptr<CarColor> DefaultMysteryBoxCarColor(const Car& car);
std::string UnityDownloadURL(const Car& car);
std::string UnityEmbeddedAssetURL(const Car& car);
std::string AssetFileIdentifier(const Car& car);
std::shared_ptr<::CarClass> CarClass(const Car& car);
std::shared_ptr<model::Engine> Engine(const Car& car);
// Enough of the currency the car must be bought with.
bool CanAfford(const Car& car);
// Enough of the given currency; false for any currency but coins and points.
bool CanAfford(const Car& car, int32_t currency);
// The car must be bought with points.
bool ShouldPurchaseCarWithGems(const Car& car);
// The car can ever be bought with coins.
bool CarAvailableForCoinsAfterCampaign(const Car& car);
// The engine has at least one gear ratio and at least 100 torque points.
bool CanRunRace(const Car& car);
// The car's default part id for a body-part category: 0 for category 3 and values outside 2 to
// 26; none, with an error logged, for the deprecated categories 23 and 25.
std::optional<int32_t> DefaultCarPartIDForCategory(const Car& car, int32_t category);
// The car's default part for a body-part category, or null.
std::shared_ptr<CarPart> GetDefaultCarPartForCategory(const Car& car, int32_t category);
template <class TCategory>
requires std::is_enum_v<TCategory> std::shared_ptr<CarPart> GetDefaultCarPartForCategory(
    const Car& car, TCategory category) {
  return GetDefaultCarPartForCategory(car, static_cast<int32_t>(category));
}

}  // namespace BusinessExtension::CarBusinessExtension

namespace BusinessExtension::BrandBusinessExtension {

// The brand's car parts, then its engine parts.
std::vector<std::shared_ptr<IPart>> Parts(const Brand& brand);
// A wheel of the brand is new now (only wheels count).
bool HasNewParts(const Brand& brand);

}  // namespace BusinessExtension::BrandBusinessExtension

namespace BusinessExtension::CarMakeBusinessExtension {

// A new list of the make's cars by `car_id`.
std::vector<std::shared_ptr<Car>> OrderedCars(CarMake& make);
// Those of OrderedCars that can be bought now; a car at exactly its `end_date` is kept.
std::vector<std::shared_ptr<Car>> OrderedCarsAvailableForPurchase(CarMake& make);
bool HasPurchasableCars(CarMake& make);

}  // namespace BusinessExtension::CarMakeBusinessExtension
