/*
 * Turns a starter pack's items into a car offer and builds an owned car, and from that the race
 * server's record, when asked. The offer keeps ids for car and paint but resolved objects for
 * parts, wheel and tyre; the ids are looked up when the car is built. Building goes through a
 * replaceable service, so results can be null.
 */
#include "model/reward_packages.h"

#include <utility>

#include "model/car.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine_part.h"
#include "model/extra_login_info.h"
#include "model/inventory_catalogue.h"
#include "model/part_lookup.h"
#include "model/store_catalogue_records.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/wheel.h"

CustomCar::CustomCar(std::shared_ptr<::StarterPack> pack) : StarterPack(std::move(pack)) {
  // From here on StarterPack is the member, as the parameter has been moved from. A null pack
  // leaves every default in place.
  if (!StarterPack) return;
  ExpirationDate = StarterPack->EndDate;
  PointPrice = static_cast<float>(StarterPack->OriginalPrice);
  // Only the gem prices come from the pack; both coin prices stay 0.
  PointPriceAdjusted = static_cast<float>(StarterPack->DiscountPrice);
  if (!StarterPack->StarterPackItems) return;
  using Kind = Item::AwardableEnum;
  for (const auto& item : *StarterPack->StarterPackItems) {
    if (!item) continue;
    switch (item->ItemType) {
      case Kind::Car:
        // Stored without a catalogue check, like the paint id below. Car, paint and boosts
        // overwrite, while car parts and engine parts add up.
        CarID = item->ItemID;
        break;
      case Kind::CarPart:
        if (auto part = PartCatalogue::Get().CarPartByCarPartID(item->ItemID)) {
          CarParts.push_back(std::move(part));
        }
        break;
      case Kind::EnginePart:
        if (auto part = InventoryCatalogue::Get().EnginePartByEnginePartID(item->ItemID)) {
          EngineParts.push_back(std::move(part));
        }
        break;
      case Kind::Wheel:
        // The id names a wheel reward; one the catalogue lacks leaves the wheel as it was.
        if (const auto reward = InventoryCatalogue::Get().WheelRewardByWheelRewardID(item->ItemID)) {
          if (auto wheel = PartModelCatalogue::Get().WheelByWheelID(reward->WheelID())) {
            // Set only once the wheel itself is found, so size and wheel change together. A reward
            // whose wheel is unknown keeps the earlier pair.
            WheelSize = reward->Size();
            Wheels = std::move(wheel);
          }
        }
        break;
      case Kind::Tire:
        if (auto tire = PartModelCatalogue::Get().TireByTireID(item->ItemID)) Tires = std::move(tire);
        break;
      case Kind::Paint:
        BodyColorID = item->ItemID;
        break;
      case Kind::Boosts:
        // A second boost item replaces the count: quantities 5 and then 3 leave 3, not 8.
        BoostLeft = item->Quantity;
        break;
      default:
        break;
    }
  }
}

// An offer made this way has no pack, and its prices, boosts and expiry date stay 0.
CustomCar::CustomCar(int32_t carId, int32_t bodyColorId,
                     const std::vector<std::shared_ptr<CarPart>>& carParts,
                     const std::vector<std::shared_ptr<EnginePart>>& engineParts,
                     std::shared_ptr<::Wheel> wheel, int32_t wheelSize, std::shared_ptr<::Tire> tire)
    : CarParts(carParts),
      EngineParts(engineParts),
      Wheels(std::move(wheel)),
      Tires(std::move(tire)),
      CarID(carId),
      BodyColorID(bodyColorId),
      WheelSize(wheelSize) {}

std::shared_ptr<::Car> CustomCar::Car() const {
  return CarCatalogue::Get().CarByCarID(CarID);
}

std::shared_ptr<::UserCar> CustomCar::UserCar() {
  // Without a car id nothing is built, and a car given through SetUserCar is returned as it is.
  if (CarID <= 0) return userCar_;
  CustomCarParts parts;
  // The car and colour may be null when the catalogue lacks them; they are passed on unchecked, so
  // a builder has to cope with that.
  parts.car = Car();
  parts.color = InventoryCatalogue::Get().CarColorForCarColorID(BodyColorID);
  parts.carParts = CarParts;
  parts.engineParts = EngineParts;
  parts.wheel = Wheels;
  parts.wheelSize = WheelSize;
  parts.tire = Tires;
  // A null from the builder also replaces the last car built.
  userCar_ = CustomCarBuilder::Get().BuildUserCar(parts);
  return userCar_;
}

std::shared_ptr<SSUserCar> CustomCar::SsUserCar() {
  if (CarID <= 0) return ssUserCar_;
  // This builds a new owned car too and replaces the stored one, so a pointer from an earlier
  // UserCar() call is no longer the car this record describes.
  const std::shared_ptr<::UserCar> car = UserCar();
  ssUserCar_ = car ? CustomCarBuilder::Get().SsUserCarForUserCar(*car) : nullptr;
  return ssUserCar_;
}

void CarRelatedPayload::RegisterModelClass() {
  // The mapped names differ from the members for the balances: "Coins" fills CoinsBalance and
  // "Points" fills PointsBalance.
  ModelClassBuilder<CarRelatedPayload>("CarRelatedPayload")
      .Property("UserCar", &CarRelatedPayload::UserCar)
      .Property("Coins", &CarRelatedPayload::CoinsBalance)
      .Property("Points", &CarRelatedPayload::PointsBalance)
      .Register();
}
