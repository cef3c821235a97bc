/*
 * Runs the inventory screen, which lists either the held items or, in overflow mode, the items
 * beyond capacity. A tap on a cell goes through OnInventoryCellSelected to
 * OnInventoryItemSelected, which picks a car that can take the item, asks UnityCommManager to show
 * the part on it and calls ConfigureView to redraw the panels. The state shared by almost all
 * methods is mode_, displayed_, selectedItem_ and one of two cars: selectedCar_ for an owned car
 * or previewedCar_ for a catalogue car. A list change must rebuild displayed_ before the cycler
 * reloads, because rows are counted and filled from that vector. Timers, notifications and button
 * callbacks come back into the same refresh methods, and OnDestroy detaches them.
 */
#include "dealership/inventory/inventory_view.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/inventory/inventory_neighbours.h"
#include "dealership/inventory/inventory_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/utilities.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "player/inventory_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/widgets/ui_event_button.h"

namespace CarRules = BusinessExtension::CarBusinessExtension;
namespace OwnedRules = BusinessExtension::UserCarBusinessExtension;
using Kind = Item::AwardableEnum;

namespace {

using DealershipScreenParts::SetShownIfChanged;
// Accepts a widget straight from a handle that may be empty; a null component is skipped, so
// callers need no check of their own.
void SetShownIfChanged(const Component* component, bool shown) {
  if (component) SetShownIfChanged(component->gameObject(), shown);
}
void SetLabel(UILabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

using DealershipScreenParts::ModalOpen;

bool IsWheel(const InventoryItem* item) { return item && item->ItemType() == Kind::Wheel; }

// Gives an empty list for anything that is not a wheel, null included, since dynamic_cast of a
// null pointer yields null. Callers read the empty list as "no size to choose".
std::vector<int32_t> SizesFor(const InventoryItem* item, const UserCar& car) {
  const auto* wheel = dynamic_cast<const InventoryItemWheel*>(item);
  return wheel ? wheel->GetAvailableSizesForUserCar(OwnedRules::InventoryFacts(car)) : std::vector<int32_t>{};
}


std::string Number(int64_t n) { return UtilityFunctions::FormatNumber(n); }

}  // namespace

// Copies the bases and the widget handles only. Selection, timers and the other members are not
// named here, so they start from their own defaults instead of the source's values. The copied
// handles still refer to the source's widgets until RemapReferences has run.
InventoryView::InventoryView(const InventoryView& other)
    : JUVBaseOverlayView(other),
      IUIScrollCyclerDataSource(other),
      NotificationObserver(other)
#define VELOCARE_COPY_WIDGET(Type, Name) , Name(other.Name)
          VELOCARE_INVENTORY_WIDGETS(VELOCARE_COPY_WIDGET)
#undef VELOCARE_COPY_WIDGET
{
}

void InventoryView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
// Expands the same widget list as the copy constructor, so a widget added to
// VELOCARE_INVENTORY_WIDGETS is both copied and remapped without a change here.
#define VELOCARE_REMAP_WIDGET(Type, Name) Name = map.Map(Name);
  VELOCARE_INVENTORY_WIDGETS(VELOCARE_REMAP_WIDGET)
#undef VELOCARE_REMAP_WIDGET
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void InventoryView::BindButton(UIEventButton* button, void (InventoryView::*handler)()) {
  if (!button) return;
  // Clearing first keeps one handler per button: if GetUIComponents ran twice, a click would
  // otherwise run the handler twice.
  button->OnClickCallback.Clear();
  // The callback holds a handle instead of this, so a click that arrives after the view is gone
  // finds null and does nothing. The timers, cell callbacks and resize callback below follow the
  // same pattern.
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self, handler](UIEventButton*) {
    if (InventoryView* view = self.Get()) (view->*handler)();
  });
}

void InventoryView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  BindButton(BackButton.Get(), &InventoryView::OnBackButton);
  BindButton(OverflowButton.Get(), &InventoryView::OnOverflowButton);
  BindButton(OverflowNoticeButton.Get(), &InventoryView::OnOverflowButton);
  BindButton(CarDetailButton.Get(), &InventoryView::OnCarDetailButton);
  BindButton(FindMoreButton.Get(), &InventoryView::OnFindMoreButton);
  BindButton(EmptyFindMoreButton.Get(), &InventoryView::OnFindMoreButton);
  BindButton(EmptyStateFindMoreButton.Get(), &InventoryView::OnFindMoreButton);
  BindButton(BuyCarButton.Get(), &InventoryView::OnBuyCarButton);
  BindButton(ApplyButton.Get(), &InventoryView::OnApplyButtonClicked);
  BindButton(SellButton.Get(), &InventoryView::OnSellButtonClicked);
  BindButton(SpeedUpDeliveryButton.Get(), &InventoryView::OnSpeedUpDeliveryButton);
  BindButton(UpgradeInventoryButton.Get(), &InventoryView::OnUpgradeInventoryButton);
  if (UIScrollCycler* list = ItemList.Get()) {
    // The data source is set before Initialize, so the cycler already has it if it asks for rows
    // while starting up.
    list->DataSourceDelegate = this;
    list->Initialize();
  }
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  if (InventoryCarCycler* strip = CarStrip.Get()) {
    strip->Initialize();
    strip->SetCarSelectedCallback([self](const IThumbCar& car) {
      if (InventoryView* view = self.Get()) view->OnCarCellSelected(car);
    });
  }
  // The token keeps the resize subscription and is reset in OnDestroy.
  runtime_.resizeToken = NavigationCommander::SharedInstance().AddOnScreenResized([self] {
    if (InventoryView* view = self.Get()) view->ResizeInventoryPanels();
  });
  // Each observer is removed before it is added, so a second pass leaves one registration per name
  // and a car load is not handled twice. These three last until OnDestroy; the claim observers are
  // registered in Show.
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, InventoryScreenTexts::CarLoadedNotification);
  center.RemoveObserver(this, InventoryScreenTexts::CarDeliveredNotification);
  center.RemoveObserver(this, InventoryScreenTexts::CarRushDeliveredNotification);
  center.AddObserver<&InventoryView::OnCarLoaded>(this, InventoryScreenTexts::CarLoadedNotification);
  center.AddObserver<&InventoryView::OnCarDelivered>(this, InventoryScreenTexts::CarDeliveredNotification);
  center.AddObserver<&InventoryView::OnCarRushDelivered>(this, InventoryScreenTexts::CarRushDeliveredNotification);
  // The callback above reports later changes only, so the panels are sized once by hand here.
  ResizeInventoryPanels();
}

