/*
 * Carries a purchase from the store's notification through the server check to the grant, the
 * alerts and the closing notification. The first SharedInstance call constructs the commander, and
 * the constructor registers its observers. ConfirmPurchase sends the receipt, and the answer comes
 * back to Verified or Refused with the same package and sync data. Those two decide whether the
 * purchase is granted, left waiting or reported as failed. The closing notifications carry the
 * sync data on, so listeners can tell which purchase is meant.
 */
#include "store/purchase_commander.h"

#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "app/analytics/kontagent_helper.h"
#include "engine/settings.h"
#include "foundation/error.h"
#include "foundation/juv_log.h"
#include "engine/localization.h"
#include "foundation/utilities.h"
#include "model/store_catalogue_records.h"
#include "platform/adx_tracking.h"
#include "player/player_store_prompts.h"
#include "player/user_data_manager.h"
#include "store/in_app_purchase_manager.h"
#include "store/store_screen_parts.h"
#include "store/store_texts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"

using Json = nlohmann::ordered_json;

namespace {

std::string Str(std::string_view text) { return std::string(text); }
using StoreScreenParts::Text;

// Hands out the pointer itself by reference, so that SharedInstance can fill it and ResetForTests
// can empty it.
std::unique_ptr<PurchaseCommander>& Instance() {
  static std::unique_ptr<PurchaseCommander> instance;
  return instance;
}

// A missing key or a value that is not a string gives an empty text. A price sent as the number
// 4.99 would also come out empty.
std::string EntryText(const Json& sync, std::string_view key) {
  if (!sync.is_object()) return {};
  const auto it = sync.find(key);
  return it != sync.end() && it->is_string() ? it->get<std::string>() : std::string();
}

JUVAlertView* MakePurchaseAlert() {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) JUVLog::Error("PurchaseCommander: the alert could not be made");
  return alert;
}

}  // namespace

PurchaseCommander& PurchaseCommander::SharedInstance() {
  std::unique_ptr<PurchaseCommander>& instance = Instance();
  // The constructor is private, so make_unique could not be used. The pointer is set only after
  // the constructor returns; Init must therefore not call SharedInstance, which would start
  // constructing a second commander.
  if (!instance) instance.reset(new PurchaseCommander());
  return *instance;
}

void PurchaseCommander::ResetForTests() { Instance().reset(); }

void PurchaseCommander::Init() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&PurchaseCommander::ConfirmPurchase>(this, StoreNotifications::ConfirmPurchase);
  center.AddObserver<&PurchaseCommander::HideActivityView>(this, StoreNotifications::StorePurchaseSucceeded);
  // The handler for a cancelled purchase is empty, so a player who backs out sees no alert from
  // here.
  center.AddObserver<&PurchaseCommander::HandleUserCancelled>(this, StoreNotifications::StorePurchaseCancelled);
  center.AddObserver<&PurchaseCommander::HandlePurchaseFailed>(this, StoreNotifications::StorePurchaseFailed);
  center.AddObserver<&PurchaseCommander::IAPUserIDReceived>(this, StoreNotifications::StoreUserIDReceived);
}

void PurchaseCommander::AttemptPurchaseOrderPackage(const OrderPackage& package) {
  InAppPurchaseManager::SharedInstance().PurchaseItem(package);
}

// Coins win when both are set: 500 coins and 20 points start from 500, while 0 coins and 20 points
// start from 20. Without a sale percentage the optional is passed on empty.
int64_t PurchaseCommander::ShownAmount(const OrderPackage& package, const std::optional<int32_t>& salePercent) {
  return SaleRaisedAmount(package.Coins > 0 ? package.Coins : package.Points, salePercent);
}

void PurchaseCommander::ConfirmPurchase(const NSNotification& notification) {
  // The pointer form of any_cast gives null for another type instead of throwing. The type must
  // match exactly: a shared pointer to a const package would be taken as no package.
  const auto* object = std::any_cast<std::shared_ptr<OrderPackage>>(&notification.ExtraInfo);
  if (!object || !*object) {
    // Raised here, not by the server: the entry stays to be synced again.
    JUVLog::Warning("PurchaseCommander: a purchase to confirm carries no package; it waits for the next sync");
    ShowPurchasePendingMessage("");
    return;
  }
  const std::shared_ptr<OrderPackage> package = *object;
  const Json sync = notification.UserInfo;
  // Both callbacks own copies of the package pointer and the sync data, because the notification
  // may be gone when the reply comes. They look the commander up again instead of capturing this,
  // so a reply after a reset still finds a live one.
  VCWebRequests::SyncInAppPurchase(
      *package, sync,
      [package, sync](const Json& reply) { PurchaseCommander::SharedInstance().Verified(package, sync, reply); },
      [package, sync](const Error& error) { PurchaseCommander::SharedInstance().Refused(package, sync, error); });
}

