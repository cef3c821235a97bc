/*
 * Drives the home screen: a scrolling list of the user's cars, the 3D car shown behind it and the
 * buttons and panels around them. Selection lives in three members that move together: myData_ is
 * the ordered car list, selectedIndex_ the chosen row and currentUserCar_ its car. A tap reaches
 * ToggleOpen, which updates the selection and calls LoadCar; the row's action buttons come on once
 * that car has loaded. Notifications about deliveries, repairs, purchases and prizes adjust the
 * same members and refresh the list. Initialize must run before LoadWithData, because the latter
 * searches the list that the former fills.
 */
#include "dealership/home/home_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/splash/vc_splash_screen_manager.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_texts.h"
#include "dealership/home/my_cars_cell_view.h"
#include "engine/localization.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/car_make.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "player/player_car_neighbours.h"
#include "player/player_team_neighbours.h"
#include "api/socket/vc_socket_services.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/carviews/car_bar.h"
#include "ui/carviews/car_transition_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace UserCarRules = BusinessExtension::UserCarBusinessExtension;

// Copies the base parts and the widget references only. The car list, selection, timers, turf-war
// helpers and organizer handle are not taken over, so a copy has no running state until Initialize
// fills it. RemapReferences handles the same set of fields; a new widget reference has to be added
// in both places.
HomeView::HomeView(const HomeView& other)
    : JUVBaseOverlayView(other),
      IUIAccordionScrollCyclerDataSource(other),
      ITurfWarEventHelperDelegate(other),
      NotificationObserver(other),
      CarList(other.CarList),
      HomeCarBar(other.HomeCarBar),
      TransitionView(other.TransitionView),
      ButtonGrid(other.ButtonGrid),
      RaceButton(other.RaceButton),
      RaceButtonBackground(other.RaceButtonBackground),
      ShowroomButton(other.ShowroomButton),
      InventoryButton(other.InventoryButton),
      ShipyardButton(other.ShipyardButton),
      StarterPackButton(other.StarterPackButton),
      StarterPackCountdown(other.StarterPackCountdown),
      StarterPackReplacement(other.StarterPackReplacement),
      EarnButton(other.EarnButton),
      EarnMenu(other.EarnMenu),
      WatchVideosButton(other.WatchVideosButton),
      OfferWallButton(other.OfferWallButton),
      UnityButton(other.UnityButton),
      JobPanel(other.JobPanel),
      PinkSlipPanelA(other.PinkSlipPanelA),
      PinkSlipPanelB(other.PinkSlipPanelB),
      PinkSlipCarNameLabel(other.PinkSlipCarNameLabel),
      PinkSlipCountdownLabel(other.PinkSlipCountdownLabel),
      HPLabel(other.HPLabel),
      WeightLabel(other.WeightLabel),
      GripLabel(other.GripLabel),
      ShiftDelayLabel(other.ShiftDelayLabel) {}

namespace {

using DealershipScreenParts::SetShown;
// Null entries are skipped and the first match wins; -1 means the car is not in the list.
// Comparing ids rather than pointers still finds a car after the list has been rebuilt with new
// objects.
int IndexOfID(const std::vector<std::shared_ptr<UserCar>>& cars, int32_t userCarId) {
  for (size_t i = 0; i < cars.size(); ++i) {
    if (cars[i] && cars[i]->UserCarID == userCarId) return static_cast<int>(i);
  }
  return -1;
}


}  // namespace

// Gives null when no user is loaded, so callers have to check the result before using it.
std::shared_ptr<UserCar> HomeView::UsersCurrentCar() {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  return user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void HomeView::BindButton(UIEventButton* button, void (HomeView::*handler)(UIEventButton*)) {
  if (!button) return;
  // Clearing first makes binding repeatable. Rows are configured again and again, and without this
  // a single tap would run the handler once for each earlier binding.
  button->OnClickCallback.Clear();
  button->OnClickCallback.Add([this, handler](UIEventButton* sender) { (this->*handler)(sender); });
}

void HomeView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  SetShown(EarnMenu.Get(), false);
  if (UIAccordionScrollCycler* list = CarList.Get()) {
    // The list gets its data source before Initialize, so it can already ask this view for the row
    // count and the rows.
    list->SetAccordionDataSourceDelegate(this);
    list->Initialize();
  }
  ResizeScrollingPanel();
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  if (UIEventButton* area = UnityButton.Get()) {
    if (auto* widget = area->gameObject()->GetComponent<UIWidget>()) {
      // The clamp keeps a screen smaller than the margins from giving a negative size; the touch
      // area then shrinks to zero.
      widget->SetDimensions(std::max(0.0f, screen.x - kSideMargin), std::max(0.0f, screen.y - kUnityAreaHeightMargin));
    }
  }
  SetShown(PinkSlipPanelA.Get(), false);
  SetShown(PinkSlipPanelB.Get(), false);
  FindJobWidgets();
  BindButton(EarnButton.Get(), &HomeView::OnEarn);
  BindButton(OfferWallButton.Get(), &HomeView::OnShowOfferwall);
  BindButton(WatchVideosButton.Get(), &HomeView::OnWatchVideos);
  BindButton(UnityButton.Get(), &HomeView::OnUnity);
  BindButton(ShowroomButton.Get(), &HomeView::OnShowroom);
  BindButton(StarterPackButton.Get(), &HomeView::OnStarterPack);
  BindButton(ShipyardButton.Get(), &HomeView::OnShipyard);
  BindButton(InventoryButton.Get(), &HomeView::OnInventory);
  BindButton(StarterPackReplacement.Get(), &HomeView::OnGoals);
}

