#include "dealership/showroom/vc_dealership_purchase_states.h"

#include <any>

#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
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

namespace T = ShowroomTexts;
namespace CarRules = BusinessExtension::CarBusinessExtension;

namespace {

std::string Text(const char* key) { return Localization::Get(key); }

IMakeCarTreeNode* NodeOf(IDealershipDataSource* source) { return source ? source->GetMakeCarTreeNode() : nullptr; }

// The localised name of the campaign that unlocks the class; the class's own name when the
// campaign table does not list it.
std::string CampaignName(const VCDealershipManager* manager, const std::string& className) {
  if (manager) {
    if (const auto found = manager->CarClassToCampaign.find(className); found != manager->CarClassToCampaign.end()) {
      return Localization::Get(std::string(T::CampaignNameKeyPrefix) + std::to_string(found->second));
    }
  }
  JUVLog::Warning("Showroom: no campaign unlocks the class '" + className + "'");
  return className;
}

// The confirmation's content: the text line, the price and the currency's icon.
CurrencyConfirmationView* ConfirmationBody(const std::string& text, int64_t price, bool gems) {
  auto* body = NavigationCommander::SharedInstance().UIViewFromClassName<CurrencyConfirmationView>(
      CurrencyConfirmationView::kClassName);
  if (!body) {
    JUVLog::Error("Showroom: the currency confirmation cannot be made");
    return nullptr;
  }
  body->InitWithFrame(text, T::PriceText(price), gems);
  return body;
}

}  // namespace

// ---- Shared ------------------------------------------------------------------------------------

void VCDealershipStatePurchase::Exit() {
  VCDealershipStateUnactiveCarBar::Exit();
  HideSpinner();
}

void VCDealershipStatePurchase::ShowSpinner() {
  if (spinner_.Get()) return;
  auto* spinner = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
      NavigationCommander::kActivityViewClassName);
  if (!spinner) {
    JUVLog::Error("Showroom: the purchasing spinner cannot be made");
    return;
  }
  spinner->InitWithTitle(Text(T::PurchasingKey), std::string(), false);
  spinner->ShowWithAnimation(true);
  spinner_ = ObjectMap::HandleOf(spinner);
}

void VCDealershipStatePurchase::HideSpinner() {
  if (JUVActivityView* spinner = spinner_.Get()) spinner->Hide();
  spinner_ = Handle<JUVActivityView>();
}

void VCDealershipStatePurchase::ReturnToShowroom(bool showHUD) {
  if (VCDealershipManager* manager = manager_) {
    manager->set_state(std::make_shared<VCDealershipStateShowroom>(View(), DataSourceDisplay(), showHUD));
  }
}

void VCDealershipStatePurchase::LeaveForGarage(const std::optional<NavigationData>& homeData) {
  VCDealershipManager::LeaveForGarage(homeData, true);
}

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

void VCDealershipStatePurchase::ShowNotEnoughCurrency(int32_t currency, bool showHUD) {
  const std::string word = Text(currency == 1 ? T::GemsWordKey : T::CashWordKey);
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  const auto back = [weak, showHUD] {
    if (auto self = std::static_pointer_cast<VCDealershipStatePurchase>(weak.lock())) self->ReturnToShowroom(showHUD);
  };
  ShowAlert(
      FormatPlaceholders(Text(T::NotEnoughCurrencyKey), {word, word}), Text(T::OkKey), Text(T::DeclineKey),
      [back](bool) {
        NavigationCommander::SharedInstance().LoadControllerWithClassName(T::CurrencyControllerClassName);
        back();
      },
      [back](bool) { back(); });
  NSNotificationCenter::DefaultCenter().PostNotification(T::NotEnoughCurrencyNotification);
}

// ---- Car purchase ------------------------------------------------------------------------------

VCDealershipStateCarPurchase::VCDealershipStateCarPurchase(DealershipView* view,
                                                           std::shared_ptr<ITreeNodeDisplay> dataSource,
                                                           std::string_view stateName, int32_t currency)
    : VCDealershipStatePurchase(view, std::move(dataSource), stateName), currency_(currency) {}

