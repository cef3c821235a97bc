/*
 * Asks the player to approve a cash engine repair and sends the purchase on approval.
 * GetUIComponents resolves the widgets and wires both buttons, so it has to run before
 * SetUserCarForMaintenance, which fills in the figures. A tap then leads to OnCancelClick or
 * OnCashRepairClick, and both end in HideWithAnimation, which finishes by destroying the game
 * object. Two flags steer this: purchasing_ is set while a request is out, and hiding_ is set once
 * closing has begun and is not cleared here.
 */
#include "dealership/garage/maintenance_confirm_view.h"

#include <string>

#include "api/vc_web_requests.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/repair_display.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "foundation/text_format.h"
#include "model/model_math.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace Engines = BusinessExtension::UserEngineBusinessExtension;

namespace {


using DealershipScreenParts::SetShown;

// Whole horsepower, with the fraction cut off and not rounded: 387.5 shows as 387.
std::string HorsePower(double hp) {
  return FormatPlaceholders(Localization::Get(GarageTexts::HorsePowerTemplateKey), {std::to_string(ModelMath::TruncateToInt32(hp))});
}

}  // namespace

void MaintenanceConfirmView::GetUIComponents() {
  UIUtilities::IncrementPanelDepths(this, NavigationCommander::SharedInstance().GetDepthToIncrementPopupPanel());
  Transform* self = transform();
  CancelButton = ComponentAtPath<UIEventButton>(self, kCancelButtonName);
  RepairCashButton = ComponentAtPath<UIEventButton>(self, kRepairButtonName);
  RepairTimeLabel = ComponentAtPath<UILabel>(self, kRepairTimeLabelName);
  HPBeforeRepairLabel = ComponentAtPath<UILabel>(self, kHPBeforeLabelName);
  HPAfterRepairLabel = ComponentAtPath<UILabel>(self, kHPAfterLabelName);
  RepairLabel = ComponentAtPath<UILabel>(self, kRepairLabelName);
  StartingRepairLabel = ComponentAtPath<UILabel>(self, kStartingLabelName);
  RepairPriceLabel = ComponentAtPath<UILabel>(self, kPriceLabelName);
  Transform* chevron = self->Find(kChevronName);
  ChevronImageView = chevron ? chevron->gameObject()->handle() : Handle<GameObject>();
  // Clearing first keeps one handler per button if this method runs again; otherwise a single tap
  // would call the handler twice.
  if (UIEventButton* button = CancelButton.Get()) {
    button->OnClickCallback.Clear();
    button->OnClickCallback.Add([this](UIEventButton* sender) { OnCancelClick(sender); });
  }
  if (UIEventButton* button = RepairCashButton.Get()) {
    button->OnClickCallback.Clear();
    button->OnClickCallback.Add([this](UIEventButton* sender) { OnCashRepairClick(sender); });
  }
  AbstractPopup::GetUIComponents();
}

void MaintenanceConfirmView::Initialize() { SetShown(StartingRepairLabel.Get(), false); }

void MaintenanceConfirmView::Show() {
  SetShown(StartingRepairLabel.Get(), false);
  gameObject()->SetActive(true);
}

// Destroys the popup instead of deactivating it, so it cannot be shown again and the opener has to
// make a new one.
void MaintenanceConfirmView::Hide() {
  if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

void MaintenanceConfirmView::ShowWithAnimation(bool /*animated*/) { Show(); }

void MaintenanceConfirmView::HideWithAnimation(bool animated) {
  // The first call wins: a later one returns at once, even when it asks for no animation.
  if (hiding_) return;
  hiding_ = true;
  if (!animated) {
    Hide();
    return;
  }
  const AnimateAlphaArg alpha(transform(), 0.0f);
  const AnimateTransformArg scale(transform(), Vector3{0.1f, 0.1f, 1.0f});
  // The view may be destroyed by other means while the fade and shrink run. The handle then yields
  // null and Hide is skipped.
  Handle<MaintenanceConfirmView> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDuration(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, alpha, AnimateTransformArg(), scale,
                              AnimateTransformArg(), [self](bool) {
                                if (MaintenanceConfirmView* view = self.Get()) view->Hide();
                              });
}

void MaintenanceConfirmView::SetUserCarForMaintenance(std::shared_ptr<UserCar> car) {
  UserCarForMaintenance = std::move(car);
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (!engine) return;
  if (UILabel* label = HPAfterRepairLabel.Get()) label->SetText(HorsePower(engine->Hp));
  // HpLoss is added, not subtracted, so a loss has to arrive as a negative number: Hp 400 with
  // -12.5 gives 387 before the repair and 400 after it.
  if (UILabel* label = HPBeforeRepairLabel.Get()) label->SetText(HorsePower(engine->Hp + RepairDisplay::HpLoss(*engine)));
  if (UILabel* label = RepairTimeLabel.Get()) {
    label->SetText(FormatPlaceholders(Localization::Get(GarageTexts::RepairTimeTemplateKey),
                                      {GameTimer::ConvertTimeToString(Engines::RepairTime(*engine))}));
  }
  SetupCashRepairButton();
}

void MaintenanceConfirmView::SetupCashRepairButton() {
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  UILabel* price = RepairPriceLabel.Get();
  if (!engine || !price) return;
  // The text is set before its width is read, since the background grows by that width: 120 plus a
  // price 60 wide gives 180.
  price->SetText(RepairDisplay::Price(Engines::RepairCost(*engine)));
  UIEventButton* button = RepairCashButton.Get();
  if (UISprite* background = button ? button->backgroundSprite.Get() : nullptr) {
    background->SetWidth(static_cast<float>(background->width() + price->width()));
  }
}

void MaintenanceConfirmView::OnCancelClick(UIEventButton* /*sender*/) { HideWithAnimation(true); }

void MaintenanceConfirmView::OnCashRepairClick(UIEventButton* /*sender*/) {
  if (purchasing_ || hiding_ || !UserCarForMaintenance) return;
  // Set before the request goes out, so that a second tap stops at the check above and ClosePopup
  // swallows Back until an answer arrives.
  purchasing_ = true;
  SetShown(StartingRepairLabel.Get(), true);
  SetShown(CancelButton.Get(), false);
  SetShown(RepairCashButton.Get(), false);
  for (UILabel* label : {HPBeforeRepairLabel.Get(), HPAfterRepairLabel.Get(), RepairLabel.Get()}) {
    if (label) label->SetEnabled(false);
  }
  if (GameObject* chevron = ChevronImageView.Get()) chevron->SetActive(false);
  Handle<MaintenanceConfirmView> self = ObjectMap::HandleOf(this);
  VCWebRequests::BuyRepairEngine(
      UserCarForMaintenance,
      [self](const auto&) {
        MaintenanceConfirmView* view = self.Get();
        if (!view) return;
        view->purchasing_ = false;
        // The block runs before closing starts, while the popup still exists. If the popup was
        // destroyed before the answer came, the block does not run.
        if (view->CompletionBlock) view->CompletionBlock();
        view->HideWithAnimation(true);
      },
      [self](const Error&) {
        MaintenanceConfirmView* view = self.Get();
        if (!view) return;
        // A failed purchase closes the popup without calling the block, so the opener keeps its
        // cash button.
        view->purchasing_ = false;
        view->HideWithAnimation(true);
      });
}
