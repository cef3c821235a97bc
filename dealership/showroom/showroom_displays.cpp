/*
 * Turns the nodes of the showroom tree into list cells and turns clicks on those cells into
 * selection changes. A factory creates or reuses a node's display, links the two, gives the
 * display a cell and has it fill that cell. A section display is also the data source of the
 * scrolling list: for each index it asks the child node's factory for a display and hangs its cell
 * in a holder. Clicks travel back through the tree, which holds the selection. Button and alert
 * callbacks hold displays weakly, because cells and displays are replaced while the list lives.
 */
#include "dealership/showroom/showroom_displays.h"

#include <string>

#include "api/socket/vc_socket_services.h"
#include "dealership/showroom/showroom_car_helpers.h"
#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "engine/localization.h"
#include "ui/carviews/car_view_texts.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "lobby/room/race_lobby_view.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/extra_login_info.h"
#include "player/player_team_neighbours.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"

// ---- Cell clicks -------------------------------------------------------------------------------

void CellClick::Replace(UIEventButton* button, UIEventButtonCallback callback) {
  // The old callback goes first, so a display that is prepared again for a new cell never answers
  // two buttons. A null button simply leaves the click unwired.
  Clear();
  if (!button) return;
  button_ = ObjectMap::HandleOf(button);
  token_ = button->OnClickCallback.Add(std::move(callback));
}

void CellClick::Clear() {
  // The button may have been destroyed along with its cell, in which case there is nothing to
  // remove. Resetting both fields makes a second call harmless.
  if (UIEventButton* button = button_.Get()) button->OnClickCallback.Remove(token_);
  button_ = {};
  token_ = 0;
}

// ---- Base --------------------------------------------------------------------------------------

void VCDealershipBaseDisplay::_displayTreeNode(const std::shared_ptr<ITreeNode>& node) {
  auto showroomNode = std::dynamic_pointer_cast<VCDealershipBaseTreeNode>(node);
  // A null node is accepted in silence; only a node of a foreign type is logged. In both cases the
  // display ends up without a node, which is why the methods below check for one.
  if (node && !showroomNode) JUVLog::Error("VCDealershipBaseDisplay: the node is no showroom node; none kept");
  node_ = showroomNode;
}

void VCDealershipBaseDisplay::SelectWithFirstChild(const std::shared_ptr<ITreeNode>& node) {
  ITree* tree = node ? node->Tree() : nullptr;
  if (!tree) return;
  tree->ChangeSelectedTreeNode(node, false);
  // The section is selected before its first child, and the children are read only after that
  // first change. A section without children ends up selected on its own.
  if (!node->ChildrenNodes().empty()) tree->ChangeSelectedTreeNode(node->ChildrenNodes().front(), false);
}

namespace {

template <class Display>
auto Weak(Display* display) {
  // Needs a display already owned by a shared_ptr, so it must not be called from a display's
  // constructor.
  return std::weak_ptr<Display>(std::static_pointer_cast<Display>(display->shared_from_this()));
}

// The callback that runs `method` while the display lives.
template <class Display>
UIEventButtonCallback CallWhileAlive(Display* display, void (Display::*method)()) {
  return [weak = Weak(display), method](UIEventButton*) {
    // The lock also keeps the display alive until the method returns, even if the selection change
    // it starts makes the tree or the list let go of it.
    if (const auto self = weak.lock()) ((*self).*method)();
  };
}

}  // namespace

// ---- Section displays --------------------------------------------------------------------------

VCDealershipScrollCyclerDataSourceDisplay::VCDealershipScrollCyclerDataSourceDisplay(
    const std::shared_ptr<ITreeNode>& node)
    : VCDealershipBaseDisplay(node),
      holderPrefab_(ObjectMap::HandleOf(Resources::Load(std::string(ShowroomTexts::HolderPrefabPath)))) {}

std::string VCDealershipScrollCyclerDataSourceDisplay::GetMakeImageFileNameForImageVersion(int32_t& version) {
  // A section without a logo of its own reports version 0 and an empty name; the make display
  // overrides this.
  version = 0;
  return {};
}

