// CarGarageDetailView: the overlay over the garage scene showing one of the player's cars in
// detail (car bar, five performance figures, the state of its engine repair) with its actions:
// race (warning first when the engine is worn past the stress threshold), sell, the maintenance
// screen, finish a running repair now for gems, upgrades. Its countdown and price refreshes are
// tokens it holds, dropped on pop and destruction; the damage pulse ends with the screen. Main
// thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "ui/screens/juv_base_overlay_view.h"

class JoinRaceChatHelper;
class JUVActivityView;
class JUVToolbarButton;
class UIEventButton;
class UILabel;
class UISprite;
class UserCar;

class CarGarageDetailView : public JUVBaseOverlayView, public NotificationObserver {
 public:
  COMPONENT_CLONE(CarGarageDetailView)
  static constexpr int kRepairTickMs = 1000;
  static constexpr float kPulseSeconds = 1.0f;
  static constexpr int kTutorialMode = 2;
  // The screen Back returns to.
  static constexpr const char* kParentClassName = "HomeView";

  CarGarageDetailView();
  // A copy finds its own widgets (GetUIComponents) and holds no timers.
  CarGarageDetailView(const CarGarageDetailView& other);
  ~CarGarageDetailView() override;

  std::shared_ptr<UserCar> ShownUserCar;
  int DetailMode = 0;
  Handle<UILabel> PowerValueLabel;
  Handle<UILabel> TorqueValueLabel;
  Handle<UILabel> WeightValueLabel;
  Handle<UILabel> GripValueLabel;
  Handle<UILabel> GearboxValueLabel;
  Handle<UILabel> RepairingTextLabel;
  Handle<UILabel> RepairTimeRemainingLabel;
  Handle<UIEventButton> SellButton;
  Handle<UIEventButton> RepairButton;
  Handle<UIEventButton> RaceButton;
  Handle<UIEventButton> RepairGemsButton;
  Handle<JUVToolbarButton> UpgradesButton;
  Handle<UISprite> RepairDamageImageView;
  Handle<UISprite> RepairingImageView;
  Handle<UILabel> GemRepairTitleLabel;
  Handle<UILabel> GemRepairCostLabel;
  Handle<UISprite> GemIconImageView;
  std::unique_ptr<JoinRaceChatHelper> RaceChatHelper;

  void GetUIComponents() override;
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  // The integer form: the mode key and the user-car-id key (GarageTexts).
  void LoadWithData(const std::map<std::string, int>& data);
  using JUVBaseOverlayView::LoadWithData;
  void Show() override;
  void ViewDidLoad() override;
  void AddCarBar() override;
  void ViewWillPerformPop() override;
  void OnDestroy() override;
  // The dictionary Back gives the parent: {user-car id} of the shown car, null without one.
  NavigationData DependencyDataForCar() const;

  void SetupRepairState();
  void SetupGemRepairButton();
  void UpdateGemRepairCost();
  void UpdateGemRepairCostFree();
  void SetupRemainingRepairTime();
  void RepairButtonDamageFade();

  void OnRace(UIEventButton* sender);
  void OnSell(UIEventButton* sender);
  void OnRepair(UIEventButton* sender);
  void OnUpgrade(UIEventButton* sender);
  void OnFinishNow(UIEventButton* sender);
  void SellConfirmed();

  bool HoldsRefreshTimers() const { return static_cast<bool>(gemCostTimer_) || static_cast<bool>(repairTimer_); }
  bool Pulsing() const { return pulsing_; }

 private:
  void RepairsCompleted(const NSNotification& notification);
  void CarLoaded(const NSNotification& /*notification*/) {}
  void JoinRace();
  void RushRepair();
  void DropTimers();
  void PulseTo(float alpha);

  UnityTimerToken gemCostTimer_;
  UnityTimerToken repairTimer_;
  Handle<JUVActivityView> spinner_;
  bool pulsing_ = false;
};
