// The inventory screen's buttons that change the player's data: apply an item or claim a car
// from its pieces, sell, buy slots, buy the previewed catalogue car and rush a car's delivery.
// Each asks first; not enough currency never reaches the server.
#include "dealership/inventory/inventory_view.h"

#include <string>

#include "dealership/dealership_screen_parts.h"
#include "dealership/inventory/inventory_cells.h"
#include "dealership/inventory/inventory_texts.h"
#include "engine/localization.h"
#include "foundation/dictionary_extension.h"
#include "foundation/error_message_manager.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/utilities.h"
#include "garage/install/car_delivery.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/currency_type.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "player/car_delivery_manager.h"
#include "player/inventory_manager.h"
#include "player/player_car_neighbours.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"

namespace CarRules = BusinessExtension::CarBusinessExtension;
using Kind = Item::AwardableEnum;

namespace {

using DealershipScreenParts::ModalOpen;

using DealershipScreenParts::Text;
std::string GroupedNumber(int64_t n) { return UtilityFunctions::FormatNumber(n); }

// Null comes back when the view cannot be built. Each caller tests for that and shows no alert
// then.
JUVAlertView* NewAlert() {
  return NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
}

// The amount is finished text, not a number, so the rush question can pass a word such as the free
// caption in place of a price. The gems flag tells the view which currency the amount is in.
CurrencyConfirmationView* PriceView(const std::string& title, const std::string& amount, bool gems) {
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<CurrencyConfirmationView>(
      CurrencyConfirmationView::kClassName);
  if (view) view->InitWithFrame(title, amount, gems);
  return view;
}

// A confirmation alert: no title, the content, OK runs the action, the second button closes.
void Confirm(UIView* content, const std::string& cancel, std::function<void()> action,
             const std::string& submit = Text(JUVAlertView::kConfirmCaptionKey)) {
  // Without an alert the action is dropped, so nothing is bought, sold or claimed unasked. The
  // action runs only from the submit button, possibly long after the question was put. The callers
  // therefore capture a handle to the screen, not a raw pointer, and look at the screen's state
  // again inside the action.
  JUVAlertView* alert = NewAlert();
  if (!alert) return;
  alert->InitWithTitle("", content, submit, cancel, [action = std::move(action)](bool) { action(); }, nullptr);
  alert->ShowWithAnimation(true);
}

// The first button opens the currency screen, the second only closes the alert. The message is
// used as it comes, with its placeholders already filled.
void ShowNotEnough(const std::string& message) {
  JUVAlertView* alert = NewAlert();
  if (!alert) return;
  alert->InitWithTitle("", message, Text(JUVAlertView::kConfirmCaptionKey), Text(InventoryScreenTexts::CancelKey),
                       [](bool) { NavigationCommander::SharedInstance().LoadControllerWithClassName(InventoryScreenTexts::CurrencyControllerClassName); },
                       nullptr);
  alert->ShowWithAnimation(true);
}

// Hears the car purchase for the screen while the screen lives.
class InventoryDeliveryDelegate : public IDeliveryDelegate {
 public:
  // The delegate is handed to the purchase as a shared pointer and may outlive the screen. It
  // therefore keeps a handle, and an answer that arrives after the screen is gone is dropped.
  explicit InventoryDeliveryDelegate(Handle<InventoryView> view) : view_(std::move(view)) {}
  // Nothing to do at the start: OnBuyCarButton has already put up the spinner by the time it
  // starts the purchase.
  void PurchasingDeliverable(IDeliveryService& /*job*/) override {}
  void PurchasedDeliverable(IDeliveryService& job) override {
    if (InventoryView* view = view_.Get()) view->PurchasedDeliverable(job);
  }
  void PurchaseFailed(IDeliveryService& job, const Error& error) override {
    if (InventoryView* view = view_.Get()) view->PurchaseFailed(job, error);
  }

 private:
  Handle<InventoryView> view_;
};

}  // namespace

// A non-null spinner also means that its request is still waiting for an answer. The click
// handlers and the confirmed actions test it to refuse a second request of the same kind.
JUVActivityView* InventoryView::ClaimSpinner() const { return claimSpinner_.Get(); }
JUVActivityView* InventoryView::PurchaseSpinner() const { return purchaseSpinner_.Get(); }
JUVActivityView* InventoryView::RushSpinner() const { return rushSpinner_.Get(); }

