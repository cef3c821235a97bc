// The fourteen node kinds of the garage trees: the root, the paint category and a category's
// pro-parts group (fixed groupings that list themselves), the part categories (with the forced-
// induction and nitrous-kit families, locked until the car's engine has their kit fitted), and
// the leaves: body and engine parts, kits, tyre and wheel rows for the car, wheel brands and
// paint colours. A node keeps the catalogue object it wraps (shared with the static data
// libraries) and never the car: every locking rule asks for the current car. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "garage/tree/vc_garage_upgrade_base_tree_node.h"

class Brand;
class CarColor;
class CarPart;
class EnginePart;
class Kit;
class Part;
class PartCategory;
class TireToCar;
class WheelToCar;

// A fixed grouping that is its own listing.
class VCGarageSelfListingTreeNode : public VCGarageUpgradeBaseTreeNode,
                                    public IIdentifiableObject,
                                    public IListable {
 public:
  std::string ObjectID() const override { return std::to_string(id_); }
  std::string Type() const override { return std::string(type_); }
  int32_t ID() const override { return id_; }
  int32_t EnumID() const override { return 0; }
  int32_t ListingID() const override { return id_; }
  std::string ListingName() const override { return std::string(name_); }
  std::string ListingDescription() const override { return std::string(description_); }
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 1; }

  GarageListable ListableItem() const override { return {this, this}; }

 protected:
  VCGarageSelfListingTreeNode(int32_t id, std::string_view type, std::string_view name,
                              std::string_view description)
      : id_(id), type_(type), name_(name), description_(description) {}

 private:
  int32_t id_;
  std::string_view type_;
  std::string_view name_;
  std::string_view description_;
};

class VCGarageUpgradeRootTreeNode : public VCGarageSelfListingTreeNode {
 public:
  VCGarageUpgradeRootTreeNode();
};

class VCGarageUpgradeCarColorCategoryTreeNode : public VCGarageSelfListingTreeNode {
 public:
  VCGarageUpgradeCarColorCategoryTreeNode();
  // The localised text of the paint category's key.
  std::string ListingName() const override;
  // A top-level category of the screen: its parent is the root.
  bool IsRoot() const override;
  bool IsLocked() const override;
};

class VCGarageUpgradeProPartForPartCategoryTreeNode : public VCGarageSelfListingTreeNode {
 public:
  VCGarageUpgradeProPartForPartCategoryTreeNode();
  // Releases nothing: the group's displays and factories stay as they are.
  void Destroy() override {}
};

class VCGarageUpgradePartCategoryTreeNode : public VCGarageUpgradeBaseTreeNode {
 public:
  explicit VCGarageUpgradePartCategoryTreeNode(std::shared_ptr<::PartCategory> category);
  const std::shared_ptr<::PartCategory>& PartCategory() const { return category_; }
  GarageListable ListableItem() const override;
  // A top-level category of the screen: its parent is the root.
  bool IsRoot() const override;
  // The category's part is locked on the car; else, by the first rule that applies: an aero
  // category (parent 1) by the aero lock, the wheels (25) by the fitted wheels' lock, the wraps
  // (95) by the wrap lock.
  bool IsLocked() const override;

 protected:
  // A kit family is locked until the car's engine has a finished kit of the family fitted.
  bool IsKitFamilyLocked() const;
  // Offers the family's conversion kit; its confirmation leads the upgrade screen to the kit.
  void ShowKitFamilyLockedMessage() const;

 private:
  std::shared_ptr<::PartCategory> category_;
};

class VCGarageUpgradeForcedInductionPartCategoryTreeNode
    : public VCGarageUpgradePartCategoryTreeNode {
 public:
  using VCGarageUpgradePartCategoryTreeNode::VCGarageUpgradePartCategoryTreeNode;
  bool IsLocked() const override { return IsKitFamilyLocked(); }
  void ShowLockedMessage() override { ShowKitFamilyLockedMessage(); }
};

