/*
 * Runs the showroom as a state machine: the manager holds one state at a time, and set_state
 * leaves the old one before it enters the new one. An active state makes itself the tree's
 * selection delegate, so choosing a node builds that node's display, and a node with a car moves
 * the showroom to the transition state. That state asks Unity for the car, waits for the matching
 * loaded notification and a short timer, then picks the normal, buy-back or claim showroom. Those
 * bind the view's buttons, and a press hands the same data source display on to a purchase or
 * claim state. Initialize must run before the scene asset loads, since its notification starts all
 * this.
 */
#include "dealership/showroom/vc_dealership_manager.h"

#include <any>

#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "dealership/showroom/dealership_make_car_scroller.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_purchase_states.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_make.h"
#include "model/user_car.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_queries.h"

// ---- Abstract state ----------------------------------------------------------------------------

VCDealershipAbstractState::VCDealershipAbstractState(DealershipView* view,
                                                     std::shared_ptr<ITreeNodeDisplay> dataSource,
                                                     std::string_view stateName)
    : stateName(stateName),
      view_(ObjectMap::HandleOf(view)),
      dataSourceDisplay_(std::move(dataSource)),
      dataSource_(dynamic_cast<IDealershipDataSource*>(dataSourceDisplay_.get())) {}

// Drops every observer registered for this state. The Exit overrides here reach it through their
// base class, so a state that adds an observer in Enter needs no removal of its own.
void VCDealershipAbstractState::Exit() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

namespace {

// Gives null, after logging the state's name, both for a missing data source and for a source
// without a car node. Callers have to test the result before using it.
IMakeCarTreeNode* CarNodeOf(IDealershipDataSource* source, std::string_view state) {
  IMakeCarTreeNode* node = source ? source->GetMakeCarTreeNode() : nullptr;
  if (!node) JUVLog::Error(std::string(state) + ": the data source has no car node");
  return node;
}

// The colour of the tree's selected car node, or null.
std::shared_ptr<CarColor> SelectedColor(VCDealershipManager* manager) {
  ITree* tree = manager ? manager->Tree() : nullptr;
  auto* node = tree ? dynamic_cast<IMakeCarTreeNode*>(tree->SelectedTreeNode().get()) : nullptr;
  return node ? node->CurrentCarColor() : nullptr;
}

// Null without a manager, and the handle itself may give null, so each use tests the result.
DealershipMakeCarScroller* Scroller(VCDealershipManager* manager) {
  return manager ? manager->MakeCarScroller.Get() : nullptr;
}

}  // namespace

// ---- Active and unactive car bars --------------------------------------------------------------

void VCDealershipStateActiveCarBar::Enter(VCDealershipManager* manager) {
  manager_ = manager;
  if (VCDealershipTree* tree = manager ? manager->Tree() : nullptr) {
    // The tree is given a plain pointer to this state, so Exit has to take it back before the
    // state can be destroyed.
    tree->SelectedTreeNodeDelegate = this;
    tree->SetSelectionEnabled(true);
  }
}

void VCDealershipStateActiveCarBar::Exit() {
  VCDealershipAbstractState::Exit();
  if (VCDealershipTree* tree = manager_ ? manager_->Tree() : nullptr) {
    // Selection stays off until another active state enters and turns it on again. An unactive
    // state that follows leaves it off.
    tree->SetSelectionEnabled(false);
    // Cleared only while it still points here, so a delegate set by someone else in the meantime
    // is kept.
    if (tree->SelectedTreeNodeDelegate == this) tree->SelectedTreeNodeDelegate = nullptr;
  }
}

// Frees displays on the way back to the root, before the selection changes. Any other move, such
// as from a section to one of its cars, keeps them, so the section's list is still there to return
// to.
void VCDealershipStateActiveCarBar::TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                                                const std::shared_ptr<ITreeNode>& next) {
  if (!previous || !previous->CurrentTreeNodeDisplay() || !manager_ || next != manager_->RootNode()) return;
  const auto collapse = [](const std::shared_ptr<ITreeNode>& node) {
    // The children's displays go before the node's own. Each pointer is reset as well, because
    // TreeNodeDidChangeSelection builds a new display only where it finds none.
    for (const auto& child : node->ChildrenNodes()) {
      if (!child || !child->CurrentTreeNodeDisplay()) continue;
      child->CurrentTreeNodeDisplay()->Destroy();
      child->SetCurrentTreeNodeDisplay(nullptr);
    }
    if (const auto display = node->CurrentTreeNodeDisplay()) display->Destroy();
    node->SetCurrentTreeNodeDisplay(nullptr);
  };
  collapse(previous);
  // Leaving from a car collapses its section too, so no display of the section outlives it.
  const auto section = previous->ParentNode();
  // From a car, the parent is a section and is collapsed too. From a section directly under the
  // root, the parent is the root itself, which equals next and must keep its display because it is
  // about to be shown.
  if (section && section != next && section->CurrentTreeNodeDisplay()) collapse(section);
}

