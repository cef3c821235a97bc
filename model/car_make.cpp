/*
 * Builds a make's image name and URLs from its record, and reads its car list from the catalogue
 * on demand.
 */
#include "model/car_make.h"

#include "model/catalogue_lookup.h"
#include "model/catalogue_texts.h"

std::string CarMake::Type() const {
  return std::string(CatalogueTexts::CarMakeType);
}

std::string CarMake::ListingImageFileName() const {
  return std::string(CatalogueTexts::MakeImagePrefix) + std::to_string(record_.get_make_id());
}

const std::vector<std::shared_ptr<Car>>& CarMake::Cars() {
  // An empty answer is kept too, so the first read has to come after the catalogue look-ups are
  // installed.
  if (!cars_) cars_ = CarCatalogue::Get().CarsWithMakeID(record_.get_make_id());
  return *cars_;
}

namespace {
// Make 12 at thumb version 3 gives the base URL followed by makes/make_12_small.png?v=3, so a new
// version changes the URL.
std::string MakeImage(const MiniDataTypes::MiniCarMake& record, std::string_view sizePiece) {
  std::string url = ServiceSlot<AssetPathService>::Get().UnityAssetBaseURL();
  url += CatalogueTexts::MakeImageURLPrefix;
  url += std::to_string(record.get_make_id());
  url += sizePiece;
  url += std::to_string(record.get_thumb_version());
  return url;
}
}  // namespace

std::string CarMake::ImageURL() const {
  return MakeImage(record_, CatalogueTexts::MakeSmallImagePiece);
}
std::string CarMake::LargeImageURL() const {
  return MakeImage(record_, CatalogueTexts::MakeLargeImagePiece);
}