// Returns the screen to its starting state: inventory list, the player's current car, no item
// selected. mode_ is set first because RebuildDisplayedItems reads it, and displayed_ is rebuilt
// before ReloadData because NumberOfViews counts it.
void InventoryView::Initialize() {
  mode_ = kInventoryMode;
  RebuildDisplayedItems();
  previewedCar_ = nullptr;
  selectedCar_ = CurrentCar();
  selectedItem_ = nullptr;
  refreshOnShow_ = false;
  if (UIScrollCycler* list = ItemList.Get()) {
    list->CleanUp();
    list->ReloadData();
  }
  if (InventoryCarCycler* strip = CarStrip.Get()) strip->ConfigWithUserCars();
  CleanupOverflowTimer();
  InventoryManager& inventory = InventoryManager::SharedInstance();
  const InventoryManager::ItemList overflow = inventory.GetInventoryOverflow();
  if (!overflow.empty() && overflow.back()) {
    const double left = std::floor(overflow.back()->SecondsToExpiration());
    // Whole seconds turned into milliseconds and kept within int: 90.7 s left gives 90 and a delay
    // of 90000. An item already expired gives 0, and the cap of 2.0e9 stays below the int limit of
    // 2147483647.
    const int delay = static_cast<int>(std::clamp(left * 1000.0, 0.0, 2.0e9));
    Handle<InventoryView> self = ObjectMap::HandleOf(this);
    // A one-shot timer, separate from the repeating panel timer, so that overflow expiry is
    // noticed while the normal inventory list is on show.
    runtime_.overflowTimer = UnityTimer::StartTimer(
        [self] {
          if (InventoryView* view = self.Get()) view->OnOverflowTimeUp();
        },
        delay);
  }
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) {
    bar->SetNavBarBaseState(static_cast<int>(TorvikConstants::NavBarState::Title), Localization::Get(InventoryScreenTexts::TitleKey));
  }
}

void InventoryView::Show() {
  JUVBaseOverlayView::Show();
  // Set by OnFindMoreButton before it opens the store. With both cars cleared,
  // RefreshInventoryView drops the selection and OnInventoryItemSelected chooses a car and loads
  // the part afresh. IndexOfSelected is evaluated before the list is rebuilt, so the position in
  // the list is what carries over.
  if (refreshOnShow_) {
    refreshOnShow_ = false;
    selectedCar_ = nullptr;
    previewedCar_ = nullptr;
    RefreshView(IndexOfSelected());
  }
  ConfigureView();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, InventoryScreenTexts::TurfWarAutoClaimStartedNotification);
  center.RemoveObserver(this, InventoryScreenTexts::TurfWarAutoClaimFinishedNotification);
  center.AddObserver<&InventoryView::OnAutoClaimStarted>(this, InventoryScreenTexts::TurfWarAutoClaimStartedNotification);
  center.AddObserver<&InventoryView::OnAutoClaimFinished>(this, InventoryScreenTexts::TurfWarAutoClaimFinishedNotification);
  claimState_ = TorvikConstants::TurfWarClaimHandledState::None;
  // A claim that began before these observers were added sent its start notification unheard, so
  // the running state is asked for directly.
  if (InventoryAutoClaim::Get().IsClaiming()) {
    claimState_ = TorvikConstants::TurfWarClaimHandledState::Claiming;
    ShowAutoClaimPopup();
  }
}

// Before the screen is popped, an item merely tried on the player's current car is taken off
// again: no new item is passed, and the selected one goes as the old item. For any other car
// nothing is sent.
void InventoryView::ViewWillPerformPop() {
  if (selectedItem_ && selectedCar_) {
    const std::shared_ptr<UserCar> current = CurrentCar();
    if (current && current->UserCarID == selectedCar_->UserCarID) {
      UnityCommManager::SharedInstance().ChangeInventoryPartOnUserCar(selectedCar_, nullptr, selectedItem_);
    }
  }
}

// Cuts every path that could call back into the view before the base class is destroyed: both
// timers, all notifications, including those added in Show, and the resize subscription.
void InventoryView::OnDestroy() {
  CleanupInventoryTimer();
  CleanupOverflowTimer();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  runtime_.resizeToken.Reset();
  // Cleared only if it is still this view, so a data source set by someone else in the meantime is
  // left alone.
  if (UIScrollCycler* list = ItemList.Get(); list && list->DataSourceDelegate == this) list->DataSourceDelegate = nullptr;
  HideSpinner(purchaseSpinner_, false);
  HideSpinner(rushSpinner_, false);
  JUVBaseOverlayView::OnDestroy();
}

// ---- The item list -----------------------------------------------------------------------------

void InventoryView::RebuildDisplayedItems() {
  InventoryManager& inventory = InventoryManager::SharedInstance();
  if (mode_ == kOverflowMode) {
    // The overflow list is shown as it is; the offer of more slots belongs to the inventory list
    // alone.
    displayed_ = inventory.GetInventoryOverflow();
    return;
  }
  displayed_ = inventory.GetInventory();
  // While capacity can still grow, a slot item is appended as the last cell and selecting it opens
  // the buy-slot panel. It is a new object on each rebuild, so a slot selected earlier is no
  // longer found by IndexOfSelected.
  if (!inventory.IsAtMaxInventoryCapacityUpgrade()) displayed_.push_back(std::make_shared<InventoryItemSlot>(0, 0));
}

// Compares pointers, not contents, so two stacks of the same item stay distinct. Returns -1 when
// nothing is selected or the selected object is not in displayed_.
int InventoryView::IndexOfSelected() const {
  if (!selectedItem_) return -1;
  const auto found = std::find(displayed_.begin(), displayed_.end(), selectedItem_);
  return found == displayed_.end() ? -1 : static_cast<int>(found - displayed_.begin());
}

