// MaintenanceConfirmView: the popup that confirms a cash engine repair: its duration, the
// horsepower now and after, the cash price on its repair button. The repair button sends the
// purchase (a second tap sends nothing), shows only the starting text while it runs and closes
// when it ends, running the completion block after a success. Made by class name; Back cancels.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "ui/screens/juv_base_controller.h"

class UIEventButton;
class UILabel;
class UISprite;
class UserCar;

class MaintenanceConfirmView : public AbstractPopup {
 public:
  COMPONENT_CLONE(MaintenanceConfirmView)
  static constexpr float kAnimationSeconds = 0.25f;

  // Child names of the layout (docs/protocol.md).
  static constexpr const char* kWindowName = "Window";
  static constexpr const char* kCancelButtonName = "Window/CancelButton";
  static constexpr const char* kRepairButtonName = "Window/RepairCashButton";
  static constexpr const char* kPriceLabelName = "Window/RepairCashButton/PriceLabel";
  static constexpr const char* kRepairTimeLabelName = "Window/RepairTimeLabel";
  static constexpr const char* kHPBeforeLabelName = "Window/HPBeforeRepairLabel";
  static constexpr const char* kHPAfterLabelName = "Window/HPAfterRepairLabel";
  static constexpr const char* kRepairLabelName = "Window/RepairLabel";
  static constexpr const char* kStartingLabelName = "Window/StartingRepairLabel";
  static constexpr const char* kChevronName = "Window/Chevron";

  std::shared_ptr<UserCar> UserCarForMaintenance;
  Handle<UIEventButton> CancelButton;
  Handle<UIEventButton> RepairCashButton;
  Handle<UILabel> RepairTimeLabel;
  Handle<UILabel> HPBeforeRepairLabel;
  Handle<UILabel> HPAfterRepairLabel;
  Handle<UILabel> RepairLabel;
  Handle<UILabel> StartingRepairLabel;
  Handle<UILabel> RepairPriceLabel;
  Handle<GameObject> ChevronImageView;
  std::function<void()> CompletionBlock;

  void GetUIComponents() override;
  void Initialize() override;
  using UIView::Initialize;
  void Show() override;
  void Hide() override;
  void ShowWithAnimation(bool animated);
  void HideWithAnimation(bool animated);
  // Back cancels, except while the purchase runs (it is consumed then).
  void ClosePopup() override {
    if (!purchasing_) OnCancelClick(nullptr);
  }

  void InitWithBlock(std::function<void()> block) { CompletionBlock = std::move(block); }
  void SetUserCarForMaintenance(std::shared_ptr<UserCar> car);
  void SetupCashRepairButton();
  void OnCancelClick(UIEventButton* sender);
  void OnCashRepairClick(UIEventButton* sender);
  // The purchase was sent and has not answered.
  bool Purchasing() const { return purchasing_; }

 private:
  bool purchasing_ = false;
  bool hiding_ = false;
};
