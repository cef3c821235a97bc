// MaintenanceView: the overlay over the garage scene where the player sees one car's engine wear
// (damage against its ceiling, stress, the horsepower lost) and repairs it: a timed repair bought
// with cash through MaintenanceConfirmView, and while it runs a finish-now for gems or a video
// that shortens it. Opened by class name with the user-car id under the shared key. Its price and
// countdown timers are tokens it holds, dropped on pop and destruction. Main thread only.
#pragma once

#include <memory>

#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "ui/screens/juv_base_overlay_view.h"

class JUVActivityView;
class UIEventButton;
class UILabel;
class UISprite;
class UserCar;

class MaintenanceView : public JUVBaseOverlayView, public NotificationObserver {
 public:
  COMPONENT_CLONE(MaintenanceView)
  static constexpr int kRepairTickMs = 1000;

  MaintenanceView() = default;
  // A copy finds its own widgets (GetUIComponents) and holds no timers.
  MaintenanceView(const MaintenanceView& other) : JUVBaseOverlayView(other), NotificationObserver(other) {}

  // Child names of the layout, below the animated group (docs/protocol.md).
  static constexpr const char* kDamageLabelName = "DamageLabel";
  static constexpr const char* kStressLabelName = "StressLabel";
  static constexpr const char* kHorsePowerLabelName = "HorsePowerLabel";
  static constexpr const char* kReductionLabelName = "ReductionHPLabel";
  static constexpr const char* kRemainingLabelName = "RepairTimeRemainingLabel";
  static constexpr const char* kDamageBarName = "DamageBar";
  static constexpr const char* kCashGroupName = "RepairCashGroup";
  static constexpr const char* kGemsGroupName = "RepairGemsGroup";
  static constexpr const char* kVideoGroupName = "RepairVideoGroup";
  static constexpr const char* kButtonName = "Button";
  static constexpr const char* kCarBarName = "CarBar";

  std::shared_ptr<UserCar> UserCarForMaintenance;
  Handle<UILabel> CurrentEngineDamageLabel;
  Handle<UILabel> StressLabel;
  Handle<UILabel> HorsePowerLabel;
  Handle<UILabel> ReductionHPLabel;
  Handle<UILabel> RepairTimeRemainingLabel;
  Handle<UISprite> DamageBarImageView;
  Handle<UIEventButton> RepairCashButton;
  Handle<UIEventButton> RepairGemsButton;
  Handle<UIEventButton> RepairVideoButton;
  Handle<GameObject> RepairCashButtonParent;
  Handle<GameObject> RepairGemsButtonParent;
  Handle<GameObject> RepairVideoButtonParent;

  void GetUIComponents() override;
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void LoadWithData(const NavigationData& data) override;
  void Show() override;
  void AddCarBar() override;
  void ViewWillPerformPop() override;
  void OnDestroy() override;

  void SetupDisplay();
  void UpdateHorsePower(double loss);
  void SetupCashRepairButton();
  void SetupGemRepairButton();
  void SetupVideoRepairButton();
  void UpdateGemRepairCost();
  void UpdateGemRepairCostFree();
  void SetupRemainingRepairTime();
  void ResetToNoDamage();
  void DisposeTimer() { gemCostTimer_.Delete(); }
  void DisposeRepairTimer() { repairTimer_.Delete(); }
  // Whether the one-shot price refresh and the one-second countdown are held.
  bool HoldsGemCostTimer() const { return static_cast<bool>(gemCostTimer_); }
  bool HoldsRepairTimer() const { return static_cast<bool>(repairTimer_); }

  void OnCashRepair(UIEventButton* sender);
  void OnGemRepair(UIEventButton* sender);
  void OnReduceRepairTime(UIEventButton* sender);
  void OnBackPressed(UIEventButton* sender);

 private:
  void PartInstallFinished(const NSNotification& notification);
  void RepairsCompleted(const NSNotification& notification);
  void StartRepairTimer();
  void RushRepair();
  void WriteGemPrice();

  UnityTimerToken gemCostTimer_;
  UnityTimerToken repairTimer_;
  Handle<JUVActivityView> spinner_;
};