int InventoryView::SelectedIndex() const { return IndexOfSelected(); }

int InventoryView::NumberOfViews() {
  // Rounds up so that a partly filled last row counts. If a row held 4 cells, 9 items would give
  // (9 + 3) / 4 = 3 rows, and an empty list gives 0.
  return static_cast<int>((displayed_.size() + kCellsPerRow - 1) / kCellsPerRow);
}

Transform* InventoryView::CreateView() { return InstantiateListView(ItemList.Get(), InventoryScreenTexts::RowPrefabPath); }

void InventoryView::ConfigureViewAtIndex(int index, Transform* view) {
  auto* row = view ? view->gameObject()->GetComponent<InventoryRowView>() : nullptr;
  // The range check also protects the subtraction below: past the last row, displayed_.size() -
  // first would wrap round to a huge unsigned number.
  if (!row || index < 0 || index >= NumberOfViews()) return;
  const size_t first = static_cast<size_t>(index) * kCellsPerRow;
  const size_t count = std::min<size_t>(kCellsPerRow, displayed_.size() - first);
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  // The span looks into displayed_ itself, so it is valid only until that vector is next changed.
  // The last row may get fewer than kCellsPerRow items.
  row->ConfigureRowWithIndex(static_cast<int>(first), IndexOfSelected(), mode_ == kOverflowMode,
                             std::span<const std::shared_ptr<InventoryItem>>(displayed_.data() + first, count),
                             [self](InventoryCell& cell) {
                               if (InventoryView* screen = self.Get()) screen->OnInventoryCellSelected(cell);
                             });
}

// Null when the list is absent, when it holds no view for that row, or when the view carries no
// row component, so callers must check.
InventoryRowView* InventoryView::RowAt(int row) const {
  const UIScrollCycler* list = ItemList.Get();
  Transform* view = list ? list->GetViewForConfiguredIndex(row) : nullptr;
  return view ? view->gameObject()->GetComponent<InventoryRowView>() : nullptr;
}

// ---- Selection and the car in the scene --------------------------------------------------------

std::shared_ptr<UserCar> InventoryView::CurrentCar() const {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  return user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
}

bool InventoryView::SelectedCarIsBeingDelivered() const { return selectedCar_ && selectedCar_->IsBeingDelivered(); }

void InventoryView::OnInventoryCellSelected(InventoryCell& cell) {
  if (ModalOpen()) return;
  OnInventoryItemSelected(cell.GetConfiguredIndex());
}

std::vector<std::shared_ptr<UserCar>> InventoryView::GetListOfApplicableUserCars(const InventoryItem& item) const {
  std::vector<std::shared_ptr<UserCar>> cars;
  for (const auto& car : UserDataManager::SharedInstance().OrderedUserCars()) {
    // Cars lost by pink slip never qualify, and an aero-locked car qualifies for wheels only. The
    // order of OrderedUserCars is kept, which makes the first match the default car in
    // OnInventoryItemSelected.
    if (!car || car->LostPinkSlipDate || (car->IsAeroLocked && item.ItemType() != Kind::Wheel)) continue;
    if (item.CanCarUseItem(OwnedRules::InventoryFacts(*car))) cars.push_back(car);
  }
  return cars;
}

// Selects an item by its position in displayed_ and finds a car to show it on: the selected car if
// it fits, else the first owned car that does, else a catalogue car as a preview.
void InventoryView::OnInventoryItemSelected(int index) {
  if (index < 0 || index >= static_cast<int>(displayed_.size())) return;
  const std::shared_ptr<InventoryItem> item = displayed_[static_cast<size_t>(index)];
  // Selecting the same object again does nothing. A caller that wants the full path for the same
  // item has to clear selectedItem_ first, as RefreshOverflowView does.
  if (!item || item == selectedItem_) return;
  // The former item is kept so that the scene can be told which part to replace. It is set to null
  // further down whenever the car changes, because the new car never wore it.
  std::shared_ptr<InventoryItem> oldItem = selectedItem_;
  selectedItem_ = item;
  // Must follow the change of selectedItem_, since ConfigureViewAtIndex hands the rows the index
  // of the current selection.
  if (UIScrollCycler* list = ItemList.Get()) list->RefreshCycler();
  // Another stack of the same item looks the same on the car, so the car, the strip and the scene
  // stay as they are and only the panels are redrawn.
  if (!oldItem || !InventoryItem::BothContainSameItem(*oldItem, *item)) {
    const std::vector<std::shared_ptr<UserCar>> cars = GetListOfApplicableUserCars(*item);
    InventoryCarCycler* strip = CarStrip.Get();
    // No owned car can take the item, so the strip and the scene switch to catalogue cars, and the
    // right panel then offers the car for sale.
    if (cars.empty()) {
      CarList candidates = item->GetApplicableCars();
      std::erase(candidates, nullptr);
      if (selectedCar_ && !candidates.empty() && selectedCar_->CarID != candidates.front()->CarID()) oldItem = nullptr;
      if (strip) strip->ConfigureWithUnownedCars(candidates);
      if (!candidates.empty()) {
        LoadCarPreview(candidates.front(), item, oldItem);
      } else {
        JUVLog::Warning("InventoryView: no car can take the selected item");
      }
    } else {
      std::shared_ptr<UserCar> car;
      int carIndex = 0;
      // Looks for the selected car among those that fit. With owned ids 11, 12 and 15 and car 12
      // selected, carIndex becomes 1; with car 20 selected nothing matches, so car 11 is taken at
      // index 0.
      for (size_t i = 0; selectedCar_ && i < cars.size(); ++i) {
        if (cars[i]->UserCarID == selectedCar_->UserCarID) {
          car = cars[i];
          carIndex = static_cast<int>(i);
        }
      }
      if (!car) {
        car = cars.front();
        oldItem = nullptr;
      }
      // LoadPlayerCar refills the sizes only when the car changes. A new wheel on the same car
      // therefore needs its sizes set here, before that call reads them.
      if (IsWheel(item.get())) {
        sizeIndex_ = 0;
        wheelSizes_ = SizesFor(item.get(), *car);
      }
      if (strip) strip->ConfigWithUserCars(cars, carIndex);
      LoadPlayerCar(car, item, oldItem);
    }
  }
  ConfigureView();
}

