// The two builders of the showroom tree: the ordinary showroom (an optional sale car, the
// specials, the turf-war event and one section per make with purchasable cars, plus the list of
// default cars the root may show first) and the claim of prize cars (the root holding the
// claimable cars only). Each builder fills one new tree per build. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dealership/showroom/vc_dealership_tree_nodes.h"
#include "ui/screens/screen_types.h"

class CarMake;

// One default car: the node under DefaultCarNodeKey and the colour under DefaultCarColorKey.
struct DealershipDefaultCar {
  std::shared_ptr<VCDealershipCarTreeNode> node;
  std::shared_ptr<CarColor> color;
};

class VCDealershipTreeBuilder {
 public:
  // The cars the root may show first, with their colours (car id, colour id).
  static constexpr std::pair<int32_t, int32_t> kDefaultCars[] = {{104, 291}, {112, 345}, {2, 14}, {31, 55}};

  // A sale car id of 0 or less builds no sale section.
  explicit VCDealershipTreeBuilder(int32_t saleCarId);
  std::shared_ptr<VCDealershipTree> BuildTree();

  std::shared_ptr<VCDealershipCarMakeTreeNode> CreateCarMakeTreeNodeForCarMake(const std::shared_ptr<CarMake>& make,
                                                                               ITree* tree);
  void HandleIfDefaultCar(const std::shared_ptr<VCDealershipCarTreeNode>& node);
  const std::vector<DealershipDefaultCar>& DefaultCars() const { return defaultCars_; }

 private:
  int32_t saleCarID_;
  std::shared_ptr<VCDealershipTree> tree_;
  std::vector<DealershipDefaultCar> defaultCars_;
};

class VCDealershipClaimTreeBuilder {
 public:
  // The flag is kept and not used.
  VCDealershipClaimTreeBuilder(std::vector<int32_t> carIds, bool flag);
  std::shared_ptr<VCDealershipTree> BuildTree();

  const bool flag;

 private:
  std::vector<int32_t> carIDs_;
  std::shared_ptr<VCDealershipTree> tree_;
};

// Puts the claim tree of the cars into the showroom's data, as the lobby's results screens ask.
void AddDealershipClaimTree(NavigationData& data, const std::vector<int32_t>& carIds);
