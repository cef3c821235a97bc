/*
 * Supplies the values of a body part that the record alone can't give: prices go through the price
 * service together with the part's category, texts through localisation, and owned parts come from
 * the owned-parts service.
 */
#include "model/car_part.h"

#include "foundation/utilities.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"

std::string CarPart::Type() const {
  return std::string(PartTexts::CarPartType);
}
std::string CarPart::PartType() const {
  return std::string(PartTexts::CarPartKind);
}

int32_t CarPart::CoinPrice() const {
  return PartPrices::Get().GetAdjustedPrice(record_.get_coin_price(), PartCategoryID());
}

int32_t CarPart::PointPrice() const {
  return PartPrices::Get().GetAdjustedPrice(record_.get_point_price(), PartCategoryID());
}

// The record's text is only the input of the localisation look-up, so the result can differ from
// Record().get_name().
std::string CarPart::Name() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_name());
}

std::string CarPart::PartDescription() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_part_description());
}

bool CarPart::IsDeprecated() const {
  return PartCategoryID() == 23 || PartCategoryID() == 25;
}

std::shared_ptr<UserPart> CarPart::CreateUserPart() const {
  return OwnedParts::Get().CreateUserCarPart(*this);
}
