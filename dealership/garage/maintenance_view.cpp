/*
 * Shows the engine damage of one car and offers cash to start a repair, and gems or a video once
 * one is running. LoadWithData picks the car, Show fills the header bar and SetupDisplay chooses
 * which button groups appear. Two timers keep a running repair current: repairTimer_ for the
 * countdown text and gemCostTimer_ for the gem price. A finished repair, reported by notification
 * or by the reply to a rush, goes through ResetToNoDamage, which stops both. Replies and dialog
 * callbacks reach the view through a handle, since they can outlive it.
 */
#include "dealership/garage/maintenance_view.h"

#include <cmath>
#include <string>

#include "api/vc_web_requests.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/maintenance_confirm_view.h"
#include "dealership/garage/repair_display.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_make.h"
#include "model/engine.h"
#include "model/model_math.h"
#include "model/owned_object_lookups.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "player/user_data_manager.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/carviews/car_bar.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_event_button.h"

namespace Engines = BusinessExtension::UserEngineBusinessExtension;

namespace {


using DealershipScreenParts::SetShown;

Color LossRed() { return Color{0.956f, 0.0f, 0.0f, 1.0f}; }
Color NoLossGreen() { return Color{0.10588f, 0.67451f, 0.10588f, 1.0f}; }

using DealershipScreenParts::PlayerOrEmpty;

// The second figure of the damage text. A missing engine or catalogue entry gives 0, so the text
// is still complete.
int32_t Ceiling(const std::shared_ptr<UserEngine>& engine) {
  const std::shared_ptr<model::Engine> catalogue = engine ? Engines::Engine(*engine) : nullptr;
  return catalogue ? catalogue->MaxStress() : 0;
}

}  // namespace

void MaintenanceView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  Transform* group = AnimatedGroup ? AnimatedGroup->transform() : transform();
  CurrentEngineDamageLabel = ComponentAtPath<UILabel>(group, kDamageLabelName);
  StressLabel = ComponentAtPath<UILabel>(group, kStressLabelName);
  HorsePowerLabel = ComponentAtPath<UILabel>(group, kHorsePowerLabelName);
  ReductionHPLabel = ComponentAtPath<UILabel>(group, kReductionLabelName);
  RepairTimeRemainingLabel = ComponentAtPath<UILabel>(group, kRemainingLabelName);
  DamageBarImageView = ComponentAtPath<UISprite>(group, kDamageBarName);
  const auto button = [group](const char* parent) {
    return ComponentAtPath<UIEventButton>(group, (std::string(parent) + "/" + kButtonName).c_str());
  };
  RepairCashButton = button(kCashGroupName);
  RepairGemsButton = button(kGemsGroupName);
  RepairVideoButton = button(kVideoGroupName);
  // Showing and hiding is applied to the parent of each button, so whatever else the group holds
  // goes with it. A button that was not found gives an empty handle.
  const auto parentOf = [](const Handle<UIEventButton>& b) {
    Transform* parent = b ? b->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->handle() : Handle<GameObject>();
  };
  RepairCashButtonParent = parentOf(RepairCashButton);
  RepairGemsButtonParent = parentOf(RepairGemsButton);
  RepairVideoButtonParent = parentOf(RepairVideoButton);
}

// Needs the button handles from GetUIComponents; a button still unresolved here stays without a
// handler. The two observers stay registered until OnDestroy.
void MaintenanceView::Initialize() {
  const auto bind = [this](const Handle<UIEventButton>& button, void (MaintenanceView::*handler)(UIEventButton*)) {
    if (UIEventButton* b = button.Get()) {
      b->OnClickCallback.Clear();
      b->OnClickCallback.Add([this, handler](UIEventButton* sender) { (this->*handler)(sender); });
    }
  };
  bind(RepairCashButton, &MaintenanceView::OnCashRepair);
  bind(RepairGemsButton, &MaintenanceView::OnGemRepair);
  bind(RepairVideoButton, &MaintenanceView::OnReduceRepairTime);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&MaintenanceView::PartInstallFinished>(this, GarageTexts::PartInstallationUpdatedNotification);
  center.AddObserver<&MaintenanceView::RepairsCompleted>(this, GarageTexts::CarRepairsCompletedNotification);
}

