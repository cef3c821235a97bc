#include "model/engine_part.h"

#include "foundation/utilities.h"
#include "model/car.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"

std::string EnginePart::Type() const {
  return std::string(PartTexts::EnginePartType);
}
std::string EnginePart::PartType() const {
  return std::string(PartTexts::EnginePartKind);
}

int32_t EnginePart::CoinPrice() const {
  return PartPrices::Get().GetAdjustedPrice(record_.get_coin_price(), PartCategoryID());
}

int32_t EnginePart::PointPrice() const {
  return PartPrices::Get().GetAdjustedPrice(record_.get_point_price(), PartCategoryID());
}

bool EnginePart::IsApplicableToCar(const Car& car) const {
  return car.Record().get_engine_id() == record_.get_engine_id();
}

std::string EnginePart::Name() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_name());
}

std::string EnginePart::PartDescription() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_part_description());
}

std::shared_ptr<UserPart> EnginePart::CreateUserPart() const {
  return OwnedParts::Get().CreateUserEnginePart(*this);
}
