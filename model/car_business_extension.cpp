/*
 * Decides how a catalogue car may be sold, painted, fitted and raced, and adds list rules for
 * brands and makes. The functions keep no state: each takes the model object and asks the
 * catalogues, the game clock or the player services for the rest. The choice of currency feeds
 * affordability, and the default part id feeds the default part look-up. Missing catalogue entries
 * lead to fallbacks such as an empty name, a null pointer or a points price, so callers must
 * expect these.
 */
#include "model/car_business_extension.h"

#include "foundation/juv_log.h"
#include "foundation/list_extension.h"
#include "model/brand.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/catalogue_lookup.h"
#include "model/catalogue_texts.h"
#include "model/engine.h"
#include "foundation/game_timer.h"
#include "records/wheel_records.h"

namespace BusinessExtension::CarBusinessExtension {

namespace {

// Gives MakeAndModel and MakeName one place to log a dangling make id; the null is still returned,
// and each caller picks its own fallback.
std::shared_ptr<CarMake> MakeOf(const Car& car) {
  std::shared_ptr<CarMake> make = car.Make();
  if (!make) {
    JUVLog::Warning("Car " + std::to_string(car.CarID()) + " names make " +
                    std::to_string(car.MakeID()) + ", which the catalogue does not hold");
  }
  return make;
}

bool WithinNewPeriod(const Car& car) {
  return ServiceSlot<NewCarPeriodService>::Get().IsThisCarWithinNewPeriod(car);
}

}  // namespace

std::string MakeAndModel(const Car& car) {
  const std::shared_ptr<CarMake> make = MakeOf(car);
  if (!make) return car.Model();
  std::string text = make->Name();
  text += CatalogueTexts::WordSeparator;
  text += car.Model();
  return text;
}

std::string MakeName(const Car& car) {
  const std::shared_ptr<CarMake> make = MakeOf(car);
  return make ? make->Name() : std::string();
}

bool Purchasable(const Car& car) {
  const double now = GameTimer::SharedInstance().GetTime();
  // A date of 0 leaves that side of the window open. Both bounds are exclusive: with start 1000
  // and end 2000 the car is refused at 1000.0, allowed at 1000.5 and refused again at 2000.0.
  if (car.StartDate() != 0 && static_cast<double>(car.StartDate()) >= now) return false;
  if (car.EndDate() != 0 && now >= static_cast<double>(car.EndDate())) return false;
  return car.IsPurchasable();
}

std::shared_ptr<CarColor> DefaultColor(const Car& car) {
  // Both lists are always fetched.
  const CarColorList stock = CarCatalogue::Get().StockCarColorsForCarID(car.CarID());
  const CarColorList global = CarCatalogue::Get().GlobalCarColors();
  if (!stock.empty()) return stock.front();
  if (!global.empty()) return global.front();
  // Callers have to handle null, as Car::CreateUserDeliverable does.
  return nullptr;
}

std::shared_ptr<CarColor> DefaultMysteryBoxCarColor(const Car& car) {
  return DefaultColor(car);
}

std::string UnityDownloadURL(const Car& car) {
  std::string url = ServiceSlot<AssetPathService>::Get().UnityAssetBaseURL();
  url += CatalogueTexts::CarBundlePrefix;
  url += std::to_string(car.CarID());
  url += CatalogueTexts::VersionSeparator;
  // The asset version is part of the address, so a new version of the bundle gets a different URL.
  url += std::to_string(car.AssetVersion());
  return url;
}

std::string UnityEmbeddedAssetURL(const Car& car) {
  const std::string name =
      std::string(CatalogueTexts::CarBundlePrefix) + std::to_string(car.CarID());
  // Here the version travels as its own argument and is not joined to the name, unlike in
  // UnityDownloadURL.
  return ServiceSlot<AssetPathService>::Get().CarAssetLocalURL(name, car.AssetVersion());
}

std::string AssetFileIdentifier(const Car& car) {
  std::string id(CatalogueTexts::CarAssetPrefix);
  id += std::to_string(car.CarID());
  id += CatalogueTexts::GeneralSeparator;
  id += std::to_string(car.AssetVersion());
  return id;
}

std::shared_ptr<::CarClass> CarClass(const Car& car) {
  return car.CarClass();
}
std::shared_ptr<model::Engine> Engine(const Car& car) {
  return car.Engine();
}

bool CanAfford(const Car& car) {
  // CurrencyNumber turns the enum into the int32_t that selects the overload below.
  return CanAfford(car,
                   CurrencyNumber(ShouldPurchaseCarWithGems(car) ? CurrencyType::Gems : CurrencyType::Cash));
}

bool CanAfford(const Car& car, int32_t currency) {
  PlayerService& player = ServiceSlot<PlayerService>::Get();
  switch (currency) {
    case CurrencyNumber(CurrencyType::Cash):
      // Compares with the sale-adjusted price, and a balance equal to it is enough: 500 coins buy
      // a car that costs 500 after its sale.
      return player.Coins() >= car.CoinPriceAdjusted();
    case CurrencyNumber(CurrencyType::Gems):
      return player.Points() >= car.PointPriceAdjusted();
    default:
      return false;
  }
}

bool ShouldPurchaseCarWithGems(const Car& car) {
  if (car.PointsOnly()) return true;
  // The new period is looked up only for cars that carry this flag. Once it has passed, such a car
  // falls through to the campaign rule like the rest.
  if (car.PointsOnlyOnNew() && WithinNewPeriod(car)) return true;
  const std::shared_ptr<::CarClass> carClass = car.CarClass();
  if (!carClass) {
    // Without its class the campaign cannot have been completed: sold for points.
    JUVLog::Warning("Car " + std::to_string(car.CarID()) + " names class " +
                    std::to_string(car.CarClassID()) + ", which the catalogue does not hold");
    return true;
  }
  // Coins are accepted only after the player has completed the campaign of the car's class.
  return !ServiceSlot<PlayerService>::Get().HasCompletedCampaignClass(*carClass);
}

// Ignores the player's campaign progress, so it can be true while ShouldPurchaseCarWithGems still
// asks for points.
bool CarAvailableForCoinsAfterCampaign(const Car& car) {
  if (car.PointsOnly()) return false;
  if (car.PointsOnlyOnNew()) return !WithinNewPeriod(car);
  return true;
}

bool CanRunRace(const Car& car) {
  const std::shared_ptr<model::Engine> engine = car.Engine();
  if (!engine) return false;
  if (engine->GearRatios()->empty()) return false;
  // A curve of 99 points fails and one of 100 passes.
  return engine->TorqueCurve().size() >= 100;
}

// The case numbers are the body-part category ids that callers pass in, so they must stay matched
// to their getters. An empty optional means the category has no part id at all, whereas 0 is an
// ordinary return value.
std::optional<int32_t> DefaultCarPartIDForCategory(const Car& car, int32_t category) {
  switch (category) {
    case 2:
      return car.BlinkersID();
    case 4:
      return car.BodyID();
    case 5:
      return car.BumperID();
    case 6:
      return car.BumperRearID();
    case 7:
      return car.SideTrimEffectsID();
    case 8:
      return car.HeadlightEyelidsID();
    case 9:
      return car.FenderTrimID();
    case 10:
      return car.GrilleID();
    case 11:
      return car.HoodID();
    case 12:
      return car.HoodEffectID();
    case 13:
      return car.CenterScoopsID();
    case 14:
      return car.HoodPinsID();
    case 15:
      return car.HeadlightsID();
    case 16:
      return car.RearEffectID();
    case 17:
      return car.RoofTrimID();
    case 18:
      return car.SideScoopsID();
    case 19:
      return car.SideSkirtsID();
    case 20:
      return car.RearSpoilerID();
    case 21:
      return car.SpringsAndShocksID();
    case 22:
      return car.TaillightsID();
    case 23:
      JUVLog::Error(CatalogueTexts::DeprecatedCategory23Error);
      return std::nullopt;
    case 24:
      return car.TrunkID();
    case 25:
      JUVLog::Error(CatalogueTexts::DeprecatedCategory25Error);
      return std::nullopt;
    case 26:
      return car.GraphicsID();
    default:
      return 0;  // category 3 and anything outside 2 to 26
  }
}

std::shared_ptr<CarPart> GetDefaultCarPartForCategory(const Car& car, int32_t category) {
  const std::optional<int32_t> partId = DefaultCarPartIDForCategory(car, category);
  // Only the deprecated categories stop here. Category 3 yields 0 and still goes to the catalogue,
  // which is asked for part 0.
  if (!partId) return nullptr;
  return PartCatalogue::Get().CarPartByCarPartID(*partId);
}

}  // namespace BusinessExtension::CarBusinessExtension

