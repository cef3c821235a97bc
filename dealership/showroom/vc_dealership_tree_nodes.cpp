/*
 * Implements the showroom's tree nodes: which sections are hidden, which cars fill them, how a
 * path word and id find a node, and how selecting a car reaches the tree and its display. The
 * specials and event sections rebuild their children in LoadEventCars, from the player's data and
 * from the live event leg. Hidden reads the current state at each call, so a section can appear or
 * vanish without a rebuild. Car nodes come from three Make overloads, one for each source of a
 * car, and share the same selection, sale and colour logic.
 */
#include "dealership/showroom/vc_dealership_tree_nodes.h"

#include <algorithm>

#include "api/socket/vc_socket_services.h"
#include "dealership/showroom/showroom_car_helpers.h"
#include "dealership/showroom/showroom_displays.h"
#include "dealership/showroom/showroom_texts.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_make.h"
#include "model/extra_login_info.h"
#include "model/reward_packages.h"
#include "model/turf_war.h"
#include "model/user_car.h"
#include "player/player_team_neighbours.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

std::shared_ptr<ITreeNodeDisplayFactory> CarFactory() {
  return std::make_shared<VCDealershipCarDisplayFactory>();
}

bool IsPurchasable(const Car& car) { return BusinessExtension::CarBusinessExtension::Purchasable(car); }

}  // namespace

// ---- Base --------------------------------------------------------------------------------------

void VCDealershipBaseTreeNode::ClearTreeNodes() {
  // Only a child with a current display is torn down, the display before its factory. A child
  // without one keeps its factory and simply leaves the list.
  for (const auto& child : children_) {
    if (!child || !child->CurrentTreeNodeDisplay()) continue;
    child->CurrentTreeNodeDisplay()->Destroy();
    child->SetCurrentTreeNodeDisplay(nullptr);
    if (const auto factory = child->TreeNodeDisplayFactory()) factory->Destroy();
    child->SetTreeNodeDisplayFactory(nullptr);
  }
  // The dropped children keep their parent link: a selection still on one of them can tell
  // which section it was in.
  children_.clear();
}

// Each of these sections exists once, so its id is fixed at 1: the right word with id 2 does not
// match. Letter case in the word is ignored.
bool VCDealershipBaseTreeNode::IsSection(std::string_view word, const std::string& type, int32_t id) {
  return id == 1 && StringX::EqualsIgnoringAsciiCase(type, word);
}

// ---- Root --------------------------------------------------------------------------------------

bool VCDealershipRootTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return IsSection(ShowroomTexts::RootPathWord, type, id);
}

void VCDealershipRootTreeNode::UpdateSelected(bool selected) {
  VCDealershipBaseTreeNode::UpdateSelected(selected);
  if (selected) return;
  // The cast also covers a root with no display yet, as the claim builder leaves it: a null
  // pointer casts to null and nothing is cleared.
  if (auto* display = dynamic_cast<VCDealershipRootDisplay*>(CurrentTreeNodeDisplay().get())) {
    display->ClearDefaultCar();
  }
}

// ---- Sale --------------------------------------------------------------------------------------

bool VCDealershipCarSaleTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return IsSection(ShowroomTexts::SalePathWord, type, id);
}

// Looks the sale up again at each call, so the section hides once the sale is no longer found,
// though its node stays in the tree.
bool VCDealershipCarSaleTreeNode::Hidden() const { return !ShowroomCarSales::SaleForCarID(saleCarID).has_value(); }

// ---- Specials ----------------------------------------------------------------------------------

bool VCDealershipSpecialTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return IsSection(ShowroomTexts::SpecialsPathWord, type, id);
}

namespace {

// A pack counts as on offer only while its state is None. Missing login info, a missing pack or
// any other state gives null, which both Hidden and LoadEventCars take as no offer.
std::shared_ptr<StarterPack> StarterPackOnOffer() {
  const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (!info || !info->StarterPack) return nullptr;
  return info->StarterPack->State == StarterPackState::None ? info->StarterPack : nullptr;
}

}  // namespace

bool VCDealershipSpecialTreeNode::Hidden() const {
  return !StarterPackOnOffer() && UserDataManager::SharedInstance().UserCarsWithLostPinkSlip().empty();
}