void VCDealershipStateActiveCarBar::TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>& /*previous*/,
                                                               const std::shared_ptr<ITreeNode>& next) {
  if (!next) return;
  // The tree may pass this state on below; it stays alive until the end of the call.
  const auto keep = shared_from_this();
  // Displays are made on first selection and reused until a return to the root collapses them.
  if (!next->CurrentTreeNodeDisplay()) {
    if (const auto factory = next->TreeNodeDisplayFactory()) {
      next->SetCurrentTreeNodeDisplay(factory->_createTreeNodeDisplayForTreeNode(next));
    }
  }
  const auto display = next->CurrentTreeNodeDisplay();
  if (!display) return;
  // Only list-like displays go to the scroller; the display of a single car leaves the scroller's
  // content as it is.
  if (dynamic_cast<VCDealershipScrollCyclerDataSourceDisplay*>(display.get())) {
    if (auto* scroller = Scroller(manager_)) scroller->Refresh(next);
  }
  auto* source = dynamic_cast<IDealershipDataSource*>(display.get());
  VCDealershipManager* manager = manager_;
  if (source && source->GetMakeCarTreeNode() && manager) {
    // This runs the current state's Exit and drops the manager's reference to it, all inside this
    // call. What follows works on the local display and not on members.
    manager->set_state(std::make_shared<VCDealershipStateTransition>(View(), display));
  }
  if (auto* base = dynamic_cast<VCDealershipBaseDisplay*>(display.get())) base->Shown();
}

// Keeps the visible list in step with the tree. With the root selected, an update of any node
// redraws the root list. Otherwise only an event node counts, and only when the selected node is
// its direct child.
void VCDealershipStateActiveCarBar::TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>& node) {
  ITree* tree = manager_ ? manager_->Tree() : nullptr;
  if (!tree || !node) return;
  const auto selected = tree->SelectedTreeNode();
  if (selected && selected == manager_->RootNode()) {
    if (auto* scroller = Scroller(manager_)) scroller->Refresh(selected);
    return;
  }
  if (!selected || !dynamic_cast<VCDealershipEventTreeNode*>(node.get()) || selected->ParentNode() != node) return;
  // An event that has lost all its children can no longer hold the selected car, so the showroom
  // falls back to the root. With children left, the list is redrawn from the event node.
  if (node->ChildrenNodes().empty()) {
    tree->ChangeSelectedTreeNode(manager_->RootNode(), false);
  } else if (auto* scroller = Scroller(manager_)) {
    scroller->Refresh(node);
  }
}

// Used while the car bar must not react: selection is off and no delegate hears the tree. Nothing
// is restored on leaving; the next active state's Enter does that.
void VCDealershipStateUnactiveCarBar::Enter(VCDealershipManager* manager) {
  manager_ = manager;
  if (VCDealershipTree* tree = manager ? manager->Tree() : nullptr) {
    tree->SetSelectionEnabled(false);
    tree->SelectedTreeNodeDelegate = nullptr;
  }
}

// Has no data source. It only serves as the tree's delegate until the first selected car replaces
// it with a transition.
VCDealershipStateInit::VCDealershipStateInit(DealershipView* view)
    : VCDealershipStateActiveCarBar(view, nullptr, ShowroomTexts::StateInit) {}

// ---- Transition --------------------------------------------------------------------------------