// Registers for the notifications, takes a first snapshot of the cars and creates the helpers the
// later steps use. OnDestroy undoes the registration and detaches the leg helper.
void HomeView::Initialize() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&HomeView::OnCarLoaded>(this, HomeTexts::CarLoadedNotification);
  center.AddObserver<&HomeView::OnRepairsCompleted>(this, HomeTexts::CarRepairsCompletedNotification);
  center.AddObserver<&HomeView::OnCarDelivered>(this, HomeTexts::CarDeliveredNotification);
  center.AddObserver<&HomeView::OnRushDelivered>(this, HomeTexts::CarRushDeliveredNotification);
  center.AddObserver<&HomeView::OnStarterPackPurchased>(this, HomeTexts::StarterPackPurchasedNotification);
  center.AddObserver<&HomeView::OnInstallationUpdated>(this, HomeTexts::PartInstallationUpdatedNotification);
  center.AddObserver<&HomeView::OnResetUserCar>(this, HomeTexts::ShouldResetUserCarNotification);
  center.AddObserver<&HomeView::OnPrizeAutoClaimed>(this, HomeTexts::TurfWarPrizeWasAutoClaimedNotification);
  center.AddObserver<&HomeView::OnSplashClosed>(this, HomeTexts::SplashScreenClosedNotification);
  center.AddObserver<&HomeView::OnRacerGarageOpened>(this, HomeTexts::RacerGarageOpenedNotification);
  center.AddObserver<&HomeView::OnRacerGarageClosed>(this, HomeTexts::RacerGarageClosedNotification);
  firstLoadPending_ = true;
  perkAlertPending_ = false;
  currentUserCar_ = UsersCurrentCar();
  myData_ = UserDataManager::SharedInstance().OrderedUserCars();
  // The screen's own bar; without one the overlay's is made by class name.
  if (CarBar* own = HomeCarBar.Get()) SetCarBar(own);
  AddCarBar();
  if (auto* bar = dynamic_cast<CarBar*>(carBar())) {
    bar->SetMode(CarBar::CarBarMode::Detail);
    bar->ShowBackButton(false);
  }
  BindButton(RaceButton.Get(), &HomeView::OnRace);
  if (UIAccordionScrollCycler* list = CarList.Get()) list->SetAccordionDataSourceDelegate(this);
  // Without a current car, or with one that is not in the list, the selection is -1, meaning no
  // row.
  selectedIndex_ = currentUserCar_ ? IndexOfID(myData_, currentUserCar_->UserCarID) : -1;
  if (UILabel* label = PinkSlipCountdownLabel.Get()) label->SetText("");
  if (UILabel* label = PinkSlipCarNameLabel.Get()) label->SetText(Localization::Get(HomeTexts::PinkSlipPlaceholderKey));
  PlayerTurfWarEventStoreService& turfWar = PlayerTurfWarEventStore::Get();
  SetVcTurfWarEventLegHelper(turfWar.MakeEventLegHelper(this, 0));
  qualifyingHelper_ = turfWar.MakeQualifyingUserCarsHelper();
  // The organizer is created once and reused if Initialize runs again. Its handle is stored before
  // its own Initialize, so a call to Organizer() from there would already find it.
  if (!organizer_) {
    auto* organizer = NavigationCommander::SharedInstance().UIViewFromClassName<GarageOrganizerView>(
        GarageOrganizerView::kClassName);
    if (organizer) {
      organizer_ = ObjectMap::HandleOf(organizer);
      organizer->Initialize(this);
    }
  }
}

