// The home screen's job panel: while the current car is delivered or its engine repaired, the
// race button gives way to the job's title, its countdown, a finish-now button paying gems and a
// watch-to-reduce button opening a rewarded video.
#include "dealership/home/home_view.h"

#include <string>

#include "api/vc_web_requests.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/garage/repair_display.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_texts.h"
#include "dealership/home/my_cars_cell_view.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/text_format.h"
#include "garage/install/car_delivery.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "player/car_delivery_manager.h"
#include "player/repair_and_currency_texts.h"
#include "player/user_data_manager.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/carviews/car_bar.h"
#include "ui/carviews/car_class_views.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_event_button.h"

namespace UserCarRules = BusinessExtension::UserCarBusinessExtension;
namespace Engines = BusinessExtension::UserEngineBusinessExtension;

namespace {

using DealershipScreenParts::SetShown;
using DealershipScreenParts::SetText;

void SetTitle(const Handle<UIEventButton>& button, const std::string& text) {
  if (UIEventButton* b = button.Get()) b->SetTitle(text, UIControlState::Normal);
}

double Now() { return GameTimer::SharedInstance().GetTime(); }

// The comparison is strict, so a delivery due exactly now no longer counts as running.
bool DeliveryRunning(const UserCar& car) { return car.DeliveredDate > Now(); }

// Without a user the balance is 0, which makes any positive price unaffordable while a free rush
// still passes.
int32_t Gems() {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  return user ? user->Points() : 0;
}

// A price of 0 becomes the word for free; other prices go through the price format.
std::string GemPriceText(int32_t cost) {
  return cost == 0 ? Localization::Get(HomeTexts::JobFreeKey)
                   : FormatPlaceholders(Localization::Get(HomeTexts::PriceFormatKey), {RepairDisplay::Price(cost)});
}

}  // namespace

// Looks up the widgets by path under their panels and binds the three buttons. The paths must
// match the child names BuildHome gives in home_prefabs.cpp, so a rename there needs the same
// change here. JobPanel, PinkSlipPanelA and PinkSlipPanelB must already be set.
void HomeView::FindJobWidgets() {
  const GameObject* job = JobPanel.Get();
  JobTitleLabel = ComponentAtPath<UILabel>(job, "TitleLabel");
  JobTimeLabel = ComponentAtPath<UILabel>(job, "TimeLabel");
  FinishNowButton = ComponentAtPath<UIEventButton>(job, "FinishNowButton");
  FinishNowPriceLabel = ComponentAtPath<UILabel>(job, "FinishNowButton/PriceLabel");
  FinishNowIcon = ComponentAtPath<UISprite>(job, "FinishNowButton/Icon");
  WatchToReduceButton = ComponentAtPath<UIEventButton>(job, "WatchToReduceButton");
  const GameObject* slip = PinkSlipPanelA.Get();
  BuyBackButton = ComponentAtPath<UIEventButton>(slip, "BuyBackButton");
  BuyBackPriceLabel = ComponentAtPath<UILabel>(slip, "BuyBackButton/PriceLabel");
  PinkSlipClassView = ComponentAtPath<CarClassView>(PinkSlipPanelB.Get(), "ClassView");
  BindButton(FinishNowButton.Get(), &HomeView::OnFinishNow);
  BindButton(WatchToReduceButton.Get(), &HomeView::OnWatchToReduce);
  BindButton(BuyBackButton.Get(), &HomeView::PressBuyBackPinkSlippedCar);
}

// The spinner doubles as the mark of a request in progress. The rush and buy-back methods test it
// so that one request is not sent twice.
bool HomeView::HoldsRushSpinner() const { return rushSpinner_.Get() != nullptr; }

void HomeView::HideRushSpinner() { RepairDisplay::HideSpinner(rushSpinner_); }

// ---- Delivery ----------------------------------------------------------------------------------

