// CarPiece: the catalogue model of the collectable pieces of one car: how many the player needs
// to own the car. Wraps a copy of its `MiniCarPiece` record. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "model/catalogue_interfaces.h"
#include "records/car_records.h"

class CarPiece : public IIdentifiableObject, public IListable {
 public:
  CarPiece() = default;
  explicit CarPiece(const MiniDataTypes::MiniCarPiece& record) : record_(record) {}

  const MiniDataTypes::MiniCarPiece& Record() const { return record_; }

  // The piece prefix and the car id, so pieces of two cars never share an id.
  std::string ObjectID() const override;
  std::string Type() const override;
  int32_t ID() const override { return record_.get_car_id(); }
  int32_t EnumID() const override { return record_.get_car_id(); }
  int32_t ListingID() const override { return record_.get_car_id(); }
  std::string ListingName() const override { return ""; }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }

  int32_t CarID() const { return record_.get_car_id(); }
  int32_t NumberOfPieces() const { return record_.get_number_of_pieces(); }
  std::string ImageURL() const { return ""; }
  std::string LargeImageURL() const { return ""; }
  bool IsEqual(const CarPiece& other) const {
    return record_.get_car_id() == other.record_.get_car_id();
  }

 private:
  MiniDataTypes::MiniCarPiece record_;
};
