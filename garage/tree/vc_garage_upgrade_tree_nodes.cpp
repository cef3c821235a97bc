/*
 * Answers what a node of the garage trees lists and, for the kinds that can be locked, whether the
 * player's current car locks it. Catalogue nodes hand out the object they hold, while the root,
 * paint and pro-parts nodes list themselves under fixed ids. Locks are worked out on each call, so
 * they follow a change of car without a refresh, and with no car they are off. For a locked kit
 * family an alert offers a deep link to a kit of the car.
 */
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"

#include <any>
#include <optional>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "garage/tree/garage_tree_texts.h"
#include "model/brand.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/part_category.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/navigation_commander.h"

namespace UC = BusinessExtension::UserCarBusinessExtension;

namespace {

// T has to derive from both interfaces, since the one pointer is converted to each. A null object
// gives two null pointers, which makes the GarageListable false and the node not listable.
template <class T>
GarageListable ListingOf(const std::shared_ptr<T>& object) {
  return {object.get(), object.get()};
}

// A dynamic_cast of a null pointer gives null, so a node without a parent is not top-level; the
// answer turns true once it hangs directly under the root node.
bool ParentIsRoot(const ITreeNode& node) {
  return dynamic_cast<const VCGarageUpgradeRootTreeNode*>(node.ParentNode().get()) != nullptr;
}

// The path of the car's first kit of the family, behind the root's own pair; none without a car
// or such a kit.
std::optional<std::string> PathToFamilyKit(int32_t familyCategoryId) {
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!car) return std::nullopt;
  for (const auto& kit :
       StaticDataLibraryManager::SharedInstance().KitLibrary().GetAllKitsForCarIDNumber(
           car->CarID)) {
    if (!kit || kit->KitPartsParentCategoryID() != familyCategoryId) continue;
    const std::string kitPath = kit->GeneratePathToCarUpgradeObject();
    // The first kit of the family decides: with an empty path the search ends and no later kit is
    // tried.
    if (kitPath.empty()) return std::nullopt;
    // No slash is put before kitPath, so it has to bring its own: root type R, root id 1 and /K/8
    // would give /R/1/K/8.
    return "/" + std::string(GarageTreeTexts::RootType) + "/" +
           std::to_string(GarageTreeTexts::RootID) + kitPath;
  }
  return std::nullopt;
}

}  // namespace

VCGarageUpgradeRootTreeNode::VCGarageUpgradeRootTreeNode()
    : VCGarageSelfListingTreeNode(GarageTreeTexts::RootID, GarageTreeTexts::RootType,
                                  GarageTreeTexts::RootType, GarageTreeTexts::RootDescription) {}

VCGarageUpgradeCarColorCategoryTreeNode::VCGarageUpgradeCarColorCategoryTreeNode()
    : VCGarageSelfListingTreeNode(GarageCategories::Paint, GarageTreeTexts::PaintCategoryType,
                                  GarageTreeTexts::PaintCategoryNameKey,
                                  GarageTreeTexts::PaintCategoryDescription) {}

std::string VCGarageUpgradeCarColorCategoryTreeNode::ListingName() const {
  // The constructor gave the base the key, not the text, so the text is looked up here on each
  // call.
  return Localization::Get(std::string(GarageTreeTexts::PaintCategoryNameKey));
}

bool VCGarageUpgradeCarColorCategoryTreeNode::IsRoot() const {
  return ParentIsRoot(*this);
}

bool VCGarageUpgradeCarColorCategoryTreeNode::IsLocked() const {
  const auto car = UserCar();
  return car && UC::IsPaintLocked(*car);
}

// Every pro-parts group has the same id and type, so IsTreeNodeByTypeAndID cannot tell two of them
// apart; only the category above does.
VCGarageUpgradeProPartForPartCategoryTreeNode::VCGarageUpgradeProPartForPartCategoryTreeNode()
    : VCGarageSelfListingTreeNode(GarageTreeTexts::ProPartsID, GarageTreeTexts::ProPartsType,
                                  GarageTreeTexts::ProPartsName,
                                  GarageTreeTexts::ProPartsDescription) {}

VCGarageUpgradePartCategoryTreeNode::VCGarageUpgradePartCategoryTreeNode(
    std::shared_ptr<::PartCategory> category)
    : category_(std::move(category)) {}

GarageListable VCGarageUpgradePartCategoryTreeNode::ListableItem() const {
  return ListingOf(category_);
}

bool VCGarageUpgradePartCategoryTreeNode::IsRoot() const {
  return ParentIsRoot(*this);
}