const TreeNodeList& VCDealershipScrollCyclerDataSourceDisplay::ListedChildren() const {
  // The static empty list gives the method something to refer to when there is no node. Otherwise
  // the result refers to the node's own list, so it must not be kept beyond the node's life or
  // across a change of its children.
  static const TreeNodeList none;
  const auto node = Node();
  return node ? node->ChildrenNodes() : none;
}

int VCDealershipScrollCyclerDataSourceDisplay::NumberOfViews() { return static_cast<int>(ListedChildren().size()); }

Transform* VCDealershipScrollCyclerDataSourceDisplay::CreateView() {
  GameObject* prefab = holderPrefab_.Get();
  if (!prefab) {
    JUVLog::Error("VCDealershipScrollCyclerDataSourceDisplay: no cell holder prefab");
    // The list still gets a transform when the prefab is missing. This bare object has no content
    // child, so HolderContent falls back to the object itself and cells can still be attached.
    return GameObject::Create(std::string(ShowroomTexts::HolderContentName))->transform();
  }
  GameObject* holder = GameObject::Instantiate(prefab);
  holder->SetActive(true);
  return holder->transform();
}

Transform* VCDealershipScrollCyclerDataSourceDisplay::HolderContent(Transform* holder) {
  if (!holder) return nullptr;
  Transform* content = holder->Find(std::string(ShowroomTexts::HolderContentName));
  return content ? content : holder;
}

// Holders are reused for different indexes, so the old cell is cleared before anything else is
// decided. Each early return after that leaves an empty holder, not a stale cell: with 5 children,
// index 5 shows nothing.
void VCDealershipScrollCyclerDataSourceDisplay::ConfigureViewAtIndex(int index, Transform* holder) {
  Transform* content = HolderContent(holder);
  if (!content) return;
  // Counting down keeps the remaining indexes right whether or not a destroyed child leaves its
  // parent at once.
  for (int i = content->childCount() - 1; i >= 0; --i) GameObject::Destroy(content->GetChild(i)->gameObject());
  const TreeNodeList& children = ListedChildren();
  if (index < 0 || index >= static_cast<int>(children.size())) return;
  const auto& child = children[static_cast<size_t>(index)];
  const auto factory = child ? child->TreeNodeDisplayFactory() : nullptr;
  if (!factory) return;
  // The factory does more than create: it also records the display on the child node, and may
  // destroy the node's previous display.
  const auto display = factory->_createTreeNodeDisplayForTreeNode(child);
  if (!display) return;
  GameObject* view = display->View();
  if (!view) {
    if (!RequiresCell()) JUVLog::Warning("VCDealershipScrollCyclerDataSourceDisplay: a child display without a cell");
    return;
  }
  view->transform()->SetParent(content, false);
  // Position and scale are overwritten after parenting, so offsets saved in the cell prefab do not
  // shift it inside the holder.
  view->transform()->localPosition = {};
  view->transform()->localScale = {1.0f, 1.0f, 1.0f};
  view->SetActive(true);
}

void VCDealershipScrollCyclerDataSourceDisplay::Destroy() {
  if (GameObject* view = View()) GameObject::Destroy(view);
  // Clearing the view keeps a second call from destroying the same cell again.
  SetView(nullptr);
}

// Root.

void VCDealershipRootDisplay::PrepareToBeShown() {
  // The list is rebuilt from scratch on each preparation, so a section hidden or revealed since
  // then is picked up only by preparing again. Children that are not showroom nodes are left out
  // as well.
  visibleSections_.clear();
  const auto node = Node();
  if (!node) return;
  for (const auto& child : node->ChildrenNodes()) {
    const auto section = std::dynamic_pointer_cast<VCDealershipBaseTreeNode>(child);
    if (section && !section->Hidden()) visibleSections_.push_back(child);
  }
}