void HomeView::SetupDeliveryState() {
  // Does nothing for a car that is lost or not on its way; hiding a job panel left from another
  // car is not done here.
  if (!currentUserCar_ || UserCarRules::CarIsLostInPinkSlip(*currentUserCar_) || !currentUserCar_->IsBeingDelivered()) {
    return;
  }
  // One job shows at a time: the repair countdown gives way.
  repairTimer_.Delete();
  SetText(FinishNowPriceLabel, std::to_string(UserCarRules::DeliveryGemRushCost(*currentUserCar_)));
  SetTitle(FinishNowButton, Localization::Get(HomeTexts::FinishNowDeliveryKey));
  SetText(JobTitleLabel, Localization::Get(HomeTexts::JobDeliveryTitleKey));
  SetTitle(WatchToReduceButton, Localization::Get(HomeTexts::WatchDeliveryKey));
  if (UISprite* icon = FinishNowIcon.Get()) {
    // UpdateGemRepairCostFree switches this icon off for a free repair, so it has to be switched
    // on again when the shared button serves a delivery.
    icon->gameObject()->SetActive(true);
    icon->SetSpriteName(HomeTexts::GemIconSprite);
  }
  SetShown(RaceButton.Get(), false);
  SetShown(JobPanel.Get(), true);
  deliveryTimer_ = UnityTimer::StartTimer([this] { UpdateDeliveryTimer(); }, kJobTickMs, kJobTickMs);
}

// The delivery's tick. It reads the current car afresh each time, so the time and price follow
// whichever car is current.
void HomeView::UpdateDeliveryTimer() {
  if (!currentUserCar_) return;
  // Once the delivery date has passed, the tick deletes its own timer and gives the place back to
  // the race button. It must return right after that, or the lines below would show the job panel
  // again.
  if (!UserCarRules::CarIsLostInPinkSlip(*currentUserCar_) && currentUserCar_->DeliveredDate < Now()) {
    deliveryTimer_.Delete();
    SetShown(JobPanel.Get(), false);
    SetShown(RaceButton.Get(), true);
    return;
  }
  SetShown(JobPanel.Get(), true);
  SetShown(RaceButton.Get(), false);
  SetText(JobTimeLabel, GameTimer::ConvertTimeToString(currentUserCar_->RemainingDeliveryTime()));
  // The cost is asked for on each tick so the price shown does not go stale, and a cost of 0 is
  // shown as the word for free.
  const int32_t cost = UserCarRules::DeliveryGemRushCost(*currentUserCar_);
  SetText(FinishNowPriceLabel, cost == 0 ? Localization::Get(HomeTexts::JobFreeKey) : std::to_string(cost));
}

// ---- Repair ------------------------------------------------------------------------------------

void HomeView::SetupRepairState() {
  // Chooses between the repair countdown and the plain race button for the current car. A lost car
  // is left alone, since UpdateRaceButton decides what stands there.
  if (!currentUserCar_ || UserCarRules::CarIsLostInPinkSlip(*currentUserCar_)) return;
  // The cast gives null when the bar is of another type, and the mode changes are then skipped.
  auto* bar = dynamic_cast<CarBar*>(carBar());
  // Detail is the starting mode, so a bar left in repair mode by another car is reset; the branch
  // for a running repair then sets Repair.
  if (bar) bar->SetMode(CarBar::CarBarMode::Detail);
  const std::shared_ptr<UserEngine>& engine = currentUserCar_->UserEngine;
  if (engine && RepairDisplay::RepairRunning(*engine)) {
    // The delivery tick writes to the same time label and panel, so it must stop before the repair
    // tick takes them over.
    deliveryTimer_.Delete();
    SetShown(RaceButton.Get(), false);
    SetShown(JobPanel.Get(), true);
    SetText(JobTitleLabel, Localization::Get(HomeTexts::JobRepairTitleKey));
    SetTitle(WatchToReduceButton, Localization::Get(HomeTexts::WatchRepairKey));
    // Sets the price and also starts the timers that refresh it later.
    UpdateGemRepairCost();
    repairTimer_ = UnityTimer::StartTimer([this] { SetupRemainingRepairTime(); }, kJobTickMs, kJobTickMs);
    if (bar) bar->SetMode(CarBar::CarBarMode::Repair);
  } else {
    // This branch hides the job panel but leaves deliveryTimer_ running. A delivery's panel is
    // therefore visible again after SetupDeliveryState runs or on the next delivery tick.
    repairTimer_.Delete();
    repairHourTimer_.Delete();
    repairFreeTimer_.Delete();
    SetShown(RaceButton.Get(), true);
    SetShown(JobPanel.Get(), false);
  }
}