VCDealershipStateTransition::VCDealershipStateTransition(DealershipView* view,
                                                         std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateActiveCarBar(view, std::move(dataSource), ShowroomTexts::StateTransition) {}

void VCDealershipStateTransition::Enter(VCDealershipManager* manager) {
  VCDealershipStateActiveCarBar::Enter(manager);
  // Held apart from manager_ because Exit resets it to null, which lets DismissView see that the
  // transition is already over.
  transitionManager_ = manager;
  NSNotificationCenter::DefaultCenter().AddObserver<&VCDealershipStateTransition::CarLoaded>(this,
                                                                                            CarLoadedNotification);
  LoadCar();
  // The back button is off for as long as the car is loading; Exit turns it on again whichever way
  // the transition ends.
  if (auto* scroller = Scroller(manager)) scroller->DisableBackButton();
}

void VCDealershipStateTransition::LoadCar() {
  DealershipView* view = View();
  if (view) {
    view->HideHUD();
    view->HidePinkSlipHUD();
  }
  IMakeCarTreeNode* node = CarNodeOf(DataSource(), stateName);
  if (!node || !node->Car()) return;
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  // A starter-pack car is loaded as its custom car, while any other is loaded as a plain car in
  // the colour the data source gives. DataSource() can't be null here, since CarNodeOf found a
  // node through it.
  if (node->IsStarterPackCar()) bridge.LoadUnityShowroomCustomCar(node->CustomCar());
  else bridge.LoadShowroomCarWithColor(node->Car(), DataSource()->GetCarColor());
  if (view) view->PerformTransitionView(node->Car());
  // CarLoaded compares against this id to tell this transition's car from others.
  carID_ = node->Car()->CarID();
}

// The view is told that a car is loaded for every such notification, but only the car asked for
// starts the way out of the transition. If carID_ is 12, a definition with id 7 is ignored, and so
// is one with id 12 whose requestId is -1.
void VCDealershipStateTransition::CarLoaded(const NSNotification& notification) {
  if (DealershipView* view = View()) view->SetCarLoaded(true);
  // The pointer form of any_cast gives null for a payload of another type instead of throwing.
  const auto* definition = std::any_cast<std::shared_ptr<CarDefinition>>(&notification.ExtraInfo);
  if (!definition || !*definition) return;
  if ((*definition)->carID() != carID_ || (*definition)->requestId == -1) return;
  // The callback holds a plain this, which is why Exit has to delete the timer.
  dismissTimer_ = UnityTimer::StartTimer([this] { DismissView(); }, kDismissDelayMs);
}

void VCDealershipStateTransition::DismissView() {
  // The set_state call below releases the manager's reference to this state, so this one keeps it
  // alive until the function returns.
  const auto keep = shared_from_this();
  dismissTimer_.Delete();
  DealershipView* view = View();
  if (view) view->DismissTransitionView(true);
  IMakeCarTreeNode* node = CarNodeOf(DataSource(), stateName);
  VCDealershipManager* manager = transitionManager_;
  if (!manager) return;
  std::shared_ptr<VCDealershipAbstractState> next;
  // The order matters: a car that is both claimable and a pink-slip car opens the claim showroom.
  // A missing node ends in the normal showroom.
  if (node && node->IsClaimableCar()) {
    next = std::make_shared<VCDealershipStateShowroomClaim>(view, DataSourceDisplay(), true);
  } else if (node && node->IsPinkSlipCar()) {
    next = std::make_shared<VCDealershipStateShowroomBuyBack>(view, DataSourceDisplay());
  } else {
    next = std::make_shared<VCDealershipStateShowroom>(view, DataSourceDisplay(), true);
  }
  manager->set_state(std::move(next));
}

void VCDealershipStateTransition::Exit() {
  VCDealershipStateActiveCarBar::Exit();
  // The player may pick another node during the delay. Without this, the old timer would still
  // fire and replace the state that came after.
  dismissTimer_.Delete();
  // Copied before the reset, because the scroller is reached through it on the next line but one.
  VCDealershipManager* manager = transitionManager_;
  transitionManager_ = nullptr;
  if (auto* scroller = Scroller(manager)) scroller->EnableBackButton();
}

// ---- Showroom ----------------------------------------------------------------------------------

VCDealershipStateShowroom::VCDealershipStateShowroom(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource,
                                                     bool showHUD)
    : VCDealershipStateActiveCarBar(view, std::move(dataSource), ShowroomTexts::StateShowroom), showHUD_(showHUD) {}

void VCDealershipStateShowroom::Enter(VCDealershipManager* manager) {
  VCDealershipStateActiveCarBar::Enter(manager);
  IMakeCarTreeNode* node = CarNodeOf(DataSource(), stateName);
  // Set even when the node is null, so the manager doesn't go on pointing at the car shown before.
  if (manager) manager->DisplayTreeNode = node;
  DealershipView* view = View();
  if (!node || !view) return;
  // The flag governs the HUD alone; the buttons below are bound either way.
  if (showHUD_) {
    view->ShowHUD(node->Car(), node->IsCarOnSale(), node->IsStarterPackCar());
    view->ShowCarHUD(node->Car(), node->CurrentCarColor(), node->IsPinkSlipCar(), node->CustomCar() != nullptr);
    // The sale HUD comes on top of the two others, for cars on sale and for starter packs.
    if (node->IsCarOnSale() || node->IsStarterPackCar()) view->ShowCarSaleHUD(node);
  }
  auto bind = [this](UIEventButton* button, void (VCDealershipStateShowroom::*handler)()) {
    if (!button) return;
    button->OnClickCallback.Add([this, handler](UIEventButton*) {
      // The handler normally changes state, which runs Exit and releases the manager's reference
      // while this callback is still on the stack.
      const auto keep = shared_from_this();
      (this->*handler)();
    });
  };
  // For a starter pack the purchase button buys the pack and the cash button gets no handler. For
  // other cars the purchase button leads to the gem or in-app purchase and the cash button to the
  // cash one.
  if (node->IsStarterPackCar()) {
    bind(view->purchaseButton.Get(), &VCDealershipStateShowroom::OnStarterPackBuy);
  } else {
    bind(view->purchaseButton.Get(), &VCDealershipStateShowroom::OnGemOrIAPBuy);
    bind(view->cashPurchaseButton.Get(), &VCDealershipStateShowroom::OnCashBuy);
  }
}

void VCDealershipStateShowroom::Exit() {
  VCDealershipStateActiveCarBar::Exit();
  if (DealershipView* view = View()) {
    // Empties the button's whole callback list, handlers added by others included, unlike the
    // buy-back and claim states, which remove just their own by token.
    if (UIEventButton* button = view->purchaseButton.Get()) button->OnClickCallback.Clear();
    if (UIEventButton* button = view->cashPurchaseButton.Get()) button->OnClickCallback.Clear();
    view->StopCustomCarTimer();
  }
}

namespace {

// Button callbacks wait while a modal screen is open or animating.
bool ModalBusy() {
  const NavigationCommander& navigation = NavigationCommander::SharedInstance();
  return navigation.CurrentModalController() != nullptr || navigation.IsModalAnimating;
}

}  // namespace

void VCDealershipStateShowroom::OnCashBuy() {
  // A press while a modal is open or animating is dropped, not queued; the player has to press
  // again. The other button handlers begin with the same test.
  if (ModalBusy() || !manager_) return;
  manager_->set_state(std::make_shared<VCDealershipStateCashPurchase>(View(), DataSourceDisplay()));
}

void VCDealershipStateShowroom::OnGemOrIAPBuy() {
  if (ModalBusy() || !manager_) return;
  manager_->set_state(std::make_shared<VCDealershipStateIAPGemPurchase>(View(), DataSourceDisplay()));
}

void VCDealershipStateShowroom::OnStarterPackBuy() {
  if (ModalBusy() || !manager_) return;
  manager_->set_state(std::make_shared<VCDealershipStateStarterPackPurchase>(View(), DataSourceDisplay()));
}

// ---- Showroom buy-back -------------------------------------------------------------------------

VCDealershipStateShowroomBuyBack::VCDealershipStateShowroomBuyBack(DealershipView* view,
                                                                   std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateActiveCarBar(view, std::move(dataSource), ShowroomTexts::StateShowroomBuyBack) {}

void VCDealershipStateShowroomBuyBack::Enter(VCDealershipManager* manager) {
  VCDealershipStateActiveCarBar::Enter(manager);
  IMakeCarTreeNode* node = CarNodeOf(DataSource(), stateName);
  if (manager) manager->DisplayTreeNode = node;
  DealershipView* view = View();
  if (!node || !view) return;
  view->ShowPinkSlipHUD(node->UserCar());
  // The colour comes from the node selected in the tree, not from this state's own node as in the
  // normal showroom.
  view->ShowCarHUD(node->Car(), SelectedColor(manager), node->IsPinkSlipCar(), node->CustomCar() != nullptr);
  // The timer captures a handle and looks the view up on every tick, so a tick after the view is
  // gone does nothing.
  Handle<DealershipView> handle = ObjectMap::HandleOf(view);
  // With a delay of 0 the label is filled without waiting a full period, then refreshed every
  // kLabelRepeatMs until Exit deletes the timer.
  labelTimer_ = UnityTimer::StartTimer(
      [handle] {
        if (DealershipView* shown = handle.Get()) shown->UpdatePinkSlipLabel();
      },
      0, kLabelRepeatMs);
  if (UIEventButton* button = view->buyBackButton.Get()) {
    buyBackToken_ = button->OnClickCallback.Add([this](UIEventButton*) {
      const auto keep = shared_from_this();
      PressBuyBackPinkSlippedCar();
    });
  }
}

void VCDealershipStateShowroomBuyBack::Exit() {
  VCDealershipStateActiveCarBar::Exit();
  labelTimer_.Delete();
  if (DealershipView* view = View()) {
    // The token takes off only this state's handler and leaves any others on the button.
    if (UIEventButton* button = view->buyBackButton.Get()) button->OnClickCallback.Remove(buyBackToken_);
  }
  buyBackToken_ = 0;
}

void VCDealershipStateShowroomBuyBack::PressBuyBackPinkSlippedCar() {
  if (ModalBusy() || !manager_) return;
  manager_->set_state(std::make_shared<VCDealershipStateBuyBack>(View(), DataSourceDisplay()));
}

// ---- Showroom claim ----------------------------------------------------------------------------

VCDealershipStateShowroomClaim::VCDealershipStateShowroomClaim(DealershipView* view,
                                                               std::shared_ptr<ITreeNodeDisplay> dataSource,
                                                               bool showHUD)
    : VCDealershipStateActiveCarBar(view, std::move(dataSource), ShowroomTexts::StateShowroomClaim), showHUD_(showHUD) {}

void VCDealershipStateShowroomClaim::Enter(VCDealershipManager* manager) {
  VCDealershipStateActiveCarBar::Enter(manager);
  DealershipMakeCarScroller* scroller = Scroller(manager);
  // The header is hidden first, whether or not there is a car node, and comes back as the make
  // alone further down.
  if (scroller) scroller->ConfigureBackAndMakeView(BackAndMakeConfigMode::HeaderHidden);
  IMakeCarTreeNode* node = CarNodeOf(DataSource(), stateName);
  if (manager) manager->DisplayTreeNode = node;
  DealershipView* view = View();
  if (node && view && showHUD_) {
    view->ShowClaimHUD(node->Car());
    view->ShowCarHUD(node->Car(), SelectedColor(manager), node->IsPinkSlipCar(), node->CustomCar() != nullptr);
  }
  if (scroller) {
    // Installed before the switch to MakeOnly, so the state is already in place to be asked for
    // the make's picture.
    scroller->MakeImageSource = this;
    scroller->ConfigureBackAndMakeView(BackAndMakeConfigMode::MakeOnly);
  }
  if (UIEventButton* button = view ? view->claimButton.Get() : nullptr) {
    claimToken_ = button->OnClickCallback.Add([this](UIEventButton*) {
      const auto keep = shared_from_this();
      OnClaim();
    });
  }
}

void VCDealershipStateShowroomClaim::Exit() {
  VCDealershipStateActiveCarBar::Exit();
  // The scroller holds a plain pointer to this state, so it must be cleared before the state goes,
  // but only if no other source has replaced it.
  if (auto* scroller = Scroller(manager_); scroller && scroller->MakeImageSource == this) {
    scroller->MakeImageSource = nullptr;
  }
  if (DealershipView* view = View()) {
    if (UIEventButton* button = view->claimButton.Get()) button->OnClickCallback.Remove(claimToken_);
  }
  claimToken_ = 0;
}

void VCDealershipStateShowroomClaim::OnClaim() {
  if (ModalBusy() || !manager_) return;
  const auto& tutorial = ScreenQueries::Get().IsTutorialActive;
  // The query is a slot that may be empty; an empty one counts as no tutorial and leads to the
  // ordinary prize claim.
  if (tutorial && tutorial()) {
    manager_->set_state(std::make_shared<VCDealershipStateTutorial>(View(), DataSourceDisplay()));
  } else {
    manager_->set_state(std::make_shared<VCDealershipStateClaimPrize>(View(), DataSourceDisplay()));
  }
}

// Names the picture of the make being claimed. The version is set to 1 in every case, even when a
// missing data source, node, car or make yields an empty name. The node is read directly and not
// through CarNodeOf, so a missing one isn't logged.
std::string VCDealershipStateShowroomClaim::GetMakeImageFileNameForImageVersion(int32_t& version) {
  version = 1;
  IMakeCarTreeNode* node = DataSource() ? DataSource()->GetMakeCarTreeNode() : nullptr;
  const auto make = node && node->Car() ? node->Car()->Make() : nullptr;
  return make ? make->ListingImageFileName() : std::string();
}

// ---- Manager -----------------------------------------------------------------------------------

VCDealershipManager::VCDealershipManager()
    : CarClassToCampaign{{"Street", 0}, {"Sport", 1},    {"Muscle", 2},   {"Super", 3},    {"Pro Drag", 4},
                         {"Elite", 5},  {"Legend", 5},   {"Outlaw", 5},   {"Showdown", 5}, {"Shipyard", 5}} {}

// When CleanUp has already been called, this second run finds no state left to exit.
VCDealershipManager::~VCDealershipManager() { CleanUp(); }

// Only registers for the scene notification. No state exists until SceneLoadedNotify runs.
void VCDealershipManager::Initialize() {
  NSNotificationCenter::DefaultCenter().AddObserver<&VCDealershipManager::SceneLoadedNotify>(
      this, SceneAssetLoadedNotification);
}

// Only the first root node counts, and the result is null without a tree or with an empty one. The
// states compare selections with it to recognise the top level.
std::shared_ptr<ITreeNode> VCDealershipManager::RootNode() const {
  if (!tree || tree->GetRootTreeNodes().empty()) return nullptr;
  return tree->GetRootTreeNodes().front();
}

void VCDealershipManager::SceneLoadedNotify() {
  // The showroom starts once: a later scene asset must not put a browsing showroom back to Init.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, SceneAssetLoadedNotification);
  // Init has to enter before the scroller is loaded, so that the tree has its delegate and allows
  // selection by the time the start node is handed over.
  set_state(std::make_shared<VCDealershipStateInit>(dealershipView.Get()));
  // A resolved deep link takes precedence over the root as the starting point.
  const auto node = DeepLinkTreeNode ? DeepLinkTreeNode : RootNode();
  if (auto* scroller = MakeCarScroller.Get()) scroller->LoadManager(this, node);
}

void VCDealershipManager::CleanUp() {
  if (tree) tree->Clear();
  // The state's Exit still reaches the tree to withdraw its delegate, so the tree object has to
  // outlive this call; it has been cleared but not released.
  set_state(nullptr);
  // A plain pointer to a node that this manager doesn't keep alive, so it mustn't survive the
  // clean-up.
  DisplayTreeNode = nullptr;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// Exit comes before Enter because both touch the same tree: from transition to showroom, Exit
// turns selection off and Enter turns it on again, and the reverse order would leave it off. The
// local copy keeps the old state alive until the new one has entered. Null leaves the manager
// without a state.
void VCDealershipManager::set_state(std::shared_ptr<VCDealershipAbstractState> state) {
  const auto previous = state_;
  if (previous) previous->Exit();
  state_ = std::move(state);
  if (state_) state_->Enter(this);
}

// Prepares the loading overlay and the home view, then asks for the garage scene with both. Either
// view may be null and is then passed on as such. Without homeData the home view is initialized
// but given no data, and bindHome decides whether its components are fetched here.
void VCDealershipManager::LeaveForGarage(const std::optional<NavigationData>& homeData, bool bindHome) {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* loading = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[NavigationCommander::kLoadingTextDataKey] = Localization::Get(NavigationCommander::kLoadingHomeTextKey);
    loading->LoadWithData(text);
  }
  auto* home = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName);
  if (home) {
    home->Initialize();
    if (homeData) home->LoadWithData(*homeData);
    if (bindHome) home->GetUIComponents();
  }
  navigation.LoadUnityControllerWithScene(UnityScenes::kGarage, true, home, loading);
}

void VCDealershipManager::LoadIntoGarage() {
  // Without a car loaded yet, home opens on the current car.
  std::optional<NavigationData> data;
  if (const auto car = UnityCommManager::SharedInstance().shownUserCar) {
    // For a shown car with UserCarID 42, home receives an object with the single entry
    // "UserCarID": 42.
    data = NavigationData::object();
    (*data)[ShowroomTexts::UserCarIDKey] = car->UserCarID;
  }
  LeaveForGarage(data, false);
  if (auto* bar = NavigationBarUpgraded::Current()) {
    bar->EnableNavBar(true);
  }
}
