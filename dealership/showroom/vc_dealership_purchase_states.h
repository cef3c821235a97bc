// The showroom's modal purchase and claim states: buying the shown car for cash or gems, buying
// the offered starter pack, buying back a car lost in a pink slip, and claiming a prize car or the
// tutorial's first car. Each switches tree selection off, asks through alerts and sends one
// request. The car purchases follow theirs only through the delivery's notifications (which Exit
// stops hearing, so a screen closed before the reply is never called); the starter pack and the
// claims keep what the server granted even when the screen has gone, and only then leave. Each
// ends by handing control back to a showroom state or by leaving for home over the garage scene.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dealership/showroom/vc_dealership_manager.h"
#include "model/extra_login_info.h"
#include "model/user_car.h"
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

// Buys the starter pack offered with the shown car for gems.
class VCDealershipStateStarterPackPurchase : public VCDealershipStatePurchase {
 public:
  VCDealershipStateStarterPackPurchase(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
  void Enter(VCDealershipManager* manager) override;

 private:
  void Buy(const std::shared_ptr<StarterPack>& pack);
  bool requested_ = false;
};

// What both claims share: the confirmation, then FinishClaim on the first button (which also
// lets hints show again) or back to the claim showroom without the HUD on the second.
class VCDealershipStateAbstractClaim : public VCDealershipStatePurchase {
 public:
  using VCDealershipStatePurchase::VCDealershipStatePurchase;
  virtual void FinishClaim(IMakeCarTreeNode& node) = 0;
  // The car being claimed, built but not yet the player's (null before the confirmation).
  const std::shared_ptr<UserCar>& ClaimedCar() const { return claimed_; }

 protected:
  void Claim(IMakeCarTreeNode& node);
  void ReturnToClaimShowroom(bool showHUD);
  // The node's car in the node's colour, without delivery, under the player's next car id; not
  // yet added to the player (null, logged, when it cannot be built).
  std::shared_ptr<UserCar> BuildClaimedCar(IMakeCarTreeNode& node);
  // The server took the collect: the car joins the player, advances the last car id and becomes
  // current.
  static void GiveClaimedCar(const std::shared_ptr<UserCar>& car);
  std::shared_ptr<UserCar> claimed_;
  bool requested_ = false;
};

// Claims the prize car of the showroom's mission.
class VCDealershipStateClaimPrize : public VCDealershipStateAbstractClaim {
 public:
  VCDealershipStateClaimPrize(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
  void Enter(VCDealershipManager* manager) override;
  void FinishClaim(IMakeCarTreeNode& node) override;
};

// Claims the tutorial's first car.
class VCDealershipStateTutorial : public VCDealershipStateAbstractClaim {
 public:
  VCDealershipStateTutorial(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
  void Enter(VCDealershipManager* manager) override;
  void FinishClaim(IMakeCarTreeNode& node) override;
  void TutorialCarClaimed(const NSNotification& notification);
};
