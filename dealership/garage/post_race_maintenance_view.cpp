/*
 * Shows one car's engine damage and lost horsepower in a popup and sells an instant repair for
 * gems. GetUIComponents has to run first, since SetUserCarForMaintenance writes through the
 * handles it finds; Show then puts the popup up, or defers once behind a hint. The ways out all
 * pass through Closed, which balances what Show announced. shown_ and closed_ are never cleared,
 * so an instance appears at most once, and repairing_ keeps the popup from being cancelled while a
 * purchase is under way.
 */
#include "dealership/garage/post_race_maintenance_view.h"

#include <cmath>
#include <string>
#include <vector>

#include "api/vc_web_requests.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/repair_display.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/text_format.h"
#include "model/engine.h"
#include "model/owned_object_lookups.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/hints_service.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace Engines = BusinessExtension::UserEngineBusinessExtension;

namespace {

using DealershipScreenParts::SetShown;

void Post(std::string_view name) { NSNotificationCenter::DefaultCenter().PostNotification(name); }

}  // namespace

void PostRaceMaintenanceView::GetUIComponents() {
  UIUtilities::IncrementPanelDepths(this, NavigationCommander::SharedInstance().GetDepthToIncrementPopupPanel());
  Transform* self = transform();
  CancelButton = ComponentAtPath<UIEventButton>(self, "Window/CancelButton");
  RepairGemsButton = ComponentAtPath<UIEventButton>(self, "Window/RepairGemsButton");
  CurrentEngineDamageLabel = ComponentAtPath<UILabel>(self, "Window/DamageLabel");
  HPReductionLabel = ComponentAtPath<UILabel>(self, "Window/HPReductionLabel");
  HorsePowerLabel = ComponentAtPath<UILabel>(self, "Window/HorsePowerLabel");
  StartingRepairLabel = ComponentAtPath<UILabel>(self, "Window/StartingRepairLabel");
  DamageBarImageView = ComponentAtPath<UISprite>(self, "Window/DamageBar");
  DamageBarBackgroundImageView = ComponentAtPath<UISprite>(self, "Window/DamageBarBackground");
  PerkTitleLabel = ComponentAtPath<UILabel>(self, "Window/PerkPanel/TitleLabel");
  PerkValueLabel = ComponentAtPath<UILabel>(self, "Window/PerkPanel/ValueLabel");
  Transform* perk = self->Find("Window/PerkPanel");
  PerkPanel = perk ? perk->gameObject()->handle() : Handle<GameObject>();
  if (UIEventButton* button = CancelButton.Get()) {
    // Cleared first, so a second pass over the widgets leaves one handler and a tap does not run
    // twice.
    button->OnClickCallback.Clear();
    button->OnClickCallback.Add([this](UIEventButton* sender) { OnCancelClick(sender); });
  }
  if (UIEventButton* button = RepairGemsButton.Get()) {
    button->OnClickCallback.Clear();
    button->OnClickCallback.Add([this](UIEventButton* sender) { OnGemRepairClick(sender); });
  }
  // Only a running repair shows this text; OnGemRepairClick turns it on.
  SetShown(StartingRepairLabel.Get(), false);
  AbstractPopup::GetUIComponents();
}

// The car is stored even when it has no engine. The widgets then keep what they had, and
// OnGemRepairClick does nothing for such a car.
void PostRaceMaintenanceView::SetUserCarForMaintenance(const std::shared_ptr<UserCar>& car) {
  UserCarForMaintenance = car;
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (!engine) return;
  if (UISprite* bar = DamageBarImageView.Get()) {
    bar->SetFillAmount(RepairDisplay::DamageFill(*engine));
    bar->SetSpriteName(GarageTexts::DamageBarSprite);
  }
  const std::shared_ptr<model::Engine> catalogue = Engines::Engine(*engine);
  if (UILabel* label = CurrentEngineDamageLabel.Get()) {
    // An unknown catalogue engine prints a ceiling of 0, in step with the empty bar DamageFill
    // gives for it.
    label->SetText(FormatPlaceholders(Localization::Get(GarageTexts::DamageTemplateKey),
                                      {RepairDisplay::Decimal(engine->Damage), std::to_string(catalogue ? catalogue->MaxStress() : 0)}));
  }
  UpdateHorsePower(RepairDisplay::HpLoss(*engine));
  // The price the instant repair is charged at, by the pricing rules.
  if (UIEventButton* button = RepairGemsButton.Get()) {
    // The title goes in before the measuring below, which has to cover the new text.
    button->SetTitle(RepairDisplay::Price(Engines::InstantRepairGemCost(*engine)), UIControlState::Normal);
    // The background grows to hold what the button shows (a longer price), never below its layout.
    if (UISprite* background = button->backgroundSprite.Get()) {
      const float width = UIUtilities::GetRelativeSize(button).x;
      // With a background 120 wide, a measured 150 widens it to 150, while a measured 90 leaves it
      // at 120. The height is kept.
      if (static_cast<float>(background->width()) < width) {
        background->SetDimensions(width, static_cast<float>(background->height()));
      }
    }
  }
}

