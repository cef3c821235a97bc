/*
 * Carries a store purchase from the plug-in's event to the server's answer and back to the store.
 * A transaction awaiting confirmation is added to pending_, saved, and posted as ConfirmPurchase
 * once the product list, its package and a signed-in player are there. The outcome comes back as a
 * notification holding the transaction id, which marks the entry handled and, on success, finishes
 * it in the store. pending_ and its file are kept in step by saving after each change.
 * RegisterCallbacks must run for the plug-in's events to arrive and for saved entries to be
 * loaded.
 */
#include "store/app_store_connector.h"

#include <filesystem>
#include <system_error>

#include "api/vc_web_constants.h"
#include "engine/settings.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "model/store_catalogue_records.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "store/purchase_commander.h"
#include "store/store_connector_helper.h"
#include "store/store_texts.h"

using Json = nlohmann::ordered_json;

// Counts down over the whole run: a list that arrives does not refill it, only ResetForTests sets
// it back to 3.
int AppStoreConnector::ProductListRetriesLeft = 3;

namespace {

std::string S(std::string_view text) { return std::string(text); }

// The instance sits in a resettable slot rather than being a plain static object, so that
// ResetForTests can drop it and the next SharedInstance call makes a new one.
std::unique_ptr<AppStoreConnector>& ConnectorSlot() {
  static std::unique_ptr<AppStoreConnector> instance;
  return instance;
}

// Gives none both for a missing key and for a value that is not a string, so callers need no type
// check of their own.
std::optional<std::string> TextAt(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The transaction id a sync outcome names; none without a text under the key.
std::optional<std::string> OutcomeTransactionId(const NSNotification& notification) {
  if (!notification.UserInfo.is_object()) return std::nullopt;
  return TextAt(notification.UserInfo, StoreTexts::SyncTransactionIdKey);
}

// Moves an unreadable pending file (or whatever stands in its place) aside, so that the list
// saved next never replaces receipts that could not be read.
void KeepUnreadable(const std::string& reason) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(LocalStorageUtil::SharedInstance().GetRawPersistentDataPath()) / S(StoreTexts::PendingFileName);
  std::error_code ec;
  // Takes the first free number from 1 to 999: with backups 1 and 2 present the file becomes
  // number 3. Earlier backups are never written over, as each may hold receipts found nowhere
  // else.
  for (int n = 1; n < 1000; ++n) {
    const fs::path backup = file.string() + S(StoreTexts::UnreadableSuffix) + std::to_string(n);
    if (fs::exists(backup, ec)) continue;
    // Tried once only. Whether the rename works or fails, the outcome is logged and the loop ends.
    fs::rename(file, backup, ec);
    if (ec) {
      JUVLog::Error("AppStoreConnector: the pending store transactions could not be read (" + reason +
                    ") nor kept aside: " + ec.message());
    } else {
      JUVLog::Error("AppStoreConnector: the pending store transactions could not be read (" + reason +
                    "); the file is kept as " + backup.filename().string());
    }
    return;
  }
  JUVLog::Error("AppStoreConnector: the pending store transactions could not be read (" + reason +
                ") and no backup name is free");
}

}  // namespace

std::string BillingSupportStateName(BillingSupportState state) {
  switch (state) {
    case BillingSupportState::NotTested: return "NotTested";
    case BillingSupportState::Supported: return "Supported";
    case BillingSupportState::Unsupported: return "Unsupported";
  }
  return "Unknown";
}

// ---- Saved entries -----------------------------------------------------------------------------

