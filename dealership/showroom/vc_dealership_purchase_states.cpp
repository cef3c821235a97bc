/*
 * Carries out the modal steps that pay for, buy back or claim the car on show. A state's Enter
 * checks the data and raises a confirmation; the player's yes sends one request, with requested_
 * set first so that a second yes or a stray notification is ignored. Car purchases and buy-backs
 * hear the outcome through notifications, starter packs and claims through callbacks. Success
 * leads to the garage, while a cancel or a failed purchase puts a fresh showroom state in place of
 * the current one. Alert and request callbacks hold the state weakly because they can outlive it,
 * and handlers that go on after a state change first take a shared pointer to themselves.
 */
#include "dealership/showroom/vc_dealership_purchase_states.h"

#include <any>
#include <limits>

#include "api/vc_web_requests.h"
#include "app/unity/unity_comm_manager.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_mission_service.h"
#include "model/mission.h"
#include "model/reward_packages.h"
#include "model/user_mission.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/car_builder.h"
#include "staticdata/static_data_manager.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/screens/hints_service.h"
#include "ui/screens/screen_queries.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/error.h"
#include "foundation/error_message_manager.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/installer_interfaces.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/car_delivery_manager.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"

namespace CarRules = BusinessExtension::CarBusinessExtension;

namespace {

using DealershipScreenParts::Text;

// Null both when there is no data source and when the source has no node, so callers need a single
// test.
IMakeCarTreeNode* NodeOf(IDealershipDataSource* source) { return source ? source->GetMakeCarTreeNode() : nullptr; }

// The localised name of the campaign that unlocks the class; the class's own name when the
// campaign table does not list it.
std::string CampaignName(const VCDealershipManager* manager, const std::string& className) {
  // A null manager takes the same way out as an unlisted class: a warning and the class name back.
  // With a class mapped to 3, the text is looked up under the prefix followed by "3".
  if (manager) {
    if (const auto found = manager->CarClassToCampaign.find(className); found != manager->CarClassToCampaign.end()) {
      return Localization::Get(std::string(ShowroomTexts::CampaignNameKeyPrefix) + std::to_string(found->second));
    }
  }
  JUVLog::Warning("Showroom: no campaign unlocks the class '" + className + "'");
  return className;
}

// The confirmation's content: the text line, the price and the currency's icon.
CurrencyConfirmationView* ConfirmationBody(const std::string& text, int64_t price, bool gems) {
  // The view returned is not yet part of an alert, so a caller that fails to make the alert has to
  // destroy it.
  auto* body = NavigationCommander::SharedInstance().UIViewFromClassName<CurrencyConfirmationView>(
      CurrencyConfirmationView::kClassName);
  if (!body) {
    JUVLog::Error("Showroom: the currency confirmation cannot be made");
    return nullptr;
  }
  body->InitWithFrame(text, ShowroomTexts::PriceText(price), gems);
  return body;
}

// The priced confirmation: the text, the price and the currency's icon as the alert's content,
// the buy and cancel buttons. False (nothing shown) when it cannot be made.
bool ShowPriceConfirmation(const std::string& text, int64_t price, bool gems, AlertCallback onBuy,
                           AlertCallback onCancel) {
  // The content is made first and the alert only if that worked, so a failure at either step ends
  // in the one test below.
  CurrencyConfirmationView* body = ConfirmationBody(text, price, gems);
  auto* alert = body ? NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
                           NavigationCommander::kAlertViewClassName)
                     : nullptr;
  if (!alert) {
    // With no alert to take it, the content would stay behind in the scene, so it is destroyed
    // here.
    if (body) GameObject::Destroy(body->gameObject());
    return false;
  }
  alert->InitWithTitle(std::string(), body, Text(ShowroomTexts::BuyKey), Text(ShowroomTexts::CancelKey), std::move(onBuy), std::move(onCancel));
  alert->ShowWithAnimation(true);
  return true;
}

}  // namespace

// ---- Shared ------------------------------------------------------------------------------------

void VCDealershipStatePurchase::Exit() {
  // The base call stops the notifications first, so no handler runs for a state that is being
  // left. Hiding the spinner here covers every exit, including those that did not hide it
  // themselves.
  VCDealershipStateUnactiveCarBar::Exit();
  HideSpinner();
}

// Calling this again while a spinner is up changes nothing. A second spinner would overwrite the
// handle, and HideSpinner could then no longer reach the first.
void VCDealershipStatePurchase::ShowSpinner() {
  if (spinner_.Get()) return;
  auto* spinner = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
      NavigationCommander::kActivityViewClassName);
  if (!spinner) {
    JUVLog::Error("Showroom: the purchasing spinner cannot be made");
    return;
  }
  spinner->InitWithTitle(Text(ShowroomTexts::PurchasingKey), std::string(), false);
  spinner->ShowWithAnimation(true);
  spinner_ = ObjectMap::HandleOf(spinner);
}