void HomeView::LoadWithData(const NavigationData& data) {
  // Only the presence of the key counts; its value is not read. The alert itself waits for Show or
  // for the splash screens to close.
  if (data.is_object() && data.contains(HomeTexts::PerkAlertKey)) perkAlertPending_ = true;
  const int32_t id = data.is_object() ? DictionaryExtension::GetInt(data, HomeTexts::UserCarIDKey) : 0;
  const auto& user = UserDataManager::SharedInstance();
  // An id of 0 means no particular car was asked for, and the user's current car is taken. With an
  // id that is not in the list, currentUserCar_ stays as it was while selectedIndex_ becomes -1.
  if (id != 0) {
    for (const auto& car : myData_) {
      if (car && car->UserCarID == id) currentUserCar_ = car;
    }
    selectedIndex_ = IndexOfID(myData_, id);
  } else {
    currentUserCar_ = UsersCurrentCar();
  }
  (void)user;
  firstLoadPending_ = true;
}

// Compares pointers, not ids, so it finds the car only if the list holds the very same object.
// Where the list may hold another object for the same car, IndexOfID is the lookup to use.
int HomeView::IndexOfCurrentCar() const {
  if (!currentUserCar_) return -1;
  const auto found = std::find(myData_.begin(), myData_.end(), currentUserCar_);
  return found == myData_.end() ? -1 : static_cast<int>(found - myData_.begin());
}

void HomeView::ViewDidLoad() {
  missionQueueTimer_ = UnityTimer::StartTimer(
      [this] {
        // The timer removes itself before starting the queue, so the start happens once per load
        // of the view.
        missionQueueTimer_.Delete();
        PlayerMissionQueue::Get().StartMissionQueue();
      },
      kMissionQueueDelayMs);
  // This still looks at the car chosen before loading; the lines below replace it with the user's
  // current car.
  if (currentUserCar_ && UserCarRules::CarIsLostInPinkSlip(*currentUserCar_)) {
    UpdateRaceButton(currentUserCar_, selectedIndex_, false);
  }
  currentUserCar_ = UsersCurrentCar();
  myData_ = UserDataManager::SharedInstance().OrderedUserCars();
  if (UIAccordionScrollCycler* list = CarList.Get()) list->RefreshCycler();
  selectedIndex_ = IndexOfCurrentCar();
  // The pointer search can miss when the list carries a different object for the same car, so a
  // search by id follows before the error is logged.
  if (selectedIndex_ == -1 && currentUserCar_) selectedIndex_ = IndexOfID(myData_, currentUserCar_->UserCarID);
  if (selectedIndex_ == -1) JUVLog::Error(HomeTexts::NotFoundMessage);
}

// Runs each time the screen comes to the front. It reads the car and the list again, since both
// may have changed while another screen was open, and only then sets up the panels, the list and
// the race button from them.
void HomeView::Show() {
  JUVBaseOverlayView::Show();
  StopPinkSlipTimer();
  currentUserCar_ = UsersCurrentCar();
  myData_ = UserDataManager::SharedInstance().OrderedUserCars();
  selectedIndex_ = IndexOfCurrentCar();
  NSNotificationCenter::DefaultCenter().PostNotification(HomeTexts::HomeViewShowNotification);
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->MusicOn();
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  const CarSprite* sprite = bridge.UnityCarSpriteFromPos(0);
  // The transition cover is taken away only when the sprite has finished loading and shows the
  // same catalogue car as the current one. Otherwise it stays up, so the wrong or a half-loaded
  // car is not revealed.
  if (sprite && !sprite->loading && sprite->definition && bridge.shownUserCar && currentUserCar_ &&
      sprite->definition->carID() == currentUserCar_->CarID) {
    if (CarTransitionView* transition = TransitionView.Get()) transition->DismissTransitionView();
  }
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarBaseState(0);
  // A splash start left over from an earlier Show is cancelled here, so that two cannot be pending
  // together.
  splashTimer_.Delete();
  SetupRepairState();
  SetupDeliveryState();
  SetupLayout();
  if (UIAccordionScrollCycler* list = CarList.Get()) {
    for (MyCarsCellView* cell : list->gameObject()->GetComponentsInChildren<MyCarsCellView>(true)) {
      cell->SetupRepairState();
      cell->UpdateCarState();
    }
    if (UIScrollView* scroll = list->GetScrollView()) scroll->SetEnabled(true);
    // Set before the list is cleaned and positioned, so that the next load-complete call selects
    // the current row again and opens it.
    firstLoadPending_ = true;
    list->CleanUp();
    list->SetToIndex(selectedIndex_);
  }
  // With splash screens waiting, the navigation bar and the perk alert are left for later:
  // OnSplashClosed shows the alert once they are gone. Otherwise both happen at once. Clearing the
  // flag before the call keeps the alert from appearing a second time.
  if (VCSplashScreenManager::HasSplashScreensAvailable()) {
    splashTimer_ = UnityTimer::StartTimer([this] { ShowSplashScreen(); }, kSplashDelayMs);
  } else {
    if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
    if (perkAlertPending_) {
      perkAlertPending_ = false;
      ShowPerkAlert();
    }
  }
  ConfigureStarterPackButton();
  UpdateRaceButton(currentUserCar_, selectedIndex_, true);
  LoadUserCarsIDsForTurfWarLeg();
  if (const auto& steps = ShownSteps()) steps();
}