Json AppStoreJUVTransaction::ToJson() const {
  // An entry without a transaction is written with a null here, which FromJson reads back as a
  // valid entry, so saving and loading agree.
  Json transaction = nullptr;
  if (Transaction) {
    transaction = Json{{S(StoreTexts::ProductIdentifierKey), Transaction->productIdentifier},
                       {S(StoreTexts::TransactionIdentifierKey), Transaction->transactionIdentifier},
                       {S(StoreTexts::ReceiptKey), Transaction->base64EncodedTransactionReceipt},
                       {S(StoreTexts::QuantityKey), Transaction->quantity},
                       {S(StoreTexts::TransactionStateKey), static_cast<int>(Transaction->transactionState)}};
  }
  return Json{{S(StoreTexts::EntryTransactionKey), std::move(transaction)}, {S(StoreTexts::EntryHandledKey), Handled}};
}

// Strict about what a sync cannot do without: the handled flag, product id, transaction id and
// receipt must be there with the right type, or the value is refused. Quantity and state are
// optional and keep the struct's defaults when missing or of another type.
std::optional<AppStoreJUVTransaction> AppStoreJUVTransaction::FromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  AppStoreJUVTransaction entry;
  const auto handled = value.find(StoreTexts::EntryHandledKey);
  if (handled == value.end() || !handled->is_boolean()) return std::nullopt;
  entry.Handled = handled->get<bool>();
  const auto transaction = value.find(StoreTexts::EntryTransactionKey);
  if (transaction == value.end()) return std::nullopt;
  if (transaction->is_null()) return entry;
  if (!transaction->is_object()) return std::nullopt;
  const auto product = TextAt(*transaction, StoreTexts::ProductIdentifierKey);
  const auto id = TextAt(*transaction, StoreTexts::TransactionIdentifierKey);
  const auto receipt = TextAt(*transaction, StoreTexts::ReceiptKey);
  if (!product || !id || !receipt) return std::nullopt;
  StoreKitTransaction t;
  t.productIdentifier = *product;
  t.transactionIdentifier = *id;
  t.base64EncodedTransactionReceipt = *receipt;
  if (const auto q = transaction->find(StoreTexts::QuantityKey); q != transaction->end() && q->is_number_integer()) {
    t.quantity = q->get<int>();
  }
  if (const auto s = transaction->find(StoreTexts::TransactionStateKey); s != transaction->end() && s->is_number_integer()) {
    const int state = s->get<int>();
    // The number is checked before the cast, so a value below 0 or above Deferred leaves the
    // default state instead of making an enum value that does not exist.
    if (state >= 0 && state <= static_cast<int>(StoreKitTransactionState::Deferred)) {
      t.transactionState = static_cast<StoreKitTransactionState>(state);
    }
  }
  entry.Transaction = std::move(t);
  return entry;
}

// ---- The connector -----------------------------------------------------------------------------

AppStoreConnector& AppStoreConnector::SharedInstance() {
  std::unique_ptr<AppStoreConnector>& instance = ConnectorSlot();
  if (!instance) instance.reset(new AppStoreConnector());
  return *instance;
}

void AppStoreConnector::ResetForTests() {
  // The plug-in handlers capture `this`, so they have to be removed before the instance is
  // destroyed.
  if (ConnectorSlot()) ConnectorSlot()->UnregisterCallbacks();
  ConnectorSlot().reset();
  ProductListRetriesLeft = 3;
}

AppStoreConnector::AppStoreConnector() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // The outcome observers are added here and not in RegisterCallbacks, so UnregisterCallbacks
  // leaves them in place and a server answer is still recorded after it.
  center.AddObserver<&AppStoreConnector::PurchaseProcessed>(this, StoreNotifications::StorePurchaseProcessed);
  center.AddObserver<&AppStoreConnector::PurchaseSyncFailed>(this, StoreNotifications::StorePurchaseSyncFailed);
}

std::string AppStoreConnector::ProductPrefix() {
  return Settings::GetString(S(StoreTexts::ProductPrefixSetting), S(StoreTexts::DefaultProductPrefix));
}

std::string AppStoreConnector::ProductIdentifierOf(const OrderPackage& package) {
  return ProductPrefix() + package.ITunesID();
}

