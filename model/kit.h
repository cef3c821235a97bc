// Kit: the catalogue model of an engine kit, a set of engine parts installed together (a
// turbocharger or supercharger kit) on the one car of its `car_id`. The kit's parts are the
// engine's parts in the child categories of `KitPartsParentCategoryID`. Wraps a copy of its
// `MiniKit` record; prices are the garage's perk-adjusted prices. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/catalogue_interfaces.h"
#include "records/part_records.h"

class UserKit;

class Kit : public ICarUpgradeObject,
            public IIdentifiableObject,
            public IInstallableObject,
            public IListable,
            public IPurchasable,
            public IPartCategorizedObject {
 public:
  Kit() = default;
  explicit Kit(const MiniDataTypes::MiniKit& record) : record_(record) {}

  const MiniDataTypes::MiniKit& Record() const { return record_; }

  // ICarUpgradeObject
  bool IsApplicableToCar(const Car& car) const override;
  // Another kit of the same id; nothing else.
  bool IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const override;
  // "/<category type>/<top-level category id>/<kit type>/<kit id>": the garage hangs kits
  // directly under their top-level category. Empty, with an error logged, when the kit's
  // category chain is broken.
  std::string GeneratePathToCarUpgradeObject() const override;

  // IIdentifiableObject: "Kit_<id>".
  std::string ObjectID() const override;
  std::string Type() const override;
  int32_t ID() const override { return record_.get_kit_id(); }
  int32_t EnumID() const override { return record_.get_kit_id(); }
  int32_t InstallTime() const override { return record_.get_install_time(); }

  // IListable. A kit has no description: the empty text.
  int32_t ListingID() const override { return record_.get_part_category_id(); }
  std::string ListingName() const override { return Name(); }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override { return record_.get_field_name(); }
  int32_t ListingImageVersion() const override { return 1; }

  int32_t CoinPrice() const override;
  int32_t PointPrice() const override;
  int32_t PartCategoryID() const override { return record_.get_part_category_id(); }

  int32_t KitID() const { return record_.get_kit_id(); }
  int32_t CarID() const { return record_.get_car_id(); }
  const std::string& FieldName() const { return record_.get_field_name(); }
  bool InstallByDefault() const { return record_.get_install_by_default(); }
  int32_t KitPartsParentCategoryID() const { return record_.get_kit_parts_parent_category_id(); }
  // Localised when the record holds a localisation key.
  std::string Name() const;

  // A new owned kit of this kit's id; null while no owned-row builder is installed.
  std::shared_ptr<UserKit> CreateUserKit() const;

 private:
  MiniDataTypes::MiniKit record_;
};
