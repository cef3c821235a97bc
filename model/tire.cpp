/*
 * Answers a tyre row's identity, path, name and purchase questions by handing the ids in its
 * record to the part helpers, the catalogue and the owned parts.
 */
#include "model/tire.h"

#include "model/part_category_helper.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"

bool TireToCar::IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const {
  return HasObjectID(other, ObjectID());
}

// The last pair holds the tyre id alone, so rows of one tyre on two cars share a path although
// their object ids differ.
std::string TireToCar::GeneratePathToCarUpgradeObject() const {
  const auto chain = PartCategoryHelper::CategoryChainToTop(TireCategoryID);
  if (!chain) return "";
  return PartCategoryHelper::PathThroughCategories(*chain, Type(), ID());
}

std::string TireToCar::ObjectID() const {
  return GetCompositeID(record_.get_tire_id(), record_.get_car_id());
}

std::string TireToCar::Type() const {
  return std::string(PartTexts::TireToCarType);
}

std::string TireToCar::GetTireName() const {
  const std::shared_ptr<Tire> tire = PartModelCatalogue::Get().TireByTireID(record_.get_tire_id());
  return tire ? tire->Name() : std::string();
}

// Order matters: tyre 12 on car 7 gives "12_7", not "7_12".
std::string TireToCar::GetCompositeID(int32_t first, int32_t second) {
  return PartTexts::CompositeID(first, second);
}

std::shared_ptr<UserTire> TireToCar::CreateUserTire() const {
  return OwnedParts::Get().CreateUserTire(*this);
}
