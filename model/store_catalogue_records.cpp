/*
 * Resolves an order package's stored description through the static-data localisation lookup.
 */
#include "model/store_catalogue_records.h"

#include "foundation/utilities.h"

std::string OrderPackage::Description() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_description());
}