// Can be called repeatedly: the handle is emptied, so the second call, which comes from Exit after
// a handler has already hidden the spinner, finds nothing to do.
void VCDealershipStatePurchase::HideSpinner() {
  if (JUVActivityView* spinner = spinner_.Get()) spinner->Hide();
  spinner_ = Handle<JUVActivityView>();
}

// Replaces this state with a new showroom state on the same display. The manager's pointer may be
// the last one to this object, so a caller must return straight afterwards or hold its own shared
// pointer if it still uses members. Nothing happens while manager_ is null.
void VCDealershipStatePurchase::ReturnToShowroom(bool showHUD) {
  if (VCDealershipManager* manager = manager_) {
    manager->set_state(std::make_shared<VCDealershipStateShowroom>(View(), DataSourceDisplay(), showHUD));
  }
}

void VCDealershipStatePurchase::LeaveForGarage(const std::optional<NavigationData>& homeData) {
  VCDealershipManager::LeaveForGarage(homeData, true);
}

// Both callbacks are moved into the alert and run when the player answers, not during this call. A
// null result means that no alert exists and neither callback will come.
JUVAlertView* VCDealershipStatePurchase::ShowAlert(const std::string& message, const std::string& submit,
                                                   const std::string& cancel, AlertCallback onSubmit,
                                                   AlertCallback onCancel) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("Showroom: the alert cannot be made");
    return nullptr;
  }
  alert->InitWithTitle(std::string(), message, submit, cancel, std::move(onSubmit), std::move(onCancel));
  alert->ShowWithAnimation(true);
  return alert;
}

// Currency 1 names gems and any other value cash; the same word fills both placeholders of the
// message. Either answer returns to the showroom, and accepting also opens the currency screen.
void VCDealershipStatePurchase::ShowNotEnoughCurrency(int32_t currency, bool showHUD) {
  const std::string word = Text(currency == 1 ? ShowroomTexts::GemsWordKey : ShowroomTexts::CashWordKey);
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  // The alert can still be open when the state has gone; lock then gives null and nothing happens.
  // The static cast is valid because the weak pointer was taken from this very object, and self
  // keeps the state alive while it is being replaced.
  const auto back = [weak, showHUD] {
    if (auto self = std::static_pointer_cast<VCDealershipStatePurchase>(weak.lock())) self->ReturnToShowroom(showHUD);
  };
  ShowAlert(
      FormatPlaceholders(Text(ShowroomTexts::NotEnoughCurrencyKey), {word, word}), Text(ShowroomTexts::OkKey), Text(ShowroomTexts::DeclineKey),
      [back](bool) {
        NavigationCommander::SharedInstance().LoadControllerWithClassName(ShowroomTexts::CurrencyControllerClassName);
        back();
      },
      [back](bool) { back(); });
  NSNotificationCenter::DefaultCenter().PostNotification(ShowroomTexts::NotEnoughCurrencyNotification);
}

// ---- Car purchase ------------------------------------------------------------------------------

VCDealershipStateCarPurchase::VCDealershipStateCarPurchase(DealershipView* view,
                                                           std::shared_ptr<ITreeNodeDisplay> dataSource,
                                                           std::string_view stateName, int32_t currency)
    : VCDealershipStatePurchase(view, std::move(dataSource), stateName), currency_(currency) {}