void AppStoreConnector::InitializeInAppBilling() {
  if (StoreKitBinding::canMakePayments()) {
    // Set before the call, because GetInventory refuses to ask unless billing is Supported.
    billing_ = BillingSupportState::Supported;
    GetInventory();
  } else {
    billing_ = BillingSupportState::Unsupported;
  }
}

// Asks for the products of all order packages in the static data; null packages are skipped. The
// answer comes later, through ProductListReceived or ProductListRequestFailed.
void AppStoreConnector::GetInventory() {
  if (billing_ != BillingSupportState::Supported) {
    JUVLog::Warning("AppStoreConnector: no product list is asked for while billing is " +
                    BillingSupportStateName(billing_));
    return;
  }
  std::vector<std::string> ids;
  for (const std::shared_ptr<OrderPackage>& package : StaticDataManager::SharedInstance().OrderPackagesAll()) {
    if (package) ids.push_back(ProductIdentifierOf(*package));
  }
  StoreKitBinding::requestProductData(ids);
}

void AppStoreConnector::PurchaseItem(const OrderPackage& package) {
  StoreKitBinding::purchaseProduct(ProductIdentifierOf(package), 1);
}

// Connects the plug-in's events, then brings back the entries of earlier runs. Handlers come
// first, so that an event set off by the processing at the end finds them in place.
void AppStoreConnector::RegisterCallbacks() {
  StoreKitManager::autoConfirmTransactions = false;
  // Removes the handlers of an earlier call, otherwise each event would be handled twice.
  UnregisterCallbacks();
  // UnregisterCallbacks removes by position: token 0 belongs to the first event here and token 5
  // to the last. A handler added, dropped or moved must be changed there too, along with its count
  // of 6.
  tokens_ = {
      StoreKitManager::productPurchaseAwaitingConfirmationEvent.Add(
          [this](const StoreKitTransaction& t) { PurchaseAwaitingConfirmation(t); }),
      StoreKitManager::purchaseSuccessfulEvent.Add([this](const StoreKitTransaction& t) { ItemPurchased(t); }),
      StoreKitManager::purchaseCancelledEvent.Add([this](const std::string& e) { PurchaseCancelled(e); }),
      StoreKitManager::purchaseFailedEvent.Add([this](const std::string& e) { PurchaseFailed(e); }),
      StoreKitManager::productListReceivedEvent.Add(
          [this](const std::vector<StoreKitProduct>& products) { ProductListReceived(products); }),
      StoreKitManager::productListRequestFailedEvent.Add(
          [this](const std::string& e) { ProductListRequestFailed(e); }),
  };
  // The result is not used. The call stands before the processing below because that may post
  // ConfirmPurchase, which the commander takes up.
  PurchaseCommander::SharedInstance();
  LoadPendingAppStoreTransactions();
  // At a first start there is no product list yet, so this returns without syncing and
  // ProductListReceived does the work later. The check for an empty list matters, since processing
  // an empty one finishes the store's queue.
  if (!pending_.empty()) ProcessAllPendingTransactions();
}

void AppStoreConnector::UnregisterCallbacks() {
  // Empty when nothing is registered, which makes a call before RegisterCallbacks, or a second
  // call, harmless.
  if (tokens_.size() != 6) {
    tokens_.clear();
    return;
  }
  StoreKitManager::productPurchaseAwaitingConfirmationEvent.Remove(tokens_[0]);
  StoreKitManager::purchaseSuccessfulEvent.Remove(tokens_[1]);
  StoreKitManager::purchaseCancelledEvent.Remove(tokens_[2]);
  StoreKitManager::purchaseFailedEvent.Remove(tokens_[3]);
  StoreKitManager::productListReceivedEvent.Remove(tokens_[4]);
  StoreKitManager::productListRequestFailedEvent.Remove(tokens_[5]);
  tokens_.clear();
}

// The pointer leads into productList_ and holds only until the next product list replaces it.
const StoreKitProduct* AppStoreConnector::GetStorePurchaseItemByProductID(const std::string& productId) const {
  if (!productList_) return nullptr;
  for (const StoreKitProduct& product : *productList_) {
    if (product.productIdentifier == productId) return &product;
  }
  return nullptr;
}

