// The fixed texts of the inventory screen, its cells, its car strip and its alerts: prefab
// paths, child names the scripts reach, sprite names, localisation keys, the picture folders,
// the size suffix and the notification names it observes or posts (docs/protocol.md).
#pragma once

#include <string_view>

namespace InventoryScreenTexts {

// Prefabs, loaded from resources by name.
inline constexpr const char* ScreenPrefabPath = "Inventory/InventoryView";
inline constexpr const char* RowPrefabPath = "Inventory/InventoryRow";
inline constexpr const char* SizeCellPrefabPath = "Inventory/InventorySizeCell";
inline constexpr const char* CarCellPrefabPath = "Inventory/InventoryCarCell";
inline constexpr const char* ApplyConfirmationClassName = "ApplyInventoryItemConfirmationView";
inline constexpr const char* ClaimConfirmationClassName = "ClaimCarPiecesConfirmationView";
inline constexpr const char* ClaimedResultClassName = "CarClaimedResultView";

// Picture folders below the asset base address.
inline constexpr std::string_view ItemsFolder = "inventory/items/";
inline constexpr std::string_view CarsFolder = "inventory/cars/";

// Sprites.
inline constexpr const char* CellSelectedSprite = "inventory_cell_selected";
inline constexpr const char* CellNormalSprite = "inventory_cell_normal";
inline constexpr const char* SizeSelectedSprite = "inventory_size_selected";
inline constexpr const char* SizeNormalSprite = "inventory_size_normal";
inline constexpr const char* GemIconSprite = "icon_gem";
inline constexpr const char* CashIconSprite = "icon_cash";

// Texts of the cells: the count between two fixed strings, the size unit.
inline constexpr std::string_view CountOpen = " (";
inline constexpr std::string_view CountClose = ")";
inline constexpr std::string_view SizeSuffix = "\"";
inline constexpr std::string_view CapacitySeparator = " / ";
inline constexpr std::string_view RushPriceFormat = "{0}";

// Localisation keys ("{0}", "{1}" the values named beside each).
inline constexpr const char* TitleKey = "INVENTORY_TITLE";                    // {0} count or full text
inline constexpr const char* FullKey = "INVENTORY_FULL";
inline constexpr const char* OverflowCountKey = "INVENTORY_OVERFLOW_COUNT";   // {0} overflow items
inline constexpr const char* MoreSlotsKey = "INVENTORY_MORE_SLOTS";           // {0} slots
inline constexpr const char* BuySlotTextKey = "INVENTORY_BUY_SLOT_TEXT";      // {0} slots
inline constexpr const char* NotOwnedKey = "INVENTORY_CAR_NOT_OWNED";
inline constexpr const char* InDeliveryKey = "INVENTORY_CAR_IN_DELIVERY";
inline constexpr const char* NeedMorePiecesKey = "INVENTORY_NEED_MORE_PIECES";
inline constexpr const char* AllPiecesKey = "INVENTORY_ALL_PIECES";
inline constexpr const char* PieceProgressKey = "INVENTORY_PIECE_PROGRESS";   // {0} held, {1} needed
inline constexpr const char* BuyCarTitleKey = "INVENTORY_BUY_CAR_TITLE";      // {0} make and model
inline constexpr const char* FreeKey = "INVENTORY_FREE";
inline constexpr const char* ClaimKey = "INVENTORY_CLAIM";
inline constexpr const char* ApplyKey = "INVENTORY_APPLY";
inline constexpr const char* ApplyQuestionKey = "INVENTORY_APPLY_QUESTION";   // {0} item name
inline constexpr const char* CancelKey = "INVENTORY_CANCEL";
inline constexpr const char* LoadingKey = "INVENTORY_LOADING";
inline constexpr const char* UseItNowKey = "INVENTORY_USE_IT_NOW";
inline constexpr const char* SellQuestionKey = "INVENTORY_SELL_QUESTION";     // {0} item name
inline constexpr const char* SlotsQuestionKey = "INVENTORY_SLOTS_QUESTION";   // {0} new capacity
inline constexpr const char* BuyCarQuestionKey = "INVENTORY_BUY_CAR_QUESTION";  // {0} make and model
inline constexpr const char* BuyKey = "INVENTORY_BUY";
inline constexpr const char* RushQuestionKey = "INVENTORY_RUSH_QUESTION";
inline constexpr const char* RushDeclineKey = "INVENTORY_RUSH_DECLINE";
inline constexpr const char* NotEnoughGemsKey = "INVENTORY_NOT_ENOUGH_GEMS";
inline constexpr const char* NotEnoughCurrencyKey = "INVENTORY_NOT_ENOUGH_CURRENCY";  // {0}, {1} currency
inline constexpr const char* GemsWordKey = "INVENTORY_CURRENCY_GEMS";
inline constexpr const char* CashWordKey = "INVENTORY_CURRENCY_CASH";
inline constexpr const char* ErrorButtonKey = "INVENTORY_ERROR_OK";
// Button titles: the overflow's, more slots', the car detail's and find more's.
inline constexpr const char* OverflowButtonKey = "INVENTORY_OVERFLOW_BUTTON";
inline constexpr const char* UpgradeButtonKey = "INVENTORY_MORE_SLOTS_BUTTON";
inline constexpr const char* FindMoreButtonKey = "INVENTORY_FIND_MORE";
inline constexpr const char* CarDetailButtonKey = "INVENTORY_CAR_DETAIL";

// The screens it opens by class name.
inline constexpr const char* CurrencyControllerClassName = "CurrencyController";

// Notifications, under their posters' names.
inline constexpr std::string_view CarLoadedNotification = "CarLoadedNotification";
inline constexpr std::string_view CarDeliveredNotification = "CarDeliveredNotification";
inline constexpr std::string_view CarRushDeliveredNotification = "CarRushDeliveredNotification";
inline constexpr std::string_view TurfWarAutoClaimStartedNotification = "TurfWarAutoClaimStartedNotification";
inline constexpr std::string_view TurfWarAutoClaimFinishedNotification = "TurfWarAutoClaimFinishedNotification";
inline constexpr std::string_view NotEnoughCurrencyNotification = "NotEnoughCurrencyNotification";
// The one entry of the not-enough notification of a slot purchase or a rush.
inline constexpr const char* NotEnoughCurrencySourceKey = "source";
inline constexpr const char* NotEnoughCurrencySourceValue = "inventory";

// The mission reports of a car bought here.
inline constexpr const char* CarBoughtReport = "InventoryCarPurchased";
inline constexpr const char* CarClassBoughtReport = "InventoryCarClassPurchased";

}  // namespace InventoryScreenTexts