void PurchaseCommander::Verified(const std::shared_ptr<OrderPackage>& package, const Json& sync, const Json& reply) {
  if (!reply.is_object()) {
    JUVLog::Warning("PurchaseCommander: the purchase reply is not a dictionary; it waits for the next sync");
    ShowPurchasePendingMessage("");
    return;
  }
  // The key's presence decides, whatever its value. A pending purchase is not granted here, but
  // the sales refresh, the tracking and the notification below run for it as well.
  if (reply.contains(StoreTexts::ReplyPendingKey)) {
    ShowPurchasePendingMessage("");
  } else {
    UserDataManager::SharedInstance().PurchaseStoreOrderPackage(*package);
    // Has to run before the sales are cleared below: it looks up the package's sale to work out
    // the amount, and without that sale the alert would show the plain amount.
    ShowGranted(*package);
  }
  VCSalesService& sales = ServiceSlot<VCSalesService>::Get();
  // The reply's list replaces the currency sales instead of adding to them. A reply without a
  // usable list leaves none.
  sales.ClearAllCurrencySales();
  if (const auto it = reply.find(StoreTexts::ReplySalesKey); it != reply.end() && it->is_array() && !it->empty()) {
    bool allDictionaries = true;
    // One entry that is not a dictionary discards the whole list, while ProcessSales by itself
    // would just skip that entry.
    for (const Json& sale : *it) allDictionaries = allDictionaries && sale.is_object();
    if (allDictionaries) sales.ProcessSales(*it);
  }
  AdXTracking::SendAdXEvent(Settings::GetString(Str(StoreTexts::AdXClientIdSetting), ""), Str(StoreTexts::AdXPurchaseEventName),
                            EntryText(sync, StoreTexts::SyncPriceKey), EntryText(sync, StoreTexts::SyncCurrencyCodeKey));
  KontagentHelper::customEventIAPSuccess(*package);
  // Posted last, after the grant, because this is the signal on which the connector may finish the
  // store transaction.
  NSNotificationCenter::DefaultCenter().PostNotification(StoreNotifications::StorePurchaseProcessed, sync, package);
}

void PurchaseCommander::Refused(const std::shared_ptr<OrderPackage>& package, const Json& sync, const Error& error) {
  // This code closes the purchase as processed, but with no grant and no alert.
  if (error.IntValue() == StoreTexts::ProcessedWithoutGrantCode) {
    NSNotificationCenter::DefaultCenter().PostNotification(StoreNotifications::StorePurchaseProcessed, sync, package);
    return;
  }
  if (error.IntValue() < 0) {
    // The server never answered: not a refusal. The store transaction stays open and the entry
    // is synced again with the next pass over the pending list.
    JUVLog::Warning("PurchaseCommander: the purchase could not reach the server (code " +
                    std::to_string(error.IntValue()) + "); it waits for the next sync");
    ShowPurchasePendingMessage("");
    return;
  }
  // What remains are the server's own refusals: the connector is told and the player sees the
  // failure alert.
  NSNotificationCenter::DefaultCenter().PostNotification(StoreNotifications::StorePurchaseSyncFailed, sync, error);
  ShowPurchaseFailedMessage("");
}

void PurchaseCommander::ShowGranted(const OrderPackage& package) {
  const std::optional<int32_t> sale = PackageSales::Get().SaleValueForCurrencyPackageID(package.OrderPackageID());
  const bool gems = package.Points > 0;
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  auto* body = nav.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  if (!body) {
    JUVLog::Error("PurchaseCommander: the purchase confirmation could not be made");
    return;
  }
  body->InitWithFrame(Text(StoreTexts::CompleteKey), UtilityFunctions::FormatNumber(ShownAmount(package, sale)), gems);
  JUVAlertView* alert = MakePurchaseAlert();
  if (!alert) {
    // The body was made before the alert that should have taken it in, so it is destroyed here or
    // it would be left behind.
    GameObject::Destroy(body->gameObject());
    return;
  }
  alert->InitWithTitle("", body, Text(CommonTexts::kOkKey), "", AlertCallback{}, AlertCallback{});
  alert->SuccessNotice = Text(StoreTexts::CompleteKey) + " " + UtilityFunctions::FormatNumber(ShownAmount(package, sale));
  alert->ShowWithAnimation(false);
}

void PurchaseCommander::HandlePurchaseFailed(const NSNotification& notification) {
  const auto* text = std::any_cast<std::string>(&notification.ExtraInfo);
  ShowPurchaseFailedMessage(text ? *text : std::string());
}

void PurchaseCommander::HideActivityView(const NSNotification& notification) {
  // The success notification can still carry an error entry; in that case the failure alert is
  // shown. The nullptr argument selects the overload that takes an Error pointer.
  if (notification.UserInfo.is_object() && notification.UserInfo.contains(StoreTexts::ErrorEntryKey)) {
    ShowPurchaseFailedMessage(nullptr);
  }
}

void PurchaseCommander::ShowPurchaseFailedMessage(const Error* error) {
  ShowPurchaseFailedMessage(error ? error->LocalizedDescription() : std::string());
}

void PurchaseCommander::ShowPurchaseFailedMessage(const std::string& /*text*/) {
  // The store's or the server's own words are not shown.
  JUVAlertView* alert = MakePurchaseAlert();
  if (!alert) return;
  // The typed null picks the overload that takes a delegate; nobody is told when the alert closes.
  alert->InitWithTitle(Text(StoreTexts::FailedTitleKey), Text(StoreTexts::FailedMessageKey), Text(CommonTexts::kOkKey), "",
                       static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

// An empty message selects the standard pending text, which is what the calls in this class pass.
void PurchaseCommander::ShowPurchasePendingMessage(const std::string& message) {
  JUVAlertView* alert = MakePurchaseAlert();
  if (!alert) return;
  alert->InitWithTitle(Text(StoreTexts::PendingTitleKey), message.empty() ? Text(StoreTexts::PendingMessageKey) : message,
                       Text(CommonTexts::kOkKey), "", static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

// Sent once per notification with empty handlers: a failure is neither shown nor retried here.
void PurchaseCommander::IAPUserIDReceived(const NSNotification& notification) {
  VCWebRequests::SendIAPUserID(notification.UserInfo, [](const Json&) {}, [](const Error&) {});
}
