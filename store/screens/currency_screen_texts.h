// The names, keys, icons and localisation keys of the currency screens.
#pragma once

#include "store/ads/ad_texts.h"

namespace CurrencyScreenTexts {
inline constexpr const char* HubClassName = "CurrencyController";
inline constexpr const char* ListClassName = "BuyCurrencyController";
inline constexpr const char* FreeClassName = "FreeCurrencyController";
inline constexpr const char* VideoClassName = "VideoAdsController";
inline constexpr const char* CellPrefabPath = "Store/CurrencyCell";
// Screen data keys.
inline constexpr const char* ShowBackKey = "showBack";
inline constexpr const char* ShowCloseKey = "showClose";
inline constexpr const char* CurrencyTypeKey = "type";
inline constexpr const char* PayoutTypeKey = "payoutType";
inline constexpr const char* VideoFirstFlagKey = "fromStore";
inline constexpr const char* VideoSecondFlagKey = "showClose";
// Posted when the hub is closed (not when it goes back).
inline constexpr const char* ClosedNotification = "CurrencyScreenClosedNotification";
// Icons: the folder, its two sub-folders, the hub's three and the cells' prefixes.
inline constexpr const char* IconFolder = "Textures/Store/";
inline constexpr const char* NormalIconFolder = "Normal/";
inline constexpr const char* LowMemoryIconFolder = "Low/";
inline constexpr const char* HubCashIcon = "hub_cash";
inline constexpr const char* HubGemsIcon = "hub_gems";
inline constexpr const char* HubBoxIcon = "hub_box";
inline constexpr const char* CashIconPrefix = "cash_";
inline constexpr const char* GemIconPrefix = "gems_";
inline constexpr int IconsPerCurrency = 8;
inline constexpr const char* CashSprite = "icon_cash";
inline constexpr const char* GemSprite = "icon_gem";
inline constexpr const char* OfferWallCurrency = AdTexts::VirtualCurrencyName;
// Localisation keys.
inline constexpr const char* StoreTitleKey = "STORE_TITLE";
inline constexpr const char* CashTitleKey = "STORE_CASH_TITLE";
inline constexpr const char* GemTitleKey = "STORE_GEMS_TITLE";
// The hub's other button titles.
inline constexpr const char* MysteryBoxButtonKey = "STORE_MYSTERY_BOXES";
inline constexpr const char* WatchVideoButtonKey = "STORE_WATCH_VIDEOS";
inline constexpr const char* SpecialOffersButtonKey = "STORE_SPECIAL_OFFERS";
inline constexpr const char* SaleBadgeKey = "STORE_SALE_BADGE";  // "+{0}%"
inline constexpr const char* DefaultPriceKey = "STORE_DEFAULT_PRICE";
inline constexpr const char* NoFreeOffersKey = "STORE_NO_FREE_OFFERS";
inline constexpr const char* NoVideoKey = "STORE_NO_VIDEO";
}  // namespace CurrencyScreenTexts