// An empty handle comes back when the view cannot be built; HideSpinner accepts such a handle, so
// callers need no test of their own.
Handle<JUVActivityView> InventoryView::ShowSpinner() {
  auto* spinner = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
      NavigationCommander::kActivityViewClassName);
  if (!spinner) return {};
  spinner->InitWithTitle(Text(InventoryScreenTexts::LoadingKey), std::string(), false);
  spinner->ShowWithAnimation(true);
  return ObjectMap::HandleOf(spinner);
}

// The handle is taken by reference because clearing it is what ends the busy state. It is cleared
// even when the hiding is animated, so the next request need not wait for the animation.
void InventoryView::HideSpinner(Handle<JUVActivityView>& spinner, bool animated) {
  if (JUVActivityView* view = spinner.Get()) {
    if (animated) {
      view->HideWithAnimation(true);
    } else {
      view->Hide();
    }
  }
  spinner = {};
}

// The notification goes out whether or not the alert could be shown. Unlike the one for a car, it
// carries a source entry.
void InventoryView::ShowNotEnoughGems() {
  ShowNotEnough(Text(InventoryScreenTexts::NotEnoughGemsKey));
  NSNotificationCenter::DefaultCenter().PostNotification(
      InventoryScreenTexts::NotEnoughCurrencyNotification, nlohmann::ordered_json{{InventoryScreenTexts::NotEnoughCurrencySourceKey, InventoryScreenTexts::NotEnoughCurrencySourceValue}});
}

void InventoryView::ShowNotEnoughCurrencyForCar(const Car& car) {
  // The same rule that picks the purchase currency picks the word here, so the message names the
  // currency OnBuyCarButton would charge. The word is passed twice because the text has two places
  // for it.
  const std::string word = Text(CarRules::ShouldPurchaseCarWithGems(car) ? InventoryScreenTexts::GemsWordKey : InventoryScreenTexts::CashWordKey);
  ShowNotEnough(FormatPlaceholders(Text(InventoryScreenTexts::NotEnoughCurrencyKey), {word, word}));
  NSNotificationCenter::DefaultCenter().PostNotification(InventoryScreenTexts::NotEnoughCurrencyNotification);
}

// ---- Apply or claim ----------------------------------------------------------------------------

