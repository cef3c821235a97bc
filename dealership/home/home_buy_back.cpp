// The home screen's pink-slip buy-back: while the current car is one lost in a pink-slip race,
// the race button and the car bar give way to the lost car's panels with a countdown to the
// buy-back deadline and the buy-back button with its gem price.
#include "dealership/home/home_view.h"

#include <chrono>
#include <cmath>
#include <string>

#include "app/loading/loading_finish_texts.h"
#include "app/unity/unity_helper.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/garage/repair_display.h"
#include "dealership/home/home_texts.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/text_format.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "player/car_delivery_manager.h"
#include "player/repair_and_currency_texts.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_event_button.h"

namespace UserCarRules = BusinessExtension::UserCarBusinessExtension;

namespace {

using DealershipScreenParts::SetShown;
Color BuyBackAmountColor() { return Color{0.4f, 0.8f, 1.0f, 1.0f}; }

// A unit's text: from 10 on the server clock's own format of the unit, below 10 the screen's.
std::string Unit(int64_t value, const char* clockKey, const char* clockFallback, const char* belowTenKey) {
  std::string format;
  // For example, 10 takes the clock's two-digit format and 9 takes the screen's own below-ten
  // text.
  if (value >= 10) {
    // The literal fallback keeps a readable unit when the clock's key has no text. The below-ten
    // branch has no such fallback and depends on its key being present.
    format = Localization::Exists(clockKey) ? Localization::Get(clockKey) : std::string(clockFallback);
  } else {
    format = Localization::Get(belowTenKey);
  }
  return FormatPlaceholders(format, {std::to_string(value)});
}

std::string Hours(int64_t h) { return Unit(h, GameTimer::kHoursKey, " {0}h", HomeTexts::HoursBelowTenKey); }
std::string Minutes(int64_t m) { return Unit(m, GameTimer::kMinutesKey, " {0}m", HomeTexts::MinutesBelowTenKey); }
std::string SecondsText(int64_t s) { return Unit(s, GameTimer::kSecondsKey, " {0}s", HomeTexts::SecondsBelowTenKey); }

}  // namespace

// Switches the home screen between its normal state and the buy-back state for the given car. In
// the buy-back state the contents are filled in before the panels are shown, so the previous car's
// name and price do not appear. The index and the flag are not used.
void HomeView::UpdateRaceButton(const std::shared_ptr<UserCar>& car, int /*index*/, bool /*flag*/) {
  // A missing car is treated like one that is not lost: the buy-back panels go away and their
  // countdown stops.
  if (!car || !UserCarRules::CarIsLostInPinkSlip(*car)) {
    // The race button, unless the job panel shows a delivery or repair in its place.
    SetShown(RaceButton.Get(), !(JobPanel && JobPanel->activeSelf()));
    SetShown(carBar(), true);
    SetShown(PinkSlipPanelA.Get(), false);
    SetShown(PinkSlipPanelB.Get(), false);
    StopPinkSlipTimer();
    return;
  }
  SetShown(RaceButton.Get(), false);
  // The job panel stands in the same place as the buy-back panel, so both must not be visible
  // together.
  SetShown(JobPanel.Get(), false);
  UpdatePinkslipCarClassView(car);
  // This sets buyBackDeadline_, which UpdatePinkSlipLabel reads below, so it has to come first.
  UpdatePinkSlipExpirationDate(car);
  SetPinkSlipBuyBackPrice(car->BuyBackCost);
  UpdatePinkSlipLabel();
  StartPinkSlipTimer();
  SetShown(PinkSlipPanelA.Get(), true);
  if (UILabel* label = PinkSlipCarNameLabel.Get()) {
    // A car without a catalogue entry still gets its text, with empty make and model.
    const std::shared_ptr<Car> catalogue = car->Deliverable();
    const std::string make = catalogue ? BusinessExtension::CarBusinessExtension::MakeName(*catalogue) : std::string();
    const std::string model = catalogue ? catalogue->Model() : std::string();
    label->SetText(CarViewTexts::UpperCase(FormatPlaceholders(Localization::Get(HomeTexts::LostCarFormatKey), {make, model})));
  }
  // Panel B is laid out where the car bar stands, so the bar gives way before the panel is shown.
  SetShown(carBar(), false);
  SetShown(PinkSlipPanelB.Get(), true);
}

// Keeps the price as well as showing it: PressBuyBackPinkSlippedCar checks the player's gems
// against buyBackPrice_ and quotes it in the alert. The value is stored even when the label is
// absent.
void HomeView::SetPinkSlipBuyBackPrice(int32_t price) {
  buyBackPrice_ = price;
  if (UILabel* label = BuyBackPriceLabel.Get()) label->SetText(std::to_string(price));
}

