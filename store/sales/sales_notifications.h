// What the sales manager posts after applying a list of sale records.
#pragma once

#include <string_view>

namespace SalesNotifications {
inline constexpr std::string_view CurrencySalesChanged = "CurrencySalesChangedNotification";
inline constexpr std::string_view MysteryBoxSalesChanged = "MysteryBoxSalesChangedNotification";
// Object: the last car sale added (std::shared_ptr<IJUVSale>).
inline constexpr std::string_view CarSaleAdded = "CarSaleAddedNotification";
}  // namespace SalesNotifications