// Hides the car while another one loads. A fade still running is switched off first, as it would
// go on lowering the alpha; OnCarLoaded starts the next fade.
void InventoryView::CoverOpaque() {
  if (UIWidget* cover = CarCover.Get()) {
    if (auto* tween = cover->gameObject()->GetComponent<TweenAlpha>()) tween->SetEnabled(false);
    cover->SetAlpha(1.0f);
  }
}

void InventoryView::LoadCarPreview(const std::shared_ptr<Car>& car, const std::shared_ptr<InventoryItem>& item,
                                   const std::shared_ptr<InventoryItem>& oldItem) {
  if (!car) return;
  // LoadCarPreview and LoadPlayerCar each clear the other's car, so at most one of selectedCar_
  // and previewedCar_ is set. The panels rely on this to tell an owned car from one on offer.
  selectedCar_ = nullptr;
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  // For the car already in the scene only the part is exchanged, without the cover or a new load.
  // Another car needs a full load, whose request number OnCarLoaded waits for.
  if (previewedCar_ && previewedCar_->CarID() == car->CarID()) {
    bridge.ChangeInventoryPartOnCar(previewedCar_, item, oldItem);
  } else {
    previewedCar_ = car;
    CoverOpaque();
    carLoadRequest_ = bridge.LoadCarWithInventoryPart(car, item);
  }
  ConfigureView();
}

// Shows an item, or none when item is null, on an owned car. The same car gets a part exchange
// that names the old item; a different car is loaded whole, so oldItem is not used there.
void InventoryView::LoadPlayerCar(const std::shared_ptr<UserCar>& car, const std::shared_ptr<InventoryItem>& item,
                                  const std::shared_ptr<InventoryItem>& oldItem) {
  previewedCar_ = nullptr;
  if (!car) return;
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  const bool wheel = IsWheel(item.get());
  if (selectedCar_ && selectedCar_->UserCarID == car->UserCarID) {
    // A size is sent for wheels only. It is -1 for other items and when sizeIndex_ lies beyond the
    // sizes on offer.
    const int32_t size = wheel && sizeIndex_ < static_cast<int>(wheelSizes_.size())
                             ? wheelSizes_[static_cast<size_t>(sizeIndex_)]
                             : -1;
    bridge.ChangeInventoryPartOnUserCar(car, item, size, oldItem);
  } else {
    selectedCar_ = car;
    CoverOpaque();
    int32_t size = -1;
    if (wheel) {
      wheelSizes_ = SizesFor(item.get(), *car);
      // Another car offers other sizes: its first one.
      sizeIndex_ = 0;
      if (!wheelSizes_.empty()) size = wheelSizes_.front();
    }
    carLoadRequest_ = bridge.LoadUserCarWithInventoryPart(car, item, size);
  }
  // In overflow mode the panels do not depend on the car: ConfigureRightView returns before it
  // reads selectedCar_.
  if (mode_ == kInventoryMode) ConfigureView();
}

void InventoryView::OnCarLoaded(const NSNotification& notification) {
  const auto* definition = std::any_cast<std::shared_ptr<CarDefinition>>(&notification.ExtraInfo);
  // Only the latest request may lift the cover. If request 7 is followed by 8 before the first car
  // is ready, the notification for 7 is ignored and the cover stays until 8 arrives. The pointer
  // form of any_cast gives null for a payload of another type instead of throwing.
  if (!definition || !*definition || carLoadRequest_ < 0 || (*definition)->requestId != carLoadRequest_) return;
  // -1 means that no load is pending, which OnCarDetailButton checks before it opens the garage.
  carLoadRequest_ = -1;
  if (UIWidget* cover = CarCover.Get()) {
    cover->SetAlpha(1.0f);
    TweenAlpha::Begin(cover->gameObject(), kCoverFadeSeconds, 0.0f);
  }
}

void InventoryView::OnCarCellSelected(const IThumbCar& car) {
  // Without a preview the strip holds owned cars, matched by UserCarID because a player may own
  // the same model twice. During a preview it holds catalogue cars, matched by CarID. The old item
  // is null in both cases, since the part goes onto a different car.
  if (!previewedCar_) {
    for (const auto& owned : UserDataManager::SharedInstance().OrderedUserCars()) {
      if (owned && owned->UserCarID == car.UserCarID()) {
        if (!selectedCar_ || selectedCar_->UserCarID != owned->UserCarID) LoadPlayerCar(owned, selectedItem_, nullptr);
        return;
      }
    }
    return;
  }
  if (car.CarID() == previewedCar_->CarID()) return;
  if (const std::shared_ptr<Car> catalogue = StaticDataManager::SharedInstance().CarByCarID(car.CarID())) {
    LoadCarPreview(catalogue, selectedItem_, nullptr);
  }
}

void InventoryView::OnWheelSizeSelected(int index) {
  if (index == sizeIndex_) return;
  // Keeps the index inside the list: with three sizes, an index of 5 becomes 2. It must be set
  // before LoadPlayerCar, which sees the same car and sends wheelSizes_[sizeIndex_] as a part
  // exchange.
  sizeIndex_ = wheelSizes_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(wheelSizes_.size()) - 1);
  for (InventorySizeCell* cell : SizeCells()) cell->SetSelected(cell->Index() == sizeIndex_);
  LoadPlayerCar(selectedCar_, selectedItem_, nullptr);
}

std::vector<InventorySizeCell*> InventoryView::SizeCells() const {
  std::vector<InventorySizeCell*> cells;
  // Handles whose cell has been destroyed are left out, so callers get no null entries. Cells that
  // are merely hidden are included.
  for (const auto& cell : sizeCells_) {
    if (InventorySizeCell* c = cell.Get()) cells.push_back(c);
  }
  return cells;
}