// Currency 0 makes the shared code charge the coin price, apply the campaign check and listen for
// the start of the delivery.
VCDealershipStateCashPurchase::VCDealershipStateCashPurchase(DealershipView* view,
                                                             std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateCarPurchase(view, std::move(dataSource), ShowroomTexts::StateCashPurchase, 0) {}

// Currency 1 makes the shared code charge the point price, skip the campaign check and listen for
// the finished delivery.
VCDealershipStateIAPGemPurchase::VCDealershipStateIAPGemPurchase(DealershipView* view,
                                                                 std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateCarPurchase(view, std::move(dataSource), ShowroomTexts::StateIAPGemPurchase, 1) {}

// Runs the checks in a fixed order and stops at the first that fails: a car exists, it can be
// bought, its campaign is done, the player can afford it. Only then is the price confirmation
// shown. The observers are added before that, but their handlers ignore everything until Buy has
// set requested_.
void VCDealershipStateCarPurchase::Enter(VCDealershipManager* manager) {
  VCDealershipStatePurchase::Enter(manager);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCDealershipStateCarPurchase::CarPurchaseFailed>(this, ShowroomTexts::CarPurchaseFailedNotification);
  // The two currencies wait for different moments of the delivery, yet both notifications end in
  // the same handler.
  center.AddObserver<&VCDealershipStateCarPurchase::CarIsBeingDelivered>(
      this, currency_ == 0 ? std::string_view(CarDeliveryManager::CarIsBeingDeliveredNotification)
                           : ShowroomTexts::CarDeliveredNotification);
  if (currency_ == 1) InterfaceSounds::Get().PlayInterfaceSound();
  IMakeCarTreeNode* node = NodeOf(DataSource());
  const std::shared_ptr<Car> car = node ? node->Car() : nullptr;
  if (!car) {
    JUVLog::Error(stateName + ": no car to buy");
    ReturnToShowroom(false);
    return;
  }
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  // Builds an alert callback with the HUD choice fixed in it: back(false) returns to the showroom
  // without the HUD and back(true) with it. The callback's own bool is not used.
  const auto back = [weak](bool showHUD) {
    return [weak, showHUD](bool) {
      if (auto self = std::static_pointer_cast<VCDealershipStateCarPurchase>(weak.lock())) {
        self->ReturnToShowroom(showHUD);
      }
    };
  };
  if (!CarRules::Purchasable(*car)) {
    ShowAlert(Text(ShowroomTexts::CarUnavailableKey), Text(ShowroomTexts::OkKey), std::string(), back(false), AlertCallback());
    return;
  }
  // The campaign lock holds for coins alone; the same car bought with gems passes straight on to
  // the price. A car without a class counts as locked, since no completed campaign can be found
  // for it.
  if (currency_ == 0 && CarRules::CarAvailableForCoinsAfterCampaign(*car)) {
    const auto carClass = CarRules::CarClass(*car);
    if (!carClass || !UserDataManager::SharedInstance().HasCompletedCampaignClass(*carClass)) {
      const std::string name = CampaignName(manager, carClass ? carClass->Name() : std::string());
      ShowAlert(CarViewTexts::FillKey(ShowroomTexts::CampaignRequiredKey, name), Text(ShowroomTexts::OkKey), std::string(), back(true), AlertCallback());
      return;
    }
  }
  if (!CarRules::CanAfford(*car, currency_)) {
    ShowNotEnoughCurrency(currency_, false);
    return;
  }
  // A car priced at 5000 coins and 40 points shows 5000 with the cash icon in the cash state, and
  // 40 with the gem icon in the gem state.
  const int64_t price = currency_ == 0 ? car->CoinPrice() : car->PointPrice();
  const bool shown = ShowPriceConfirmation(
      CarViewTexts::FillKey(ShowroomTexts::PurchaseConfirmKey, CarRules::MakeAndModel(*car)), price, currency_ == 1,
      [weak](bool) {
        // The node is fetched again from the state's data source when the player confirms, so the
        // alert keeps no raw node pointer that could go stale while it is open. Here shown is the
        // node, not the flag outside the lambda.
        auto self = std::static_pointer_cast<VCDealershipStateCarPurchase>(weak.lock());
        IMakeCarTreeNode* shown = self ? NodeOf(self->DataSource()) : nullptr;
        if (shown) self->Buy(*shown);
      },
      back(false));
  // Without a confirmation neither callback will ever run, so the state has to go back by itself
  // or the player would be left in it with selection off.
  if (!shown) ReturnToShowroom(false);
}

void VCDealershipStateCarPurchase::Buy(IMakeCarTreeNode& node) {
  // One request per state: a second confirmation (or tap) while the first is out sends nothing.
  if (requested_) return;
  // The chain runs from the car to a player's copy and on to its delivery job, each step null if
  // the one before was. Testing the job alone therefore covers all three, and userCar is known to
  // be set below.
  const std::shared_ptr<Car> car = node.Car();
  const std::shared_ptr<UserCar> userCar = car ? car->CreateUserDeliverable() : nullptr;
  const std::shared_ptr<ICarDelivery> job = userCar ? userCar->CreateDeliveryService() : nullptr;
  if (!job) {
    JUVLog::Error(stateName + ": the car cannot be delivered");
    ReturnToShowroom(true);
    return;
  }
  // The colour chosen in the showroom goes onto the player's copy before the purchase is sent.
  // Without a chosen colour the copy keeps the one it was created with.
  if (const auto color = node.CurrentCarColor()) userCar->BodyColorID = color->CarColorID();
  // Set before the request goes out: both notification handlers return while it is false, so an
  // answer that came during the Purchase call itself would otherwise be lost.
  requested_ = true;
  ShowSpinner();
  CarDeliveryManager::SharedInstance().Purchase(currency_, job, {}, TorvikConstants::Locations::Dealership);
}

// Goes back to the showroom first and then shows the reason. The alert has no callbacks, so it
// does not depend on this state, which by then has been replaced.
void VCDealershipStateCarPurchase::CarPurchaseFailed(const NSNotification& notification) {
  if (!requested_) return;
  // Setting the new state can release this one, and stateName is still read below, so the handler
  // holds on to the object until it returns.
  const auto keep = shared_from_this();
  HideSpinner();
  ReturnToShowroom(true);
  // A refused purchase says why: the title and message of the failure's code. Nothing was
  // charged, so the balances shown stay the player store's.
  const auto* error = std::any_cast<Error>(&notification.ExtraInfo);
  // The pointer form of any_cast gives null instead of throwing when the notification carries no
  // Error; the message is then looked up under code 0.
  const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error ? error->IntValue() : 0);
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error(stateName + ": the purchase failure cannot be shown");
    return;
  }
  alert->InitWithTitle(message.Title, message.Message, Text(ShowroomTexts::OkKey), std::string(), AlertCallback(),
                       AlertCallback());
  alert->ShowWithAnimation(true);
}

