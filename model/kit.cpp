/*
 * Answers for a kit from its one copied record, passing the record's values to the shared
 * category, price, text and owned-part look-ups on each call. Nothing is cached here, so a changed
 * look-up shows in the next answer.
 */
#include "model/kit.h"

#include "foundation/juv_log.h"
#include "foundation/utilities.h"
#include "model/car.h"
#include "model/part_category.h"
#include "model/part_category_helper.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"

bool Kit::IsApplicableToCar(const Car& car) const {
  return car.Record().get_car_id() == record_.get_car_id();
}

// An object of another class fails the cast and gives false before ids are compared, so a part
// with id 7 never equals kit 7.
bool Kit::IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const {
  const auto* kit = dynamic_cast<const Kit*>(&other);
  return kit && kit->KitID() == KitID();
}

// Just the front of the chain goes into the path, so a kit filed three categories deep gets a path
// with one category, like a kit filed at the top.
std::string Kit::GeneratePathToCarUpgradeObject() const {
  const auto chain = PartCategoryHelper::CategoryChainToTop(PartCategoryID());
  if (!chain) return "";
  return PartCategoryHelper::PathThroughCategories({chain->front()}, Type(), ID());
}

std::string Kit::ObjectID() const {
  return std::string(PartTexts::KitIDPrefix) + std::to_string(record_.get_kit_id());
}

std::string Kit::Type() const {
  return std::string(PartTexts::KitType);
}

int32_t Kit::CoinPrice() const {
  return PartPrices::Get().GetAdjustedPrice(record_.get_coin_price(), PartCategoryID());
}

int32_t Kit::PointPrice() const {
  return PartPrices::Get().GetAdjustedPrice(record_.get_point_price(), PartCategoryID());
}

std::string Kit::Name() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_name());
}

std::shared_ptr<UserKit> Kit::CreateUserKit() const {
  return OwnedParts::Get().CreateUserKit(record_.get_kit_id());
}