class VCGarageUpgradeNitrousOxideKitPartCategoryTreeNode
    : public VCGarageUpgradePartCategoryTreeNode {
 public:
  using VCGarageUpgradePartCategoryTreeNode::VCGarageUpgradePartCategoryTreeNode;
  bool IsLocked() const override { return IsKitFamilyLocked(); }
  void ShowLockedMessage() override { ShowKitFamilyLockedMessage(); }
};

class VCGarageUpgradePartTreeNode : public VCGarageUpgradeBaseTreeNode {
 public:
  explicit VCGarageUpgradePartTreeNode(std::shared_ptr<::Part> part);
  const std::shared_ptr<::Part>& Part() const { return part_; }
  GarageListable ListableItem() const override;

 private:
  std::shared_ptr<::Part> part_;
};

class VCGarageUpgradeCarPartTreeNode : public VCGarageUpgradePartTreeNode {
 public:
  explicit VCGarageUpgradeCarPartTreeNode(const std::shared_ptr<::CarPart>& part);
  std::shared_ptr<::CarPart> CarPart() const;
};

class VCGarageUpgradeEnginePartTreeNode : public VCGarageUpgradePartTreeNode {
 public:
  explicit VCGarageUpgradeEnginePartTreeNode(const std::shared_ptr<::EnginePart>& part);
  std::shared_ptr<::EnginePart> EnginePart() const;
};

class VCGarageUpgradeKitTreeNode : public VCGarageUpgradeBaseTreeNode {
 public:
  explicit VCGarageUpgradeKitTreeNode(std::shared_ptr<::Kit> kit) : kit_(std::move(kit)) {}
  const std::shared_ptr<::Kit>& Kit() const { return kit_; }
  GarageListable ListableItem() const override;

 private:
  std::shared_ptr<::Kit> kit_;
};

class VCGarageUpgradeTireTreeNode : public VCGarageUpgradeBaseTreeNode {
 public:
  explicit VCGarageUpgradeTireTreeNode(std::shared_ptr<::TireToCar> row) : row_(std::move(row)) {}
  const std::shared_ptr<::TireToCar>& TireToCar() const { return row_; }
  GarageListable ListableItem() const override;
  // The car's fitted tyre is locked (the same answer for every tyre of the car).
  bool IsLocked() const override;

 private:
  std::shared_ptr<::TireToCar> row_;
};

class VCGarageUpgradeWheelTreeNode : public VCGarageUpgradeBaseTreeNode {
 public:
  explicit VCGarageUpgradeWheelTreeNode(std::shared_ptr<WheelToCar> row) : row_(std::move(row)) {}
  // The wheel row for the car.
  const std::shared_ptr<WheelToCar>& Wheel() const { return row_; }
  GarageListable ListableItem() const override;
  // The car's fitted wheels are locked (the same answer for every wheel of the car).
  bool IsLocked() const override;

 private:
  std::shared_ptr<WheelToCar> row_;
};

class VCGarageUpgradeBrandTreeNode : public VCGarageUpgradeBaseTreeNode {
 public:
  explicit VCGarageUpgradeBrandTreeNode(std::shared_ptr<::Brand> brand)
      : brand_(std::move(brand)) {}
  const std::shared_ptr<::Brand>& Brand() const { return brand_; }
  GarageListable ListableItem() const override;

 private:
  std::shared_ptr<::Brand> brand_;
};

class VCGarageUpgradeCarColorTreeNode : public VCGarageUpgradeBaseTreeNode {
 public:
  explicit VCGarageUpgradeCarColorTreeNode(std::shared_ptr<::CarColor> color)
      : color_(std::move(color)) {}
  const std::shared_ptr<::CarColor>& CarColor() const { return color_; }
  GarageListable ListableItem() const override;

 private:
  std::shared_ptr<::CarColor> color_;
};