// ---- Panels ------------------------------------------------------------------------------------

void InventoryView::ConfigureView() {
  ConfigureTopView();
  ConfigureRightView();
  SetShownIfChanged(SaleBadge.Get(), InventoryStore::Get().AreThereMysteryBoxSales());
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  const int32_t tokens = user ? user->TotalMysteryBoxTokens() : 0;
  SetShownIfChanged(TokenBadge.Get(), tokens > 0);
  SetLabel(TokenCountLabel.Get(), tokens > 0 ? Number(tokens) : std::string());
}

void InventoryView::ConfigureTopView() {
  InventoryManager& inventory = InventoryManager::SharedInstance();
  const bool overflowMode = mode_ == kOverflowMode;
  SetShownIfChanged(OverflowHeader.Get(), overflowMode);
  SetShownIfChanged(TitleLabel.Get(), !overflowMode);
  const size_t overflow = inventory.GetInventoryOverflow().size();
  if (!overflowMode) {
    // Any overflow means the inventory is full, so a fixed text replaces the numbers. Without
    // overflow, 12 items in 20 slots read "12 / 20".
    const std::string count = overflow > 0 ? Localization::Get(InventoryScreenTexts::FullKey)
                                           : Number(inventory.GetInventoryCount()) + std::string(InventoryScreenTexts::CapacitySeparator) +
                                                 Number(inventory.GetInventoryCapacity());
    SetLabel(TitleLabel.Get(), FormatPlaceholders(Localization::Get(InventoryScreenTexts::TitleKey), {count}));
  }
  const std::string overflowText = FormatPlaceholders(Localization::Get(InventoryScreenTexts::OverflowCountKey), {Number(static_cast<int64_t>(overflow))});
  // Needs a selected item because ConfigureRightView shows OverflowNotice when there is none; the
  // two never appear together, and both labels get the same text.
  SetShownIfChanged(OverflowGroup.Get(), !overflowMode && overflow > 0 && selectedItem_ != nullptr);
  SetLabel(OverflowCountLabel.Get(), overflowText);
  SetLabel(OverflowNoticeLabel.Get(), overflowText);
}

// Draws the right side from the current selection. It first stops the panel timer and hides every
// panel, then shows what the state calls for, so nothing from the previous selection stays visible
// or keeps ticking.
void InventoryView::ConfigureRightView() {
  CleanupInventoryTimer();
  for (const Handle<GameObject>* panel : {&BuyCarPanel, &DeliverCarPanel, &BuySlotPanel, &CarPiecePanel,
                                          &OverflowPanel, &ChooseSizePanel, &EmptyPanel, &OverflowNotice}) {
    SetShownIfChanged(panel->Get(), false);
  }
  SetShownIfChanged(CantApplyNote.Get(), false);
  InventoryManager& inventory = InventoryManager::SharedInstance();
  const std::shared_ptr<InventoryItem> item = selectedItem_;
  // With nothing selected, the right panel shows the overflow notice or the empty panel. If no
  // items are held at all, the whole right panel gives way to the empty state.
  if (!item) {
    SetShownIfChanged(ApplyButton.Get(), false);
    SetShownIfChanged(ItemDetails.Get(), false);
    const bool overflow = inventory.HasOverflowItems();
    SetShownIfChanged(EmptyPanel.Get(), !overflow);
    SetShownIfChanged(OverflowNotice.Get(), overflow);
    const bool holdsAny = inventory.GetInventoryCount() > 0;
    SetShownIfChanged(RightPanel.Get(), holdsAny);
    SetShownIfChanged(EmptyState.Get(), !holdsAny);
    return;
  }
  SetShownIfChanged(RightPanel.Get(), true);
  SetShownIfChanged(EmptyState.Get(), false);
  if (item->ItemType() == Kind::InventorySlot) {
    SetShownIfChanged(ApplyButton.Get(), false);
    SetShownIfChanged(ItemDetails.Get(), false);
    SetShownIfChanged(BuySlotPanel.Get(), true);
    SetLabel(BuySlotTextLabel.Get(), FormatPlaceholders(Localization::Get(InventoryScreenTexts::BuySlotTextKey),
                                                        {Number(inventory.GetCapacityUpgradeIncrement())}));
    SetLabel(BuySlotPriceLabel.Get(), Number(inventory.CapacityUpgradeCost()));
    return;
  }
  SetShownIfChanged(ItemDetails.Get(), true);
  SetLabel(ItemNameLabel.Get(), item->ListingName());
  SetLabel(ItemDescriptionLabel.Get(), item->ListingDescription());
  // Overflow items can't be applied from here, so the button is hidden and the method returns
  // before the car panels. The label is filled at once because the timer's first tick comes only
  // after kTickMs.
  if (mode_ == kOverflowMode) {
    SetShownIfChanged(ApplyButton.Get(), false);
    SetShownIfChanged(OverflowPanel.Get(), true);
    SetLabel(OverflowTimeLabel.Get(), GameTimer::ConvertTimeToString(item->SecondsToExpiration(), true));
    StartPanelTimer(&InventoryView::UpdateOverflowTime);
    return;
  }
  // The order decides which panel wins: a car piece needs no car in the scene, a previewed car
  // must be bought first, a car on its way shows its delivery, and only an owned car already
  // delivered gets the wheel sizes.
  if (item->ItemType() == Kind::CarPiece) {
    ConfigureCarPiecePanel(*item);
  } else if (previewedCar_) {
    SetShownIfChanged(BuyCarPanel.Get(), true);
    const std::string name = CarRules::MakeAndModel(*previewedCar_);
    SetLabel(BuyCarTitleLabel.Get(), FormatPlaceholders(Localization::Get(InventoryScreenTexts::BuyCarTitleKey), {name}));
    SetLabel(BuyCarNameLabel.Get(), name);
    // The same flag picks both the price and the icon, so the amount always matches the currency
    // shown.
    const bool gems = CarRules::ShouldPurchaseCarWithGems(*previewedCar_);
    SetLabel(BuyCarPriceLabel.Get(), Number(gems ? previewedCar_->PointPriceAdjusted() : previewedCar_->CoinPriceAdjusted()));
    if (UISprite* icon = BuyCarCurrencyIcon.Get()) icon->SetSpriteName(gems ? InventoryScreenTexts::GemIconSprite : InventoryScreenTexts::CashIconSprite);
  } else if (SelectedCarIsBeingDelivered()) {
    SetShownIfChanged(DeliverCarPanel.Get(), true);
    const std::shared_ptr<Car> catalogue = selectedCar_->Deliverable();
    SetLabel(DeliverCarNameLabel.Get(), catalogue ? CarRules::MakeAndModel(*catalogue) : std::string());
    const int32_t cost = OwnedRules::DeliveryGemRushCost(*selectedCar_);
    // A rush cost of 0 is shown as the word for free instead of a number.
    SetLabel(DeliverCarRushLabel.Get(), cost != 0 ? FormatPlaceholders(InventoryScreenTexts::RushPriceFormat, {Number(cost)})
                                                  : Localization::Get(InventoryScreenTexts::FreeKey));
    SetLabel(DeliverCarTimeLabel.Get(), GameTimer::ConvertTimeToString(selectedCar_->RemainingDeliveryTime(), true));
    StartPanelTimer(&InventoryView::UpdateDeliveryTimer);
  } else if (IsWheel(item.get()) && selectedCar_) {
    ConfigureSizePanel();
  }
  ConfigureBottomButton();
}