// Ends the purchase when the notification fits the car on show. Returning early on another car
// leaves requested_ set, so the state goes on waiting for its own delivery.
void VCDealershipStateCarPurchase::CarIsBeingDelivered(const NSNotification& notification) {
  if (!requested_) return;
  IMakeCarTreeNode* node = NodeOf(DataSource());
  std::shared_ptr<Car> car = node ? node->Car() : nullptr;
  // any_cast matches the exact stored type, so a pointer of another type counts as no job, and a
  // notification without a job is taken as this purchase's. With a job the ids decide: while car
  // 12 is being bought, a job for car 7 is passed over.
  if (const auto* job = std::any_cast<std::shared_ptr<IDeliveryService>>(&notification.ExtraInfo); job && *job) {
    const auto delivered = (*job)->UserDeliverable();
    // Another car's delivery (a restart, say) is not this purchase's.
    if (!delivered || !car || delivered->CarID != car->CarID()) return;
  }
  const auto keep = shared_from_this();
  HideSpinner();
  std::optional<NavigationData> data;
  // Home gets data only when the team holds perk type 2 and the car is not one meant to be bought
  // with gems. In other cases data stays empty and home opens without the perk alert.
  if (car && UserDataManager::SharedInstance().TeamHasPerkType(2) && !CarRules::ShouldPurchaseCarWithGems(*car)) {
    data = NavigationData::object();
    (*data)[ShowroomTexts::HomePerkAlertKey] = true;
  }
  LeaveForGarage(data);
}

// ---- Buy-back ----------------------------------------------------------------------------------