bool VCGarageUpgradePartCategoryTreeNode::IsLocked() const {
  const auto car = UserCar();
  if (!car || !category_) return false;
  const int32_t id = category_->PartCategoryID();
  // A category's own lock wins at once; when it is off, the group locks below can still lock the
  // node.
  if (UC::IsPartLockedForPartCategory(*car, id)) return true;
  // The parent rule comes first: wheels filed under the aero parts follow the aero lock.
  if (category_->ParentPartCategoryID() == GarageCategories::Aero) return car->IsAeroLocked;
  if (id == GarageCategories::Wheels) return car->AreWheelsLocked();
  if (id == GarageCategories::Wraps) return car->IsWrapLocked;
  return false;
}

bool VCGarageUpgradePartCategoryTreeNode::IsKitFamilyLocked() const {
  const auto car = UserCar();
  if (!car || !category_) return false;
  return !UC::InstalledEngineKitWithPartCategoryID(*car, category_->PartCategoryID());
}

void VCGarageUpgradePartCategoryTreeNode::ShowKitFamilyLockedMessage() const {
  if (!category_) return;
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertViewBold>(
      kAlertViewBoldClassName);
  if (!alert) {
    JUVLog::Error("The conversion-kit alert could not be made");
    return;
  }
  // The alert may outlive the node: the confirmation keeps only the family's id and asks for the
  // car and its kits when it runs.
  const int32_t family = category_->PartCategoryID();
  alert->InitForInstallConversionKit(
      category_->ListingName(),
      [family](bool) {
        const std::optional<std::string> path = PathToFamilyKit(family);
        if (!path) return;
        // The std::any holds a std::string, so an observer has to cast to exactly that type.
        NSNotificationCenter::DefaultCenter().PostNotification(GarageDeepLinkNotification, nullptr,
                                                               std::any(*path));
      },
      nullptr);
  alert->ShowWithAnimation(true);
}

VCGarageUpgradePartTreeNode::VCGarageUpgradePartTreeNode(std::shared_ptr<::Part> part)
    : part_(std::move(part)) {}

GarageListable VCGarageUpgradePartTreeNode::ListableItem() const {
  return ListingOf(part_);
}

VCGarageUpgradeCarPartTreeNode::VCGarageUpgradeCarPartTreeNode(
    const std::shared_ptr<::CarPart>& part)
    : VCGarageUpgradePartTreeNode(part) {}

std::shared_ptr<CarPart> VCGarageUpgradeCarPartTreeNode::CarPart() const {
  // The cast is unchecked and relies on the constructor taking nothing but a CarPart.
  return std::static_pointer_cast<::CarPart>(Part());
}

VCGarageUpgradeEnginePartTreeNode::VCGarageUpgradeEnginePartTreeNode(
    const std::shared_ptr<::EnginePart>& part)
    : VCGarageUpgradePartTreeNode(part) {}

std::shared_ptr<EnginePart> VCGarageUpgradeEnginePartTreeNode::EnginePart() const {
  return std::static_pointer_cast<::EnginePart>(Part());
}

GarageListable VCGarageUpgradeKitTreeNode::ListableItem() const {
  return ListingOf(kit_);
}

GarageListable VCGarageUpgradeTireTreeNode::ListableItem() const {
  // The node lists the car's tyre row, not the tyre, so a tree path has to carry the row's type
  // and id.
  return ListingOf(row_);
}

bool VCGarageUpgradeTireTreeNode::IsLocked() const {
  const auto car = UserCar();
  if (!car || !car->WheelAndTireConfiguration) return false;
  const auto& config = *car->WheelAndTireConfiguration;
  // The lock is read from the fitted tyre, not from this node's, so every tyre node answers alike.
  // An installed id with no owned tyre behind it means unlocked.
  const auto fitted = config.OwnedTireWithTireID(config.InstalledTireID);
  return fitted && fitted->IsLocked;
}

GarageListable VCGarageUpgradeWheelTreeNode::ListableItem() const {
  return ListingOf(row_);
}

bool VCGarageUpgradeWheelTreeNode::IsLocked() const {
  const auto car = UserCar();
  if (!car || !car->WheelAndTireConfiguration) return false;
  const auto& fitted = car->WheelAndTireConfiguration->InstalledWheels;
  // As with tyres, the fitted set decides for every wheel node; no fitted set means unlocked.
  return fitted && fitted->Locked;
}

GarageListable VCGarageUpgradeBrandTreeNode::ListableItem() const {
  return ListingOf(brand_);
}

GarageListable VCGarageUpgradeCarColorTreeNode::ListableItem() const {
  return ListingOf(color_);
}