void VCDealershipRootDisplay::SetDefaultCars(const std::vector<DealershipDefaultCar>& entries) {
  // The empty case must be settled before the draw, since an empty list has no entry to index.
  if (entries.empty()) {
    ClearDefaultCar();
    return;
  }
  // Relies on the upper bound being exclusive: with 3 entries the index is 0, 1 or 2.
  const auto& entry = entries[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(entries.size())))];
  defaultCar_ = entry.node;
  defaultColor_ = entry.color;
}

void VCDealershipRootDisplay::ClearDefaultCar() {
  defaultCar_.reset();
  defaultColor_.reset();
}

// The default car is held weakly and handed out as a raw pointer, so the caller may use it only
// while the tree keeps the node. The result is null once the node has gone or when no default was
// set.
IMakeCarTreeNode* VCDealershipRootDisplay::GetMakeCarTreeNode() { return defaultCar_.lock().get(); }

void VCDealershipRootClaimCarDisplay::Shown() {
  const auto node = Node();
  if (!node || node->ChildrenNodes().empty() || !node->Tree()) return;
  // The claim showroom opens on its first car without waiting for a click.
  node->Tree()->ChangeSelectedTreeNode(node->ChildrenNodes().front(), true);
}

// Temporary sales last only as long as the sale display is shown; hiding it ends them.
void VCDealershipCarSaleDisplay::PrepareToBeHidden() { ShowroomCarSales::ClearTemporaryCarSales(); }

// Specials.

void VCDealershipSpecialDisplay::PrepareToBeShown() {
  if (auto* cell = ViewAs<CarMakeCellView>()) {
    click_.Replace(cell->button.Get(), CallWhileAlive(this, &VCDealershipSpecialDisplay::onClicked));
    cell->DisableSaleFlag();
  }
}

void VCDealershipSpecialDisplay::onClicked() {
  const auto node = std::dynamic_pointer_cast<VCDealershipSpecialTreeNode>(Node());
  // The order matters: a section that is already selected returns before LoadEventCars runs, and a
  // failed load leaves the current selection as it was.
  if (!node || node->Selected() || !node->LoadEventCars()) return;
  SelectWithFirstChild(node);
}

// Turf-war event.

VCDealershipEventDisplay::VCDealershipEventDisplay(const std::shared_ptr<ITreeNode>& node)
    : VCDealershipScrollCyclerDataSourceDisplay(node) {
  // The centre is given the bare display pointer, so Destroy must run before the display is
  // released. Both notifications share one handler, which tells them apart by name.
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCDealershipEventDisplay::TurfWarUpdate>(this, ShowroomTexts::TurfWarCalculatingResultsNotification);
  center.AddObserver<&VCDealershipEventDisplay::TurfWarUpdate>(this, ShowroomTexts::TurfWarLegChangedNotification);
}

std::shared_ptr<VCDealershipEventTreeNode> VCDealershipEventDisplay::EventNode() const {
  return std::dynamic_pointer_cast<VCDealershipEventTreeNode>(Node());
}

void VCDealershipEventDisplay::Destroy() {
  VCDealershipScrollCyclerDataSourceDisplay::Destroy();
  // From here on no turf-war notification reaches this display, so none can raise an alert for a
  // section that has been taken down.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  click_.Clear();
}

void VCDealershipEventDisplay::PrepareToBeShown() {
  if (auto* cell = ViewAs<CarMakeCellView>()) {
    click_.Replace(cell->button.Get(), CallWhileAlive(this, &VCDealershipEventDisplay::onClicked));
    cell->DisableSaleFlag();
    if (UIEventButton* button = cell->button.Get()) {
      button->SetTitle(Localization::Get(ShowroomTexts::EventCellTitleKey), UIControlState::Normal);
    }
  }
  // Runs even when the display has no cell. The result does not matter here, because a click loads
  // again and checks it.
  if (const auto node = EventNode()) node->LoadEventCars();
}

void VCDealershipEventDisplay::onClicked() {
  const auto node = EventNode();
  if (!node || node->Selected() || !node->LoadEventCars()) return;
  SelectWithFirstChild(node);
}