// Has to run before Show, which reads the car. Data without the key, or with an id that is not an
// integer, leaves the current car as it was. An integer id the player does not own replaces it
// with null, and SetupDisplay then does nothing.
void MaintenanceView::LoadWithData(const NavigationData& data) {
  if (!data.is_object()) return;
  const auto found = data.find(std::string(GarageTexts::UserCarIDKey));
  if (found == data.end()) return;
  if (!found->is_number_integer()) {
    JUVLog::Warning("MaintenanceView: the user-car id is not an integer; no car is shown");
    return;
  }
  UserCarForMaintenance = UserDataManager::SharedInstance().GetUserCarForUserCarID(found->get<int32_t>());
  if (!UserCarForMaintenance) JUVLog::Warning("MaintenanceView: the player has no car " + found->dump());
}

void MaintenanceView::AddCarBar() {
  // The layout's own bar; without one the base makes one by class name.
  if (!carBar()) {
    if (Transform* own = transform()->Find(kCarBarName)) SetCarBar(own->gameObject()->GetComponent<CarBar>());
  }
  JUVBaseOverlayView::AddCarBar();
  if (UIView* bar = carBar()) {
    // False drops the old world position, and the two resets put the bar at this view's origin at
    // full size, wherever it was parented before.
    bar->transform()->SetParent(transform(), false);
    bar->transform()->localPosition = {};
    bar->transform()->localScale = Vector3::one();
  }
}

void MaintenanceView::Show() {
  JUVBaseOverlayView::Show();
  AddCarBar();
  auto* bar = dynamic_cast<CarBar*>(carBar());
  const std::shared_ptr<Car> catalogue = UserCarForMaintenance ? UserCarForMaintenance->Deliverable() : nullptr;
  if (bar && catalogue) {
    bar->SetMode(CarBar::CarBarMode::Detail);
    const std::shared_ptr<CarMake> make = catalogue->Make();
    const std::shared_ptr<CarClass> carClass = catalogue->CarClass();
    bar->SetMake(make ? make->Name() : std::string(), catalogue->Model(), carClass ? carClass->Name() : std::string(),
                 UserCarForMaintenance->SpeedRating);
    bar->SetBestET(UserCarForMaintenance->BestET);
    bar->ShowBackButton(true);
    if (UIEventButton* back = bar->BackButton.Get()) {
      // Back acts on release here, so click handlers are cleared as well; otherwise one press
      // could run both.
      back->OnClickCallback.Clear();
      back->OnReleaseCallback.Clear();
      back->OnReleaseCallback.Add([this](UIEventButton* sender) { OnBackPressed(sender); });
    }
  }
  SetupDisplay();
}

void MaintenanceView::OnBackPressed(UIEventButton* /*sender*/) { NavigationCommander::SharedInstance().PopToHome(); }

// Both timer callbacks hold a raw this, so the timers are stopped when the screen starts to leave
// and again in OnDestroy, which covers a view destroyed without a pop. Disposing therefore has to
// tolerate a timer that is already gone.
void MaintenanceView::ViewWillPerformPop() {
  DisposeTimer();
  DisposeRepairTimer();
}

void MaintenanceView::OnDestroy() {
  DisposeTimer();
  DisposeRepairTimer();
  // Once the view is gone, the reply to a rush finds its handle empty and cannot take the spinner
  // down, so it is done here.
  RepairDisplay::HideSpinner(spinner_);
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  JUVBaseOverlayView::OnDestroy();
}

// ---- The display -------------------------------------------------------------------------------

