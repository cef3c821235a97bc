// Fixed texts of the real-money store: notification names, the store sync dictionary's keys, the
// saved pending-transactions file, the support text's labels, the reply keys the purchase
// commander reads, the localisation keys and the settings. Listed in docs/protocol.md.
#pragma once

#include <string_view>

namespace StoreNotifications {
inline constexpr std::string_view ConfirmPurchase = "ConfirmPurchaseNotification";
inline constexpr std::string_view StorePurchaseSucceeded = "StorePurchaseSucceededNotification";
inline constexpr std::string_view StorePurchaseFailed = "StorePurchaseFailedNotification";
inline constexpr std::string_view StorePurchaseCancelled = "StorePurchaseCancelledNotification";
inline constexpr std::string_view StorePurchaseProcessed = "StorePurchaseProcessedNotification";
inline constexpr std::string_view StorePurchaseSyncFailed = "StorePurchaseSyncFailedNotification";
inline constexpr std::string_view StoreUserIDReceived = "StoreUserIDReceivedNotification";
}  // namespace StoreNotifications

namespace StoreTexts {
// Settings (none is logged).
inline constexpr std::string_view ProductPrefixSetting = "store.product_prefix";
inline constexpr std::string_view DefaultProductPrefix = "vc.";
inline constexpr std::string_view AdXClientIdSetting = "adx.client_id";
inline constexpr std::string_view StandInCurrencySetting = "store.stand_in.currency";

// The engine object of the store's component.
inline constexpr std::string_view ManagerObjectName = "InAppPurchaseManager";

// The saved list of store transactions (uncompressed JSON) and the name an unreadable one is
// kept under ("<file>.unreadable-<n>").
inline constexpr std::string_view PendingFileName = "store_pending_transactions.json";
inline constexpr std::string_view UnreadableSuffix = ".unreadable-";
inline constexpr std::string_view EntryTransactionKey = "Transaction";
inline constexpr std::string_view EntryHandledKey = "Handled";
inline constexpr std::string_view ProductIdentifierKey = "productIdentifier";
inline constexpr std::string_view TransactionIdentifierKey = "transactionIdentifier";
inline constexpr std::string_view ReceiptKey = "base64EncodedTransactionReceipt";
inline constexpr std::string_view QuantityKey = "quantity";
inline constexpr std::string_view TransactionStateKey = "transactionState";

// The store sync dictionary, in its order (the user id under the requests' own key).
inline constexpr std::string_view SyncTransactionIdKey = "transactionID";
inline constexpr std::string_view SyncReceiptKey = "receiptData";
inline constexpr std::string_view SyncSignatureKey = "signature";
inline constexpr std::string_view SyncStoreKey = "store";
inline constexpr std::string_view SyncStoreName = "appstore";
inline constexpr std::string_view SyncCurrencyCodeKey = "currencyCode";
inline constexpr std::string_view SyncPriceKey = "price";

// Replies and notifications the commander reads.
inline constexpr std::string_view ReplyPendingKey = "pending";
inline constexpr std::string_view ReplySalesKey = "sales";
inline constexpr std::string_view ErrorEntryKey = "error";
// The server's answer for a transaction it has already processed: finished without a grant.
inline constexpr int ProcessedWithoutGrantCode = 203;

// The purchase event of the install-attribution plug-in.
inline constexpr std::string_view AdXPurchaseEventName = "Sale";

// The help desk's support text, one per pending entry.
inline constexpr std::string_view SupportHeader = "Store transaction";
inline constexpr std::string_view SupportTransactionLabel = "Transaction ID: ";
inline constexpr std::string_view SupportStateLabel = "State: ";
inline constexpr std::string_view SupportProductLabel = "Product ID: ";
inline constexpr std::string_view SupportHandledLabel = "Handled: ";
inline constexpr std::string_view SupportUserLabel = "User ID: ";
inline constexpr int SupportEntriesShown = 32;

// Localisation keys.
inline constexpr std::string_view FailedTitleKey = "STORE_PURCHASE_FAILED_TITLE";
inline constexpr std::string_view FailedMessageKey = "STORE_PURCHASE_FAILED_MESSAGE";
inline constexpr std::string_view PendingTitleKey = "STORE_PURCHASE_PENDING_TITLE";
inline constexpr std::string_view PendingMessageKey = "STORE_PURCHASE_PENDING_MESSAGE";
inline constexpr std::string_view CompleteKey = "STORE_PURCHASE_COMPLETE";
}  // namespace StoreTexts