void VCDealershipEventDisplay::HideAlert() {
  // The handle comes back empty if the alert has already gone, so this can be called at any time
  // and more than once.
  if (JUVAlertView* alert = alert_.Get()) alert->HideWithAnimation(false);
  alert_ = {};
}

// An open alert is closed first, so two notifications in a row leave one alert, not a stack. If
// the event section is selected, the player is told and the reload waits for the confirm button.
// If it is not selected, there is no alert, and only the calculating-results notification is
// passed on to the node.
void VCDealershipEventDisplay::TurfWarUpdate(const NSNotification& notification) {
  HideAlert();
  const auto node = EventNode();
  if (!node) return;
  if (node->Selected()) {
    // Decides the wording: with a live event the alert speaks of an update, without one it says
    // that the event has ended.
    const bool live = PlayerTurfWarEventStore::Get().ManagerWithCurrentEventIfLive() != nullptr;
    NavigationCommander& navigation = NavigationCommander::SharedInstance();
    auto* content = navigation.UIViewFromClassName<TurfWarExpiredView>(std::string(RaceLobbyTexts::TurfWarExpiredViewClassName));
    auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (!alert) {
      JUVLog::Error("VCDealershipEventDisplay: the turf-war alert could not be made");
      return;
    }
    // The content view is optional: without it the alert still opens and can still be confirmed,
    // whereas a missing alert ends the handling.
    if (content) {
      if (UILabel* title = content->titleLabel.Get()) {
        title->SetText(Localization::Get(live ? ShowroomTexts::TurfWarUpdateTitleKey : ShowroomTexts::TurfWarEndedTitleKey));
      }
      if (UILabel* message = content->messageLabel.Get()) {
        message->SetText(Localization::Get(live ? ShowroomTexts::TurfWarUpdateMessageKey : ShowroomTexts::TurfWarEndedMessageKey));
      }
    }
    // The alert can outlast the display, so confirming it after the display has gone does nothing.
    std::weak_ptr<VCDealershipEventDisplay> weak = Weak(this);
    alert->InitWithTitle("", content, Localization::Get(ShowroomTexts::TurfWarConfirmKey), "",
                         [weak](bool) {
                           if (const auto self = weak.lock()) self->OnConfirm();
                         },
                         nullptr);
    alert->ShowWithAnimation(true);
    // Remembered so that the next notification, or the confirmation, can close this alert.
    alert_ = ObjectMap::HandleOf(alert);
    return;
  }
  if (notification.Name == ShowroomTexts::TurfWarCalculatingResultsNotification) node->TurfWarStarted();
}

void VCDealershipEventDisplay::OnConfirm() {
  const auto node = EventNode();
  if (node) {
    // The cars are loaded before the tree is told of the update, so whoever reacts to it sees the
    // new children. The selection moves to the first car only after a successful load, and front()
    // depends on that success meaning at least one child.
    const bool loaded = node->LoadEventCars();
    if (ITree* tree = node->Tree()) {
      tree->TreeNodeUpdated(node);
      if (loaded) tree->ChangeSelectedTreeNode(node->ChildrenNodes().front(), false);
    }
  }
  HideAlert();
}

// Make.

std::string VCDealershipCarMakeDisplay::GetMakeImageFileNameForImageVersion(int32_t& version) {
  // The version is set even when the make is missing and the name comes back empty.
  version = 1;
  const auto node = std::dynamic_pointer_cast<VCDealershipCarMakeTreeNode>(Node());
  return node && node->CarMake ? node->CarMake->ListingImageFileName() : std::string();
}

void VCDealershipCarMakeDisplay::PrepareToBeShown() {
  const auto node = std::dynamic_pointer_cast<VCDealershipCarMakeTreeNode>(Node());
  auto* cell = ViewAs<CarMakeCellView>();
  if (!cell || !node || !node->CarMake) return;
  click_.Replace(cell->button.Get(), CallWhileAlive(this, &VCDealershipCarMakeDisplay::onClicked));
  // The flag is lowered first because a new cell starts with its sale state set; it is raised
  // again only if some car of this make is on sale.
  cell->DisableSaleFlag();
  if (JUVSaleCarHelper::DoesSaleCarExistForMakeID(node->CarMake->MakeID())) cell->EnableSaleFlag();
  if (cell->logo.Get()) cell->SetCarMakeImage(node->CarMake->ListingImageFileName(), node->CarMake->ThumbVersion());
}