VCDealershipStateCashPurchase::VCDealershipStateCashPurchase(DealershipView* view,
                                                             std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateCarPurchase(view, std::move(dataSource), T::StateCashPurchase, 0) {}

VCDealershipStateIAPGemPurchase::VCDealershipStateIAPGemPurchase(DealershipView* view,
                                                                 std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStateCarPurchase(view, std::move(dataSource), T::StateIAPGemPurchase, 1) {}

void VCDealershipStateCarPurchase::Enter(VCDealershipManager* manager) {
  VCDealershipStatePurchase::Enter(manager);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCDealershipStateCarPurchase::CarPurchaseFailed>(this, T::CarPurchaseFailedNotification);
  center.AddObserver<&VCDealershipStateCarPurchase::CarIsBeingDelivered>(
      this, currency_ == 0 ? std::string_view(CarDeliveryManager::CarIsBeingDeliveredNotification)
                           : T::CarDeliveredNotification);
  if (currency_ == 1) InterfaceSounds::Get().PlayInterfaceSound();
  IMakeCarTreeNode* node = NodeOf(DataSource());
  const std::shared_ptr<Car> car = node ? node->Car() : nullptr;
  if (!car) {
    JUVLog::Error(stateName + ": no car to buy");
    ReturnToShowroom(false);
    return;
  }
  std::weak_ptr<VCDealershipAbstractState> weak = weak_from_this();
  const auto back = [weak](bool showHUD) {
    return [weak, showHUD](bool) {
      if (auto self = std::static_pointer_cast<VCDealershipStateCarPurchase>(weak.lock())) {
        self->ReturnToShowroom(showHUD);
      }
    };
  };
  if (!CarRules::Purchasable(*car)) {
    ShowAlert(Text(T::CarUnavailableKey), Text(T::OkKey), std::string(), back(false), AlertCallback());
    return;
  }
  if (currency_ == 0 && CarRules::CarAvailableForCoinsAfterCampaign(*car)) {
    const auto carClass = CarRules::CarClass(*car);
    if (!carClass || !UserDataManager::SharedInstance().HasCompletedCampaignClass(*carClass)) {
      const std::string name = CampaignName(manager, carClass ? carClass->Name() : std::string());
      ShowAlert(CarViewTexts::FillKey(T::CampaignRequiredKey, name), Text(T::OkKey), std::string(), back(true), AlertCallback());
      return;
    }
  }
  if (!CarRules::CanAfford(*car, currency_)) {
    ShowNotEnoughCurrency(currency_, false);
    return;
  }
  const int64_t price = currency_ == 0 ? car->CoinPrice() : car->PointPrice();
  CurrencyConfirmationView* body = ConfirmationBody(CarViewTexts::FillKey(T::PurchaseConfirmKey, CarRules::MakeAndModel(*car)),
                                                    price, currency_ == 1);
  auto* alert = body ? NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
                           NavigationCommander::kAlertViewClassName)
                     : nullptr;
  if (!alert) {
    if (body) GameObject::Destroy(body->gameObject());
    ReturnToShowroom(false);
    return;
  }
  alert->InitWithTitle(
      std::string(), body, Text(T::BuyKey), Text(T::CancelKey),
      [weak](bool) {
        auto self = std::static_pointer_cast<VCDealershipStateCarPurchase>(weak.lock());
        IMakeCarTreeNode* shown = self ? NodeOf(self->DataSource()) : nullptr;
        if (shown) self->Buy(*shown);
      },
      back(false));
  alert->ShowWithAnimation(true);
}

void VCDealershipStateCarPurchase::Buy(IMakeCarTreeNode& node) {
  // One request per state: a second confirmation (or tap) while the first is out sends nothing.
  if (requested_) return;
  const std::shared_ptr<Car> car = node.Car();
  const std::shared_ptr<UserCar> userCar = car ? car->CreateUserDeliverable() : nullptr;
  const std::shared_ptr<ICarDelivery> job = userCar ? userCar->CreateDeliveryService() : nullptr;
  if (!job) {
    JUVLog::Error(stateName + ": the car cannot be delivered");
    ReturnToShowroom(true);
    return;
  }
  if (const auto color = node.CurrentCarColor()) userCar->BodyColorID = color->CarColorID();
  requested_ = true;
  ShowSpinner();
  CarDeliveryManager::SharedInstance().Purchase(currency_, job, {}, TorvikConstants::Locations::Dealership);
}

void VCDealershipStateCarPurchase::CarPurchaseFailed(const NSNotification& /*notification*/) {
  if (!requested_) return;
  const auto keep = shared_from_this();
  HideSpinner();
  ReturnToShowroom(true);
}

void VCDealershipStateCarPurchase::CarIsBeingDelivered(const NSNotification& notification) {
  if (!requested_) return;
  IMakeCarTreeNode* node = NodeOf(DataSource());
  std::shared_ptr<Car> car = node ? node->Car() : nullptr;
  if (const auto* job = std::any_cast<std::shared_ptr<IDeliveryService>>(&notification.ExtraInfo); job && *job) {
    const auto delivered = (*job)->UserDeliverable();
    // Another car's delivery (a restart, say) is not this purchase's.
    if (!delivered || !car || delivered->CarID != car->CarID()) return;
  }
  const auto keep = shared_from_this();
  HideSpinner();
  std::optional<NavigationData> data;
  if (car && UserDataManager::SharedInstance().TeamHasPerkType(2) && !CarRules::ShouldPurchaseCarWithGems(*car)) {
    data = NavigationData::object();
    (*data)[T::HomePerkAlertKey] = true;
  }
  LeaveForGarage(data);
}

// ---- Buy-back ----------------------------------------------------------------------------------

VCDealershipStateBuyBack::VCDealershipStateBuyBack(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource)
    : VCDealershipStatePurchase(view, std::move(dataSource), T::StateBuyBack) {}

void VCDealershipStateBuyBack::Enter(VCDealershipManager* manager) {
  VCDealershipStatePurchase::Enter(manager);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCDealershipStateBuyBack::PinkSlipCarDelivered>(this, T::PinkSlipCarDeliveredNotification);
  center.AddObserver<&VCDealershipStateBuyBack::PinkSlipCarDeliveryFailed>(this,
                                                                          T::PinkSlipCarDeliveryFailedNotification);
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
  if (car_->BuyBackCost > user->Points()) {
    ShowAlert(
        Text(T::BuyBackNotEnoughGemsKey), Text(T::OkKey), Text(T::DeclineKey),
        [back](bool) {
          back();
          NavigationCommander::SharedInstance().LoadControllerWithClassName(T::CurrencyControllerClassName);
        },
        [back](bool) { back(); });
    return;
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* body = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  auto* alert = body ? navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName) : nullptr;
  if (!alert) {
    JUVLog::Error(stateName + ": the confirmation cannot be made");
    if (body) GameObject::Destroy(body->gameObject());
    ReturnToBuyBackShowroom();
    return;
  }
  body->InitWithFrame(std::string(), std::to_string(car_->BuyBackCost), true);
  if (UILabel* amount = body->AmountLabel.Get()) amount->color = Color{0.4f, 0.8f, 1.0f, 1.0f};
  if (UISprite* icon = body->CurrencyIconView.Get()) {
    icon->SetSpriteName(CurrencyConfirmationView::kGemSpriteName);
    icon->color = Color::white();
  }
  if (UILabel* line = body->ConfirmationLabel.Get()) GameObject::DestroyImmediate(line->gameObject());
  const auto make = model->Make();
  const std::string title = FormatPlaceholders(Text(T::BuyBackConfirmKey),
                                               {make ? make->Name() : std::string(), model->Model()});
  alert->InitWithTitle(title, body, Text(T::OkKey), Text(T::DeclineKey), this);
  alert->ShowWithAnimation(true);
  confirmation_ = ObjectMap::HandleOf(alert);
}

void VCDealershipStateBuyBack::Exit() {
  if (JUVAlertView* alert = confirmation_.Get(); alert && alert->Delegate == this) alert->Delegate = nullptr;
  confirmation_ = Handle<JUVAlertView>();
  VCDealershipStatePurchase::Exit();
}

void VCDealershipStateBuyBack::AlertViewSubmit(JUVAlertView* /*alert*/) {
  if (requested_ || !car_) return;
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

void VCDealershipStateBuyBack::PinkSlipCarDelivered(const NSNotification& notification) {
  if (!requested_) return;
  const auto keep = shared_from_this();
  HideSpinner();
  std::shared_ptr<UserCar> bought = car_;
  if (const auto* car = std::any_cast<std::shared_ptr<UserCar>>(&notification.ExtraInfo); car && *car) bought = *car;
  if (const auto user = UserDataManager::SharedInstance().User(); user && bought) {
    user->CurrentUserCarID = bought->UserCarID;
  }
  LeaveForGarage(std::nullopt);
}

void VCDealershipStateBuyBack::PinkSlipCarDeliveryFailed(const NSNotification& /*notification*/) {
  if (!requested_) return;
  const auto keep = shared_from_this();
  HideSpinner();
  ReturnToBuyBackShowroom();
}

void VCDealershipStateBuyBack::ReturnToBuyBackShowroom() {
  if (VCDealershipManager* manager = manager_) {
    manager->set_state(std::make_shared<VCDealershipStateShowroomBuyBack>(View(), DataSourceDisplay()));
  }
}