// The repair's tick. While the repair runs it refreshes the time; otherwise it puts the screen
// back to normal and stops all three repair timers.
void HomeView::SetupRemainingRepairTime() {
  if (!currentUserCar_) return;
  const std::shared_ptr<UserEngine>& engine = currentUserCar_->UserEngine;
  // A car that shows no running repair (another car became current, or the repair ended).
  if (!engine || !RepairDisplay::RepairRunning(*engine)) {
    if (auto* bar = dynamic_cast<CarBar*>(carBar())) bar->SetMode(CarBar::CarBarMode::Detail);
    SetShown(JobPanel.Get(), false);
    // A lost car keeps the race button hidden, because its buy-back panel stands in that place.
    SetShown(RaceButton.Get(), !UserCarRules::CarIsLostInPinkSlip(*currentUserCar_));
    repairTimer_.Delete();
    repairHourTimer_.Delete();
    repairFreeTimer_.Delete();
    // The car list is read again because the repair has ended or another car is current. The
    // timers are already deleted, so this does not repeat with every tick.
    myData_ = UserDataManager::SharedInstance().OrderedUserCars();
    if (GarageOrganizerView* organizer = Organizer()) organizer->SetButtonSelectedFromPlayerPrefs();
    return;
  }
  SetShown(JobPanel.Get(), true);
  SetShown(RaceButton.Get(), false);
  SetText(JobTimeLabel, GameTimer::ConvertTimeToString(Engines::RemainingRepairTime(*engine)));
}

// Writes the button for both the free and the paid case. At cost 0 the icon is off, the price is
// empty and the title says free; at cost 5 the icon is on, the price reads 5 and the title is the
// finish-now text.
void HomeView::UpdateGemRepairCostFree() {
  const std::shared_ptr<UserEngine> engine = currentUserCar_ ? currentUserCar_->UserEngine : nullptr;
  if (!engine) return;
  const int32_t cost = Engines::RepairGemCost(*engine);
  if (UISprite* icon = FinishNowIcon.Get()) {
    icon->gameObject()->SetActive(cost != 0);
    icon->SetSpriteName(cost == 0 ? std::string() : std::string(HomeTexts::GemIconSprite));
  }
  SetText(FinishNowPriceLabel, cost == 0 ? std::string() : std::to_string(cost));
  SetTitle(FinishNowButton, Localization::Get(cost == 0 ? HomeTexts::JobFreeKey : HomeTexts::FinishNowKey));
}

// Refreshes the price and schedules the next refreshes from the time remaining. The hour timer
// calls this method again, so each run sets up the one after it.
void HomeView::UpdateGemRepairCost() {
  const std::shared_ptr<UserEngine> engine = currentUserCar_ ? currentUserCar_->UserEngine : nullptr;
  if (!engine) return;
  UpdateGemRepairCostFree();
  const int32_t cost = Engines::RepairGemCost(*engine);
  const double remaining = Engines::RemainingRepairTime(*engine);
  // Each refresh replaces the one before, so repeated set-ups never pile timers up.
  repairHourTimer_.Delete();
  // The hourly chain goes on while the cost is at least 3. At a cost of 2 or less no new hour
  // timer is set, and the free-window timer below handles the remaining change.
  if (cost >= 3) {
    repairHourTimer_ =
        UnityTimer::StartTimer([this] { UpdateGemRepairCost(); }, RepairDisplay::MsToNextHour(remaining));
  }
  repairFreeTimer_.Delete();
  // An empty result means there is no wait to schedule. The callback rewrites the price without
  // scheduling anything, so this chain ends with it.
  if (const std::optional<int32_t> wait = RepairDisplay::MsToFreeWindow(remaining)) {
    repairFreeTimer_ = UnityTimer::StartTimer([this] { UpdateGemRepairCostFree(); }, *wait);
  }
}

// ---- Buttons -----------------------------------------------------------------------------------