void VCDealershipCarMakeDisplay::onClicked() {
  const auto node = Node();
  if (!node || node->Selected()) return;
  // Unlike the event sections, a make has nothing to load first: its children are already in the
  // tree.
  SelectWithFirstChild(node);
}

// ---- Car display -------------------------------------------------------------------------------

std::shared_ptr<VCDealershipCarTreeNode> VCDealershipCarTreeNodeDisplay::CarNode() const {
  return std::dynamic_pointer_cast<VCDealershipCarTreeNode>(Node());
}

// Fills the cell from the node in one pass; without a cell, a node or a car nothing is touched.
// The badges are all switched off before one is chosen, so whatever the prefab leaves active does
// not show through.
void VCDealershipCarTreeNodeDisplay::PrepareToBeShown() {
  auto* cell = ViewAs<CarCellView>();
  const auto node = CarNode();
  if (!cell || !node || !node->Car()) return;
  const Car& car = *node->Car();
  click_.Replace(cell->button.Get(), CallWhileAlive(this, &VCDealershipCarTreeNodeDisplay::onClicked));
  for (const auto* badge : {&cell->eventBadge, &cell->saleBadge, &cell->newBadge}) {
    if (GameObject* o = badge->Get()) o->SetActive(false);
  }
  if (CarImageView* picture = cell->picture.Get()) {
    // A car without a default colour asks for its picture with colour id 0.
    const auto color = BusinessExtension::CarBusinessExtension::DefaultColor(car);
    picture->SetStockCarID(car.ListingID(), color ? color->CarColorID() : 0, CarImageView::UserImageIndex::Image2, true,
                           car.WrapID());
  }
  if (UILabel* name = cell->nameLabel.Get()) name->SetText(car.ListingName());
  // For the node that is selected this also posts the cell-selected notification, by which time
  // the picture has been requested and the name is set.
  cell->setSelected(node->Selected());

  auto show = [](const Handle<GameObject>& badge) {
    if (GameObject* o = badge.Get()) o->SetActive(true);
  };
  VCTurfWarLoginSource* manager = PlayerTurfWarEventStore::Get().ManagerWithCurrentEventIfLive();
  // At most one badge wins, in the order event, sale, new: a car that is both new and on sale
  // shows the sale badge. The manager is tested before it is dereferenced, so without a live event
  // the check falls through to the sale. A claimable car gets neither a sale nor a new badge.
  if (node->DisplayEventBadge() && manager &&
      PlayerTurfWarEventStore::Get().IsCarEligibleForCurrentTurfWarEventLeg(*manager, car)) {
    show(cell->eventBadge);
  } else if (node->IsCarOnSale() && !node->IsClaimableCar()) {
    // The discount is read separately from the on-sale answer. If it is absent, the cell shows no
    // badge at all, because the new-car branch has already been passed over.
    if (const auto sale = ShowroomCarSales::SaleForCarID(car.CarID())) {
      if (UILabel* label = cell->saleLabel.Get()) {
        label->SetText(CarViewTexts::FillKey(ShowroomTexts::DiscountKey, std::to_string(*sale)));
      }
      show(cell->saleBadge);
    }
  } else if (node->IsNewCar() && !node->IsClaimableCar()) {
    show(cell->newBadge);
  }
  if (node->CustomCar()) {
    if (UILabel* caption = cell->captionLabel.Get()) caption->SetText(Localization::Get(ShowroomTexts::StarterPackCaptionKey));
  }
}

void VCDealershipCarTreeNodeDisplay::onClicked() {
  const auto node = Node();
  // Clicking the selected car again changes nothing, so its selection is not announced to the tree
  // twice.
  if (!node || node->Selected() || !node->Tree()) return;
  node->Tree()->ChangeSelectedTreeNode(node, false);
}