// The class name comes from the catalogue car, while the rating comes from the player's own car.
// Without a catalogue car or a class, the badge gets an empty name but still shows the rating.
void HomeView::UpdatePinkslipCarClassView(const std::shared_ptr<UserCar>& car) {
  CarClassView* view = PinkSlipClassView.Get();
  if (!view || !car) return;
  const std::shared_ptr<Car> catalogue = car->Deliverable();
  const std::shared_ptr<CarClass> carClass = catalogue ? catalogue->CarClass() : nullptr;
  view->SetCarClassName(carClass ? carClass->Name() : std::string());
  view->SetSpeedRating(car->SpeedRating);
}

// Works out the deadline in seconds since the epoch as the moment of loss plus the allowed time.
// The setting is multiplied by 60, so it is held in minutes: a loss at 1,000,000 with a duration
// of 1440 gives 1,000,000 + 86,400 = 1,086,400.
void HomeView::UpdatePinkSlipExpirationDate(const std::shared_ptr<UserCar>& car) {
  // Starting from zero keeps the previous car's deadline from carrying over when this car has no
  // loss date.
  buyBackDeadline_ = 0;
  if (car && car->LostPinkSlipDate) {
    buyBackDeadline_ = std::chrono::duration<double>(car->LostPinkSlipDate->time_since_epoch()).count();
  }
  buyBackDeadline_ += StaticDataManager::SharedInstance().GameSettings().PinkslipBuyBackDuration * 60.0;
  // Clears the previous car's countdown; UpdatePinkSlipLabel writes the new one.
  if (UILabel* label = PinkSlipCountdownLabel.Get()) label->SetText("");
}

// Shows the button before starting the ticks because UpdatePinkSlipLabel can hide it but does not
// show it again. Without this step, a car whose time had run out would leave the button hidden for
// the next lost car.
void HomeView::StartPinkSlipTimer() {
  SetShown(BuyBackButton.Get(), true);
  // The callback holds a bare this, so the timer must be stopped before the view goes away.
  pinkSlipTimer_ = UnityTimer::StartTimer([this] { UpdatePinkSlipLabel(); }, 0, kPinkSlipTickMs);
}

// Runs on each tick and once directly from UpdateRaceButton. It measures the time left against the
// game clock and shows two units: hours and minutes from one hour up, minutes and seconds below
// that.
void HomeView::UpdatePinkSlipLabel() {
  UILabel* label = PinkSlipCountdownLabel.Get();
  const double d = buyBackDeadline_ - GameTimer::SharedInstance().GetTime();
  // Written as a negation so that exactly zero, and a result that is not a number, also count as
  // expired.
  if (!(d > 0)) {
    if (label) {
      label->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
      label->SetText(Localization::Get(HomeTexts::PinkSlipExpiredKey));
    }
    // Hiding the button does not depend on the label, so the offer closes even when there is no
    // countdown label to update.
    SetShown(BuyBackButton.Get(), false);
    return;
  }
  if (!label) return;
  const std::string join = Localization::Get(HomeTexts::PinkSlipJoinKey);
  // With 7384.5 seconds left, h is 2 and m is floor(184.5 / 60) = 3; the leftover seconds are
  // dropped. Exactly 3600 gives 1 hour and 0 minutes.
  if (d >= 3600) {
    const auto h = static_cast<int64_t>(std::floor(d / 3600));
    const auto m = static_cast<int64_t>(std::floor((d - 3600.0 * static_cast<double>(h)) / 60));
    label->SetText(FormatPlaceholders(join, {Hours(h), Minutes(m)}));
  } else {
    // With 125.7 seconds left, m is 2 and s is floor(5.7) = 5. Both round down, so the last
    // fraction of a second reads as zero while the button is still shown.
    const auto m = static_cast<int64_t>(std::floor(d / 60));
    const auto s = static_cast<int64_t>(std::floor(d - 60.0 * static_cast<double>(m)));
    label->SetText(FormatPlaceholders(join, {Minutes(m), SecondsText(s)}));
  }
}