// Rebuilds the section in display order: the pack's car, the pack's other items, then the cars
// lost in pink slips. SetTree must have run before, since the pack's nodes take their tree from
// this one. Returns false when nothing was added.
bool VCDealershipSpecialTreeNode::LoadEventCars() {
  ClearTreeNodes();
  if (const auto pack = StarterPackOnOffer()) {
    auto custom = std::make_shared<::CustomCar>(pack);
    auto node = VCDealershipCarTreeNode::Make(custom, true);
    node->SetTreeNodeDisplayFactory(CarFactory());
    node->SetTree(Tree());
    AddChildNode(node);
    auto itemFactory = std::make_shared<StarterPackItemNodeDisplayFactory>();
    if (pack->StarterPackItems) {
      auto& items = *pack->StarterPackItems;
      // Sorts the pack's own list in place, so other users of the login info see the new order
      // too. Items of equal type keep their relative order, and null entries sort with key 0 and
      // are skipped below.
      std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        const auto key = [](const auto& item) { return item ? static_cast<int32_t>(item->ItemType) : 0; };
        return key(a) < key(b);
      });
      for (const auto& item : items) {
        // The pack's car already has its own node above, so listing it as an item would show it
        // twice.
        if (!item || item->ItemType == Item::AwardableEnum::Car || item->ItemType == Item::AwardableEnum::Paint) {
          continue;
        }
        auto itemNode = std::make_shared<StarterPackItemTreeNode>(item);
        itemNode->SetTreeNodeDisplayFactory(itemFactory);
        itemNode->SetTree(Tree());
        AddChildNode(itemNode);
      }
    }
  }
  for (const auto& lost : UserDataManager::SharedInstance().UserCarsWithLostPinkSlip()) {
    if (!lost) continue;
    auto node = VCDealershipCarTreeNode::Make(lost, true);
    node->SetTreeNodeDisplayFactory(CarFactory());
    AddChildNode(node);
  }
  return !children_.empty();
}

// ---- Turf-war event ----------------------------------------------------------------------------

VCDealershipEventTreeNode::VCDealershipEventTreeNode() {
  // Registers the bare this pointer; Destroy removes it again.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCDealershipEventTreeNode::TurfWarStarted>(
      this, ShowroomTexts::TurfWarStartedNotification);
}

bool VCDealershipEventTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return IsSection(ShowroomTexts::EventPathWord, type, id);
}

bool VCDealershipEventTreeNode::Hidden() const {
  auto& store = PlayerTurfWarEventStore::Get();
  return !store.IsTurfWarLive() && !store.IsSinglePlayerShowdownLive();
}

// The section also counts as selected while one of its cars is, so moving the selection from the
// section to a car inside it does not make it read as unselected.
bool VCDealershipEventTreeNode::Selected() const {
  if (VCDealershipBaseTreeNode::Selected()) return true;
  return std::any_of(children_.begin(), children_.end(),
                     [](const auto& child) { return child && child->Selected(); });
}

bool VCDealershipEventTreeNode::LoadEventCars() {
  // Clearing comes before the live check, so a reload after the event has ended leaves the section
  // empty instead of showing old cars.
  ClearTreeNodes();
  VCTurfWarLoginSource* manager = PlayerTurfWarEventStore::Get().ManagerWithCurrentEventIfLive();
  if (!manager) return false;
  const auto leg = manager->FindCurrentEventLegIfEventLive();
  // Only a leg that restricts entry and names eligible cars fills the section; a leg open to all
  // cars leaves it empty. Eligible cars that are not purchasable are dropped: three ids with one
  // such car give two nodes.
  if (leg && leg->EventLegHasRestrictions() && leg->EligibleCarIDs) {
    const auto cars =
        StaticDataLibraryManager::SharedInstance().CarLibrary().GetArrayOfCarsFromArrayOfCarIDs(*leg->EligibleCarIDs);
    for (const auto& car : cars) {
      if (!car || !IsPurchasable(*car)) continue;
      auto node = VCDealershipCarTreeNode::Make(car, true, false);
      node->SetTreeNodeDisplayFactory(CarFactory());
      AddChildNode(node);
    }
  }
  return !children_.empty();
}

// Reloads first, so the tree is told once the new children are in place. The node must be owned by
// a shared_ptr, because shared_from_this throws otherwise.
void VCDealershipEventTreeNode::TurfWarStarted() {
  LoadEventCars();
  if (ITree* tree = Tree()) tree->TreeNodeUpdated(shared_from_this());
}

void VCDealershipEventTreeNode::Destroy() {
  VCDealershipBaseTreeNode::Destroy();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// ---- Make --------------------------------------------------------------------------------------

const IListable* VCDealershipCarMakeTreeNode::ListableItem() const { return CarMake.get(); }

// Unlike the single sections, a make is matched by its own id. A node without a make matches
// nothing.
bool VCDealershipCarMakeTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return CarMake && id == CarMake->MakeID() && StringX::EqualsIgnoringAsciiCase(type, ShowroomTexts::MakePathWord);
}