// Describes the oldest entries as text for support, up to SupportEntriesShown of them. The receipt
// is left out, and the user id is empty when no player is signed in.
std::vector<std::string> AppStoreConnector::SimplePendingTransactionList() {
  std::vector<std::string> list;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
  const std::string userId = user ? user->UserID : std::string();
  for (const AppStoreJUVTransaction& entry : pending_) {
    if (list.size() >= static_cast<size_t>(StoreTexts::SupportEntriesShown)) break;
    // Stands in for an entry without a transaction, so its block shows default values. It has to
    // live as long as the reference below.
    const StoreKitTransaction none;
    const StoreKitTransaction& t = entry.Transaction ? *entry.Transaction : none;
    list.push_back(S(StoreTexts::SupportHeader) + "\n" + S(StoreTexts::SupportTransactionLabel) + t.transactionIdentifier + "\n" +
                   S(StoreTexts::SupportStateLabel) + StoreKitTransactionStateName(t.transactionState) + "\n" +
                   S(StoreTexts::SupportProductLabel) + t.productIdentifier + "\n" + S(StoreTexts::SupportHandledLabel) +
                   (entry.Handled ? "true" : "false") + "\n" + S(StoreTexts::SupportUserLabel) + userId);
  }
  return list;
}

// ---- Product list ------------------------------------------------------------------------------

void AppStoreConnector::ProductListReceived(const std::vector<StoreKitProduct>& products) {
  productList_ = products;
  // Entries that were waiting for price and currency can be synced from here on.
  if (!pending_.empty()) ProcessAllPendingTransactions();
}

// Asks again at once while retries are left. Starting from 3, the first three failures leave 2, 1
// and 0 and each sends a new request; the fourth only logs the error.
void AppStoreConnector::ProductListRequestFailed(const std::string& error) {
  if (ProductListRetriesLeft <= 0) {
    JUVLog::Error("AppStoreConnector: the store's product list could not be loaded: " + error);
    return;
  }
  --ProductListRetriesLeft;
  GetInventory();
}

// ---- Purchases ---------------------------------------------------------------------------------

void AppStoreConnector::PurchaseAwaitingConfirmation(const StoreKitTransaction& transaction) {
  // Added and saved as unhandled before any sync, so that a stop of the app in between does not
  // lose the receipt.
  AddPendingTransaction(AppStoreJUVTransaction{transaction, false});
  ProcessAllPendingTransactions();
}

void AppStoreConnector::AddPendingTransaction(AppStoreJUVTransaction entry) {
  if (pending_.size() >= kPruneThreshold) {
    size_t index = 0;
    // The index is captured by reference and counted up for each entry, handled or not, so it is
    // the entry's place in the old list. With 25 entries, of which 4 of the first 15 are handled,
    // 21 remain and the new one makes 22. Unhandled entries are never pruned, so the list can grow
    // past the threshold.
    std::erase_if(pending_, [&index](const AppStoreJUVTransaction& e) { return index++ < kPruneWindow && e.Handled; });
  }
  pending_.push_back(std::move(entry));
  SavePendingTransactions();
}

// Syncs each unhandled entry, not just the newest. Without a product list it does nothing, as a
// sync needs the product's price and currency; the entries wait for ProductListReceived.
void AppStoreConnector::ProcessAllPendingTransactions() {
  if (!productList_) return;
  if (pending_.empty()) {
    StoreKitBinding::finishPendingTransactions();
    return;
  }
  bool synced = false;
  // A sync may post outcomes that change the list: walk a copy of the transactions due.
  std::vector<StoreKitTransaction> due;
  for (const AppStoreJUVTransaction& entry : pending_) {
    if (entry.Transaction && !entry.Handled) due.push_back(*entry.Transaction);
  }
  for (const StoreKitTransaction& t : due) {
    SyncStorePurchase(t);
    // Set even if SyncStorePurchase gave up with a warning: the entry is still unhandled, so the
    // store's queue must stay open.
    synced = true;
  }
  // Reached with nothing due, meaning that each saved transaction has had its answer, so the
  // store's queue can be closed.
  if (!synced) StoreKitBinding::finishPendingTransactions();
}

