// The fixed texts of the mechanic boosts: notification names, the Facebook markers and Graph
// path, the reply keys of the gifting operations, the metrics keys, the preference prefix of the
// last-ask times, class and prefab names and the localisation keys. Listed in docs/protocol.md;
// the double reads the same reply keys.
#pragma once

#include <string_view>

namespace BoostTexts {
// Notifications (no payload).
inline constexpr std::string_view BoostGiftOperationFinishedNotification = "BoostGiftOperationFinishedNotification";
inline constexpr std::string_view BoostAppRequestsLoadedNotification = "BoostAppRequestsLoadedNotification";
// The Facebook log-in's two notifications (the social services post them).
inline constexpr std::string_view FacebookLoggedInNotification = "FacebookLoggedInNotification";
inline constexpr std::string_view FacebookLogInFailedNotification = "FacebookLogInFailedNotification";

// App requests: the markers in their data (the social services' request reader looks for the
// same ones), the Graph path of the player's pending requests and the Graph entry names.
inline constexpr std::string_view GiftMarker = "boost_gift";
inline constexpr std::string_view AskMarker = "boost_request";
inline constexpr std::string_view AppRequestsPath = "/me/apprequests";
inline constexpr std::string_view GraphData = "data";
inline constexpr std::string_view GraphId = "id";
inline constexpr std::string_view GraphFrom = "from";
// The dialog's result keys.
inline constexpr std::string_view CancelledKey = "cancelled";
inline constexpr std::string_view RequestKey = "request";
// The dialog's action types.
inline constexpr std::string_view SendActionType = "send";
inline constexpr std::string_view AskActionType = "askfor";

// Reply keys of the gifting operations and the package purchase, applied in this order.
inline constexpr std::string_view BoostLeftKey = "boostLeft";
inline constexpr std::string_view GiftsReceivedInWindowKey = "numberOfGiftReceived";
inline constexpr std::string_view WindowStartKey = "dateOfGiftReceived";
inline constexpr std::string_view PointsKey = "points";
// The cash balance, which a package bought for cash carries.
inline constexpr std::string_view CoinsKey = "coins";
inline constexpr std::string_view GiftsReceivedKey = "giftsReceived";
inline constexpr std::string_view GiftsSentKey = "giftsSent";
inline constexpr std::string_view SendResultKey = "sendResult";
// The list of the friend-list reply.
inline constexpr std::string_view FriendsListKey = "friends";

// The ask's metrics event.
inline constexpr std::string_view MetricsName = "boost_ask";
inline constexpr std::string_view MetricsKey = "metrics";
inline constexpr std::string_view MetricsEventKey = "event";
inline constexpr std::string_view MetricsEventValue = "boost_ask";
inline constexpr std::string_view MetricsUsersKey = "users";
inline constexpr std::string_view MetricsSeparator = ",";

// Log prefixes.
inline constexpr std::string_view SendLogPrefix = "MechanicBoostManager: the boost send failed: ";
inline constexpr std::string_view OperationLogPrefix = "MechanicBoostManager: the gifting operation failed: ";

// Preference key prefix of the last ask per friend (+ the friend's user id); the value is the
// decimal text of 100 ns ticks since 0001-01-01 UTC.
inline constexpr std::string_view LastAskPrefix = "BoostLastAsk_";

// Class and prefab names, and the open-data key of the list mode.
inline constexpr const char* MechanicBoostViewClass = "MechanicBoostView";
inline constexpr const char* MechanicBoostViewPath = "Prefabs/Boosts/MechanicBoostView";
inline constexpr const char* BoostCellViewResource = "BoostCellViewResource";
inline constexpr const char* FreeBoostCellViewResource = "FreeBoostCellViewResource";
inline constexpr const char* InviteFacebookFriendsViewClass = "InviteFacebookFriendsView";
inline constexpr const char* ListModeKey = "BoostListMode";

// Sprites.
inline constexpr const char* GemSprite = "icon_gem";
inline constexpr const char* CashSprite = "icon_cash";
inline constexpr const char* ToggleOnSprite = "boost_toggle_on";
inline constexpr const char* ToggleOffSprite = "boost_toggle_off";
inline constexpr const char* GetBoostsSprite = "boost_header_get";
inline constexpr const char* GetBoostsLowMemorySprite = "boost_header_get_low";
inline constexpr const char* FreeBoostsSprite = "boost_header_free";
inline constexpr const char* FreeBoostsLowMemorySprite = "boost_header_free_low";

// Localisation keys. "{0}" in: the error-code message (the code), the could-not-send-to-friend
// message (the name), the no-boosts, limit and boosts-left texts (the number), the buy-package
// title (the package text), the package texts (the quantity).
inline constexpr const char* PackageBoughtKey = "BOOST_PACKAGE_BOUGHT";
inline constexpr const char* GiftLimitKey = "BOOST_GIFT_LIMIT_REACHED";
inline constexpr const char* GiftingFailedTitleKey = "BOOST_GIFTING_FAILED_TITLE";
inline constexpr const char* ErrorCodeMessageKey = "BOOST_GIFTING_FAILED_CODE";
inline constexpr const char* GenericFailureKey = "BOOST_GIFTING_FAILED";
inline constexpr const char* CouldNotSendKey = "BOOST_COULD_NOT_SEND";
inline constexpr const char* CouldNotSendToFriendKey = "BOOST_COULD_NOT_SEND_TO_FRIEND";
inline constexpr const char* SentSeveralKey = "BOOST_SENT_SEVERAL";
inline constexpr const char* SentOneKey = "BOOST_SENT_ONE";
inline constexpr const char* AskedSeveralKey = "BOOST_ASKED_SEVERAL";
inline constexpr const char* AskedOneKey = "BOOST_ASKED_ONE";
inline constexpr const char* AcceptedAndThankedKey = "BOOST_ACCEPTED_AND_THANKED";
inline constexpr const char* AcceptedKey = "BOOST_ACCEPTED";
inline constexpr const char* AllAcceptedKey = "BOOST_ALL_ACCEPTED";
inline constexpr const char* SendMessageKey = "BOOST_SEND_MESSAGE";
inline constexpr const char* SendTitleKey = "BOOST_SEND_TITLE";
inline constexpr const char* AskMessageKey = "BOOST_ASK_MESSAGE";
inline constexpr const char* AskTitleKey = "BOOST_ASK_TITLE";
inline constexpr const char* RequestsTitleKey = "BOOST_REQUESTS_TITLE";
inline constexpr const char* RequestsMessageKey = "BOOST_REQUESTS_MESSAGE";
inline constexpr const char* LimitTextKey = "BOOST_LIMIT_TEXT";
inline constexpr const char* BoostsLeftKey = "BOOST_BOOSTS_LEFT";
inline constexpr const char* NoBoostsKey = "BOOST_NO_BOOSTS";
inline constexpr const char* BoostsTitleKey = "BOOST_TITLE";
inline constexpr const char* FreeBoostsTitleKey = "BOOST_FREE_TITLE";
inline constexpr const char* ToggleOnKey = "BOOST_TOGGLE_ON";
inline constexpr const char* ToggleOffKey = "BOOST_TOGGLE_OFF";
inline constexpr const char* ConnectFacebookKey = "BOOST_CONNECT_FACEBOOK";
inline constexpr const char* CancelKey = "BOOST_CANCEL";
inline constexpr const char* LoadingKey = "BOOST_LOADING";
inline constexpr const char* NotEnoughGemsKey = "BOOST_NOT_ENOUGH_GEMS";
// The screen's tab and close titles.
inline constexpr const char* GetTabKey = "BOOST_GET_TAB";
inline constexpr const char* FreeTabKey = "BOOST_FREE_TAB";
inline constexpr const char* CloseButtonKey = "BOOST_CLOSE";
// The free tab's buttons: the side panel's send, ask and answer-requests, and a gift row's
// accept, accept-and-thank and accept-all.
inline constexpr const char* SendButtonKey = "BOOST_SEND_BUTTON";
inline constexpr const char* AskButtonKey = "BOOST_ASK_BUTTON";
inline constexpr const char* RequestsButtonKey = "BOOST_REQUESTS_BUTTON";
inline constexpr const char* AcceptButtonKey = "BOOST_ACCEPT_BUTTON";
inline constexpr const char* AcceptAndThankButtonKey = "BOOST_ACCEPT_AND_THANK_BUTTON";
inline constexpr const char* AcceptAllButtonKey = "BOOST_ACCEPT_ALL_BUTTON";
inline constexpr const char* BuyPackageKey = "BOOST_BUY_PACKAGE";
inline constexpr const char* PackageOneKey = "BOOST_PACKAGE_ONE";
inline constexpr const char* PackageSeveralKey = "BOOST_PACKAGE_SEVERAL";
inline constexpr const char* BuyKey = "BOOST_BUY";
inline constexpr const char* CurrencyControllerClass = "CurrencyController";
// The countdown's separator between hours, minutes and seconds.
inline constexpr std::string_view CountdownSeparator = ":";
}  // namespace BoostTexts