// One function shared by all instances, since it is a local static. Callers get a reference and
// can assign to it; Show runs it as its last step and skips it while it is empty.
std::function<void()>& HomeView::ShownSteps() {
  static std::function<void()> steps;
  return steps;
}

void HomeView::Update() {
  // Retries the layout each frame until the list is active and its scroll view and panel exist;
  // ResizeScrollingPanel clears the flag when it succeeds.
  if (resizePending_) ResizeScrollingPanel();
}

// The callbacks started in this code for the transition, splash and mission-queue timers hold a
// bare pointer to the view, so they must not outlive it. A newly added timer belongs in this list
// as well.
void HomeView::StopTimers() {
  dismissTransitionTimer_.Delete();
  splashTimer_.Delete();
  missionQueueTimer_.Delete();
  starterPackTimer_.Delete();
  deliveryTimer_.Delete();
  repairTimer_.Delete();
  repairHourTimer_.Delete();
  repairFreeTimer_.Delete();
  pinkSlipTimer_.Delete();
}

// Observers, helper and timers go first, so nothing calls back into a view that is being taken
// down; the base class is torn down last.
void HomeView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  SetVcTurfWarEventLegHelper(nullptr);
  StopTimers();
  HideRushSpinner();
  if (UIAccordionScrollCycler* list = CarList.Get()) {
    // The delegate is cleared only if it is still this view, so another view that has taken over
    // the list keeps its place.
    if (list->AccordionDataSourceDelegate() == this) list->SetAccordionDataSourceDelegate(nullptr);
  }
  CarList = {};
  JUVBaseOverlayView::OnDestroy();
}

void HomeView::ViewWillPerformPop() {
  if (GarageOrganizerView* organizer = organizer_.Get()) organizer->ShowOrganizer(false);
}

void HomeView::ViewWillDisappear(bool /*animated*/) {
  if (GarageOrganizerView* organizer = organizer_.Get()) organizer->ShowOrganizer(false);
}

// A lost car suppresses hints altogether. Otherwise the types 3 to 6 pass, both ends included: 3
// and 6 give true, 2 and 7 give false.
bool HomeView::CanDisplayHint(int monetizeType) {
  if (currentUserCar_ && UserCarRules::CarIsLostInPinkSlip(*currentUserCar_)) return false;
  return monetizeType >= 3 && monetizeType <= 6;
}