// Checks that the player can pay, then asks for confirmation in an alert. Nothing is bought here:
// the purchase starts in AlertViewSubmit once the player confirms.
void HomeView::PressBuyBackPinkSlippedCar(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // A spinner that is still held means a request is under way, so a second press does nothing.
  if (!user || !currentUserCar_ || HoldsRushSpinner()) return;
  // Having exactly the price is enough: 50 gems pass for a price of 50, while 49 lead to the
  // not-enough message.
  if (user->Points() < buyBackPrice_) {
    RepairDisplay::ShowNotEnoughCurrency(ShowroomTexts::BuyBackNotEnoughGemsKey, JUVAlertView::kCancelCaptionKey);
    RepairDisplay::PostNotEnoughCurrency();
    return;
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* content = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  // The alert is required, but the price content is optional; without the content the question is
  // still asked.
  if (!alert) return;
  if (content) {
    // The question goes into the alert's own title, so the content's label is removed and the
    // amount and icon remain.
    if (UILabel* title = content->ConfirmationLabel.Get()) GameObject::Destroy(title->gameObject());
    if (UILabel* amount = content->AmountLabel.Get()) {
      amount->SetText(std::to_string(buyBackPrice_));
      amount->color = BuyBackAmountColor();
    }
    if (UISprite* icon = content->CurrencyIconView.Get()) {
      icon->SetSpriteName(HomeTexts::BuyBackGemSprite);
      icon->color = Color::white();
    }
  }
  const std::shared_ptr<Car> catalogue = currentUserCar_->Deliverable();
  const std::string make = catalogue ? BusinessExtension::CarBusinessExtension::MakeName(*catalogue) : std::string();
  const std::string model = catalogue ? catalogue->Model() : std::string();
  // The alert's callback holds a handle instead of this, so confirming after the view is gone does
  // nothing.
  Handle<HomeView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle(FormatPlaceholders(Localization::Get(HomeTexts::BuyBackQuestionKey), {make, model}), content,
                       Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       Localization::Get(JUVAlertView::kCancelCaptionKey),
                       [self](bool) {
                         if (HomeView* home = self.Get()) home->AlertViewSubmit();
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
}

// Starts the purchase after confirmation. The car and the spinner are checked again because either
// can have changed while the alert was open.
void HomeView::AlertViewSubmit() {
  if (!currentUserCar_ || HoldsRushSpinner()) return;
  // The delivery job is what BuyBackCar takes. Leaving here when there is none happens before the
  // spinner is shown, so no spinner is left waiting for an answer.
  const std::shared_ptr<ICarDelivery> job = currentUserCar_->CreateDeliveryService();
  if (!job) {
    JUVLog::Error("HomeView: the lost car has no delivery job; nothing is bought back");
    return;
  }
  rushSpinner_ = RepairDisplay::ShowSpinner(HomeTexts::WaitTitleKey);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Both observers are in place before the request is sent, so an outcome posted during the call
  // itself is still received.
  center.AddObserver<&HomeView::OnCarBoughtBack>(this, HomeTexts::CarBoughtBackNotification);
  center.AddObserver<&HomeView::OnBuyBackFailed>(this, HomeTexts::CarBuyBackFailedNotification);
  CarDeliveryManager::SharedInstance().BuyBackCar(*job);
}

// Ends the wait after a successful purchase, takes over the renewed car and loads the garage scene
// with the home view on it.
void HomeView::OnCarBoughtBack(const NSNotification& /*notification*/) {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Just one of the two outcomes arrives for a purchase, yet both observers are removed, because
  // the next purchase adds both again.
  center.RemoveObserver(this, HomeTexts::CarBoughtBackNotification);
  center.RemoveObserver(this, HomeTexts::CarBuyBackFailedNotification);
  HideRushSpinner();
  if (currentUserCar_) {
    // The old object still describes the lost car, so it is exchanged for the one the user data
    // now holds under the same id. If none is found, the old one stays.
    if (auto fresh = UserDataManager::SharedInstance().GetUserCarForUserCarID(currentUserCar_->UserCarID)) {
      currentUserCar_ = fresh;
    }
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* home = navigation.UIViewFromClassName<HomeView>(NavigationCommander::kHomeViewClassName);
  auto* loading = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
  if (!home) return;
  home->Initialize();
  // The loading overlay is optional: without it the scene is still loaded, with a null overlay.
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[std::string(LoadingFinishTexts::OverlayScreenNameKey)] = Localization::Get(HomeTexts::LoadingHomeKey);
    loading->LoadWithData(text);
  }
  navigation.LoadUnityControllerWithScene(UnityScenes::kGarage, true, home, loading);
}

// Drops the spinner and both observers but leaves the car, the price and the panels alone, so the
// player can press the button again while the countdown runs.
void HomeView::OnBuyBackFailed(const NSNotification& /*notification*/) {
  HideRushSpinner();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, HomeTexts::CarBoughtBackNotification);
  center.RemoveObserver(this, HomeTexts::CarBuyBackFailedNotification);
}