VCDealershipStateBuyBack::VCDealershipStateBuyBack(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStatePurchase(view, std::move(dataSource), ShowroomTexts::StateBuyBack) {}

// Takes the car from the tree's selected node, not from the state's data source, and keeps it in
// car_ for the submit and delivery handlers. A missing car, model or user sends the player back,
// since the price check and the title need all three.
void VCDealershipStateBuyBack::Enter(VCDealershipManager* manager) {
  VCDealershipStatePurchase::Enter(manager);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCDealershipStateBuyBack::PinkSlipCarDelivered>(this, ShowroomTexts::PinkSlipCarDeliveredNotification);
  center.AddObserver<&VCDealershipStateBuyBack::PinkSlipCarDeliveryFailed>(this,
                                                                          ShowroomTexts::PinkSlipCarDeliveryFailedNotification);
  IMakeCarTreeNode* node = nullptr;
  if (VCDealershipTree* tree = manager ? manager->Tree() : nullptr) {
    node = dynamic_cast<IMakeCarTreeNode*>(tree->SelectedTreeNode().get());
  }
  InterfaceSounds::Get().PlayInterfaceSound();
  car_ = node ? node->UserCar() : nullptr;
  const std::shared_ptr<Car> model = node ? node->Car() : nullptr;
  const auto user = UserDataManager::SharedInstance().User();
  if (!car_ || !model || !user) {
    JUVLog::Error(stateName + ": no lost car to buy back");
    ReturnToBuyBackShowroom();
    return;
  }
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  const auto back = [weak] {
    if (auto self = std::static_pointer_cast<VCDealershipStateBuyBack>(weak.lock())) self->ReturnToBuyBackShowroom();
  };
  // Having exactly the cost is enough: with a cost of 30, 29 points bring up this alert and 30
  // points go on to the confirmation.
  if (car_->BuyBackCost > user->Points()) {
    ShowAlert(
        Text(ShowroomTexts::BuyBackNotEnoughGemsKey), Text(ShowroomTexts::OkKey), Text(ShowroomTexts::DeclineKey),
        [back](bool) {
          back();
          NavigationCommander::SharedInstance().LoadControllerWithClassName(ShowroomTexts::CurrencyControllerClassName);
        },
        [back](bool) { back(); });
    return;
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  // Built here and not through ShowPriceConfirmation, because this alert answers to the state as
  // its delegate instead of through callbacks, and its content is restyled before it is shown.
  auto* body = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  auto* alert = body ? navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName) : nullptr;
  if (!alert) {
    JUVLog::Error(stateName + ": the confirmation cannot be made");
    if (body) GameObject::Destroy(body->gameObject());
    ReturnToBuyBackShowroom();
    return;
  }
  body->InitWithFrame(std::string(), std::to_string(car_->BuyBackCost), true);
  // These parts are adjusted after InitWithFrame has filled the view, and each is tested because
  // its handle may be empty.
  if (UILabel* amount = body->AmountLabel.Get()) amount->color = Color{0.4f, 0.8f, 1.0f, 1.0f};
  if (UISprite* icon = body->CurrencyIconView.Get()) {
    icon->SetSpriteName(CurrencyConfirmationView::kGemSpriteName);
    icon->color = Color::white();
  }
  // The question is in the alert's title, so the content's own text line is not needed.
  // DestroyImmediate removes it at once, where Destroy would leave it until the end of the frame,
  // when the alert is already showing.
  if (UILabel* line = body->ConfirmationLabel.Get()) GameObject::DestroyImmediate(line->gameObject());
  const auto make = model->Make();
  const std::string title = FormatPlaceholders(Text(ShowroomTexts::BuyBackConfirmKey),
                                               {make ? make->Name() : std::string(), model->Model()});
  alert->InitWithTitle(title, body, Text(ShowroomTexts::OkKey), Text(ShowroomTexts::DeclineKey), this);
  alert->ShowWithAnimation(true);
  // Kept so that Exit can find the alert and take this state off it as delegate.
  confirmation_ = ObjectMap::HandleOf(alert);
}

void VCDealershipStateBuyBack::Exit() {
  // The alert may outlast the state, and a tap on it would then reach an object that no longer
  // exists. The delegate is cleared only if it is still this state, so one set by someone else
  // stays.
  if (JUVAlertView* alert = confirmation_.Get(); alert && alert->Delegate == this) alert->Delegate = nullptr;
  confirmation_ = Handle<JUVAlertView>();
  VCDealershipStatePurchase::Exit();
}

// The flag lets only the first confirmation through to the request. The state stays in place with
// its spinner until one of the two delivery notifications arrives.
void VCDealershipStateBuyBack::AlertViewSubmit(JUVAlertView* /*alert*/) {
  if (requested_ || !car_) return;
  // The alert calls this through a delegate and not through a locked weak pointer, so the method
  // has to hold its own reference before a state change can release the object.
  const auto keep = shared_from_this();
  const auto job = car_->CreateDeliveryService();
  if (!job) {
    JUVLog::Error(stateName + ": the car cannot be bought back");
    ReturnToBuyBackShowroom();
    return;
  }
  requested_ = true;
  ShowSpinner();
  CarDeliveryManager::SharedInstance().BuyBackCar(*job);
}

void VCDealershipStateBuyBack::AlertViewCancel(JUVAlertView* /*alert*/) {
  const auto keep = shared_from_this();
  ReturnToBuyBackShowroom();
}

// Makes the returned car the player's current one before leaving, so that the garage opens with
// that choice already made.
void VCDealershipStateBuyBack::PinkSlipCarDelivered(const NSNotification& notification) {
  if (!requested_) return;
  const auto keep = shared_from_this();
  HideSpinner();
  std::shared_ptr<UserCar> bought = car_;
  // The car carried by the notification is preferred; car_, remembered on entry, stands in when
  // the notification holds none.
  if (const auto* car = std::any_cast<std::shared_ptr<UserCar>>(&notification.ExtraInfo); car && *car) bought = *car;
  if (const auto user = UserDataManager::SharedInstance().User(); user && bought) {
    user->CurrentUserCarID = bought->UserCarID;
  }
  LeaveForGarage(std::nullopt);
}

// requested_ is not reset, because this state is replaced: a new attempt starts from the buy-back
// showroom with a new state.
void VCDealershipStateBuyBack::PinkSlipCarDeliveryFailed(const NSNotification& /*notification*/) {
  if (!requested_) return;
  const auto keep = shared_from_this();
  HideSpinner();
  ReturnToBuyBackShowroom();
}

// The counterpart of ReturnToShowroom for a lost car: it leads to the buy-back showroom, and the
// same care applies to using members after the call.
void VCDealershipStateBuyBack::ReturnToBuyBackShowroom() {
  if (VCDealershipManager* manager = manager_) {
    manager->set_state(std::make_shared<VCDealershipStateShowroomBuyBack>(View(), DataSourceDisplay()));
  }
}

// ---- Starter pack ------------------------------------------------------------------------------

VCDealershipStateStarterPackPurchase::VCDealershipStateStarterPackPurchase(DealershipView* view,
                                                                           std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStatePurchase(view, std::move(dataSource), ShowroomTexts::StateStarterPackPurchase) {}

// The pack comes from the node's custom car, and a gap anywhere on that path ends in the single
// null test. It is paid in gems, hence currency 1 for the shortage alert, and each way back shows
// the HUD.
void VCDealershipStateStarterPackPurchase::Enter(VCDealershipManager* manager) {
  VCDealershipStatePurchase::Enter(manager);
  IMakeCarTreeNode* node = NodeOf(DataSource());
  const auto custom = node ? node->CustomCar() : nullptr;
  const std::shared_ptr<StarterPack> pack = custom ? custom->StarterPack : nullptr;
  if (!pack) {
    JUVLog::Error(stateName + ": no starter pack to buy");
    ReturnToShowroom(true);
    return;
  }
  if (!pack->CanAfford()) {
    ShowNotEnoughCurrency(1, true);
    return;
  }
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  // The discount price shown here is the same field that is later taken off the player's points,
  // so the two agree.
  const bool shown = ShowPriceConfirmation(
      CarViewTexts::FillKey(ShowroomTexts::StarterPackConfirmKey, pack->Name), pack->DiscountPrice, true,
      [weak, pack](bool) {
        if (auto self = std::static_pointer_cast<VCDealershipStateStarterPackPurchase>(weak.lock())) self->Buy(pack);
      },
      [weak](bool) {
        if (auto self = std::static_pointer_cast<VCDealershipStateStarterPackPurchase>(weak.lock())) {
          self->ReturnToShowroom(true);
        }
      });
  if (!shown) ReturnToShowroom(true);
}

// The answer comes through the request's own callbacks, so this state adds no observers of its own
// for it. The pack is captured as a shared pointer and outlives the state if the reply is late.
void VCDealershipStateStarterPackPurchase::Buy(const std::shared_ptr<StarterPack>& pack) {
  if (requested_) return;
  requested_ = true;
  ShowSpinner();
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  // Shared by a refused request and an unusable reply. The reason is logged even when the state
  // has gone; the spinner and the return need the state and are skipped then.
  const auto fail = [weak](const std::string& why) {
    JUVLog::Error("StarterPackPurchase: " + why);
    if (auto self = std::static_pointer_cast<VCDealershipStateStarterPackPurchase>(weak.lock())) {
      self->HideSpinner();
      self->ReturnToShowroom(true);
    }
  };
  VCWebRequests::BuyStarterPack(
      pack->StarterPackID,
      [weak, pack, fail](const std::shared_ptr<UserCar>& car) {
        const auto user = UserDataManager::SharedInstance().User();
        if (!car || !user) {
          fail("the reply holds no car");
          return;
        }
        // What the server granted is the player's whether or not the screen is still there.
        UserDataManager& store = UserDataManager::SharedInstance();
        // The balance is adjusted locally: 100 points and a pack at 30 leave 70. It happens only
        // after the reply has been found to hold a car, so a failure costs nothing.
        user->SetPoints(user->Points() - pack->DiscountPrice);
        store.AddUserCarToUser(car);
        store.SetCurrentUserCar(car, false);
        pack->State = StarterPackState::Bought;
        // Only the screen work depends on the state still being there. The boosts further down are
        // added either way.
        if (auto self = std::static_pointer_cast<VCDealershipStateStarterPackPurchase>(weak.lock())) {
          self->HideSpinner();
          VCDealershipManager::LeaveForGarage(std::nullopt, true);
        }
        bool boosted = false;
        // A pack without an item list gives an empty vector, and the loop does nothing. Quantities
        // add up: with 2 boosts left, boost items of 3 and 5 bring the player to 10.
        for (const auto& item : pack->StarterPackItems.value_or(std::vector<std::shared_ptr<StarterPackItem>>{})) {
          if (!item || item->ItemType != Item::AwardableEnum::Boosts) continue;
          user->SetBoostLeft(user->BoostLeft() + item->Quantity);
          boosted = true;
        }
        // The toggle is switched on only when boosts were added and it is off; calling it
        // regardless would be pointless for a player who already has it on.
        if (boosted && !user->BoostToggleOn()) NavigationBarServices::Get().ToggleBoost(true, nullptr, nullptr);
        NSNotificationCenter::DefaultCenter().PostNotification(ShowroomTexts::BoostCountChangedNotification);
      },
      [fail](const Error& error) { fail("the purchase failed: " + error.LocalizedDescription()); });
}

// ---- Claims ------------------------------------------------------------------------------------

void VCDealershipStateAbstractClaim::Claim(IMakeCarTreeNode& node) {
  // The common first half of both claims: it asks the player and leaves the collecting to the
  // subclass's FinishClaim. A cancel leads back to the claim showroom without the HUD.
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<Car> car = node.Car();
  if (!car) {
    JUVLog::Error(stateName + ": no car to claim");
    ReturnToClaimShowroom(false);
    return;
  }
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  ShowAlert(
      CarViewTexts::FillKey(ShowroomTexts::ClaimConfirmKey, CarRules::MakeAndModel(*car)), Text(ShowroomTexts::OkKey), Text(ShowroomTexts::CancelKey),
      [weak](bool) {
        auto self = std::static_pointer_cast<VCDealershipStateAbstractClaim>(weak.lock());
        IMakeCarTreeNode* shown = self ? NodeOf(self->DataSource()) : nullptr;
        if (!shown) return;
        // The hints resume after FinishClaim has returned, whether or not it sent a request; they
        // do not wait for the server's answer.
        self->FinishClaim(*shown);
        Hints::Get().ResumeHints();
      },
      [weak](bool) {
        if (auto self = std::static_pointer_cast<VCDealershipStateAbstractClaim>(weak.lock())) {
          self->ReturnToClaimShowroom(false);
        }
      });
}

// Same display, new claim showroom state, so the player can try the claim again. The rule about
// members after a state change holds here too.
void VCDealershipStateAbstractClaim::ReturnToClaimShowroom(bool showHUD) {
  if (VCDealershipManager* manager = manager_) {
    manager->set_state(std::make_shared<VCDealershipStateShowroomClaim>(View(), DataSourceDisplay(), showHUD));
  }
}

std::shared_ptr<UserCar> VCDealershipStateAbstractClaim::BuildClaimedCar(IMakeCarTreeNode& node) {
  const auto user = UserDataManager::SharedInstance().User();
  // The new id is the last one plus one, so a last id at the int32 maximum has to be turned away
  // first: the addition would overflow, which is undefined for signed numbers.
  if (!user || user->LastUserCarID == std::numeric_limits<int32_t>::max()) {
    JUVLog::Error(stateName + ": no player car id for the claimed car");
    return nullptr;
  }
  // Built for nobody: the player gets it (and its id) only once the server took the collect.
  std::shared_ptr<UserCar> car = CarBuilder::BuildCarForUser(node.Car(), node.CurrentCarColor(), nullptr);
  if (!car) return nullptr;
  // With a last id of 41 the car becomes 42. The user's LastUserCarID is not raised here, so a
  // failed collect followed by another try works out the same number again.
  car->UserCarID = user->LastUserCarID + 1;
  car->PurchaseStartDate = 0;
  return car;
}

// Uses no state members, so the success callbacks can call it after the claim state has gone. The
// car is added before it is made current, because the second call finds it by id.
void VCDealershipStateAbstractClaim::GiveClaimedCar(const std::shared_ptr<UserCar>& car) {
  const auto user = UserDataManager::SharedInstance().User();
  if (!car || !user) return;
  car->User = user;
  UserDataManager& store = UserDataManager::SharedInstance();
  store.AddUserCarToUser(car);
  store.SetCurrentUserCarWithUserCarID(car->UserCarID);
}

VCDealershipStateClaimPrize::VCDealershipStateClaimPrize(DealershipView* view,
                                                         std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateAbstractClaim(view, std::move(dataSource), ShowroomTexts::StateClaimPrize) {}

// The confirmation opens at once on entry; without a node there is nothing to claim and the state
// goes straight back.
void VCDealershipStateClaimPrize::Enter(VCDealershipManager* manager) {
  VCDealershipStateAbstractClaim::Enter(manager);
  if (IMakeCarTreeNode* node = NodeOf(DataSource())) {
    Claim(*node);
  } else {
    ReturnToClaimShowroom(false);
  }
}

// Collects the manager's current mission with the car as its reward. The static mission and the
// player's own row for it are both required; without either the state stays and nothing is sent.
void VCDealershipStateClaimPrize::FinishClaim(IMakeCarTreeNode& node) {
  if (requested_ || !manager_) return;
  const int32_t missionId = manager_->CurrentMissionID;
  const auto mission = StaticDataManager::SharedInstance().GetMissionWithMissionID(missionId);
  const auto row = UserDataManager::SharedInstance().GetUserMissionWithMissionID(missionId);
  if (!mission || !row) {
    JUVLog::Error(stateName + ": no mission " + std::to_string(missionId) + " to collect");
    return;
  }
  claimed_ = BuildClaimedCar(node);
  if (!claimed_) return;
  requested_ = true;
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  // The callback captures this copy and not the member, so the car survives even if the state is
  // released before the server answers.
  const std::shared_ptr<UserCar> car = claimed_;
  ShowroomMissions::Get().CollectCoreMission(
      mission, row, car,
      [weak, car, missionId] {
        GiveClaimedCar(car);
        UnityCommManager::SharedInstance().shownUserCar = car;
        // Leaving for the garage is the one step that needs the claim to be still open. The car
        // has been given by now, and the mission is reported as completed in either case.
        if (weak.lock()) {
          NavigationData data = NavigationData::object();
          data[ShowroomTexts::UserCarIDKey] = car->UserCarID;
          VCDealershipManager::LeaveForGarage(data, true);
        }
        ShowroomMissions::Get().ReportMissionCompleted(missionId);
      },
      [weak] {
        // The claim stays where it is; the sync layer's alert offers the way on.
        if (auto self = std::static_pointer_cast<VCDealershipStateClaimPrize>(weak.lock())) self->requested_ = false;
      });
}

VCDealershipStateTutorial::VCDealershipStateTutorial(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateAbstractClaim(view, std::move(dataSource), ShowroomTexts::StateTutorial) {}

// Observes the notification that its own FinishClaim posts on success, so the garage is loaded by
// TutorialCarClaimed and not inside the collect callback.
void VCDealershipStateTutorial::Enter(VCDealershipManager* manager) {
  VCDealershipStateAbstractClaim::Enter(manager);
  NSNotificationCenter::DefaultCenter().AddObserver<&VCDealershipStateTutorial::TutorialCarClaimed>(
      this, ShowroomTexts::ShowroomTutorialClaimFinishedNotification);
  // The tracking hook may be unset, so it is tested before the call.
  if (const auto& track = ScreenQueries::Get().TrackTutorialStep) track(ShowroomTexts::TutorialStepClaimOffered, false);
  if (IMakeCarTreeNode* node = NodeOf(DataSource())) {
    Claim(*node);
  } else {
    ReturnToClaimShowroom(false);
  }
}

// Unlike the prize claim, which reads the manager's current mission, this one posts the
// claimed-car mission notification and collects the first mission registered for it. If there is
// none, requested_ stays false and the showroom remains.
void VCDealershipStateTutorial::FinishClaim(IMakeCarTreeNode& node) {
  if (requested_) return;
  claimed_ = BuildClaimedCar(node);
  if (!claimed_) return;
  ShowroomMissions::Get().PostMissionNotification(ShowroomTexts::TutorialCarClaimedMissionNotification, 0.0f);
  const auto missions =
      StaticDataManager::SharedInstance().GetAllMissionsWithTaskNotificationName(ShowroomTexts::TutorialCarClaimedMissionNotification, 0);
  if (missions.empty() || !missions.front()) {
    JUVLog::Warning(stateName + ": no mission listens for the claimed car; the showroom stays");
    return;
  }
  const std::shared_ptr<UserCar> car = claimed_;
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  // A shown car that already has this id is kept as it is; the new object replaces it only when
  // there is none or the id differs.
  if (!bridge.shownUserCar || bridge.shownUserCar->UserCarID != car->UserCarID) bridge.shownUserCar = car;
  if (const auto& track = ScreenQueries::Get().TrackTutorialStep) track(ShowroomTexts::TutorialStepCarClaimed, true);
  const auto mission = missions.front();
  const auto row = UserDataManager::SharedInstance().GetUserMissionWithMissionID(mission->MissionID());
  requested_ = true;
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  // The order in the success callback matters: the car is given and the checkpoint sent before the
  // notification goes out, because its handler goes on to the garage.
  ShowroomMissions::Get().CollectCoreMission(
      mission, row, car,
      [car] {
        GiveClaimedCar(car);
        VCWebSyncActionRequests::TutorialCheckpoint(1);
        NSNotificationCenter::DefaultCenter().PostNotification(ShowroomTexts::ShowroomTutorialClaimFinishedNotification);
      },
      [weak] {
        if (auto self = std::static_pointer_cast<VCDealershipStateTutorial>(weak.lock())) self->requested_ = false;
      });
}

// Asks for the starter pack before the garage is loaded. Either outcome calls load, so a failed
// request does not hold the player in the showroom. If the state has gone by then, load does
// nothing, though a pack in the reply is still stored.
void VCDealershipStateTutorial::TutorialCarClaimed(const NSNotification& /*notification*/) {
  const auto keep = shared_from_this();
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  const auto load = [weak] {
    auto self = std::static_pointer_cast<VCDealershipStateTutorial>(weak.lock());
    if (self && self->manager_) self->manager_->LoadIntoGarage();
  };
  VCWebRequests::CheckStarterPack(
      [load](const nlohmann::ordered_json& reply) {
        // A reply that is not an object leaves the stored login info untouched.
        if (reply.is_object()) {
          std::optional<Error> error;
          auto pack = StarterPack::DictionaryToObject(&reply, error);
          if (error) JUVLog::Error("Tutorial claim: the starter pack cannot be read: " + error->LocalizedDescription());
          auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
          // The login info may not exist yet, so it is created before the pack is put into it.
          if (!info) info = std::make_shared<ExtraLoginInfo>();
          info->StarterPack = std::move(pack);
        }
        load();
      },
      [load](const Error&) { load(); });
}
