/*
 * Builds the piece's texts from fixed prefixes and the car id: car 7 gives object id CarPiece_7
 * and image name carpiece_7.
 */
#include "model/car_fragment.h"

#include "model/catalogue_texts.h"

std::string CarPiece::ObjectID() const {
  return std::string(CatalogueTexts::PieceIDPrefix) + std::to_string(record_.get_car_id());
}
std::string CarPiece::Type() const {
  return std::string(CatalogueTexts::CarPieceType);
}
std::string CarPiece::ListingImageFileName() const {
  return std::string(CatalogueTexts::PieceImagePrefix) + std::to_string(record_.get_car_id());
}
