// DealershipView: the showroom screen over the showroom scene. It owns the showroom's manager,
// hands it the tree and deep-link node of its opening data, and holds the list along the bottom,
// its clipping panel and the four buttons the showroom states wire (gem or starter-pack
// purchase, cash purchase, buy-back, claim). The states drive the HUD of the shown car through the
// show and hide operations: the make and model, the special notes, the two price buttons with
// their discounts and the cash lock, the car's figures (drive type, class and speed rating,
// power, weight, grip, shift), the colour picker, the offer countdown of a starter-pack car, the
// buy-back title, class, cost and countdown, the claim bubble, and the loading overlay while a
// chosen car loads. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/unity_timer.h"

#include "ui/screens/juv_base_overlay_view.h"
#include "ui/navigation_commander.h"

class Car;
class CarColor;
class CarClassView;
class CarColorSelectView;
class JUVMessageBubbleView;
class UISprite;
class DealershipBuyCarButton;
class DealershipTransitionView;
class UILabel;
enum class VCDealershipCashPurchaseButtonState : int;
class DealershipMakeCarScroller;
class IMakeCarTreeNode;
class UIEventButton;
class UIPanel;
class UserCar;
class VCDealershipManager;

class DealershipView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(DealershipView)
  static constexpr const char* kClassName = NavigationCommander::kDealershipViewClassName;

  Handle<DealershipMakeCarScroller> makeCarScroller;
  Handle<UIPanel> clippingPanel;
  Handle<DealershipBuyCarButton> purchaseButton;
  Handle<DealershipBuyCarButton> cashPurchaseButton;
  Handle<GameObject> hudRoot;
  Handle<UILabel> makeLabel;
  Handle<UILabel> modelLabel;
  // The widgets right of the model label and of the buy-back title: their widths limit the labels.
  Handle<GameObject> modelNeighbour;
  Handle<GameObject> buyBackTitleNeighbour;
  Handle<GameObject> specialNotesRow;
  Handle<UILabel> specialNotesLabel;
  Handle<UILabel> cashLockLabel;
  Handle<CarColorSelectView> colorPicker;
  Handle<GameObject> starterPackPanel;
  Handle<GameObject> claimHUD;
  Handle<GameObject> buyBackHUD;
  Handle<UILabel> buyBackTitleLabel;
  Handle<UILabel> buyBackCostLabel;
  Handle<UILabel> buyBackCountdownLabel;
  Handle<UIEventButton> buyBackButton;
  Handle<UIEventButton> claimButton;
  Handle<JUVMessageBubbleView> claimBubble;
  Handle<CarClassView> buyBackClassView;
  // The shown car's figures.
  Handle<UISprite> driveTypeSprite;
  Handle<UILabel> driveTypeLabel;
  Handle<CarClassView> classView;
  Handle<UILabel> horsepowerLabel;
  Handle<UILabel> weightLabel;
  Handle<UILabel> gripLabel;
  Handle<UILabel> shiftLabel;
  Handle<DealershipTransitionView> transitionView;
  // Time left on a starter-pack offer.
  Handle<UILabel> offerCountdownLabel;

  DealershipView();
  ~DealershipView() override;

  // Makes the manager, which waits for the showroom scene.
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  // The tree, the deep-link node, the mission id and the entry mode.
  void LoadWithData(const NavigationData& data) override;
  // Showing activates every child: the list's header is put back as its mode has it.
  void Show() override;
  // Shown over a scene already in place: the showroom starts at once.
  void ViewDidLoad() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  VCDealershipManager* Manager() const { return manager_.get(); }
  const std::string& EntryMode() const { return entryMode_; }

  // What the showroom states ask of the screen's HUD.
  void HideHUD();
  void HidePinkSlipHUD();
  void ShowHUD(const std::shared_ptr<Car>& car, bool onSale, bool starterPack);
  void ConfigureCashPurchaseButton(const std::shared_ptr<Car>& car, bool onSale, bool starterPack);
  void SetCashPurchaseButtonState(const std::shared_ptr<Car>& car, VCDealershipCashPurchaseButtonState state);
  void ShowCarHUD(const std::shared_ptr<Car>& car, const std::shared_ptr<CarColor>& color, bool pinkSlip,
                  bool customCar);
  void ShowCarSaleHUD(IMakeCarTreeNode* node);
  // The offer countdown: a one-second timer, its first tick at once, that shows the time left on
  // the node's starter-pack offer, or the expired text in red with the purchase button hidden
  // (and then stops). A node without an offer ticks without effect until the timer is stopped.
  void StartCustomCarTimer(IMakeCarTreeNode* node);
  void StopCustomCarTimer();
  bool CustomCarTimerRunning() const { return offerTimer_ && *offerTimer_; }
  void ShowPinkSlipHUD(const std::shared_ptr<UserCar>& car);
  // The buy-back countdown: the time left until the deadline, or the expired text in red with
  // the buy-back button hidden.
  void UpdatePinkSlipLabel();
  int32_t BuyBackCost() const { return buyBackCost_; }
  double BuyBackDeadline() const { return buyBackDeadline_; }
  void ShowClaimHUD(const std::shared_ptr<Car>& car);
  // Fits the label into the screen width left of its neighbour (less 10): shortened with an
  // ellipsis, or emptied when 70 or fewer pixels are left.
  static void TruncateCarModelString(UILabel* label, GameObject* neighbour);
  // The loading overlay over a car being loaded: fades in, then the logo, then the caption, then
  // it follows the download progress; each step only once the previous fade finished.
  void PerformTransitionView(const std::shared_ptr<Car>& car);
  // Fades the overlay, its logo and its caption out together (animated), or hides the logo and
  // the caption at once; nothing once the screen has gone.
  void DismissTransitionView(bool animated);
  void SetCarLoaded(bool loaded) { carLoaded_ = loaded; }
  bool CarLoaded() const { return carLoaded_; }
  int PinkSlipLabelUpdates() const { return pinkSlipLabelUpdates_; }

 private:
  void UpdateCustomCarTimerLabel(IMakeCarTreeNode* node);
  // The catalogue car's stock speed rating, as a computer racer's copy of it is rated; none when
  // no copy can be made.
  std::optional<double> SpeedRatingOf(const Car& car);

  // Shared so the component stays copyable (a prefab's template holds none).
  std::shared_ptr<VCDealershipManager> manager_;
  // Shared for the same reason; the running offer countdown.
  std::shared_ptr<UnityTimerToken> offerTimer_;
  // Speed ratings by car id while the screen lives.
  std::map<int32_t, double> speedRatings_;
  std::string entryMode_;
  bool carLoaded_ = false;
  int32_t buyBackCost_ = 0;
  // Seconds since 1970; the loss date (0 without one) plus the buy-back window.
  double buyBackDeadline_ = 0.0;
  int pinkSlipLabelUpdates_ = 0;
};

// The screen's registry row (opened by class name; the dealership link's scene chain opens it, so
// no link names it) and the prefabs of the screen and its list. Once per process.
void RegisterDealershipView();
