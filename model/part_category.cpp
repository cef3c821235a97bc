/*
 * Builds a category's id and texts from its record and fetches its parts from the catalogue.
 */
#include "model/part_category.h"

#include "foundation/utilities.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"

std::string PartCategory::ObjectID() const {
  return std::string(PartTexts::PartCategoryIDPrefix) + std::to_string(ID());
}

std::string PartCategory::Type() const {
  return std::string(PartTexts::PartCategoryType);
}

std::string PartCategory::Name() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_name());
}

std::string PartCategory::CategoryDescription() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_category_description());
}

const std::vector<std::shared_ptr<IPart>>& PartCategory::Parts() {
  // The caller gets a reference to this member, so the next read replaces the list under it; copy
  // it to keep it.
  parts_ = PartModelCatalogue::Get().PartsOfPartCategory(ID());
  return parts_;
}