void HomeView::ShowPerkAlert() {
  const std::shared_ptr<TurfWarCity> city = UserDataManager::SharedInstance().TeamTurfWarCityWithPerkType(2);
  // Without such a city no alert appears. The callers have already cleared perkAlertPending_, so
  // it is not tried again until LoadWithData sets the flag anew.
  if (!city) return;
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  // The sign is ignored and 100 is the threshold: 100 and -100 pick the full text, 99 and -99 the
  // partial one.
  const bool full = std::abs(city->Value) >= 100;
  alert->InitWithTitle(Localization::Get(HomeTexts::PerkTitleKey), Localization::Get(full ? HomeTexts::PerkFullKey : HomeTexts::PerkPartialKey),
                       Localization::Get(JUVAlertView::kConfirmCaptionKey), "", static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

void HomeView::ShowSplashScreen() {
  splashTimer_.Delete();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  // The delay leaves time for the user to move on, so the splash opens only if this view is still
  // the current overlay and no modal is up.
  if (navigation.CurrentOverlayView() != this || navigation.CurrentModalController()) return;
  // Switched off for the time of the splash; OnSplashClosed switches it on again.
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  navigation.LoadControllerWithClassNameAction(HomeTexts::SplashScreenViewClassName, NavigationData(), true, true, false);
}

void HomeView::OnSplashClosed(const NSNotification& /*notification*/) {
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(true);
  UserDataManager::SharedInstance().ShouldDisplaySplashScreens = false;
  if (perkAlertPending_) {
    perkAlertPending_ = false;
    ShowPerkAlert();
  }
}

// ---- Turf-war marks ----------------------------------------------------------------------------

void HomeView::SetVcTurfWarEventLegHelper(std::unique_ptr<TurfWarEventLegListening> helper) {
  // The old helper is detached before it is released. Passing null therefore just stops listening,
  // which is how OnDestroy uses it.
  if (legHelper_) legHelper_->Remove();
  legHelper_ = std::move(helper);
}

void HomeView::EventLegBegan(const std::shared_ptr<TurfWarEventLeg>& /*leg*/) { LoadUserCarsIDsForTurfWarLeg(); }

void HomeView::EventRacingEnded() {
  // The ids are cleared before the refresh, so rows configured by it no longer find their car
  // eligible.
  if (qualifyingHelper_) qualifyingHelper_->ClearEligibleUserCarIDs();
  ReloadCars();
}

void HomeView::LoadUserCarsIDsForTurfWarLeg() {
  VCTurfWarLoginSource* manager = PlayerTurfWarEventStore::Get().ManagerOfType(0);
  const std::shared_ptr<TurfWarEventLeg> leg = manager ? manager->FindCurrentEventLegIfEventLive() : nullptr;
  if (!leg || !qualifyingHelper_) return;
  // The answer may arrive after the view has gone, so the callback keeps a handle and not a bare
  // pointer; if the view no longer resolves, nothing happens. With no live leg or no helper the
  // function has returned earlier and the existing marks stay.
  qualifyingHelper_->LoadEligibleUserCarIDs(leg.get(), [self = ObjectMap::HandleOf(this)] {
    if (HomeView* home = self.Get()) home->ReloadCars();
  });
}

// ---- The list ----------------------------------------------------------------------------------

void HomeView::ResizeScrollingPanel() {
  UIAccordionScrollCycler* list = CarList.Get();
  UIScrollView* scroll = list ? list->GetScrollView() : nullptr;
  UIPanel* panel = list ? list->gameObject()->GetComponent<UIPanel>() : nullptr;
  if (!list || !scroll || !panel || !list->gameObject()->activeInHierarchy()) {
    // The size cannot be worked out while the list is inactive or incomplete, so the work is put
    // off and Update tries again.
    resizePending_ = true;
    return;
  }
  resizePending_ = false;
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // A missing race button or background counts as width 0. On a screen 1000 wide with a background
  // 200 wide, the list gets 800 less kSideMargin.
  const float raceWidth = (RaceButton && RaceButtonBackground) ? static_cast<float>(RaceButtonBackground->width()) : 0.0f;
  const float width = screen.x - (raceWidth + kSideMargin);
  // Only the width changes; the w component of the clip region is the panel's present height and
  // is passed back as it is.
  list->SetPanelDimensions(Vector2{width, panel->baseClipRegion.w});
  for (MyCarsCellView* cell : list->gameObject()->GetComponentsInChildren<MyCarsCellView>(true)) cell->ResizeView(width);
}

GarageOrganizerView* HomeView::Organizer() const { return organizer_.Get(); }

// Null when the list has no row view for this index, or when that view carries no cell, so each
// caller checks the result.
MyCarsCellView* HomeView::CellAtIndex(int index) const {
  const UIAccordionScrollCycler* list = CarList.Get();
  Transform* view = list ? list->GetViewForConfiguredIndex(index) : nullptr;
  return view ? view->gameObject()->GetComponent<MyCarsCellView>() : nullptr;
}

int HomeView::NumberOfViews() { return static_cast<int>(myData_.size()); }

Transform* HomeView::CreateView() {
  UIAccordionScrollCycler* list = CarList.Get();
  GameObject* prefab = Resources::Load(kCellPrefabPath);
  if (!list || !prefab) return nullptr;
  GameObject* row = GameObject::Instantiate(prefab, list->itemContainer());
  // The prefab may carry its own offset and scale; resetting both lets the list place the row from
  // a known state.
  row->transform()->localPosition = {};
  row->transform()->localScale = Vector3::one();
  auto* cell = row->GetComponent<MyCarsCellView>();
  if (cell) {
    cell->GetUIComponents();
    // The z component is the clip width that ResizeScrollingPanel sets, so a row made later gets
    // the same width as the rows already resized.
    if (const UIPanel* panel = list->gameObject()->GetComponent<UIPanel>()) cell->ResizeView(panel->baseClipRegion.z);
  }
  return row->transform();
}

// Fills a row for one car and may be called repeatedly for the same view with different indices.
// Everything that depends on the car is therefore set again, including the turf-war mark and the
// button handlers.
void HomeView::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<MyCarsCellView>() : nullptr;
  if (!cell || index < 0 || index >= static_cast<int>(myData_.size())) return;
  cell->set_IsSelected(index == selectedIndex_);
  cell->set_userCar(myData_[static_cast<size_t>(index)]);
  const TurfWarQualifyingUserCars* qualifier = qualifyingHelper_.get();
  cell->set_IsEligibleForCurrentTurfWarLeg(qualifier && qualifier->IsUserCarIDEligible(myData_[static_cast<size_t>(index)].get()));
  if (cell->NameButton) cell->NameButton->OnClickCallback.Clear();
  BindButton(cell->SellButton.Get(), &HomeView::OnSell);
  BindButton(cell->UpgradeButton.Get(), &HomeView::OnUpgrade);
  BindButton(cell->CustomizeButton.Get(), &HomeView::OnCustomize);
  BindButton(cell->RepairButton.Get(), &HomeView::OnRepair);
  cell->set_IsSelected(index == selectedIndex_);
  cell->UpdateCarState();
}

void HomeView::OnScrollViewLoadComplete() {
  // Acts once for each time the flag is set. It is cleared before the list is moved, so a further
  // load-complete call caused by that move returns here and does not open the row again.
  if (!firstLoadPending_) return;
  firstLoadPending_ = false;
  UIAccordionScrollCycler* list = CarList.Get();
  if (!list) return;
  list->SetToIndex(selectedIndex_);
  MyCarsCellView* cell = CellAtIndex(selectedIndex_);
  if (cell && !cell->IsOpen()) list->ToggleOpenView(selectedIndex_, false);
}

// Handles a row opening or closing and makes it the selected car. The order matters:
// selectedIndex_ and currentUserCar_ must be set before LoadCar, which reads both, directly or
// through its helpers.
void HomeView::ToggleOpen(bool open, UIAccordionView* view) {
  auto* cell = dynamic_cast<MyCarsCellView*>(view);
  if (!cell) return;
  const std::string& name = cell->gameObject()->name();
  int index = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The row's object name carries its index, and the whole name must be a number: "12" gives 12,
  // while "12a" or an empty name gives -1.
  if (error != std::errc() || end != name.data() + name.size()) index = -1;
  // Stops for an index beyond the list and for a row already in the wanted state, so a repeated
  // call does not load the car again.
  if (index >= static_cast<int>(myData_.size()) || cell->IsOpen() == open) return;
  if (GarageOrganizerView* organizer = organizer_.Get()) organizer->ShowOrganizer(!open);
  cell->set_IsSelected(true);
  if (index < 0 || !myData_[static_cast<size_t>(index)]) return;
  const std::shared_ptr<UserCar> car = myData_[static_cast<size_t>(index)];
  const int old = selectedIndex_;
  selectedIndex_ = index;
  if (old != index) UpdateRaceButton(car, index, true);
  currentUserCar_ = car;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // A row that is not owned can still be selected and looked at, but the user's stored current car
  // changes only for an owned one.
  if (user && user->CurrentUserCarID != car->UserCarID && cell->IsOwned()) {
    UserDataManager::SharedInstance().SetCurrentUserCar(car, false);
  }
  if (old != index) {
    // The row left behind may have no view at the moment; then there is nothing to unmark, and
    // ConfigureViewAtIndex sets its state from selectedIndex_ when it is next configured.
    if (MyCarsCellView* previous = CellAtIndex(old)) {
      if (!previous->IsOwned()) SetShown(JobPanel.Get(), false);
      previous->set_IsSelected(false);
      previous->UpdateCarState();
    }
  }
  cell->set_IsOpen(open);
  // The action buttons go off before LoadCar, because LoadCar turns them on at once when the car
  // is already shown. For any other car they wait for OnCarLoaded.
  cell->EnableActionButtons(false);
  LoadCar();
  if (open) {
    SetShown(ButtonGrid.Get(), false);
  } else {
    SetShown(ButtonGrid.Get(), true);
  }
}

void HomeView::LoadCar() {
  if (!currentUserCar_) return;
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  const CarSprite* sprite = bridge.UnityCarSpriteFromPos(0);
  // The car asked for is already the one on show, so no new request is made. If it is still
  // loading, the cover goes up and a pending dismissal is cancelled, which would otherwise uncover
  // it too early.
  if (sprite && bridge.shownUserCar && bridge.shownUserCar->UserCarID == currentUserCar_->UserCarID) {
    if (sprite->loading) {
      dismissTransitionTimer_.Delete();
      SetShown(TransitionView.Get(), true);
    } else {
      SetCarStateForCurrentCell();
    }
    return;
  }
  dismissTransitionTimer_.Delete();
  if (CarTransitionView* transition = TransitionView.Get()) {
    if (const std::shared_ptr<Car> catalogue = currentUserCar_->Deliverable()) transition->ShowTransitionViewAnimated(*catalogue);
  }
  // Requests still queued are dropped before the new one is made, so quick changes of row do not
  // load each car in between.
  bridge.ClearRequestQueue(false);
  carLoadRequestId_ = bridge.LoadUserCar(currentUserCar_);
  SetupLayout();
}

void HomeView::OnCarLoaded(const NSNotification& notification) {
  const auto* definition = std::any_cast<std::shared_ptr<CarDefinition>>(&notification.ExtraInfo);
  // Only the latest request counts. If request 7 is followed by request 8, the notification for 7
  // is ignored and the cover stays until 8 arrives. The pointer form of any_cast gives null for
  // another payload type and does not throw.
  if (!definition || !*definition || (*definition)->requestId != carLoadRequestId_) return;
  SetCarStateForCurrentCell();
  dismissTransitionTimer_.Delete();
  dismissTransitionTimer_ = UnityTimer::StartTimer(
      [this] {
        dismissTransitionTimer_.Delete();
        CarTransitionView* transition = TransitionView.Get();
        if (transition && transition->enabled()) transition->DismissTransitionView();
      },
      kDismissTransitionMs);
}

void HomeView::SetCarStateForCurrentCell() {
  // The buttons come on only for an owned car, so a car in any other state keeps them off even
  // after it has loaded.
  if (MyCarsCellView* cell = CellAtIndex(selectedIndex_)) cell->EnableActionButtons(cell->IsOwned());
}

void HomeView::ReloadCars() {
  if (UIAccordionScrollCycler* list = CarList.Get()) list->RefreshCycler();
}

void HomeView::CleanReloadScrollView() {
  if (UIAccordionScrollCycler* list = CarList.Get()) {
    // Unlike ReloadCars, this discards the present rows before loading, for changes to the set or
    // the order of the cars.
    list->CleanUp();
    list->ReloadData();
  }
  if (GarageOrganizerView* organizer = organizer_.Get()) organizer->SetupToggle(false);
}

void HomeView::SetupLayout() {
  if (!currentUserCar_) return;
  const std::shared_ptr<Car> catalogue = currentUserCar_->Deliverable();
  if (auto* bar = dynamic_cast<CarBar*>(carBar()); bar && catalogue) {
    const std::shared_ptr<CarMake> make = catalogue->Make();
    const std::shared_ptr<CarClass> carClass = catalogue->CarClass();
    // Missing make or class data becomes an empty text, so the bar does not keep the previous
    // car's values.
    bar->SetMake(make ? make->Name() : std::string(), catalogue->Model(), carClass ? carClass->Name() : std::string(),
                 currentUserCar_->SpeedRating);
    bar->SetBestET(currentUserCar_->BestET);
  }
  if (UILabel* label = HPLabel.Get()) {
    // A car without an engine shows 0. Otherwise the value is rounded to the nearest whole number:
    // 349.6 is shown as 350.
    const double hp = currentUserCar_->UserEngine
                          ? BusinessExtension::UserEngineBusinessExtension::DisplayHP(*currentUserCar_->UserEngine)
                          : 0.0;
    label->SetText(std::to_string(static_cast<long long>(std::llround(hp))));
  }
  const UserCarPerformanceCar performance(*currentUserCar_);
  if (UILabel* label = WeightLabel.Get()) {
    label->SetText(std::to_string(static_cast<long long>(std::llround(UserCarRules::TotalWeight(performance)))));
  }
  if (UILabel* label = GripLabel.Get()) label->SetText(std::to_string(UserCarRules::TotalGrip(performance)));
  // A lost car keeps its buy-back panels in place of the race button.
  SetShown(RaceButton.Get(), !UserCarRules::CarIsLostInPinkSlip(*currentUserCar_));
  SetShown(JobPanel.Get(), false);
  // The job panel has just been hidden, and one of the two setups now decides about it. Cars in
  // delivery and lost cars share the delivery path; the others take the repair path.
  if (!currentUserCar_->IsBeingDelivered() && !UserCarRules::CarIsLostInPinkSlip(*currentUserCar_)) {
    SetupRepairState();
  } else {
    SetupDeliveryState();
  }
}

// ---- Notifications -----------------------------------------------------------------------------

void HomeView::OnCarDelivered(const NSNotification& /*notification*/) {
  SetCarStateForCurrentCell();
  ReloadCars();
  SetShown(RaceButton.Get(), true);
  SetShown(JobPanel.Get(), false);
}

void HomeView::OnInstallationUpdated(const NSNotification& /*notification*/) { ReloadCars(); }

void HomeView::OnRushDelivered(const NSNotification& /*notification*/) {
  deliveryTimer_.Delete();
  SetShown(RaceButton.Get(), true);
  SetShown(JobPanel.Get(), false);
  // The start date on the held object is zeroed here, before the list and its rows are rebuilt.
  if (currentUserCar_) currentUserCar_->PurchaseStartDate = 0;
  myData_ = UserDataManager::SharedInstance().OrderedUserCars();
  // Set before the rebuild, so the selected row is opened again when the list reports that it has
  // loaded.
  firstLoadPending_ = true;
  CleanReloadScrollView();
  SetCarStateForCurrentCell();
  HideRushSpinner();
}

void HomeView::OnRepairsCompleted(const NSNotification& notification) {
  // The payload has to be exactly an int32_t; any other type, even another integer, gives null and
  // the notification is ignored, as is an id with no car.
  const auto* id = std::any_cast<int32_t>(&notification.ExtraInfo);
  const std::shared_ptr<UserCar> car = id ? UserDataManager::SharedInstance().GetUserCarForUserCarID(*id) : nullptr;
  if (!car) return;
  currentUserCar_ = car;
  SetShown(JobPanel.Get(), false);
  SetShown(RaceButton.Get(), true);
  if (UIAccordionScrollCycler* list = CarList.Get()) {
    for (MyCarsCellView* cell : list->gameObject()->GetComponentsInChildren<MyCarsCellView>(true)) {
      cell->SetupRepairState();
      cell->UpdateCarState();
    }
  }
}

// Selects the user's most recently gained car and makes it the current one. For a prize claim the
// caller has already read the list again, so it is read here only in the other case.
void HomeView::SelectNewestCar(bool prizeClaim) {
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<User> user = store.User();
  const std::shared_ptr<UserCar> car = user ? store.GetUserCarForUserCarID(user->LastUserCarID) : nullptr;
  if (!car) return;
  if (!prizeClaim) myData_ = store.OrderedUserCars();
  // Selection and car are set before LoadCar, and the rows are rebuilt last, so they are
  // configured with the new index.
  selectedIndex_ = IndexOfID(myData_, car->UserCarID);
  currentUserCar_ = car;
  store.SetCurrentUserCar(car, false);
  LoadCar();
  CleanReloadScrollView();
  if (prizeClaim) UpdateRaceButton(currentUserCar_, selectedIndex_, true);
}

void HomeView::OnStarterPackPurchased(const NSNotification& /*notification*/) {
  // The countdown's timer is stopped before its button gives way to the replacement.
  starterPackTimer_.Delete();
  SetShown(StarterPackButton.Get(), false);
  SetShown(StarterPackReplacement.Get(), true);
  SelectNewestCar(false);
}

void HomeView::OnPrizeAutoClaimed(const NSNotification& /*notification*/) {
  // A hidden screen can skip this, because Show reads the car and the list again when it returns.
  if (!gameObject()->activeInHierarchy()) return;
  myData_ = UserDataManager::SharedInstance().OrderedUserCars();
  ReloadCars();
  SelectNewestCar(true);
}

void HomeView::OnResetUserCar(const NSNotification& /*notification*/) {
  currentUserCar_ = UsersCurrentCar();
  UpdateRaceButton(currentUserCar_, 0, false);
  SetupDeliveryState();
  SetupRepairState();
}

void HomeView::EnableLensFlares(bool on) {
  CarSprite* sprite = UnityCommManager::SharedInstance().UnityCarSpriteFromPos(0);
  if (!sprite) return;
  // Inactive children are included, so flares on parts hidden at the moment are switched too and
  // do not come back in the wrong state.
  for (LensFlare* flare : sprite->gameObject()->GetComponentsInChildren<LensFlare>(true)) flare->SetEnabled(on);
}

void HomeView::OnRacerGarageOpened(const NSNotification& /*notification*/) { EnableLensFlares(false); }
void HomeView::OnRacerGarageClosed(const NSNotification& /*notification*/) { EnableLensFlares(true); }

// After copying, the references still point at the source's widgets; each is replaced here by its
// counterpart from the map. A reference left out would make the copy act on the source's screen.
void HomeView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  CarList = map.Map(CarList);
  HomeCarBar = map.Map(HomeCarBar);
  TransitionView = map.Map(TransitionView);
  ButtonGrid = map.Map(ButtonGrid);
  RaceButton = map.Map(RaceButton);
  RaceButtonBackground = map.Map(RaceButtonBackground);
  ShowroomButton = map.Map(ShowroomButton);
  InventoryButton = map.Map(InventoryButton);
  ShipyardButton = map.Map(ShipyardButton);
  StarterPackButton = map.Map(StarterPackButton);
  StarterPackCountdown = map.Map(StarterPackCountdown);
  StarterPackReplacement = map.Map(StarterPackReplacement);
  EarnButton = map.Map(EarnButton);
  EarnMenu = map.Map(EarnMenu);
  WatchVideosButton = map.Map(WatchVideosButton);
  OfferWallButton = map.Map(OfferWallButton);
  UnityButton = map.Map(UnityButton);
  JobPanel = map.Map(JobPanel);
  PinkSlipPanelA = map.Map(PinkSlipPanelA);
  PinkSlipPanelB = map.Map(PinkSlipPanelB);
  PinkSlipCarNameLabel = map.Map(PinkSlipCarNameLabel);
  PinkSlipCountdownLabel = map.Map(PinkSlipCountdownLabel);
  HPLabel = map.Map(HPLabel);
  WeightLabel = map.Map(WeightLabel);
  GripLabel = map.Map(GripLabel);
  ShiftDelayLabel = map.Map(ShiftDelayLabel);
}