void MaintenanceView::SetupDisplay() {
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (!engine) return;
  if (UILabel* label = StressLabel.Get()) label->SetText(RepairDisplay::Decimal(Engines::Stress(*engine)));
  if (UILabel* label = CurrentEngineDamageLabel.Get()) {
    label->SetText(FormatPlaceholders(Localization::Get(GarageTexts::DamageTemplateKey),
                                      {RepairDisplay::Decimal(engine->Damage), std::to_string(Ceiling(engine))}));
  }
  if (UISprite* bar = DamageBarImageView.Get()) bar->SetFillAmount(RepairDisplay::DamageFill(*engine));
  // Three cases follow: no damage, damage with no repair running, and a repair under way. The
  // negated test also sends a damage that is not a number to the first. Cash is offered when there
  // is no start date or the repair time is not above zero; otherwise gems and video take over and
  // the countdown starts.
  if (!(engine->Damage > 0)) {
    SetShown(RepairCashButtonParent, false);
    SetShown(RepairGemsButtonParent, false);
    SetShown(RepairVideoButtonParent, false);
    if (UILabel* label = RepairTimeRemainingLabel.Get()) label->gameObject()->SetActive(false);
  } else if (engine->RepairStartDate == 0 || !(Engines::RepairTime(*engine) > 0)) {
    if (UILabel* label = RepairTimeRemainingLabel.Get()) label->gameObject()->SetActive(false);
    SetupCashRepairButton();
  } else {
    SetupGemRepairButton();
    StartRepairTimer();
    SetupVideoRepairButton();
  }
  UpdateHorsePower(RepairDisplay::HpLoss(*engine));
  if (UISprite* bar = DamageBarImageView.Get()) bar->SetSpriteName(GarageTexts::DamageBarSprite);
}

void MaintenanceView::StartRepairTimer() {
  // The old timer goes first, because this is reached both from SetupDisplay and after a cash
  // purchase, and two timers would tick side by side. The 0 asks for a first tick without delay,
  // so the label does not wait a whole kRepairTickMs.
  DisposeRepairTimer();
  repairTimer_ = UnityTimer::StartTimer([this] { SetupRemainingRepairTime(); }, 0, kRepairTickMs);
}

void MaintenanceView::UpdateHorsePower(double loss) {
  if (UILabel* label = HorsePowerLabel.Get()) label->SetText(Localization::Get(GarageTexts::HorsePowerCaptionKey));
  UILabel* label = ReductionHPLabel.Get();
  if (!label) return;
  // The sign does not matter here: -12.5 and 12.5 both count as a loss and turn red. Zero shows
  // the alert's confirm caption in green in place of a number.
  if (std::abs(loss) > 0) {
    label->SetText(RepairDisplay::Decimal(loss));
    label->color = LossRed();
  } else {
    label->SetText(Localization::Get(JUVAlertView::kConfirmCaptionKey));
    label->color = NoLossGreen();
  }
}

void MaintenanceView::PartInstallFinished(const NSNotification& /*notification*/) {
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  UILabel* label = StressLabel.Get();
  // Rounded up to a whole number, so a stress of 41.2 becomes 42.
  if (engine && label) label->SetText(std::to_string(ModelMath::CeilingToInt32(Engines::Stress(*engine))));
}

void MaintenanceView::SetupCashRepairButton() {
  // Cash and gems exclude each other: this method and SetupGemRepairButton each hide the other's
  // group. Without an engine the groups still switch, but the price keeps its last title.
  SetShown(RepairCashButtonParent, true);
  SetShown(RepairGemsButtonParent, false);
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (UIEventButton* button = RepairCashButton.Get(); button && engine) {
    button->SetTitle(RepairDisplay::Price(Engines::RepairCost(*engine)), UIControlState::Normal);
  }
}

void MaintenanceView::SetupGemRepairButton() {
  SetShown(RepairCashButtonParent, false);
  SetShown(RepairGemsButtonParent, true);
  UpdateGemRepairCost();
}

void MaintenanceView::SetupVideoRepairButton() { SetShown(RepairVideoButtonParent, true); }

void MaintenanceView::WriteGemPrice() {
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  UIEventButton* button = RepairGemsButton.Get();
  if (!engine || !button) return;
  const int32_t cost = Engines::RepairGemCost(*engine);
  // A cost of 0 is written as the free text, and the gem icon is hidden along with it.
  button->SetTitle(cost == 0 ? Localization::Get(GarageTexts::FreeKey) : RepairDisplay::Price(cost), UIControlState::Normal);
  if (UISprite* image = button->imageSprite.Get()) image->gameObject()->SetActive(cost > 0);
}