void InventoryView::OnApplyButtonClicked() {
  // A click is ignored while another modal is open or a claim is still unanswered, before any
  // sound is played.
  if (ModalOpen() || claimSpinner_.Get()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<InventoryItem> item = selectedItem_;
  // The buy-a-slot entry sits in the list like an item but cannot be applied, and nothing can be
  // applied from the overflow list.
  if (!item || item->ItemType() == Kind::InventorySlot || mode_ == kOverflowMode) return;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  UIView* content = nullptr;
  // Car pieces need no target car, since claiming them yields a car of its own. They therefore
  // skip the check for a selected car that the other kinds must pass.
  if (item->ItemType() == Kind::CarPiece) {
    auto* view = navigation.UIViewFromClassName<ClaimCarPiecesConfirmationView>(InventoryScreenTexts::ClaimConfirmationClassName);
    if (view) view->ConfigView(item);
    content = view;
  } else {
    // Only an owned car takes an item; a previewed catalogue car keeps the button disabled.
    if (!selectedCar_ || previewedCar_) return;
    auto* view = navigation.UIViewFromClassName<ApplyInventoryItemConfirmationView>(InventoryScreenTexts::ApplyConfirmationClassName);
    if (view) view->ConfigView(selectedCar_.get(), item);
    content = view;
  }
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  // The item is not captured: ClaimSelectedItem reads the selection again when OK is pressed and
  // gives up if there is none by then.
  Confirm(content, Text(InventoryScreenTexts::CancelKey), [self] {
    if (InventoryView* view = self.Get()) view->ClaimSelectedItem();
  });
}

void InventoryView::ClaimSelectedItem() {
  const std::shared_ptr<InventoryItem> item = selectedItem_;
  // The claim names the item by its position, so the index is worked out at the moment of sending.
  // A negative index means the selected item is not in the list, and nothing is sent.
  const int index = IndexOfSelected();
  if (!item || index < 0 || claimSpinner_.Get()) return;
  claimSpinner_ = ShowSpinner();
  // Only a wheel carries a size; -1 stands for none. With wheelSizes_ of 17, 18 and 19 and
  // sizeIndex_ 1 the claim sends 18, while a sizeIndex_ of 3 is past the end and sends -1.
  const int32_t size = item->ItemType() == Kind::Wheel && sizeIndex_ < static_cast<int>(wheelSizes_.size())
                           ? wheelSizes_[static_cast<size_t>(sizeIndex_)]
                           : -1;
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  // The item is captured for the success answer because the selection may have changed by the time
  // it arrives, and the item's kind decides what is shown next.
  InventoryManager::SharedInstance().ClaimItem(
      index, selectedCar_, size,
      [self, item](const nlohmann::ordered_json& reply) {
        if (InventoryView* view = self.Get()) view->OnClaimSucceeded(item, reply);
      },
      [self](const Error& /*error*/) {
        InventoryView* view = self.Get();
        if (!view) return;
        // The player sees no message: the screen shows the inventory as it now stands.
        view->HideSpinner(view->claimSpinner_, true);
        view->RefreshView();
      });
}

void InventoryView::OnClaimSucceeded(const std::shared_ptr<InventoryItem>& item, const nlohmann::ordered_json& reply) {
  HideSpinner(claimSpinner_, false);
  // Any other kind is finished with a redraw. Only car pieces go on to the alert that presents the
  // new car.
  if (item->ItemType() != Kind::CarPiece) {
    RefreshView();
    return;
  }
  // The picture and name in the alert come from the first car the pieces apply to, not from the
  // server's answer. The answer supplies only the id of the player's new car.
  const CarList cars = item->GetApplicableCars();
  auto* result = NavigationCommander::SharedInstance().UIViewFromClassName<CarClaimedResultView>(InventoryScreenTexts::ClaimedResultClassName);
  if (result && !cars.empty() && cars.front()) result->ConfigWithCar(*cars.front());
  // The id stays 0 unless the answer is an object whose claimed-car entry is itself an object. An
  // entry holding userCarID 512 gives 512; an answer that is an array or lacks the entry leaves 0,
  // which the button below treats as no car.
  int32_t userCarId = 0;
  const auto entry = reply.is_object() ? reply.find(InventoryManager::ClaimedUserCarKey) : reply.end();
  if (entry != reply.end() && entry->is_object()) userCarId = DictionaryExtension::GetInt(*entry, "userCarID");
  JUVAlertView* alert = NewAlert();
  if (!alert) {
    // Both alert buttons redraw the screen, so without an alert the redraw has to happen here or
    // the claimed pieces would stay on show.
    RefreshView();
    return;
  }
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle(
      "", result, Text(InventoryScreenTexts::UseItNowKey), Text(JUVAlertView::kConfirmCaptionKey),
      [self, userCarId](bool) {
        UserDataManager& store = UserDataManager::SharedInstance();
        // The car is made current through the store, so this works even if the screen has gone
        // meanwhile. It comes before RefreshView so that the redraw already sees the new current
        // car.
        if (const std::shared_ptr<UserCar> car = userCarId != 0 ? store.GetUserCarForUserCarID(userCarId) : nullptr) {
          store.SetCurrentUserCar(car, false);
        } else {
          JUVLog::Warning("InventoryView: the claim answer names no car to use now");
        }
        if (InventoryView* view = self.Get()) view->RefreshView();
      },
      [self](bool) {
        if (InventoryView* view = self.Get()) view->RefreshView();
      });
  alert->ShowWithAnimation(true);
}

// ---- Sell --------------------------------------------------------------------------------------

void InventoryView::OnSellButtonClicked() {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<InventoryItem> item = selectedItem_;
  if (!item || item->ItemType() == Kind::InventorySlot) return;
  UIView* content = PriceView(FormatPlaceholders(Text(InventoryScreenTexts::SellQuestionKey), {item->ListingName()}), GroupedNumber(item->ItemPrice()), false);
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  Confirm(content, Text(InventoryScreenTexts::CancelKey), [self, item] {
    InventoryView* view = self.Get();
    // The selection may have moved while the question was open. Only the very item the player was
    // asked about is sold; otherwise the OK does nothing.
    if (!view || view->selectedItem_ != item) return;
    // The index is worked out now, not when the question was put, since positions may have
    // shifted. The flag says whether it counts in the overflow list or in the ordinary inventory.
    InventoryManager::SharedInstance().SellItem(view->IndexOfSelected(), view->mode_ == kOverflowMode);
    view->RefreshView();
  });
}

// ---- Slots -------------------------------------------------------------------------------------

void InventoryView::OnUpgradeInventoryButton() {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  InventoryManager& inventory = InventoryManager::SharedInstance();
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (!user || inventory.IsAtMaxInventoryCapacityUpgrade()) return;
  const int32_t cost = inventory.CapacityUpgradeCost();
  // A balance equal to the cost is enough: with a cost of 50, 50 gems go on to the question and 49
  // lead to the not-enough alert.
  if (user->Points() < cost) {
    ShowNotEnoughGems();
    return;
  }
  // The question names the total after the purchase, not the gain: a capacity of 20 with an
  // increment of 5 asks about 25 slots.
  const int32_t slots = inventory.GetInventoryCapacity() + inventory.GetCapacityUpgradeIncrement();
  UIView* content = PriceView(FormatPlaceholders(Text(InventoryScreenTexts::SlotsQuestionKey), {GroupedNumber(slots)}), GroupedNumber(cost), true);
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  Confirm(content, Text(InventoryScreenTexts::CancelKey), [self] {
    InventoryManager& manager = InventoryManager::SharedInstance();
    // The capacity grows even if the screen has closed by now; only the redraw depends on it. The
    // index given to RefreshView is the item count, so with 12 items at 0 to 11 it is 12, the
    // place just after the last item.
    manager.IncreaseCapacity();
    if (InventoryView* view = self.Get()) view->RefreshView(static_cast<int>(manager.GetInventory().size()));
  });
}

// ---- Buy the previewed car ---------------------------------------------------------------------

void InventoryView::OnBuyCarButton() {
  if (ModalOpen() || purchaseSpinner_.Get()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  // This copy keeps the car alive and is captured below, so OK buys the car named in the question
  // even if the preview has moved on.
  const std::shared_ptr<Car> car = previewedCar_;
  if (!car) return;
  if (!CarRules::CanAfford(*car)) {
    ShowNotEnoughCurrencyForCar(*car);
    return;
  }
  // One flag decides the price shown, the icon of the question and the currency sent with the
  // purchase, so the three cannot disagree.
  const bool gems = CarRules::ShouldPurchaseCarWithGems(*car);
  const int32_t price = gems ? car->PointPriceAdjusted() : car->CoinPriceAdjusted();
  UIView* content = PriceView(FormatPlaceholders(Text(InventoryScreenTexts::BuyCarQuestionKey), {CarRules::MakeAndModel(*car)}), GroupedNumber(price), gems);
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  Confirm(
      content, Text(InventoryScreenTexts::CancelKey),
      [self, car, gems] {
        InventoryView* view = self.Get();
        // The spinner is tested again because a purchase may have started between the question and
        // the OK.
        if (!view || view->purchaseSpinner_.Get()) return;
        // The spinner and purchaseCar_ are set before the purchase starts, because the delegate's
        // answer reads the one and hides the other. An answer given at once would otherwise find
        // neither.
        view->purchaseSpinner_ = view->ShowSpinner();
        view->purchaseCar_ = car;
        // The delegate is created at the first purchase and reused by later ones. The screen holds
        // on to it in runtime_ while the store works with it.
        if (!view->runtime_.deliveryDelegate) {
          view->runtime_.deliveryDelegate = std::make_shared<InventoryDeliveryDelegate>(self);
        }
        UserDataManager::SharedInstance().PurchaseCarWithDeliveryDelegate(
            car, gems ? CurrencyNumber(CurrencyType::Gems) : CurrencyNumber(CurrencyType::Cash),
            CarRules::DefaultColor(*car), view->runtime_.deliveryDelegate, TorvikConstants::Locations::Inventory);
      },
      Text(InventoryScreenTexts::BuyKey));
}

void InventoryView::PurchasedDeliverable(IDeliveryService& /*job*/) {
  // The car remembered at the OK comes first, since the preview may have changed during the
  // request. purchaseCar_ is then cleared so that a later answer is not reported for this car.
  const std::shared_ptr<Car> car = purchaseCar_ ? purchaseCar_ : previewedCar_;
  purchaseCar_ = nullptr;
  PlayerMissionQueueService& missions = PlayerMissionQueue::Get();
  missions.QueueMissionNotification(InventoryScreenTexts::CarBoughtReport, 0, "", 0.0f, 1, car ? car->CoinPrice() : 0);
  const std::shared_ptr<UserCar> current = CurrentCar();
  if (current && current->IsBeingDelivered()) {
    missions.StartMissionQueue();
  } else {
    missions.QueueMissionNotification(InventoryScreenTexts::CarClassBoughtReport, car ? car->CarClassID() : 0, "", 0.0f, 1);
  }
  HideSpinner(purchaseSpinner_, false);
  RefreshView(IndexOfSelected());
}

void InventoryView::PurchaseFailed(IDeliveryService& /*job*/, const Error& error) {
  // The preview is left as it is, so the player can press buy again. The spinner goes before the
  // alert is built, so the buy button is freed even if no alert can be shown.
  purchaseCar_ = nullptr;
  HideSpinner(purchaseSpinner_, false);
  const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(error.IntValue());
  JUVAlertView* alert = NewAlert();
  if (!alert) return;
  // The cast picks the overload that takes a delegate; a bare nullptr would fit a callback
  // parameter just as well.
  alert->InitWithTitle(message.Title, message.Message, Text(InventoryScreenTexts::ErrorButtonKey), "",
                       static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

// ---- Rush a delivery ---------------------------------------------------------------------------

void InventoryView::OnSpeedUpDeliveryButton() {
  if (ModalOpen() || rushSpinner_.Get()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<UserCar> car = selectedCar_;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // Only a car still on its way can be rushed. The button may be pressed just as the delivery
  // ends, and then nothing is asked.
  if (!car || !user || !car->IsBeingDelivered()) return;
  const int32_t cost = BusinessExtension::UserCarBusinessExtension::DeliveryGemRushCost(*car);
  if (user->Points() < cost) {
    ShowNotEnoughGems();
    return;
  }
  // A cost of 0 passes the balance test above with an empty purse and shows the free text; a cost
  // of 30 is grouped and put into the price format.
  const std::string amount = cost != 0 ? FormatPlaceholders(InventoryScreenTexts::RushPriceFormat, {GroupedNumber(cost)}) : Text(InventoryScreenTexts::FreeKey);
  UIView* content = PriceView(Text(InventoryScreenTexts::RushQuestionKey), amount, true);
  Handle<InventoryView> self = ObjectMap::HandleOf(this);
  Confirm(content, Text(InventoryScreenTexts::RushDeclineKey), [self, car] {
    InventoryView* view = self.Get();
    if (!view || view->rushSpinner_.Get()) return;
    CarDeliveryManager& deliveries = CarDeliveryManager::SharedInstance();
    // The id is derived from the car and is the key under which the delivery manager keeps its
    // timer. The timer is looked up only now because the delivery may have finished while the
    // question was open.
    const std::string id = CarDelivery::GenerateInstallationIDFromUserInstallableOnUserCar(*car);
    if (!deliveries.DoesTimerExistForID(id)) {
      // Without a delivery timer no rush can be answered: nothing is sent and nothing waits.
      JUVLog::Warning("InventoryView: no delivery of car " + std::to_string(car->UserCarID) + " to rush");
      return;
    }
    // The spinner goes up only once a timer is known to exist, since it is the rush notification
    // that takes it down in OnCarRushDelivered.
    view->rushSpinner_ = view->ShowSpinner();
    deliveries.RushDelivery(id);
  });
}

void InventoryView::OnCarRushDelivered(const NSNotification& /*notification*/) {
  if (selectedCar_) {
    // The start date is cleared before the car is handed to the store and the screen is redrawn,
    // so both work with the changed car. The spinner is hidden outside the test, so it goes away
    // even when no car is selected any more.
    selectedCar_->PurchaseStartDate = 0;
    UserDataManager::SharedInstance().SetCurrentUserCar(selectedCar_, false);
    RefreshView(IndexOfSelected());
  }
  HideSpinner(rushSpinner_, false);
}