void PostRaceMaintenanceView::UpdateHorsePower(double loss) {
  if (UILabel* label = HorsePowerLabel.Get()) label->SetText(Localization::Get(GarageTexts::HorsePowerCaptionKey));
  UILabel* label = HPReductionLabel.Get();
  if (!label) return;
  // The sign does not matter here: -12.34 shows as "-12.3" in red. A loss of 0, or one that is not
  // a number, takes the green branch.
  if (std::abs(loss) > 0) {
    label->SetText(RepairDisplay::Decimal(loss));
    label->color = Color{0.956f, 0.0f, 0.0f, 1.0f};
  } else {
    label->SetText(Localization::Get(JUVAlertView::kConfirmCaptionKey));
    label->color = Color{0.10588f, 0.67451f, 0.10588f, 1.0f};
  }
}

void PostRaceMaintenanceView::Show() {
  // A repeated call must not post the shown notifications twice, and a call after closing must not
  // bring the popup back.
  if (closed_ || shown_) return;
  // A hint popup on screen: wait once for it to close.
  if (!waitedForHints_ && Hints::Get().HintsWindowShowing()) {
    // This stays set for good, so the next Show goes ahead even if another hint is up. shown_ is
    // still false, so a close during the wait posts no hidden notifications.
    waitedForHints_ = true;
    waitingForHints_ = true;
    gameObject()->SetActive(false);
    NSNotificationCenter::DefaultCenter().AddObserver<&PostRaceMaintenanceView::HintsWindowClosed>(
        this, GarageTexts::HintsWindowClosedNotification);
    return;
  }
  // Set before the posts, so that an observer calling Show again is turned away, and so that
  // Closed knows there is something to undo.
  shown_ = true;
  Post(GarageTexts::ResultPopupShownNotification);
  Post(GarageTexts::MaintenancePopupShownNotification);
  UserDataManager& store = UserDataManager::SharedInstance();
  const bool perk = store.TeamHasPerkType(GarageTexts::PerkTypeEngineStress);
  if (GameObject* panel = PerkPanel.Get()) panel->SetActive(perk);
  if (perk) {
    if (UILabel* title = PerkTitleLabel.Get()) title->SetText(Localization::Get(GarageTexts::PerkTitleKey));
    const std::shared_ptr<TurfWarCity> city = store.TeamTurfWarCityWithPerkType(GarageTexts::PerkTypeEngineStress);
    // Without a city the panel still shows its title, and the value keeps its earlier text.
    if (UILabel* value = PerkValueLabel.Get(); value && city) {
      // Printed without its sign: a Value of -15 reads "15.0".
      value->SetText(FormatPlaceholders(Localization::Get(GarageTexts::PerkTemplateKey), {RepairDisplay::Decimal(std::abs(city->Value))}));
    }
  }
  // Paired with the false in Closed; without that call the flag would stay on after the popup has
  // gone.
  VCUserPresenceManager::SharedInstance().UpdateDisplayingHints(true);
  gameObject()->SetActive(true);
}

void PostRaceMaintenanceView::HintsWindowClosed(const NSNotification& /*notification*/) {
  // Unsubscribes before showing, so later hint popups closing do not reach this view.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, GarageTexts::HintsWindowClosedNotification);
  waitingForHints_ = false;
  Show();
}

