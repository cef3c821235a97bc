// Brand: the catalogue model of a part maker, named by parts and wheels through their
// `brand_id`. Wraps a copy of its `MiniBrand` record. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "model/catalogue_interfaces.h"
#include "records/car_records.h"

// Answers the identity and listing interfaces straight from the copied record, so a brand holds no
// state besides record_. ID, EnumID, ListingID and BrandID all give the same brand_id, and
// ObjectID is that number as text: brand 12 gives "12". The interface getters return strings by
// value, while BrandName, BrandDescription, FieldName and Record hand out references, which must
// not be kept longer than the Brand itself.
class Brand : public IIdentifiableObject, public IListable {
 public:
  Brand() = default;
  explicit Brand(const MiniDataTypes::MiniBrand& record) : record_(record) {}

  const MiniDataTypes::MiniBrand& Record() const { return record_; }

  std::string ObjectID() const override { return std::to_string(record_.get_brand_id()); }
  std::string Type() const override;
  int32_t ID() const override { return record_.get_brand_id(); }
  int32_t EnumID() const override { return record_.get_brand_id(); }
  int32_t ListingID() const override { return record_.get_brand_id(); }
  std::string ListingName() const override { return record_.get_brand_name(); }
  std::string ListingDescription() const override { return record_.get_brand_description(); }
  std::string ListingImageFileName() const override { return record_.get_field_name(); }
  int32_t ListingImageVersion() const override { return 1; }

  int32_t BrandID() const { return record_.get_brand_id(); }
  const std::string& BrandName() const { return record_.get_brand_name(); }
  const std::string& BrandDescription() const { return record_.get_brand_description(); }
  const std::string& FieldName() const { return record_.get_field_name(); }

 private:
  MiniDataTypes::MiniBrand record_;
};