// Writes the price, then arms one timer for the next change. Above 2 gems the timer calls this
// method again, so 5 gems arm another round. At 2 or less it hands over to
// UpdateGemRepairCostFree, which rewrites the price once and arms nothing. If MsToFreeWindow gives
// no wait, no new timer is started.
void MaintenanceView::UpdateGemRepairCost() {
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (!engine) return;
  WriteGemPrice();
  const int32_t cost = Engines::RepairGemCost(*engine);
  const double remaining = Engines::RemainingRepairTime(*engine);
  if (cost <= 2) {
    if (const std::optional<int32_t> wait = RepairDisplay::MsToFreeWindow(remaining)) {
      DisposeTimer();
      gemCostTimer_ = UnityTimer::StartTimer([this] { UpdateGemRepairCostFree(); }, *wait);
    }
  } else {
    DisposeTimer();
    gemCostTimer_ = UnityTimer::StartTimer([this] { UpdateGemRepairCost(); }, RepairDisplay::MsToNextHour(remaining));
  }
}

void MaintenanceView::UpdateGemRepairCostFree() {
  gemCostTimer_.Delete();
  WriteGemPrice();
}

void MaintenanceView::SetupRemainingRepairTime() {
  UILabel* label = RepairTimeRemainingLabel.Get();
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (!label || !engine) return;
  label->gameObject()->SetActive(true);
  label->SetEnabled(true);
  const double remaining = Engines::RemainingRepairTime(*engine);
  // With no time left the label goes but the timer keeps ticking; ResetToNoDamage is what stops
  // it.
  if (!(remaining > 0)) {
    label->gameObject()->SetActive(false);
    label->SetEnabled(false);
    return;
  }
  const int32_t t = ModelMath::TruncateToInt32(remaining);
  // For 7384.6 seconds t is 7384, which gives 2 hours, 3 minutes and 4 seconds. Hours are not
  // wrapped into days, so 90000 seconds read as 25 hours.
  const int32_t h = t / 3600;
  const int32_t m = (t - 3600 * h) / 60;
  const int32_t s = t - 3600 * h - 60 * m;
  const std::string hms = FormatPlaceholders(Localization::Get(GarageTexts::RemainingHMSTemplateKey),
                                             {std::to_string(h), std::to_string(m), std::to_string(s)});
  label->SetText(FormatPlaceholders(Localization::Get(GarageTexts::RemainingOuterTemplateKey), {hms}));
}

void MaintenanceView::RepairsCompleted(const NSNotification& /*notification*/) { ResetToNoDamage(); }

// Both timers stop first, because a later countdown tick with time left would switch the hidden
// label on again. The button groups and the bar are reset without looking at Damage, while the
// damage and horsepower texts are still worked out from the engine.
void MaintenanceView::ResetToNoDamage() {
  DisposeTimer();
  DisposeRepairTimer();
  SetShown(RepairCashButtonParent, false);
  SetShown(RepairGemsButtonParent, false);
  SetShown(RepairVideoButtonParent, false);
  if (UILabel* label = RepairTimeRemainingLabel.Get()) {
    label->gameObject()->SetActive(false);
    label->SetEnabled(false);
  }
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (!engine) return;
  if (UILabel* label = CurrentEngineDamageLabel.Get()) {
    // Rounded up, so a remainder of 0.3 still reads 1; infinity or not-a-number becomes 0 before
    // the conversion to an integer.
    const double damage = std::isfinite(engine->Damage) ? std::ceil(engine->Damage) : 0.0;
    label->SetText(FormatPlaceholders(Localization::Get(GarageTexts::DamageTemplateKey),
                                      {std::to_string(ModelMath::TruncateToInt32(damage)), std::to_string(Ceiling(engine))}));
  }
  if (UISprite* bar = DamageBarImageView.Get()) bar->SetFillAmount(0.0f);
  UpdateHorsePower(RepairDisplay::HpLoss(*engine));
}

// ---- Buttons -----------------------------------------------------------------------------------

