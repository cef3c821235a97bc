/*
 * Joins base URL, wrap id and asset version: wrap 4 at version 2 ends in wraps/wrap_4.png?v=2.
 */
#include "model/car_wrap.h"

#include "model/catalogue_texts.h"
#include "model/model_services.h"

std::string CarWrap::FilePath() const {
  std::string path = ServiceSlot<AssetPathService>::Get().AssetBaseURL();
  path += CatalogueTexts::WrapFilePrefix;
  path += std::to_string(record_.get_car_wrap_id());
  path += CatalogueTexts::WrapVersionPiece;
  path += std::to_string(record_.get_asset_version());
  return path;
}