void VCDealershipCarTreeNodeDisplay::SetSelected(bool selected) {
  // Changes only the look of the cell; the selection itself stays with the tree.
  if (auto* cell = ViewAs<CarCellView>()) cell->setSelected(selected);
}

// The pointer is borrowed from the node and does not keep it alive.
IMakeCarTreeNode* VCDealershipCarTreeNodeDisplay::GetMakeCarTreeNode() { return CarNode().get(); }

std::shared_ptr<CarColor> VCDealershipCarTreeNodeDisplay::GetCarColor() {
  const auto node = CarNode();
  return node ? node->CurrentCarColor() : nullptr;
}

void VCDealershipCarTreeNodeDisplay::Destroy() {
  // The callback is removed while the button still exists, before its cell is destroyed.
  click_.Clear();
  if (GameObject* view = View()) GameObject::Destroy(view);
  SetView(nullptr);
}

// ---- Factories ---------------------------------------------------------------------------------

std::shared_ptr<ITreeNodeDisplay> VCDealershipBaseDisplayFactory::Finish(
    const std::shared_ptr<ITreeNode>& node, const std::shared_ptr<VCDealershipBaseDisplay>& display,
    GameObject* cellPrefab) {
  // The order is fixed: the node knows its display and the display has its cell before
  // PrepareToBeShown runs, since that is where widgets are looked up and clicks wired. Without a
  // prefab the display is still prepared, just without a cell to fill.
  if (node) node->SetCurrentTreeNodeDisplay(display);
  if (cellPrefab) {
    GameObject* cell = GameObject::Instantiate(cellPrefab);
    cell->SetActive(true);
    display->SetView(cell);
  }
  display->PrepareToBeShown();
  return display;
}

VCDealershipCellDisplayFactory::VCDealershipCellDisplayFactory(std::string_view prefabPath)
    : prefab_(ObjectMap::HandleOf(Resources::Load(std::string(prefabPath)))) {}

std::shared_ptr<ITreeNodeDisplay> VCDealershipRootDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  std::shared_ptr<VCDealershipBaseDisplay> display;
  if (claim_) display = std::make_shared<VCDealershipRootClaimCarDisplay>(node);
  else display = std::make_shared<VCDealershipRootDisplay>(node);
  return Finish(node, display, nullptr);
}

std::shared_ptr<ITreeNodeDisplay> VCDealershipCarSaleDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  return Finish(node, std::make_shared<VCDealershipCarSaleDisplay>(node), nullptr);
}

namespace {

// The node's display when it is a D, given a new cell; else a new D.
template <class D>
std::shared_ptr<ITreeNodeDisplay> ReuseWithNewCell(const std::shared_ptr<ITreeNode>& node, GameObject* prefab,
                                                   std::shared_ptr<ITreeNodeDisplay> (*finish)(
                                                       const std::shared_ptr<ITreeNode>&,
                                                       const std::shared_ptr<VCDealershipBaseDisplay>&, GameObject*)) {
  // Keeping the display matters for the event section, whose notification registrations and open
  // alert belong to the display and not to the cell. The previous cell is not destroyed here; the
  // list empties the holder before it asks for a new one. Preparing the display again moves its
  // click to the new button.
  auto display = node ? std::dynamic_pointer_cast<D>(node->CurrentTreeNodeDisplay()) : nullptr;
  if (!display) display = std::make_shared<D>(node);
  return finish(node, display, prefab);
}

// Destroys the node's display before a new one takes its place.
void DropCurrent(const std::shared_ptr<ITreeNode>& node) {
  if (!node) return;
  // The local pointer keeps the old display alive while it takes down its click and cell. The link
  // is then cleared, so the node does not point to a dismantled display.
  if (const auto old = node->CurrentTreeNodeDisplay()) old->Destroy();
  node->SetCurrentTreeNodeDisplay(nullptr);
}

}  // namespace

VCDealershipSpecialsDisplayFactory::VCDealershipSpecialsDisplayFactory()
    : VCDealershipCellDisplayFactory(ShowroomTexts::SpecialsCellPrefabPath) {}