void AppStoreConnector::ItemPurchased(const StoreKitTransaction& transaction) {
  const AppStoreJUVTransaction* entry = FindEntry(transaction.transactionIdentifier);
  // A transaction already answered is neither announced nor synced again. One that is unhandled,
  // or not in the list, goes on.
  if (entry && entry->Handled) return;
  NSNotificationCenter::DefaultCenter().PostNotification(StoreNotifications::StorePurchaseSucceeded, nullptr,
                                                         transaction);
  SyncStorePurchase(transaction);
}

// Gathers what the server needs and posts it. Each failed check returns with a warning and leaves
// the entry unhandled, so a later ProcessAllPendingTransactions tries it again, for instance once
// a player has signed in.
void AppStoreConnector::SyncStorePurchase(const StoreKitTransaction& transaction) {
  const std::string prefix = ProductPrefix();
  // Guards the substr below, which throws when its start lies past the end of the text. With a
  // prefix of 10 characters, an id of 14 leaves a store id of 4.
  if (transaction.productIdentifier.size() < prefix.size()) {
    JUVLog::Warning("AppStoreConnector: a store transaction is not synced: its product id is shorter than the prefix");
    return;
  }
  const std::shared_ptr<OrderPackage> package =
      StoreConnectorHelper::GetOrderPackageModelByProductID(transaction.productIdentifier.substr(prefix.size()));
  if (!package) {
    JUVLog::Warning("AppStoreConnector: a store transaction is not synced: no package sells its product");
    return;
  }
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) {
    JUVLog::Warning("AppStoreConnector: a store transaction is not synced: no player is signed in");
    return;
  }
  const StoreKitProduct* product = GetStorePurchaseItemByProductID(transaction.productIdentifier);
  if (!product) {
    JUVLog::Warning("AppStoreConnector: a store transaction is not synced: its product is not in the product list");
    return;
  }
  Json sync = Json::object();
  // The outcome notifications are read under this same key, which is how an answer finds its entry
  // again.
  sync[S(StoreTexts::SyncTransactionIdKey)] = transaction.transactionIdentifier;
  sync[S(StoreTexts::SyncReceiptKey)] = transaction.base64EncodedTransactionReceipt;
  sync[S(StoreTexts::SyncSignatureKey)] = nullptr;
  sync[S(VCWebKeys::UserID)] = user->UserID;
  sync[S(StoreTexts::SyncStoreKey)] = S(StoreTexts::SyncStoreName);
  sync[S(StoreTexts::SyncCurrencyCodeKey)] = product->currencyCode;
  sync[S(StoreTexts::SyncPriceKey)] = product->price;
  NSNotificationCenter::DefaultCenter().PostNotification(StoreNotifications::ConfirmPurchase, std::move(sync),
                                                         package);
}

void AppStoreConnector::PurchaseProcessed(const NSNotification& notification) {
  if (const std::optional<std::string> id = OutcomeTransactionId(notification)) FinishPurchaseTransaction(*id);
}

void AppStoreConnector::FinishPurchaseTransaction(const std::string& transactionId) {
  // Marked and saved before the store is told. If the app stops between the two steps, the next
  // start does not sync the purchase again.
  MarkHandled(transactionId);
  StoreKitBinding::finishPendingTransaction(transactionId);
}

// Only marks the entry, so that it is no longer due; unlike a success, it does not finish the
// transaction in the store.
void AppStoreConnector::PurchaseSyncFailed(const NSNotification& notification) {
  if (const std::optional<std::string> id = OutcomeTransactionId(notification)) MarkHandled(*id);
}