void PostRaceMaintenanceView::Closed() {
  if (closed_) return;
  // Set before anything is posted, so a close started by an observer returns at once.
  closed_ = true;
  // No name is given, which also drops a wait for the hint popup that has not ended.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // A popup closed while waiting never posted its shown notifications, so the hidden ones are held
  // back too.
  if (!shown_) return;
  VCUserPresenceManager::SharedInstance().UpdateDisplayingHints(false);
  Post(GarageTexts::ResultPopupHiddenNotification);
  Post(GarageTexts::MaintenancePopupHiddenNotification);
}

// Serves both as the immediate way out and as the end of the animation; in the second case Closed
// has already run and returns at once.
void PostRaceMaintenanceView::Hide() {
  Closed();
  if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

void PostRaceMaintenanceView::HideWithAnimation(bool animated) {
  // Read before Closed sets the flag. A second call during the shrink stops below instead of
  // starting another animation.
  const bool first = !closed_;
  Closed();
  if (!first) return;
  if (!animated) {
    Hide();
    return;
  }
  std::vector<AnimateTransformArg> scales;
  for (Transform* child : transform()->children()) {
    // The backdrop keeps its size while its siblings shrink to a tenth in width and height.
    if (child->gameObject()->name() == GarageTexts::PopupBackgroundName) continue;
    scales.emplace_back(child, Vector3{0.1f, 0.1f, 1.0f});
  }
  // The popup may be destroyed during the quarter second of the animation, so the callback goes
  // through a handle instead of this.
  Handle<PostRaceMaintenanceView> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurationScales(kAnimationSeconds, 0.0f, UITweenMethod::EaseOut, scales, [self](bool) {
    if (PostRaceMaintenanceView* view = self.Get()) view->Hide();
  });
}

void PostRaceMaintenanceView::OnDestroy() {
  // Destroyed without a hide (the screen stack, a reload): the flags still come back.
  Closed();
  AbstractPopup::OnDestroy();
}

void PostRaceMaintenanceView::OnCancelClick(UIEventButton* /*sender*/) {
  // The cancel button is hidden during a repair, but ClosePopup also comes here, so the flag is
  // tested as well.
  if (!repairing_) HideWithAnimation(true);
}

void PostRaceMaintenanceView::OnGemRepairClick(UIEventButton* /*sender*/) {
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (!engine || !user || repairing_ || closed_) return;
  // The price is worked out afresh, not read from the button. A balance equal to it is enough: 40
  // gems pay for a price of 40.
  if (user->Points() < Engines::InstantRepairGemCost(*engine)) {
    HideWithAnimation(true);
    RepairDisplay::ShowNotEnoughCurrency(GarageTexts::NotEnoughGemsKey, GarageTexts::CloseKey);
    RepairDisplay::PostNotEnoughCurrency();
    return;
  }
  // From here a second tap and a cancel are both refused until one of the two replies clears the
  // flag.
  repairing_ = true;
  SetShown(StartingRepairLabel.Get(), true);
  SetShown(CancelButton.Get(), false);
  SetShown(RepairGemsButton.Get(), false);
  if (UILabel* label = CurrentEngineDamageLabel.Get()) label->SetEnabled(false);
  if (UILabel* label = HPReductionLabel.Get()) label->SetEnabled(false);
  SetShown(DamageBarImageView.Get(), false);
  SetShown(DamageBarBackgroundImageView.Get(), false);
  UpdateHorsePower(RepairDisplay::HpLoss(*engine));
  Handle<PostRaceMaintenanceView> self = ObjectMap::HandleOf(this);
  VCWebRequests::BuyRushRepairEngine(
      UserCarForMaintenance,
      [self](const std::shared_ptr<UserCar>&) {
        PostRaceMaintenanceView* view = self.Get();
        if (!view) return;
        // Cleared before CompletionBlock runs, so a block that closes the popup is not refused.
        // The hide below then finds closed_ set and does nothing more.
        view->repairing_ = false;
        if (view->CompletionBlock) view->CompletionBlock();
        view->HideWithAnimation(true);
      },
      [self](const Error&) {
        PostRaceMaintenanceView* view = self.Get();
        if (!view) return;
        // A failed purchase closes the popup as well, but CompletionBlock is not called.
        view->repairing_ = false;
        view->HideWithAnimation(true);
      });
}