void InventoryView::ConfigureCarPiecePanel(const InventoryItem& item) {
  SetShownIfChanged(CarPiecePanel.Get(), true);
  const auto* piece = dynamic_cast<const InventoryItemCarPiece*>(&item);
  const int32_t required = piece ? piece->CarPiecesRequired() : 0;
  // With 30 of 50 pieces held, needMore is true and the status asks for more; with 50 of 50 the
  // status says all pieces are there, and ConfigureBottomButton enables claiming by the same
  // comparison.
  const bool needMore = item.Count < required;
  SetShownIfChanged(NeedMoreGroup.Get(), needMore);
  SetLabel(PieceStatusLabel.Get(), Localization::Get(needMore ? InventoryScreenTexts::NeedMorePiecesKey : InventoryScreenTexts::AllPiecesKey));
  SetLabel(PieceProgressLabel.Get(),
           FormatPlaceholders(Localization::Get(InventoryScreenTexts::PieceProgressKey), {Number(item.Count), Number(required)}));
  const CarList cars = item.GetApplicableCars();
  const std::shared_ptr<Car> car = cars.empty() ? nullptr : cars.front();
  SetLabel(PieceCarNameLabel.Get(), car ? CarRules::MakeAndModel(*car) : std::string());
  if (CarImageView* image = PieceCarImage.Get(); image && car) {
    const std::shared_ptr<CarColor> color = CarRules::DefaultColor(*car);
    image->SetStockCarID(car->CarID(), color ? color->CarColorID() : 0, TorvikConstants::UserImageIndex::Image2,
                         false, 0);
  }
  // ConfigureRightView filled these two before the call; they are blanked because this panel shows
  // the car's name in its own label.
  SetLabel(ItemNameLabel.Get(), "");
  SetLabel(ItemDescriptionLabel.Get(), "");
}

// Reuses the size cells between calls: missing ones are created, surplus ones hidden. With five
// cells made and three sizes, cells 0 to 2 are set up and 3 and 4 disappear.
void InventoryView::ConfigureSizePanel() {
  GameObject* grid = SizeGrid.Get();
  if (wheelSizes_.empty() || !grid) {
    SetShownIfChanged(ChooseSizePanel.Get(), false);
    return;
  }
  SetShownIfChanged(ChooseSizePanel.Get(), true);
  GameObject* prefab = Resources::Load(InventoryScreenTexts::SizeCellPrefabPath);
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  // Dropping destroyed cells first is what lets the loop use sizeCells_[i].Get() without a null
  // check.
  std::erase_if(sizeCells_, [](const Handle<InventorySizeCell>& cell) { return !cell.Get(); });
  for (size_t i = 0; i < wheelSizes_.size(); ++i) {
    if (i >= sizeCells_.size()) {
      if (!prefab) break;
      GameObject* made = GameObject::Instantiate(prefab, grid->transform());
      // Cells stand 70 units apart, so the third one, index 2, lies at x = 140.
      made->transform()->localPosition = {static_cast<float>(i) * 70.0f, 0.0f, 0.0f};
      made->transform()->localScale = Vector3::one();
      auto* cell = made->GetComponent<InventorySizeCell>();
      if (!cell) break;
      sizeCells_.push_back(ObjectMap::HandleOf(cell));
    }
    InventorySizeCell* cell = sizeCells_[i].Get();
    cell->gameObject()->SetName(std::to_string(i));
    SetShownIfChanged(cell->gameObject(), true);
    cell->ConfigureWithSize(static_cast<int>(i), wheelSizes_[i], [self](int index) {
      if (InventoryView* view = self.Get(); view && !ModalOpen()) view->OnWheelSizeSelected(index);
    });
    cell->SetSelected(static_cast<int>(i) == sizeIndex_);
  }
  for (size_t i = wheelSizes_.size(); i < sizeCells_.size(); ++i) {
    if (InventorySizeCell* cell = sizeCells_[i].Get()) SetShownIfChanged(cell->gameObject(), false);
  }
}

