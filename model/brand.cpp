/*
 * Supplies the type name of a brand as a fresh string.
 */
#include "model/brand.h"

#include "model/catalogue_texts.h"

std::string Brand::Type() const {
  return std::string(CatalogueTexts::BrandType);
}
