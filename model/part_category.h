// PartCategory: one node of the tree in which the upgrade catalogue files its parts. Wraps a
// copy of its `MiniPartCategory` record; a category's parent is the category whose id is its
// `ParentPartCategoryID` (0 or less for a top-level category). Built once per load by the
// part-category library and shared. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/catalogue_interfaces.h"
#include "records/part_records.h"

class IPart;

class PartCategory : public IIdentifiableObject, public IListable {
 public:
  PartCategory() = default;
  explicit PartCategory(const MiniDataTypes::MiniPartCategory& record) : record_(record) {}

  const MiniDataTypes::MiniPartCategory& Record() const { return record_; }

  // "PartCategory_<id>".
  std::string ObjectID() const override;
  std::string Type() const override;
  int32_t ID() const override { return record_.get_part_category_id(); }
  int32_t EnumID() const override { return 1; }

  int32_t ListingID() const override { return record_.get_part_category_id(); }
  std::string ListingName() const override { return Name(); }
  std::string ListingDescription() const override { return CategoryDescription(); }
  std::string ListingImageFileName() const override { return record_.get_img_filename(); }
  int32_t ListingImageVersion() const override { return 1; }

  int32_t PartCategoryID() const { return record_.get_part_category_id(); }
  int32_t ParentPartCategoryID() const { return record_.get_parent_part_category_id(); }
  int32_t PartCategoryType() const { return record_.get_part_category_type(); }
  bool IsKit() const { return record_.get_is_kit(); }
  bool Upgradable() const { return record_.get_upgradable(); }
  // Localised when the record holds a localisation key.
  std::string Name() const;
  std::string CategoryDescription() const;
  const std::string& FieldName() const { return record_.get_field_name(); }
  const std::string& ImageFileName() const { return record_.get_img_filename(); }
  int32_t AssetVersion() const { return record_.get_asset_version(); }

  // Asks the catalogue on every read for the body and engine parts filed here and keeps the
  // answer; a value set is kept until the next read.
  const std::vector<std::shared_ptr<IPart>>& Parts();
  void SetParts(std::vector<std::shared_ptr<IPart>> parts) { parts_ = std::move(parts); }

 private:
  MiniDataTypes::MiniPartCategory record_;
  std::vector<std::shared_ptr<IPart>> parts_;
};