void MaintenanceView::OnCashRepair(UIEventButton* /*sender*/) {
  const std::shared_ptr<User> player = PlayerOrEmpty();
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  if (!player || !engine || spinner_.Get()) return;
  // Having exactly the cost is enough: 500 coins pay for a repair of 500.
  if (player->Coins() < Engines::RepairCost(*engine)) {
    RepairDisplay::ShowNotEnoughCurrency(GarageTexts::NotEnoughCashKey, GarageTexts::CloseKey);
    return;
  }
  auto* confirm = NavigationCommander::SharedInstance().UIViewFromClassName<MaintenanceConfirmView>(
      GarageTexts::MaintenanceConfirmViewClassName);
  if (!confirm) return;
  Handle<MaintenanceView> self = ObjectMap::HandleOf(this);
  // Runs after the purchase has succeeded. It repeats the running-repair branch of SetupDisplay,
  // so a change to that branch belongs here too.
  confirm->InitWithBlock([self] {
    MaintenanceView* view = self.Get();
    if (!view) return;
    view->SetupGemRepairButton();
    view->SetupVideoRepairButton();
    view->StartRepairTimer();
  });
  confirm->SetUserCarForMaintenance(UserCarForMaintenance);
  confirm->ShowWithAnimation(true);
}

void MaintenanceView::OnGemRepair(UIEventButton* /*sender*/) {
  const std::shared_ptr<User> player = PlayerOrEmpty();
  const std::shared_ptr<UserEngine> engine = UserCarForMaintenance ? UserCarForMaintenance->UserEngine : nullptr;
  // A second tap while the rush runs sends nothing.
  if (!player || !engine || spinner_.Get()) return;
  // Read at the tap, for the check and the dialog; RushRepair later sends the car with no amount.
  const int32_t cost = Engines::RepairGemCost(*engine);
  if (player->Points() < cost) {
    RepairDisplay::ShowNotEnoughCurrency(GarageTexts::NotEnoughGemsKey, GarageTexts::CloseKey);
    return;
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* content = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  if (content) content->InitWithFrame(Localization::Get(GarageTexts::GemRepairKey), RepairDisplay::Price(cost), true);
  Handle<MaintenanceView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle("", content, Localization::Get(GarageTexts::BuyKey), Localization::Get(JUVAlertView::kCancelCaptionKey),
                       [self](bool) {
                         if (MaintenanceView* view = self.Get()) view->RushRepair();
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
}

void MaintenanceView::RushRepair() {
  // Checked again because the dialog answers later than the tap that opened it, and a rush may
  // have begun in between.
  if (!UserCarForMaintenance || spinner_.Get()) return;
  // The spinner doubles as the in-flight flag that both OnCashRepair and OnGemRepair test, so it
  // is set before the request is sent.
  spinner_ = RepairDisplay::ShowSpinner(GarageTexts::RushInProgressKey);
  Handle<MaintenanceView> self = ObjectMap::HandleOf(this);
  VCWebRequests::BuyRushEngine(
      UserCarForMaintenance,
      [self](const std::shared_ptr<UserCar>&) {
        MaintenanceView* view = self.Get();
        if (!view) return;
        RepairDisplay::HideSpinner(view->spinner_);
        view->ResetToNoDamage();
      },
      [self](const Error&) {
        // After a failure the button groups are left as they were, so the player can try again
        // once the spinner is gone.
        if (MaintenanceView* view = self.Get()) RepairDisplay::HideSpinner(view->spinner_);
      });
}

void MaintenanceView::OnReduceRepairTime(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<User> player = PlayerOrEmpty();
  NavigationData data = NavigationData::object();
  // The payout type travels as a plain integer, and without a player the car id below is 0.
  data[std::string(VideoAdsScreenKeys::PayoutType)] = static_cast<int32_t>(VideoPayoutType::RepairTime);
  // The player's current car, whichever car the screen shows.
  data[std::string(GarageTexts::UserCarIDKey)] = player ? player->CurrentUserCarID : 0;
  data[std::string(VideoAdsScreenKeys::PopAfterVideo)] = true;
  NavigationCommander::SharedInstance().LoadControllerWithClassName(GarageTexts::VideoAdsControllerClassName, data);
}
