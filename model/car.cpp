/*
 * Builds a car from its catalogue record and answers what the record alone cannot. The constructor
 * fixes the listing name and base prices once, while sale prices, perk times and availability are
 * worked out again on each call. Engine, class, make, tyres and wheels are found through the
 * catalogues by the ids in the record. Creating an owned car starts from the default colour and
 * ends in the owned-object factory.
 */
#include "model/car.h"
#include "foundation/utilities.h"

#include "foundation/juv_log.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/car_price_rules.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/catalogue_lookup.h"
#include "model/catalogue_texts.h"
#include "model/engine.h"
#include "model/model_math.h"

namespace {

// The base price after the car's running sale.
int32_t SaleAdjusted(int32_t basePrice, int32_t carId) {
  return CarPriceRules::SaleAdjusted(basePrice,
                                     ServiceSlot<CarSalesService>::Get().SaleValueForCarID(carId));
}

}  // namespace

// Base prices are copied out of the record so that SetCoinPrice and SetPointPrice can change them
// while Record() still shows the catalogue values.
Car::Car(const MiniDataTypes::MiniCar& record)
    : record_(record),
      listingName_(DisplayName(record.get_year(), record.get_model())),
      baseCoinPrice_(record.get_coin_price()),
      basePointPrice_(record.get_point_price()) {}

std::string Car::DisplayName(int32_t year, const std::string& model) {
  std::string name = std::to_string(year);
  name += CatalogueTexts::WordSeparator;
  name += model;
  // The cut is a byte length that ends on a whole code point, so resize cannot split a multi-byte
  // character; npos means the name already fits. With the limit of 15, "2015 Roadster Deluxe"
  // becomes "2015 Roadster D" plus the ellipsis.
  const std::size_t cut = ModelMath::CodePointPrefixLength(name, CatalogueTexts::DisplayNameLimit);
  if (cut != std::string::npos) {
    name.resize(cut);
    name += CatalogueTexts::EllipsisSuffix;
  }
  return name;
}

std::string Car::Type() const {
  return std::string(CatalogueTexts::CarType);
}

std::string Car::ListingDescription() const {
  return BusinessExtension::CarBusinessExtension::MakeName(*this);
}

std::string Car::ListingImageFileName() const {
  return std::string(CatalogueTexts::StockCarImagePrefix) + std::to_string(record_.get_car_id());
}

int32_t Car::CoinPriceAdjusted() const {
  return SaleAdjusted(baseCoinPrice_, record_.get_car_id());
}
int32_t Car::PointPriceAdjusted() const {
  return SaleAdjusted(basePointPrice_, record_.get_car_id());
}

int32_t Car::RepairTimeWithStartDate(int64_t startDate) const {
  constexpr int32_t carRepairTimePerk = 4;
  // The perk works on a double, so the result has to be brought back to whole units.
  return ModelMath::TruncateToInt32(ServiceSlot<PerksService>::Get().PerkValueWithDoubleValue(
      static_cast<double>(record_.get_repair_time()), carRepairTimePerk, startDate));
}

std::string Car::Origin() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_origin());
}

int32_t Car::TiresID() const {
  return PartCatalogue::Get().TireIDFromCarIDForSelectedStage(record_.get_car_id(), 0);
}
int32_t Car::WheelsID() const {
  return PartCatalogue::Get().WheelIDFromCarIDForSelectedStage(record_.get_car_id(), 0);
}

std::shared_ptr<model::Engine> Car::Engine() const {
  return CarCatalogue::Get().EngineByEngineID(record_.get_engine_id());
}
std::shared_ptr<::CarClass> Car::CarClass() const {
  return CarCatalogue::Get().CarClassByCarClassID(record_.get_car_class_id());
}
std::shared_ptr<CarMake> Car::Make() const {
  return CarCatalogue::Get().CarMakeByCarMakeID(record_.get_make_id());
}

bool Car::active() const {
  return BusinessExtension::CarBusinessExtension::Purchasable(*this);
}

std::shared_ptr<UserCar> Car::CreateUserDeliverable() const {
  NewUserCar values;
  values.CarID = record_.get_car_id();
  if (const std::shared_ptr<CarColor> color =
          BusinessExtension::CarBusinessExtension::DefaultColor(*this)) {
    // Without a default colour BodyColorID is left as NewUserCar sets it, and the car is still
    // created.
    values.BodyColorID = color->CarColorID();
  } else {
    JUVLog::Warning("Car " + std::to_string(record_.get_car_id()) +
                    " has no default colour: its new owned car gets colour 0");
  }
  values.WrapID = record_.get_wrap_id();
  values.ImgVersion = 0;
  return ServiceSlot<OwnedObjectFactory>::Get().CreateUserCar(values);
}
