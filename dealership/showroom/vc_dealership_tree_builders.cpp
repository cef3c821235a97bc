/*
 * Builds the node trees the showroom browses, one builder for ordinary shopping and one for
 * claiming cars. The ordinary build hangs its sections under a single root in a fixed order: sale,
 * specials, event, then makes. Filling the make sections also collects the default cars, so the
 * root's display is created last, when that list is complete. The claim build puts its car nodes
 * straight under the root and creates no display itself.
 */
#include "dealership/showroom/vc_dealership_tree_builders.h"

#include <string>

#include "dealership/showroom/showroom_car_helpers.h"
#include "dealership/showroom/showroom_displays.h"
#include "dealership/showroom/showroom_texts.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_make.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

CarStaticDataLibrary& Cars() { return StaticDataLibraryManager::SharedInstance().CarLibrary(); }

std::shared_ptr<VCDealershipCarTreeNode> CarNode(std::shared_ptr<Car> car, bool badge, bool claimable) {
  auto node = VCDealershipCarTreeNode::Make(std::move(car), badge, claimable);
  node->SetTreeNodeDisplayFactory(std::make_shared<VCDealershipCarDisplayFactory>());
  return node;
}

}  // namespace

VCDealershipTreeBuilder::VCDealershipTreeBuilder(int32_t saleCarId)
    : saleCarID_(saleCarId), tree_(std::make_shared<VCDealershipTree>()) {}

std::shared_ptr<VCDealershipTree> VCDealershipTreeBuilder::BuildTree() {
  // The make loop below appends to this list through HandleIfDefaultCar; emptying it first keeps
  // only nodes of this build in it.
  defaultCars_.clear();
  auto root = std::make_shared<VCDealershipRootTreeNode>();
  root->SetTreeNodeDisplayFactory(std::make_shared<VCDealershipRootDisplayFactory>(false));
  tree_->AddRootTreeNode(root);

  // The section needs a positive id, a sale found for it and a catalogue car. When only the car is
  // missing, the build logs that and goes on with the other sections.
  if (saleCarID_ > 0 && ShowroomCarSales::SaleForCarID(saleCarID_)) {
    if (auto car = Cars().GetCarByCarID(saleCarID_)) {
      auto sale = std::make_shared<VCDealershipCarSaleTreeNode>(saleCarID_);
      sale->SetTreeNodeDisplayFactory(std::make_shared<VCDealershipCarSaleDisplayFactory>());
      root->AddChildNode(sale);
      sale->AddChildNode(CarNode(std::move(car), false, false));
    } else {
      JUVLog::Warning("VCDealershipTreeBuilder: the sale's car " + std::to_string(saleCarID_) +
                      " is not in the catalogue; no sale section");
    }
  }

  auto specials = std::make_shared<VCDealershipSpecialTreeNode>();
  specials->SetTreeNodeDisplayFactory(std::make_shared<VCDealershipSpecialsDisplayFactory>());
  // Must come before LoadEventCars, which hands this node's tree on to the starter pack's car and
  // item nodes.
  specials->SetTree(tree_.get());
  specials->LoadEventCars();
  root->AddChildNode(specials);

  auto event = std::make_shared<VCDealershipEventTreeNode>();
  event->SetTreeNodeDisplayFactory(std::make_shared<VCDealershipEventDisplayFactory>());
  // No cars are loaded here, unlike the specials. The node needs its tree so that TurfWarStarted
  // can report the cars it loads later.
  event->SetTree(tree_.get());
  root->AddChildNode(event);

  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  // The makes are made at log-in; a start that has not made them yet makes them here.
  if (catalogue.CarMakes().empty()) catalogue.CreateCarMakes();
  for (const auto& make : catalogue.CarMakes()) {
    if (!make || !BusinessExtension::CarMakeBusinessExtension::HasPurchasableCars(*make)) continue;
    auto node = CreateCarMakeTreeNodeForCarMake(make, tree_.get());
    node->SetTreeNodeDisplayFactory(std::make_shared<VCDealershipCarMakeDisplayFactory>());
    root->AddChildNode(node);
  }

  // Comes after the make loop because SetDefaultCars passes on the list that loop filled.
  auto display = root->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(root);
  root->SetCurrentTreeNodeDisplay(display);
  if (auto* rootDisplay = dynamic_cast<VCDealershipRootDisplay*>(display.get())) {
    rootDisplay->SetDefaultCars(defaultCars_);
  }
  return tree_;
}

// Lists the make's purchasable cars, with the badge and not claimable. A make without cars is
// logged and still gets an empty node. Default cars are picked up only here, so one that is not
// purchasable, or stands only in the sale or specials section, never reaches the list.
std::shared_ptr<VCDealershipCarMakeTreeNode> VCDealershipTreeBuilder::CreateCarMakeTreeNodeForCarMake(
    const std::shared_ptr<CarMake>& make, ITree* tree) {
  const auto cars = Cars().GetAllCarsWithMakeIDNumber(make->MakeID());
  if (cars.empty()) JUVLog::Error("VCDealershipTreeBuilder: make " + std::to_string(make->MakeID()) + " has no cars");
  auto node = std::make_shared<VCDealershipCarMakeTreeNode>(make);
  node->SetTree(tree);
  for (const auto& car : cars) {
    if (!car || !BusinessExtension::CarBusinessExtension::Purchasable(*car)) continue;
    auto carNode = CarNode(car, true, false);
    node->AddChildNode(carNode);
    HandleIfDefaultCar(carNode);
  }
  return node;
}

// Pairs a listed car with its colour: a node for car 112 is stored with colour 345. The result
// follows the order in which nodes arrive, not that of kDefaultCars.
void VCDealershipTreeBuilder::HandleIfDefaultCar(const std::shared_ptr<VCDealershipCarTreeNode>& node) {
  if (!node || !node->Car()) return;
  for (const auto& [carId, colorId] : kDefaultCars) {
    if (carId != node->Car()->CarID()) continue;
    defaultCars_.push_back({node, StaticDataManager::SharedInstance().CarColorForCarColorID(colorId)});
    return;
  }
}

VCDealershipClaimTreeBuilder::VCDealershipClaimTreeBuilder(std::vector<int32_t> carIds, bool flag)
    : flag(flag), carIDs_(std::move(carIds)), tree_(std::make_shared<VCDealershipTree>()) {}

std::shared_ptr<VCDealershipTree> VCDealershipClaimTreeBuilder::BuildTree() {
  auto root = std::make_shared<VCDealershipRootTreeNode>();
  root->SetTreeNodeDisplayFactory(std::make_shared<VCDealershipRootDisplayFactory>(true));
  tree_->AddRootTreeNode(root);
  // Keeps the order of the ids, and a repeated id gives a second node. Unknown ids are skipped, so
  // the root may end up with no children.
  for (const int32_t id : carIDs_) {
    auto car = Cars().GetCarByCarID(id);
    if (!car) {
      JUVLog::Warning("VCDealershipClaimTreeBuilder: no car " + std::to_string(id) + " to claim; left out");
      continue;
    }
    root->AddChildNode(CarNode(std::move(car), false, true));
  }
  return tree_;
}

void AddDealershipClaimTree(NavigationData& data, const std::vector<int32_t>& carIds) {
  data.SetObject<VCDealershipTree>(ShowroomTexts::DealershipTreeKey,
                                   VCDealershipClaimTreeBuilder(carIds, false).BuildTree());
}