// ---- Car ---------------------------------------------------------------------------------------

VCDealershipCarTreeNode::VCDealershipCarTreeNode(Token, std::shared_ptr<::Car> car,
                                                 std::shared_ptr<::UserCar> userCar,
                                                 std::shared_ptr<::CustomCar> customCar, bool badge,
                                                 bool claimable)
    : car_(std::move(car)),
      userCar_(std::move(userCar)),
      customCar_(std::move(customCar)),
      badge_(badge),
      claimable_(claimable) {}

// A plain catalogue car: with no user car or custom car, the node can never read as a pink slip
// car. This is the only overload that can make a claimable node.
std::shared_ptr<VCDealershipCarTreeNode> VCDealershipCarTreeNode::Make(std::shared_ptr<::Car> car, bool badge,
                                                                       bool claimable) {
  auto node = std::make_shared<VCDealershipCarTreeNode>(Token{}, std::move(car), nullptr, nullptr, badge, claimable);
  node->UpdateSelected(false);
  return node;
}

// Finds the catalogue car through the player's car. A null player's car, or an id the catalogue
// lacks, leaves the node without a car; the methods below check for that.
std::shared_ptr<VCDealershipCarTreeNode> VCDealershipCarTreeNode::Make(std::shared_ptr<::UserCar> userCar,
                                                                       bool badge) {
  auto car = userCar ? StaticDataManager::SharedInstance().CarByCarID(userCar->CarID) : nullptr;
  auto node = std::make_shared<VCDealershipCarTreeNode>(Token{}, std::move(car), std::move(userCar), nullptr, badge,
                                                        false);
  node->UpdateSelected(false);
  return node;
}

std::shared_ptr<VCDealershipCarTreeNode> VCDealershipCarTreeNode::Make(std::shared_ptr<::CustomCar> customCar,
                                                                       bool badge) {
  auto car = customCar ? customCar->Car() : nullptr;
  auto node = std::make_shared<VCDealershipCarTreeNode>(Token{}, std::move(car), nullptr, std::move(customCar), badge,
                                                        false);
  node->UpdateSelected(false);
  return node;
}

const IListable* VCDealershipCarTreeNode::ListableItem() const { return car_.get(); }

// Compares the word exactly, while sections and makes ignore letter case.
bool VCDealershipCarTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return car_ && type == ShowroomTexts::CarPathWord && id == car_->CarID();
}

void VCDealershipCarTreeNode::UpdateSelected(bool selected) {
  // Stops repeated calls. The base state is set before the tree is told, so a call back into this
  // node with the same value returns here instead of looping.
  if (selected == Selected()) return;
  VCDealershipBaseTreeNode::UpdateSelected(selected);
  if (selected) {
    // Only gaining the selection is reported to the tree; losing it changes just this node and its
    // display.
    if (ITree* tree = Tree()) tree->ChangeSelectedTreeNode(shared_from_this(), true);
  }
  if (const auto display = CurrentTreeNodeDisplay()) display->SetSelected(selected);
}

bool VCDealershipCarTreeNode::IsPinkSlipCar() const { return userCar_ && userCar_->LostPinkSlipDate.has_value(); }

// A node holding a player's car never counts as on sale, even when the same catalogue car is
// discounted.
bool VCDealershipCarTreeNode::IsCarOnSale() const {
  return !userCar_ && car_ && JUVSaleCarHelper::IsThisCarOnSale(*car_);
}

// The end moment itself no longer counts as new: with an end of 1000, time 999.5 is new and 1000
// is not.
bool VCDealershipCarTreeNode::IsNewCar() const {
  return car_ && GameTimer::SharedInstance().GetTime() < static_cast<double>(car_->IsNewUntilDate());
}

// Fills in the car's default colour on first use and keeps it; a colour already set wins. Without
// a car or a set colour the result is null.
std::shared_ptr<CarColor> VCDealershipCarTreeNode::CurrentCarColor() {
  if (!color_ && car_) color_ = BusinessExtension::CarBusinessExtension::DefaultColor(*car_);
  return color_;
}

// ---- Starter-pack item -------------------------------------------------------------------------

bool StarterPackItemTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  // The id here is the item's own ItemID, and the word must match exactly, as for cars.
  return Item && type == ShowroomTexts::StarterPackItemPathWord && id == Item->ItemID;
}
