/*
 * Answers what a catalogue part derives from its category and its id; the category is looked up in
 * the catalogue on each call and is not stored in the part.
 */
#include "model/part.h"

#include <optional>
#include <vector>

#include "model/part_category.h"
#include "model/part_category_helper.h"
#include "model/part_lookup.h"

std::shared_ptr<PartCategory> Part::partCategory() const {
  return PartModelCatalogue::Get().PartCategoryByPartCategoryID(PartCategoryID());
}

std::string Part::ListingImageFileName() const {
  const std::shared_ptr<PartCategory> category = partCategory();
  return category ? category->FieldName() : std::string();
}

bool HasObjectID(const ICarUpgradeObject& other, const std::string& objectId) {
  // An upgrade object need not carry an id, so the cast asks at run time; an object without one
  // never matches.
  const auto* identifiable = dynamic_cast<const IIdentifiableObject*>(&other);
  return identifiable && identifiable->ObjectID() == objectId;
}

bool Part::IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const {
  return HasObjectID(other, ObjectID());
}

std::string Part::GeneratePathToCarUpgradeObject() const {
  const std::optional<std::vector<std::shared_ptr<PartCategory>>> chain =
      PartCategoryHelper::CategoryChainToTop(PartCategoryID());
  if (!chain) return "";
  return PartCategoryHelper::PathThroughCategories(*chain, Type(), ID());
}