namespace BusinessExtension::BrandBusinessExtension {

std::vector<std::shared_ptr<IPart>> Parts(const Brand& brand) {
  return PartCatalogue::Get().PartsWithBrandID(brand.BrandID());
}

bool HasNewParts(const Brand& brand) {
  const std::vector<MiniDataTypes::MiniWheel>* wheels = CarCatalogue::Get().WheelRecords();
  // The record list is a pointer and may be null; the brand then counts as having nothing new.
  if (!wheels) return false;
  const double now = GameTimer::SharedInstance().GetTime();
  for (const MiniDataTypes::MiniWheel& wheel : *wheels) {
    // The date must lie strictly after now: a wheel new until 2000 no longer counts at 2000.0.
    if (wheel.get_brand_id() == brand.BrandID() &&
        static_cast<double>(wheel.get_new_until_date()) > now) {
      return true;
    }
  }
  return false;
}

}  // namespace BusinessExtension::BrandBusinessExtension

namespace BusinessExtension::CarMakeBusinessExtension {

std::vector<std::shared_ptr<Car>> OrderedCars(CarMake& make) {
  // Sorts a copy, so the make's own list keeps its order. The key function dereferences each
  // entry, so the list must hold no null cars.
  return ListExtension::CopySorted(
      make.Cars(), [](const std::shared_ptr<Car>& car) { return car->CarID(); }, false);
}

std::vector<std::shared_ptr<Car>> OrderedCarsAvailableForPurchase(CarMake& make) {
  // The clock is read once, before the loop, so that the whole list is judged against the same
  // moment.
  const double now = GameTimer::SharedInstance().GetTime();
  std::vector<std::shared_ptr<Car>> available;
  // Filtering the sorted copy keeps the result in car_id order.
  for (const std::shared_ptr<Car>& car : OrderedCars(make)) {
    if (!car->IsPurchasable()) continue;
    if (car->StartDate() != 0 && static_cast<double>(car->StartDate()) >= now) continue;
    if (car->EndDate() != 0 && static_cast<double>(car->EndDate()) < now) continue;
    available.push_back(car);
  }
  return available;
}

bool HasPurchasableCars(CarMake& make) {
  // Order does not matter for a yes or no answer, so the unsorted list is walked and the first
  // match ends the search.
  for (const std::shared_ptr<Car>& car : make.Cars()) {
    if (CarBusinessExtension::Purchasable(*car)) return true;
  }
  return false;
}

}  // namespace BusinessExtension::CarMakeBusinessExtension