// Sets the title, state and look of the one button that claims a finished car or applies an item.
// It relies on selectedItem_ and the two car fields being up to date, so it runs last in
// ConfigureRightView.
void InventoryView::ConfigureBottomButton() {
  UIEventButton* button = ApplyButton.Get();
  if (!button) return;
  SetShownIfChanged(button, true);
  const std::shared_ptr<InventoryItem>& item = selectedItem_;
  bool enabled = true;
  if (const auto* piece = dynamic_cast<const InventoryItemCarPiece*>(item.get())) {
    button->SetTitleForAllStates(Localization::Get(InventoryScreenTexts::ClaimKey));
    enabled = piece->Count >= piece->CarPiecesRequired();
    SetShownIfChanged(CantApplyNote.Get(), false);
  } else {
    button->SetTitleForAllStates(Localization::Get(InventoryScreenTexts::ApplyKey));
    // An owned car that can't take the item disables the button and shows the note. With a
    // previewed car selectedCar_ is null, so the other branch disables the button without the
    // note; the buy panel is on show then.
    if (selectedCar_ && item && !item->CanItemBeAppliedToCar(OwnedRules::InventoryFacts(*selectedCar_))) {
      enabled = false;
      SetShownIfChanged(CantApplyNote.Get(), true);
    } else {
      enabled = previewedCar_ == nullptr;
      SetShownIfChanged(CantApplyNote.Get(), false);
    }
  }
  UILabel* title = button->titleLabel.Get();
  // Starts from the label's present colour so that only the alpha changes between the two looks.
  Color titleColor = title ? title->color : Color::white();
  if (enabled) {
    button->SetBackgroundColorForAllStates(Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Comes after the call for all states, which would otherwise overwrite the darker selected
    // colour.
    button->SetBackgroundColorForState(Color{0.75f, 0.75f, 0.75f, 1.0f}, UIControlState::Selected);
    titleColor.a = 1.0f;
  } else {
    button->SetBackgroundColorForAllStates(Color{1.0f, 1.0f, 1.0f, 0.25f});
    titleColor.a = 0.31f;
  }
  if (title) title->color = titleColor;
  button->SetEnabled(enabled);
}

void InventoryView::ResizeInventoryPanels() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // No dimensions are known yet or they are unusable, so the clip regions keep their former
  // values.
  if (screen.x <= 0 || screen.y <= 0) return;
  if (UIScrollCycler* list = ItemList.Get()) {
    if (auto* panel = list->gameObject()->GetComponent<UIPanel>()) {
      const float height = std::max(0.0f, screen.y - kListHeightMargin);
      // The clip region holds centre x, centre y, width and height. A centre at minus half the
      // height pins the top edge at 0: a height of 600 gives a centre of -300 and a range from 0
      // to -600.
      panel->baseClipRegion = {panel->baseClipRegion.x, -height / 2.0f, panel->baseClipRegion.z, height};
    }
  }
  InventoryCarCycler* strip = CarStrip.Get();
  if (UIScrollCycler* list = strip ? strip->List.Get() : nullptr) {
    if (auto* panel = list->gameObject()->GetComponent<UIPanel>()) {
      const float width = std::max(0.0f, screen.x - kStripWidthMargin);
      // Here the left edge is pinned at 0: a width of 800 gives a centre of 400. The vertical
      // values are kept.
      panel->baseClipRegion = {width / 2.0f, panel->baseClipRegion.y, width, panel->baseClipRegion.w};
    }
  }
}

// ---- Refreshing and timers ---------------------------------------------------------------------

void InventoryView::RefreshView(int index) {
  // Overflow mode lasts only while overflow items remain; once the last one is gone, a refresh
  // falls back to the inventory list.
  if (mode_ == kOverflowMode && InventoryManager::SharedInstance().HasOverflowItems()) {
    RefreshOverflowView(index);
  } else {
    // An index into the overflow means nothing in the inventory list.
    RefreshInventoryView(mode_ == kOverflowMode ? -1 : index);
  }
}

// Rebuilds the inventory list and selects the item at index, read against the new list. If an item
// before it has gone, the same index names the one that followed. An index outside the list, such
// as -1, clears the selection and returns to the player's current car.
void InventoryView::RefreshInventoryView(int index) {
  const bool modeChanged = mode_ != kInventoryMode;
  mode_ = kInventoryMode;
  RebuildDisplayedItems();
  // Kept before the selection may be cleared below, because LoadPlayerCar needs it as the part to
  // take off.
  const std::shared_ptr<InventoryItem> previous = selectedItem_;
  const std::shared_ptr<UserCar> current = CurrentCar();
  // The selection survives only on the player's current car. Otherwise it is dropped, so that
  // OnInventoryItemSelected does not return early for the same item and picks a car again.
  if (previewedCar_ || !selectedCar_ || !current || selectedCar_->UserCarID != current->UserCarID) selectedItem_ = nullptr;
  UIScrollCycler* list = ItemList.Get();
  // A change of mode replaces the whole list, so the rows are built anew; within the same mode a
  // refresh of the existing rows is enough.
  if (modeChanged && list) {
    list->CleanUp();
    list->ReloadData();
  }
  if (index >= 0 && index < static_cast<int>(displayed_.size())) {
    const std::shared_ptr<InventoryItem>& item = displayed_[static_cast<size_t>(index)];
    if (selectedItem_) {
      // The same selection stays on the same car: the rows and the strip show it again.
      selectedItem_ = item;
      if (list) list->RefreshCycler();
      if (InventoryCarCycler* strip = CarStrip.Get()) strip->RefreshVisibleCells();
      ConfigureView();
    } else {
      OnInventoryItemSelected(index);
    }
    return;
  }
  selectedItem_ = nullptr;
  // A null item shows the current car without a trial part. If that car is already in the scene,
  // previous is exchanged for nothing instead of loading the car again.
  LoadPlayerCar(current, nullptr, previous);
  if (list) {
    list->CleanUp();
    list->ReloadData();
  }
  if (InventoryCarCycler* strip = CarStrip.Get()) strip->ConfigWithUserCars();
  ConfigureView();
}

void InventoryView::RefreshOverflowView(int index) {
  mode_ = kOverflowMode;
  RebuildDisplayedItems();
  ConfigureTopView();
  if (UIScrollCycler* list = ItemList.Get()) {
    list->CleanUp();
    list->ReloadData();
  }
  // An index outside the list, such as the -1 from OnOverflowButton, falls back to the first item,
  // so overflow mode opens with something selected.
  if (index < 0 || index >= static_cast<int>(displayed_.size())) index = 0;
  if (displayed_.empty()) {
    selectedItem_ = nullptr;
    ConfigureView();
    return;
  }
  // Cleared because OnInventoryItemSelected ignores an item that is already selected, and its
  // panels would then not be redrawn.
  if (displayed_[static_cast<size_t>(index)] == selectedItem_) selectedItem_ = nullptr;
  OnInventoryItemSelected(index);
  StartPanelTimer(&InventoryView::UpdateOverflowTime);
}

