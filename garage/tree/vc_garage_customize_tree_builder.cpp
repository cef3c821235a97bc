/*
 * Fills the customise tree in screen order: paint with its colours, graphics, wheels grouped by
 * brand, then the other body categories. BuildTree walks the catalogue and hands each entry to an
 * add method, which drops what may not be shown and hangs a node for the rest. Colours and wheels
 * go under nodes this builder makes itself, while body parts go through the base's category
 * lookup. The paint, wheels and brand nodes are members that are not reset, so a second build
 * would add to the nodes of the first.
 */
#include "garage/tree/vc_garage_customize_tree_builder.h"

#include <algorithm>
#include <string>

#include "foundation/juv_log.h"
#include "garage/tree/garage_tree_texts.h"
#include "model/brand.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/part_category.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

// The cosmetic body-part categories after the wheels, in the screen's order.
constexpr int32_t kBodyCategoriesAfterWheels[] = {5, 6, 19, 11, 24, 20, 21};
// Left out while the car's part of this category is locked.
constexpr int32_t kLockableSideSkirts = 19;

}  // namespace

VCGarageCustomizeTreeBuilder::VCGarageCustomizeTreeBuilder(std::shared_ptr<UserCar> car)
    : VCGarageBaseTreeBuilder(std::move(car)),
      brandDisplayFactory_(std::make_shared<VCGarageUpgradeBrandDisplayFactory>()),
      brandStatusBarFactory_(
          std::make_shared<VCGarageUpgradePartCategoryStatusBarDisplayFactory>()),
      wheelDisplayFactory_(std::make_shared<VCGarageUpgradeWheelDisplayFactory>()),
      wheelStatusBarFactory_(std::make_shared<VCGarageUpgradeWheelStatusBarDisplayFactory>()),
      wheelMainViewFactory_(std::make_shared<VCGarageUpgradeWheelMainViewDisplayFactory>()),
      colorDisplayFactory_(std::make_shared<VCGarageUpgradeCarColorDisplayFactory>()),
      colorStatusBarFactory_(std::make_shared<VCGarageUpgradeCarColorStatusBarDisplayFactory>()),
      paintNode_(std::make_shared<VCGarageUpgradeCarColorCategoryTreeNode>()) {
  // The id goes in twice: as the category to find and as the item the warning names.
  if (const auto wheels =
          CategoryOrWarn(GarageCategories::Wheels, "the wheels category", GarageCategories::Wheels))
    wheelsNode_ = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(wheels);
}

std::shared_ptr<SingleSelectionTree> VCGarageCustomizeTreeBuilder::BuildTree() {
  if (!StartBuild()) return FinishBuild();
  auto& libraries = StaticDataLibraryManager::SharedInstance();
  const int32_t carId = car_->CarID;

  for (VCGarageUpgradeBaseTreeNode* category :
       {static_cast<VCGarageUpgradeBaseTreeNode*>(paintNode_.get()),
        static_cast<VCGarageUpgradeBaseTreeNode*>(wheelsNode_.get())}) {
    if (!category) continue;
    // Each of the two has a top category factory of its own.
    category->SetTreeNodeDisplayFactory(
        std::make_shared<VCGarageUpgradeRootPartCategoryDisplayFactory>());
    category->StatusBarDisplayFactory = categoryStatusBarFactory_;
  }
  root_->AddChildNode(paintNode_);

  for (const auto& color : libraries.CarColorLibrary().GetAllCarColorsByCarIDNumber(carId))
    addCarColorToTree(color);
  // The plain auto makes a copy, so the sort leaves the manager's own list as it was. The sort is
  // stable: with sort orders 2, 1, 2 the second colour comes first and the other two keep their
  // order.
  auto globalColors = StaticDataManager::SharedInstance().GlobalCarColors();
  std::stable_sort(globalColors.begin(), globalColors.end(),
                   [](const auto& a, const auto& b) { return a->SortOrder() < b->SortOrder(); });
  for (const auto& color : globalColors) addCarColorToTree(color);

  AddCarPartsOfCategory(GarageCategories::Graphics);

  if (wheelsNode_) {
    root_->AddChildNode(wheelsNode_);
    for (const auto& row : StaticDataManager::SharedInstance().GetWheelsToCarForCarID(carId, -1))
      addWheelToTree(row);
  }

  for (const int32_t categoryId : kBodyCategoriesAfterWheels) {
    // With the lock on, the categories added are 5, 6, 11, 24, 20, 21.
    if (categoryId == kLockableSideSkirts &&
        BusinessExtension::UserCarBusinessExtension::IsPartLockedForPartCategory(*car_, categoryId))
      continue;
    AddCarPartsOfCategory(categoryId);
  }
  return FinishBuild();
}

