// CarMake: the catalogue model of a car maker. Wraps a copy of its `MiniCarMake` record and keeps
// the list of the make's cars once it has been read. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/catalogue_interfaces.h"
#include "records/car_records.h"

class CarMake : public IIdentifiableObject, public IListable {
 public:
  CarMake() = default;
  explicit CarMake(const MiniDataTypes::MiniCarMake& record) : record_(record) {}

  const MiniDataTypes::MiniCarMake& Record() const { return record_; }

  std::string ObjectID() const override { return std::to_string(record_.get_make_id()); }
  std::string Type() const override;
  int32_t ID() const override { return record_.get_make_id(); }
  int32_t EnumID() const override { return record_.get_make_id(); }
  int32_t ListingID() const override { return record_.get_make_id(); }
  std::string ListingName() const override { return record_.get_name(); }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }

  int32_t MakeID() const { return record_.get_make_id(); }
  const std::string& Name() const { return record_.get_name(); }
  int32_t ThumbVersion() const { return record_.get_thumb_version(); }
  // The make's cars in store-file order, fetched on the first read and kept.
  const std::vector<std::shared_ptr<Car>>& Cars();
  std::string ImageURL() const;
  std::string LargeImageURL() const;
  // Same `name` text (ordinal).
  bool IsEqual(const CarMake& other) const {
    return record_.get_name() == other.record_.get_name();
  }

 private:
  MiniDataTypes::MiniCarMake record_;
  std::optional<std::vector<std::shared_ptr<Car>>> cars_;
};