std::shared_ptr<ITreeNodeDisplay> VCDealershipSpecialsDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  return ReuseWithNewCell<VCDealershipSpecialDisplay>(node, Prefab(), &Finish);
}

VCDealershipEventDisplayFactory::VCDealershipEventDisplayFactory()
    : VCDealershipCellDisplayFactory(ShowroomTexts::EventCellPrefabPath) {}

std::shared_ptr<ITreeNodeDisplay> VCDealershipEventDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  return ReuseWithNewCell<VCDealershipEventDisplay>(node, Prefab(), &Finish);
}

VCDealershipCarMakeDisplayFactory::VCDealershipCarMakeDisplayFactory()
    : VCDealershipCellDisplayFactory(ShowroomTexts::MakeCellPrefabPath) {}

std::shared_ptr<ITreeNodeDisplay> VCDealershipCarMakeDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  // Must come before Finish, which overwrites the node's display and would leave the old one out
  // of reach.
  DropCurrent(node);
  return Finish(node, std::make_shared<VCDealershipCarMakeDisplay>(node), Prefab());
}

VCDealershipCarDisplayFactory::VCDealershipCarDisplayFactory()
    : VCDealershipCellDisplayFactory(ShowroomTexts::CarCellPrefabPath) {}

std::shared_ptr<ITreeNodeDisplay> VCDealershipCarDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  DropCurrent(node);
  return Finish(node, std::make_shared<VCDealershipCarTreeNodeDisplay>(node), Prefab());
}

StarterPackItemNodeDisplayFactory::StarterPackItemNodeDisplayFactory()
    : VCDealershipCellDisplayFactory(ShowroomTexts::ItemCellPrefabPath) {}

std::shared_ptr<ITreeNodeDisplay> StarterPackItemNodeDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  DropCurrent(node);
  // The display is created without a node, so it has no car and its click handler would do
  // nothing: pack items are shown, not selected. PrepareToBeShown is skipped too, and the cell is
  // filled directly below.
  auto display = std::make_shared<VCDealershipCarTreeNodeDisplay>(nullptr);
  // The node still records the display, so the next creation can find it and destroy its cell.
  if (node) node->SetCurrentTreeNodeDisplay(display);
  if (GameObject* prefab = Prefab()) {
    GameObject* cell = GameObject::Instantiate(prefab);
    cell->SetActive(true);
    const auto item = std::dynamic_pointer_cast<StarterPackItemTreeNode>(node);
    // A node of another type, or one without an item, still gets a cell, but with the prefab's own
    // contents.
    if (auto* view = cell->GetComponent<CarStarterPackItemCellView>(); view && item && item->Item) {
      view->ConfigureWithStarterPackItem(*item->Item);
    }
    display->SetView(cell);
  }
  return display;
}

CarTreeNodeDisplayFactory::CarTreeNodeDisplayFactory() : VCDealershipCellDisplayFactory(ShowroomTexts::CarCellPrefabPath) {}

std::shared_ptr<ITreeNodeDisplay> CarTreeNodeDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& /*node*/) {
  // No display is created for any node; a list that asks gets null and leaves the holder empty.
  return nullptr;
}

CarEventTreeNodeDisplayFactory::CarEventTreeNodeDisplayFactory(std::string name)
    : name_(std::move(name)),
      specialsPrefab_(ObjectMap::HandleOf(Resources::Load(std::string(ShowroomTexts::SpecialsCellPrefabPath)))),
      eventPrefab_(ObjectMap::HandleOf(Resources::Load(std::string(ShowroomTexts::EventCellPrefabPath)))) {}

std::shared_ptr<ITreeNodeDisplay> CarEventTreeNodeDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& /*node*/) {
  return nullptr;
}

void CarEventTreeNodeDisplayFactory::Destroy() {
  // Only the handles are dropped here; the loaded prefabs themselves are not destroyed.
  specialsPrefab_ = {};
  eventPrefab_ = {};
}
