// What every garage status bar shares in its purchase flow: the parts of the part status bar's
// view found by their fixed names, the price and currency-icon texts, the confirmation alert with
// a currency body, and the guard that keeps a second tap from starting a second purchase while the
// first one's loading view is on. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_object.h"

class GarageTextLinkTable;
class JUVAlertView;
class UIAnchor;
class UILabel;
class UISprite;
class VCGarageUpgradePartStatusBarBehavior;

namespace GaragePurchaseTexts {
// The two currency icons on an action button (the same names as the confirmation body's).
inline constexpr std::string_view CashIconSprite = "icon_cash";
inline constexpr std::string_view GemIconSprite = "icon_gem";
// The status bar's children, below its left and right views.
inline constexpr std::string_view BreadcrumbsPath = "LeftViews/Breadcrumbs";
inline constexpr std::string_view StatusLabelPath = "LeftViews/StatusLabel";
inline constexpr std::string_view PerkBadgePath = "LeftViews/PerkBadge";
inline constexpr std::string_view PerkLabelName = "PerkLabel";
inline constexpr std::string_view PriceLabelName = "PriceLabel";
inline constexpr std::string_view CurrencyIconName = "CurrencyIcon";
inline constexpr std::string_view AnchoredViewName = "AnchoredView";
}  // namespace GaragePurchaseTexts

// The parts of a part status bar that its behaviour keeps no field for; each is none when the
// view lacks it.
struct GarageStatusBarParts {
  GarageTextLinkTable* breadcrumbs = nullptr;
  UILabel* statusLabel = nullptr;
  GameObject* perkBadge = nullptr;
  UILabel* perkLabel = nullptr;
  UILabel* priceLabel = nullptr;
  UISprite* currencyIcon = nullptr;
  UIAnchor* anchor = nullptr;
  static GarageStatusBarParts Of(VCGarageUpgradePartStatusBarBehavior* bar);
};

namespace GaragePurchaseFlow {

// A price as the action buttons and the confirmation bodies write it.
std::string PriceText(int64_t amount);
// Shows the price with the gem or the cash icon on the bar's action button.
void ShowPrice(const GarageStatusBarParts& parts, int64_t amount, bool gems);
// Whether the bar's buy-button loading view is on: a purchase is under way and the action
// button's taps are ignored until the next refresh or a cancel.
bool IsLoading(VCGarageUpgradePartStatusBarBehavior* bar);

// The confirmation alert of a spend: a currency body with the amount and its icon (its
// confirmation line removed), the title, the confirm text and the cancel text. The first button
// runs onConfirm, the second onCancel. Null (after a logged error) when the body or the alert
// cannot be made; the caller then turns its loading view off.
JUVAlertView* ShowCurrencyConfirmation(const std::string& title, const std::string& amount, bool gems,
                                       const std::string& confirmText, const std::string& cancelText,
                                       std::function<void()> onConfirm, std::function<void()> onCancel);

}  // namespace GaragePurchaseFlow
