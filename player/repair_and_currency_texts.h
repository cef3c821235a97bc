// Fixed texts of the engine repairs, the daily counters and the currency checks of the player
// store: notification names, counter keys, localisation keys and the banner's identifier and
// category. Their values are listed in docs/protocol.md.
#pragma once

#include <string_view>

namespace RepairTexts {
inline constexpr std::string_view EngineRepairStartedNotification =
    "EngineRepairStartedNotification";
inline constexpr std::string_view EngineRepairCompletedNotification =
    "EngineRepairCompletedNotification";
inline constexpr std::string_view CompletedBreadcrumb = "UserDataManager.RepairCompleted";
// "{0}" is the car's make and model.
inline constexpr std::string_view BannerTitleKey = "REPAIR_COMPLETED_TITLE";
inline constexpr std::string_view BannerTextKey = "REPAIR_COMPLETED_TEXT";
// "{0}" is the car's UserCarID.
inline constexpr std::string_view BannerIdentifierFormat = "engine-repair-{0}";
// Shared with the car deliveries' banners.
inline constexpr std::string_view BannerCategory = "garage";
}  // namespace RepairTexts

namespace DailyCounterKeys {
inline constexpr std::string_view PinkSlips = "pinkSlipsWon";
inline constexpr std::string_view PerfectLaunches = "perfectLaunches";
}  // namespace DailyCounterKeys

namespace CurrencyTexts {
inline constexpr std::string_view NotEnoughCurrencyNotification = "NotEnoughCurrencyNotification";
// The one entry of the balance check's notification.
inline constexpr std::string_view NotificationSourceKey = "source";
inline constexpr std::string_view NotificationSourceText = "balanceCheck";
}  // namespace CurrencyTexts
