// HomeView: the player's home, the overlay over the garage scene that the start-up chain opens,
// that the screen stack falls back to, and that other flows reopen. It lists the player's cars in
// an accordion list (one MyCarsCellView per car, in garage order), shows the car bar and stats
// of the current car, loads the chosen car into the garage scene, owns the garage organizer,
// marks the rows of the cars that may race the team event's running turf-war leg (judged by each
// owned car's catalogue car and fitted engine parts) and holds the buttons to the other screens. Choosing a row makes its car current at the player
// store (which tells the server); a car in delivery or lost in a pink slip is shown but never
// made current. Screens not built yet open by class name; an unregistered one is logged and
// nothing opens. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "player/player_team_neighbours.h"
#include "ui/lists/ui_accordion_scroll_cycler.h"
#include "ui/screens/juv_base_overlay_view.h"

class CarBar;
class CarClassView;
class JUVActivityView;
class UISprite;
class CarTransitionView;
class GarageOrganizerView;
class MyCarsCellView;
class UIEventButton;
class UILabel;
class UserCar;

class HomeView : public JUVBaseOverlayView,
                 public IUIAccordionScrollCyclerDataSource,
                 public ITurfWarEventHelperDelegate,
                 public NotificationObserver {
 public:
  COMPONENT_CLONE(HomeView)
  static constexpr const char* kClassName = "HomeView";
  static constexpr const char* kCellPrefabPath = "Home/MyCarsCell";
  static constexpr int kMissionQueueDelayMs = 1000;
  static constexpr int kSplashDelayMs = 2000;
  static constexpr int kStarterPackTickMs = 1000;
  static constexpr int kDismissTransitionMs = 500;
  static constexpr int kJobTickMs = 1000;
  static constexpr int kPinkSlipTickMs = 500;
  static constexpr float kSideMargin = 240.0f;
  static constexpr float kUnityAreaHeightMargin = 270.0f;

  HomeView() = default;
  HomeView(const HomeView& other);

  // What the higher folders do each time the home screen shows (the broadcast poll's start),
  // installed at start-up; empty by default.
  static std::function<void()>& ShownSteps();

  // Widgets, set on the prefab.
  Handle<UIAccordionScrollCycler> CarList;
  Handle<CarBar> HomeCarBar;
  Handle<CarTransitionView> TransitionView;
  Handle<GameObject> ButtonGrid;
  Handle<UIEventButton> RaceButton;
  Handle<UIWidget> RaceButtonBackground;
  Handle<UIEventButton> ShowroomButton;
  Handle<UIEventButton> InventoryButton;
  Handle<UIEventButton> ShipyardButton;
  Handle<UIEventButton> StarterPackButton;
  Handle<UILabel> StarterPackCountdown;
  Handle<UIEventButton> StarterPackReplacement;
  Handle<UIEventButton> EarnButton;
  Handle<GameObject> EarnMenu;
  Handle<UIEventButton> WatchVideosButton;
  Handle<UIEventButton> OfferWallButton;
  Handle<UIEventButton> UnityButton;
  Handle<GameObject> JobPanel;
  Handle<GameObject> PinkSlipPanelA;
  Handle<GameObject> PinkSlipPanelB;
  Handle<UILabel> PinkSlipCarNameLabel;
  Handle<UILabel> PinkSlipCountdownLabel;
  Handle<UILabel> HPLabel;
  Handle<UILabel> WeightLabel;
  Handle<UILabel> GripLabel;
  Handle<UILabel> ShiftDelayLabel;
  // The job panel's and the buy-back panels' widgets, found by name below their panels.
  Handle<UILabel> JobTitleLabel;
  Handle<UILabel> JobTimeLabel;
  Handle<UIEventButton> FinishNowButton;
  Handle<UILabel> FinishNowPriceLabel;
  Handle<UISprite> FinishNowIcon;
  Handle<UIEventButton> WatchToReduceButton;
  Handle<UIEventButton> BuyBackButton;
  Handle<UILabel> BuyBackPriceLabel;
  Handle<CarClassView> PinkSlipClassView;

  // ---- Screen lifecycle.
  void GetUIComponents() override;
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void LoadWithData(const NavigationData& data) override;
  void Show() override;
  void ViewDidLoad() override;
  void Update() override;
  void OnDestroy() override;
  void ViewWillPerformPop() override;
  void ViewWillDisappear(bool animated) override;
  void RemapReferences(const ObjectMap& map) override;
  // Only the stock-wheels, no-nitrous, no-forced-induction and car-sale hints (types 3 to 6),
  // and none while the current car is lost in a pink slip.
  bool CanDisplayHint(int monetizeType) override;
  void ShowFBHint() {}

  // ---- State.
  const std::shared_ptr<UserCar>& CurrentUserCar() const { return currentUserCar_; }
  void SetCurrentUserCar(std::shared_ptr<UserCar> car) { currentUserCar_ = std::move(car); }
  std::vector<std::shared_ptr<UserCar>>& MyData() { return myData_; }
  const std::vector<std::shared_ptr<UserCar>>& GetCarList() const { return myData_; }
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index) { selectedIndex_ = index; }
  int CarLoadRequestID() const { return carLoadRequestId_; }
  bool FirstLoadPending() const { return firstLoadPending_; }
  bool PerkAlertPending() const { return perkAlertPending_; }
  bool ResizePending() const { return resizePending_; }
  GarageOrganizerView* Organizer() const;
  // What the organizer's open menu covers: the button grid.
  GameObject* OrganizerCoveredObject() const { return ButtonGrid.Get(); }
  // The row showing a data index, or none off screen.
  MyCarsCellView* CellAtIndex(int index) const;

  // ---- The list's data source and delegate.
  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  void OnScrollViewLoadComplete() override;
  void ToggleOpen(bool open, UIAccordionView* view) override;

  // ---- The rows' turf-war marks: which cars may race the running leg of the team event, loaded
  // at every show and when a leg begins, emptied when the event's racing ends. The helpers come
  // from the turf-war subsystem; without them no row is marked.
  TurfWarQualifyingUserCars* vcTurfWarQualifyingUserCarsHelper() const { return qualifyingHelper_.get(); }
  void SetVcTurfWarQualifyingUserCarsHelper(std::unique_ptr<TurfWarQualifyingUserCars> helper) {
    qualifyingHelper_ = std::move(helper);
  }
  TurfWarEventLegListening* vcTurfWarEventLegHelper() const { return legHelper_.get(); }
  void SetVcTurfWarEventLegHelper(std::unique_ptr<TurfWarEventLegListening> helper);
  void EventLegBegan(const std::shared_ptr<TurfWarEventLeg>& leg) override;
  void EventRacingEnded() override;
  void LoadUserCarsIDsForTurfWarLeg();

  // ---- The car list and the current car.
  void LoadCar();
  void ReloadCars();
  void CleanReloadScrollView();
  void SetCarStateForCurrentCell();
  void ResizeScrollingPanel();
  void SetupLayout();
  // ---- The job panel (home_jobs.cpp): a delivery or a repair of the current car, its
  // countdown, its finish-now price and the watch-to-reduce button. Each countdown and price
  // refresh is a token the screen holds, restarted per kind.
  void SetupRepairState();
  void SetupDeliveryState();
  void UpdateDeliveryTimer();
  void SetupRemainingRepairTime();
  void UpdateGemRepairCost();
  void UpdateGemRepairCostFree();
  void OnFinishNow(UIEventButton* sender);
  void OnWatchToReduce(UIEventButton* sender);
  bool HoldsRushSpinner() const;

  // ---- The buy-back of a car lost in a pink slip (home_buy_back.cpp).
  // The race button for a car that is not lost, else the buy-back panels (the bool is unused).
  void UpdateRaceButton(const std::shared_ptr<UserCar>& car, int index, bool flag);
  void SetPinkSlipBuyBackPrice(int32_t price);
  void UpdatePinkslipCarClassView(const std::shared_ptr<UserCar>& car);
  void UpdatePinkSlipExpirationDate(const std::shared_ptr<UserCar>& car);
  void StartPinkSlipTimer();
  void StopPinkSlipTimer() { pinkSlipTimer_.Delete(); }
  void UpdatePinkSlipLabel();
  void PressBuyBackPinkSlippedCar(UIEventButton* sender);
  // The buy-back confirmation's first button (the alert holds the screen by a handle, so a
  // screen gone meanwhile is not called).
  void AlertViewSubmit();
  int32_t BuyBackPrice() const { return buyBackPrice_; }
  double BuyBackDeadline() const { return buyBackDeadline_; }
  bool PinkSlipTimerRuns() const { return static_cast<bool>(pinkSlipTimer_); }

  // ---- Buttons (each does nothing under a modal).
  void OnRace(UIEventButton* sender);
  void OnShowroom(UIEventButton* sender);
  void OnStarterPack(UIEventButton* sender);
  void OnInventory(UIEventButton* sender);
  void OnShipyard(UIEventButton* sender);
  // The button the starter-pack button takes the place of: the goals screen, as the world map's
  // goals button opens it.
  void OnGoals(UIEventButton* sender);
  void OnUnity(UIEventButton* sender);
  void OnEarn(UIEventButton* sender);
  void OnWatchVideos(UIEventButton* sender);
  void OnShowOfferwall(UIEventButton* sender);
  void OnSell(UIEventButton* sender);
  void OnUpgrade(UIEventButton* sender);
  void OnCustomize(UIEventButton* sender);
  void OnRepair(UIEventButton* sender);
  void ConfigureStarterPackButton();
  void UpdateStarterPackTimeLabel();
  // The sell alert's first button.
  void SellCurrentCar();

  // The player store's current car.
  static std::shared_ptr<UserCar> UsersCurrentCar();

  // The team-perk alert: shown when the player's team holds a city of perk type 2.
  void ShowPerkAlert();
  void ShowSplashScreen();

 private:
  void BindButton(UIEventButton* button, void (HomeView::*handler)(UIEventButton*));
  void OnCarLoaded(const NSNotification& notification);
  void OnCarDelivered(const NSNotification& notification);
  void OnInstallationUpdated(const NSNotification& notification);
  void OnStarterPackPurchased(const NSNotification& notification);
  void OnPrizeAutoClaimed(const NSNotification& notification);
  void OnResetUserCar(const NSNotification& notification);
  void OnSplashClosed(const NSNotification& notification);
  void OnRacerGarageOpened(const NSNotification& notification);
  void OnRacerGarageClosed(const NSNotification& notification);
  void OnRepairsCompleted(const NSNotification& notification);
  void OnRushDelivered(const NSNotification& notification);
  void OnCarBoughtBack(const NSNotification& notification);
  void OnBuyBackFailed(const NSNotification& notification);
  void FindJobWidgets();
  void HideRushSpinner();
  void RushRepair();
  void RushDelivery();
  void SelectNewestCar(bool prizeClaim);
  void EnableLensFlares(bool on);
  void OpenUpgradeScreen(bool customize);
  int IndexOfCurrentCar() const;
  void StopTimers();

  std::shared_ptr<UserCar> currentUserCar_;
  std::vector<std::shared_ptr<UserCar>> myData_;
  int selectedIndex_ = -1;
  bool firstLoadPending_ = true;
  bool perkAlertPending_ = false;
  bool resizePending_ = false;
  int32_t carLoadRequestId_ = 0;
  Handle<GarageOrganizerView> organizer_;
  UnityTimerToken splashTimer_;
  UnityTimerToken missionQueueTimer_;
  UnityTimerToken starterPackTimer_;
  UnityTimerToken dismissTransitionTimer_;
  UnityTimerToken deliveryTimer_;
  UnityTimerToken repairTimer_;
  UnityTimerToken repairHourTimer_;
  UnityTimerToken repairFreeTimer_;
  UnityTimerToken pinkSlipTimer_;
  Handle<JUVActivityView> rushSpinner_;
  int32_t buyBackPrice_ = 0;
  double buyBackDeadline_ = 0;
  int resizeToken_ = 0;
  std::unique_ptr<TurfWarQualifyingUserCars> qualifyingHelper_;
  std::unique_ptr<TurfWarEventLegListening> legHelper_;
};

// The screen's registry row (a link target) with its prefab, the car row's prefab and the
// organizer's row. Once per process; replaces the least form the user-interface screens register.
void RegisterHomeView();