void HomeView::OnFinishNow(UIEventButton* /*sender*/) {
  // Ignores the press while a modal is open, without a current car or while a request is waiting.
  // The sound comes after these checks, so an ignored press is silent.
  if (RepairDisplay::ModalOpen() || !currentUserCar_ || HoldsRushSpinner()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  Handle<HomeView> self = ObjectMap::HandleOf(this);
  // A running delivery takes precedence over a repair, and this branch returns in every case, so
  // one press cannot rush both.
  if (DeliveryRunning(*currentUserCar_)) {
    const int32_t cost = UserCarRules::DeliveryGemRushCost(*currentUserCar_);
    if (Gems() < cost) {
      RepairDisplay::ShowNotEnoughCurrency(HomeTexts::NotEnoughGemsKey, JUVAlertView::kCancelCaptionKey);
      RepairDisplay::PostNotEnoughCurrency();
      return;
    }
    auto* content = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
    auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    if (!alert) return;
    // A free delivery rush still asks for confirmation, with the word for free as its price. A
    // free repair below goes ahead without asking.
    if (content) content->InitWithFrame(Localization::Get(HomeTexts::RushDeliveryTitleKey), GemPriceText(cost), true);
    alert->InitWithTitle("", content, Localization::Get(JUVAlertView::kConfirmCaptionKey),
                         Localization::Get(JUVAlertView::kCancelCaptionKey),
                         [self](bool) {
                           if (HomeView* home = self.Get()) home->RushDelivery();
                         },
                         nullptr);
    alert->ShowWithAnimation(true);
    return;
  }
  const std::shared_ptr<UserEngine> engine = currentUserCar_->UserEngine;
  if (!engine) return;
  const int32_t cost = Engines::RepairGemCost(*engine);
  // There is nothing to pay, so the gem check and the alert are skipped.
  if (cost == 0) {
    RushRepair();
    return;
  }
  if (Gems() < cost) {
    RepairDisplay::ShowNotEnoughCurrency(HomeTexts::NotEnoughGemsRepairKey, JUVAlertView::kCancelCaptionKey);
    return;
  }
  auto* content = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  if (content) content->InitWithFrame(Localization::Get(HomeTexts::RushRepairTitleKey), RepairDisplay::Price(cost), true);
  alert->InitWithTitle("", content, Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       Localization::Get(HomeTexts::RushRepairDeclineKey),
                       [self](bool) {
                         if (HomeView* home = self.Get()) home->RushRepair();
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
}

// Rushes the delivery after confirmation. The car and spinner are checked again because they can
// have changed while the alert was open.
void HomeView::RushDelivery() {
  if (!currentUserCar_ || HoldsRushSpinner()) return;
  // The same id is used for the timer check and for the rush, so both refer to the same delivery.
  const std::string id = CarDelivery::GenerateInstallationIDFromUserInstallableOnUserCar(*currentUserCar_);
  CarDeliveryManager& deliveries = CarDeliveryManager::SharedInstance();
  // Without a delivery timer the manager would send nothing: no spinner waits for it.
  if (!deliveries.DoesTimerExistForID(id)) {
    JUVLog::Warning("HomeView: no delivery runs for " + id + "; nothing to rush");
    return;
  }
  rushSpinner_ = RepairDisplay::ShowSpinner(HomeTexts::WaitTitleKey);
  deliveries.RushDelivery(id);
}

// Reached directly when the repair is free and from the alert when it costs gems, so the guards
// have to be here and not just in the button handler.
void HomeView::RushRepair() {
  if (!currentUserCar_ || HoldsRushSpinner()) return;
  rushSpinner_ = RepairDisplay::ShowSpinner(HomeTexts::RushRepairKey);
  // The answer can arrive after the view is gone. Both callbacks go through the handle and then do
  // nothing.
  Handle<HomeView> self = ObjectMap::HandleOf(this);
  VCWebRequests::BuyRushEngine(
      currentUserCar_,
      [self](const std::shared_ptr<UserCar>&) {
        HomeView* home = self.Get();
        if (!home) return;
        home->HideRushSpinner();
        // Switches the buttons at once instead of waiting for the next repair tick, then brings
        // the current row's state up to date.
        SetShown(home->RaceButton.Get(), true);
        SetShown(home->JobPanel.Get(), false);
        home->SetCarStateForCurrentCell();
      },
      [self](const Error&) {
        // Only the spinner goes away on failure; the panel and countdown stay, so the player can
        // try again.
        if (HomeView* home = self.Get()) home->HideRushSpinner();
      });
}

// Opens the video screen for the job that is running. A delivery is preferred over a repair, in
// the same order as OnFinishNow, so both buttons act on the same job.
void HomeView::OnWatchToReduce(UIEventButton* /*sender*/) {
  if (RepairDisplay::ModalOpen() || !currentUserCar_) return;
  const VideoPayoutType kind =
      DeliveryRunning(*currentUserCar_) ? VideoPayoutType::DeliveryTime : VideoPayoutType::RepairTime;
  NavigationData data = NavigationData::object();
  // The navigation data carries the payout type as a plain integer, so the receiver has to convert
  // it back to the enum.
  data[std::string(VideoAdsScreenKeys::PayoutType)] = static_cast<int32_t>(kind);
  data[std::string(HomeTexts::UserCarIDKey)] = currentUserCar_->UserCarID;
  data[std::string(VideoAdsScreenKeys::PopAfterVideo)] = true;
  data[std::string(VideoAdsScreenKeys::CheckAgainAfterVideo)] = false;
  NavigationCommander::SharedInstance().LoadControllerWithClassName(HomeTexts::VideoAdsControllerClassName, data);
}