void AppStoreConnector::MarkHandled(const std::string& transactionId) {
  // Every entry of the transaction: the store may have reported it more than once, and an entry
  // left unhandled would be synced again at every start.
  bool changed = false;
  for (AppStoreJUVTransaction& entry : pending_) {
    if (entry.Transaction && entry.Transaction->transactionIdentifier == transactionId && !entry.Handled) {
      entry.Handled = true;
      changed = true;
    }
  }
  // An unknown id or one already handled changes nothing, so the file is not written again.
  if (changed) SavePendingTransactions();
}

void AppStoreConnector::PurchaseFailed(const std::string& error) {
  NSNotificationCenter::DefaultCenter().PostNotification(StoreNotifications::StorePurchaseFailed, nullptr, error);
}

void AppStoreConnector::PurchaseCancelled(const std::string& /*error*/) {
  NSNotificationCenter::DefaultCenter().PostNotification(StoreNotifications::StorePurchaseCancelled);
  StoreKitBinding::finishPendingTransactions();
}

// Returns the first entry with that id, or null. The pointer goes stale as soon as entries are
// added to pending_ or pruned from it.
AppStoreJUVTransaction* AppStoreConnector::FindEntry(const std::string& transactionId) {
  for (AppStoreJUVTransaction& entry : pending_) {
    if (entry.Transaction && entry.Transaction->transactionIdentifier == transactionId) return &entry;
  }
  return nullptr;
}

// ---- The saved list ----------------------------------------------------------------------------

void AppStoreConnector::SavePendingTransactions() {
  Json list = Json::array();
  for (const AppStoreJUVTransaction& entry : pending_) list.push_back(entry.ToJson());
  const std::string text = list.dump();
  // A view into `text`, not a copy, so `text` must outlive the save call.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!LocalStorageUtil::SharedInstance().SaveBinary(S(StoreTexts::PendingFileName), bytes)) {
    JUVLog::Error("AppStoreConnector: the pending store transactions could not be saved");
  }
}

// Reads the saved entries and appends them to those already in memory. A file that cannot be used
// is moved aside rather than left, because the next save writes to the same name.
void AppStoreConnector::LoadPendingAppStoreTransactions() {
  LocalStorageUtil& storage = LocalStorageUtil::SharedInstance();
  const std::string name = S(StoreTexts::PendingFileName);
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::path(storage.GetRawPersistentDataPath()) / name;
  // No file is the normal case before the first purchase, so nothing is logged.
  if (!fs::exists(file, ec)) return;
  if (!fs::is_regular_file(file, ec)) {
    KeepUnreadable("not a file");
    return;
  }
  bool failed = false;
  const std::optional<LocalStorageUtil::Bytes> bytes = storage.LoadBinary(name, &failed);
  if (!bytes) {
    // The flag tells a read error from a load that merely gave no bytes; only the error moves the
    // file aside.
    if (failed) KeepUnreadable("unreadable");
    return;
  }
  // With the last argument false, a syntax error gives a discarded value instead of an exception,
  // and the check below catches it.
  const Json list = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (list.is_discarded() || !list.is_array()) {
    KeepUnreadable(list.is_discarded() ? "not JSON" : "not a list");
    return;
  }
  std::vector<AppStoreJUVTransaction> loaded;
  bool allRead = true;
  for (const Json& value : list) {
    if (std::optional<AppStoreJUVTransaction> entry = AppStoreJUVTransaction::FromJson(value)) {
      loaded.push_back(std::move(*entry));
    } else {
      allRead = false;
    }
  }
  if (!allRead) {
    // The readable entries go on; the whole file is kept aside for the rest.
    KeepUnreadable("an entry is not a store transaction");
  }
  for (AppStoreJUVTransaction& entry : loaded) pending_.push_back(std::move(entry));
  // The file has been moved aside, so the readable entries need a new one under the usual name. Of
  // five values with one bad, four are saved here while the backup keeps all five.
  if (!allRead) SavePendingTransactions();
}
