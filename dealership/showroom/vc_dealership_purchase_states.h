// The showroom's modal purchase states: buying the shown car for cash or gems, and buying back a
// car lost in a pink slip. Each switches tree selection off, asks through alerts, sends one
// request through the car delivery service and follows it only through the delivery's
// notifications (which Exit stops hearing, so a screen closed before the reply is never called);
// it ends by handing control back to a showroom state or by leaving for home over the garage
// scene. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dealership/showroom/vc_dealership_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"


// What every purchase state shares: the purchasing spinner, the way back to a showroom state and
// the way out to home.
class VCDealershipStatePurchase : public VCDealershipStateUnactiveCarBar {
 public:
  using VCDealershipStateUnactiveCarBar::VCDealershipStateUnactiveCarBar;
  void Exit() override;

  bool SpinnerShown() const { return spinner_.Get() != nullptr; }

 protected:
  void ShowSpinner();
  void HideSpinner();
  // A new showroom state on the same car.
  void ReturnToShowroom(bool showHUD);
  // Home over the garage scene, loaded with the data when given.
  void LeaveForGarage(const std::optional<NavigationData>& homeData);
  // The alert with a message and one or two buttons; the callbacks run after the alert closed.
  static JUVAlertView* ShowAlert(const std::string& message, const std::string& submit, const std::string& cancel,
                                 AlertCallback onSubmit, AlertCallback onCancel);
  // The not-enough-currency alert for the currency (0 cash, 1 gems), then the notification.
  void ShowNotEnoughCurrency(int32_t currency, bool showHUD);

 private:
  Handle<JUVActivityView> spinner_;
};

// Buys the shown car for one currency (0 cash, 1 gems).
class VCDealershipStateCarPurchase : public VCDealershipStatePurchase {
 public:
  VCDealershipStateCarPurchase(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource,
                               std::string_view stateName, int32_t currency);
  void Enter(VCDealershipManager* manager) override;
  void CarPurchaseFailed(const NSNotification& notification);
  void CarIsBeingDelivered(const NSNotification& notification);

 private:
  void Buy(IMakeCarTreeNode& node);
  const int32_t currency_;
  bool requested_ = false;
};

class VCDealershipStateCashPurchase : public VCDealershipStateCarPurchase {
 public:
  VCDealershipStateCashPurchase(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
};

class VCDealershipStateIAPGemPurchase : public VCDealershipStateCarPurchase {
 public:
  VCDealershipStateIAPGemPurchase(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
};

// Buys back the selected car lost in a pink slip; the confirmation's delegate.
class VCDealershipStateBuyBack : public VCDealershipStatePurchase, public JUVAlertViewDelegate {
 public:
  VCDealershipStateBuyBack(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
  void Enter(VCDealershipManager* manager) override;
  // Also stops being the open confirmation's delegate.
  void Exit() override;
  void AlertViewSubmit(JUVAlertView* alert) override;
  void AlertViewCancel(JUVAlertView* alert) override;
  void AlertViewDestroy(JUVAlertView* /*alert*/) override {}
  void PinkSlipCarDelivered(const NSNotification& notification);
  void PinkSlipCarDeliveryFailed(const NSNotification& notification);

 private:
  void ReturnToBuyBackShowroom();
  std::shared_ptr<UserCar> car_;
  Handle<JUVAlertView> confirmation_;
  bool requested_ = false;
};