void VCGarageCustomizeTreeBuilder::AddCarPartsOfCategory(int32_t categoryId) {
  for (const auto& part : StaticDataLibraryManager::SharedInstance()
                              .CarPartLibrary()
                              .GetAllCarPartsWithPartCategoryIDNumber(categoryId)) {
    // The library is asked by category alone, so parts of other cars are dropped here.
    // addCarPartToTree then decides whether the part may be shown and finds its category node.
    if (part && part->CarID() == car_->CarID) addCarPartToTree(part);
  }
}

void VCGarageCustomizeTreeBuilder::addCarColorToTree(const std::shared_ptr<CarColor>& color) {
  if (!color || !color->IsPurchasable()) return;
  auto node = std::make_shared<VCGarageUpgradeCarColorTreeNode>(color);
  node->SetTree(tree_.get());
  node->SetTreeNodeDisplayFactory(colorDisplayFactory_);
  node->StatusBarDisplayFactory = colorStatusBarFactory_;
  paintNode_->AddChildNode(node);
}

void VCGarageCustomizeTreeBuilder::addWheelToTree(const std::shared_ptr<WheelToCar>& row) {
  if (!row || !wheelsNode_) return;
  const auto wheel = row->Wheel();
  if (!wheel) {
    JUVLog::Warning("Garage tree: the wheel row " + row->ObjectID() +
                    " is left out: its wheel is not in the catalogue");
    return;
  }
  const auto& config = car_->WheelAndTireConfiguration;
  // Ownership is read from car_, the car the tree is built for. A wheel that is not on sale still
  // gets a node when this car owns it.
  const bool owned = config && config->OwnedWheelsWithWheelID(row->WheelID());
  if (!wheel->IsPurchasable() && !owned) return;

  // operator[] puts an empty entry in for a new brand, and the reference lets the new node be
  // stored straight into it. Rows of brands 7, 9 and 7 make two brand nodes, in the order 7, 9,
  // and the third row joins the first node.
  std::shared_ptr<VCGarageUpgradeBrandTreeNode>& brandNode = brandNodes_[wheel->BrandID()];
  if (!brandNode) {
    auto brand = StaticDataLibraryManager::SharedInstance().BrandLibrary().GetBrandByBrandID(
        wheel->BrandID());
    if (!brand) {
      // Takes the empty entry out again, so the map keeps only real nodes. The erase leaves
      // brandNode dangling, so nothing may use it before the return.
      brandNodes_.erase(wheel->BrandID());
      JUVLog::Warning("Garage tree: the wheel row " + row->ObjectID() + " is left out: its brand " +
                      std::to_string(wheel->BrandID()) + " is not in the catalogue");
      return;
    }
    brandNode = std::make_shared<VCGarageUpgradeBrandTreeNode>(std::move(brand));
    brandNode->SetTreeNodeDisplayFactory(brandDisplayFactory_);
    brandNode->StatusBarDisplayFactory = brandStatusBarFactory_;
    wheelsNode_->AddChildNode(brandNode);
  }
  auto node = std::make_shared<VCGarageUpgradeWheelTreeNode>(row);
  node->SetTreeNodeDisplayFactory(wheelDisplayFactory_);
  node->StatusBarDisplayFactory = wheelStatusBarFactory_;
  node->MainViewDisplayFactory = wheelMainViewFactory_;
  brandNode->AddChildNode(node);
}
