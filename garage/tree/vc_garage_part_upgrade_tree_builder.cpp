/*
 * Turns the tyres, engine parts, performance body parts and kits the catalogue has for a car into
 * leaves of the upgrade tree. BuildTree sorts the first three lists before adding them, because
 * leaves are hung in call order; kits keep the library's order. Each add method here checks its
 * item and finds the category before it makes a node, then gives the node the shared factories and
 * passes it to the base, which places it. An item that fails a check is left out alone and the
 * build goes on.
 */
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"

#include <algorithm>
#include <string>

#include "foundation/juv_log.h"
#include "garage/tree/garage_tree_texts.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/part_category.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/wheel_and_tire_configuration.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

// The stable sort keeps the given order within a stage: stages 3, 1, 3, 2 become 1, 2, 3, 3 with
// the earlier 3 still first.
template <class T>
void SortByStage(std::vector<std::shared_ptr<T>>& parts) {
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a->Stage() < b->Stage(); });
}

}  // namespace

// Each factory is shared by the nodes of its kind. While the builder lives, its own reference
// keeps the use count above one, so a node destroyed meanwhile only lets go of the factory and
// does not destroy it.
VCGaragePartUpgradeTreeBuilder::VCGaragePartUpgradeTreeBuilder(std::shared_ptr<UserCar> car)
    : VCGarageBaseTreeBuilder(std::move(car)),
      partDisplayFactory_(std::make_shared<VCGarageUpgradePartDisplayFactory>()),
      kitDisplayFactory_(std::make_shared<VCGarageUpgradeKitDisplayFactory>()),
      tireDisplayFactory_(std::make_shared<VCGarageUpgradeTireDisplayFactory>()),
      partStatusBarFactory_(std::make_shared<VCGarageUpgradePartStatusBarDisplayFactory>()),
      kitStatusBarFactory_(std::make_shared<VCGarageUpgradeKitStatusBarDisplayFactory>()),
      tireStatusBarFactory_(std::make_shared<VCGarageUpgradeTireStatusBarDisplayFactory>()),
      partMainViewFactory_(std::make_shared<VCGarageUpgradePartMainViewDisplayFactory>()),
      kitMainViewFactory_(std::make_shared<VCGarageUpgradeKitMainViewDisplayFactory>()),
      tireMainViewFactory_(std::make_shared<VCGarageUpgradeTireMainViewDisplayFactory>()) {}

std::shared_ptr<SingleSelectionTree> VCGaragePartUpgradeTreeBuilder::BuildTree() {
  if (!StartBuild()) return FinishBuild();
  auto& libraries = StaticDataLibraryManager::SharedInstance();
  const int32_t carId = car_->CarID;

  auto tires = libraries.TireToCarLibrary().GetTireToCarObjectsByCarID(carId);
  std::stable_sort(tires.begin(), tires.end(), [](const auto& a, const auto& b) {
    return a->GripIncrease() < b->GripIncrease();
  });
  for (const auto& row : tires) addTireToTree(row);

  // The catalogue car is needed only for its engine id; without it the body parts and kits below
  // are still added.
  if (const auto model = libraries.CarLibrary().GetCarByCarID(carId)) {
    auto engineParts =
        libraries.EnginePartLibrary().GetEnginePartsByEngineIDNumber(model->EngineID(), false);
    SortByStage(engineParts);
    for (const auto& part : engineParts) addEnginePartToTree(part);
  } else {
    JUVLog::Warning("Garage tree: car " + std::to_string(carId) +
                    " is not in the catalogue; its engine parts are left out");
  }

  auto bodyParts = libraries.CarPartLibrary().GetAllCarPartsWithPartCategoryIDNumber(
      GarageCategories::PerformanceBody);
  // Nulls have to go before the sort, which dereferences the entries it compares. The library was
  // asked by category alone, so the parts of other cars go too.
  std::erase_if(bodyParts, [carId](const auto& part) { return !part || part->CarID() != carId; });
  SortByStage(bodyParts);
  for (const auto& part : bodyParts) addCarPartToTree(part);

  for (const auto& kit : libraries.KitLibrary().GetAllKitsForCarIDNumber(carId)) addKitToTree(kit);
  return FinishBuild();
}

void VCGaragePartUpgradeTreeBuilder::addEnginePartToTree(const std::shared_ptr<EnginePart>& part) {
  if (!part) return;
  const auto current = VCGarageUpgradeBaseTreeNode::UserCar();
  // Ownership is asked of the signed-in player's current car, not of car_; with no such car only
  // parts on sale pass.
  const bool owned = current && current->UserEngine &&
                     BusinessExtension::UserEngineBusinessExtension::OwnedPartWithPartID(
                         *current->UserEngine, part->PartID());
  if (!part->IsPurchasable() && !owned) return;
  const auto category = CategoryOrWarn(part->PartCategoryID(), "engine part", part->PartID());
  if (!category) return;
  auto node = std::make_shared<VCGarageUpgradeEnginePartTreeNode>(part);
  node->SetTree(tree_.get());
  node->SetTreeNodeDisplayFactory(partDisplayFactory_);
  node->StatusBarDisplayFactory = partStatusBarFactory_;
  node->MainViewDisplayFactory = partMainViewFactory_;
  // The test is strict: a part at LastStreetStage itself stays outside the pro-parts group, and
  // the next stage up goes into it.
  addTreeNodeByPartCategoryToTree(category, node, part->Stage() > GarageTreeTexts::LastStreetStage);
}

void VCGaragePartUpgradeTreeBuilder::addKitToTree(const std::shared_ptr<Kit>& kit) {
  if (!kit) return;
  const auto category = CategoryOrWarn(kit->PartCategoryID(), "kit", kit->KitID());
  if (!category) return;
  auto node = std::make_shared<VCGarageUpgradeKitTreeNode>(kit);
  node->SetTree(tree_.get());
  node->SetTreeNodeDisplayFactory(kitDisplayFactory_);
  node->StatusBarDisplayFactory = kitStatusBarFactory_;
  node->MainViewDisplayFactory = kitMainViewFactory_;
  // A kit skips the levels between: filed under C in the chain A, B, C, it hangs directly under A.
  addTreeNodeToRootPartCategoryToTree(category, node);
}

void VCGaragePartUpgradeTreeBuilder::addTireToTree(const std::shared_ptr<TireToCar>& row) {
  if (!row) return;
  const auto tire = StaticDataManager::SharedInstance().TireByTireID(row->TireID());
  if (!tire) {
    JUVLog::Warning("Garage tree: the tyre row " + row->ObjectID() +
                    " is left out: its tyre is not in the catalogue");
    return;
  }
  const auto current = VCGarageUpgradeBaseTreeNode::UserCar();
  const bool owned = current && current->WheelAndTireConfiguration &&
                     current->WheelAndTireConfiguration->OwnedTireWithTireID(row->TireID());
  if (!tire->IsPurchasable() && !owned) return;
  // Every tyre gets the same fixed category. The sale test above looks at the tyre itself, while
  // the node below keeps the row.
  const auto category = CategoryOrWarn(GarageCategories::Tires, "tyre", row->TireID());
  if (!category) return;
  auto node = std::make_shared<VCGarageUpgradeTireTreeNode>(row);
  node->SetTree(tree_.get());
  node->SetTreeNodeDisplayFactory(tireDisplayFactory_);
  node->StatusBarDisplayFactory = tireStatusBarFactory_;
  node->MainViewDisplayFactory = tireMainViewFactory_;
  addTreeNodeToRootPartCategoryToTree(category, node);
}