// The panel has one timer, and starting it stops the previous one. Calling this again for the same
// tick, as RefreshOverflowView does after ConfigureRightView, still leaves a single timer.
void InventoryView::StartPanelTimer(void (InventoryView::*tick)()) {
  CleanupInventoryTimer();
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  runtime_.panelTimer = UnityTimer::StartTimer(
      [self, tick] {
        if (InventoryView* view = self.Get()) (view->*tick)();
      },
      kTickMs, kTickMs);
}

void InventoryView::UpdateOverflowTime() {
  if (mode_ != kOverflowMode) {
    CleanupInventoryTimer();
    return;
  }
  // The first entry decides when the list must be cleaned up, while the label counts down for the
  // selected item, which may be a different one.
  if (!displayed_.empty() && displayed_.front() && displayed_.front()->SecondsToExpiration() > 0) {
    if (selectedItem_) SetLabel(OverflowTimeLabel.Get(), GameTimer::ConvertTimeToString(selectedItem_->SecondsToExpiration(), true));
    return;
  }
  InventoryManager::SharedInstance().RemoveExpiredOverflowItems();
  // displayed_ still holds the old list here, so the selected item's former position is found even
  // if that item has just been removed. RefreshView then applies the position to the rebuilt list.
  RefreshView(IndexOfSelected());
}

void InventoryView::UpdateDeliveryTimer() {
  if (!selectedCar_) {
    CleanupInventoryTimer();
    return;
  }
  const double remaining = selectedCar_->RemainingDeliveryTime();
  // Held at 0 so that a tick arriving after the delivery time does not show a negative time.
  SetLabel(DeliverCarTimeLabel.Get(), GameTimer::ConvertTimeToString(std::max(0.0, remaining), true));
  if (remaining <= 0) {
    // Stopped before the refresh, because redrawing the panels may start a new timer that a later
    // cleanup would stop.
    CleanupInventoryTimer();
    RefreshInventoryView(IndexOfSelected());
  }
}

void InventoryView::OnOverflowTimeUp() {
  CleanupOverflowTimer();
  // In overflow mode UpdateOverflowTime removes expired items itself, so this timer only acts for
  // the inventory list.
  if (mode_ != kInventoryMode) return;
  InventoryManager::SharedInstance().RemoveExpiredOverflowItems();
  ConfigureTopView();
  // The right side depends on overflow only when no item is selected, where it chooses between the
  // notice and the empty panel. With a selection it can stay as it is.
  if (!selectedItem_) ConfigureRightView();
}

void InventoryView::OnCarDelivered(const NSNotification& /*notification*/) {
  // Only the strip is redrawn here; an open delivery panel is rebuilt by UpdateDeliveryTimer when
  // its countdown reaches zero.
  if (InventoryCarCycler* strip = CarStrip.Get()) strip->RefreshVisibleCells();
}

// ---- Navigation buttons ------------------------------------------------------------------------

void InventoryView::OnOverflowButton() {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  if (UIScrollCycler* list = ItemList.Get()) list->CleanUp();
  RefreshOverflowView(-1);
}

// Leaves the overflow list for the inventory list. The -1 opens it with no item selected and the
// player's current car in the scene.
void InventoryView::OnBackButton() {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  if (UIScrollCycler* list = ItemList.Get()) list->CleanUp();
  RefreshInventoryView(-1);
}

void InventoryView::OnCarDetailButton() {
  // Waits for the car in the scene: as long as a load is pending, carLoadRequest_ holds its number
  // and the tap is ignored.
  if (ModalOpen() || carLoadRequest_ != -1) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* overlay = navigation.UIViewFromClassName<UnityPassThroughView>(UnityPassThroughView::kClassName);
  if (!overlay) return;
  overlay->Initialize();
  navigation.PushUnityControllerWithSceneAction(UnityScenes::kGarage, false, overlay, nullptr, false);
}

void InventoryView::OnFindMoreButton() {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  // Items or cars may change while the store is open, so the next Show is told to rebuild the list
  // and choose the car again.
  refreshOnShow_ = true;
  InventoryStore::Get().LoadMysteryBoxController(-1);
}

// ---- Automatic claims --------------------------------------------------------------------------

void InventoryView::ShowAutoClaimPopup(const std::any* rewards) {
  // The popup for the previous claim state is hidden first, so that one at most is tracked in
  // autoClaimPopup_.
  HideAutoClaimPopup();
  if (UIView* popup = InventoryAutoClaim::Get().ShowAutoClaimPopup(claimState_, rewards)) {
    autoClaimPopup_ = ObjectMap::HandleOf(popup);
  }
}

void InventoryView::HideAutoClaimPopup() {
  if (UIView* popup = autoClaimPopup_.Get()) popup->Hide();
  // Emptying the handle makes a second call harmless, as when OnAutoClaimFinished hides the popup
  // and ShowAutoClaimPopup then hides again.
  autoClaimPopup_ = {};
}

void InventoryView::OnAutoClaimStarted(const NSNotification& /*notification*/) {
  claimState_ = TorvikConstants::TurfWarClaimHandledState::Claiming;
  ShowAutoClaimPopup();
}

void InventoryView::OnAutoClaimFinished(const NSNotification& notification) {
  // Set before any popup is shown, because ShowAutoClaimPopup passes claimState_ on to choose what
  // to show.
  claimState_ = TorvikConstants::TurfWarClaimHandledState::ClaimFinished;
  HideAutoClaimPopup();
  // Other rewards change nothing on this screen, so the claiming popup just closes. Tokens or
  // items bring up the result popup and a rebuild of the list.
  if (InventoryStore::Get().RewardsHoldTokensOrItems(notification.ExtraInfo)) {
    ShowAutoClaimPopup(&notification.ExtraInfo);
    RefreshView();
  }
}
