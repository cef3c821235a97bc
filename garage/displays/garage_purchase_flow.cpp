/*
 * Finds the widgets inside a part status bar, writes prices into them and puts up the currency
 * confirmation alert. GarageStatusBarParts::Of resolves the widgets by path, and ShowPrice then
 * works on the result, so a caller looks them up once and passes them on. The confirmation is
 * built from two views, a body with the amount and an alert around it, and a null result tells the
 * caller that neither callback will run.
 */
#include "garage/displays/garage_purchase_flow.h"

#include <string>
#include <utility>

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "foundation/utilities.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_status_bars.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"

namespace {

Transform* ChildOf(GameObject* object, std::string_view name) {
  return object ? object->transform()->Find(std::string(name)) : nullptr;
}

}  // namespace

// Each lookup stands alone: a widget missing from the bar leaves just its own field unset, so
// users of the result check the fields one by one. Nothing is cached between calls.
GarageStatusBarParts GarageStatusBarParts::Of(VCGarageUpgradePartStatusBarBehavior* bar) {
  GarageStatusBarParts parts;
  if (!bar) return parts;
  Transform* root = bar->transform();
  parts.breadcrumbs = GarageDisplayHelpers::Named<GarageTextLinkTable>(root, GaragePurchaseTexts::BreadcrumbsPath);
  parts.statusLabel = GarageDisplayHelpers::Named<UILabel>(root, GaragePurchaseTexts::StatusLabelPath);
  // The perk label is searched for below the badge, so without a badge there is no label either.
  if (Transform* badge = root->Find(std::string(GaragePurchaseTexts::PerkBadgePath))) {
    parts.perkBadge = badge->gameObject();
    parts.perkLabel = GarageDisplayHelpers::Named<UILabel>(badge, GaragePurchaseTexts::PerkLabelName);
  }
  // The price label and currency icon are children of the action button, so they are found only
  // when the bar has one and they show and hide along with it.
  if (UIEventButton* action = bar->actionButton.Get()) {
    parts.priceLabel = GarageDisplayHelpers::Named<UILabel>(action->transform(), GaragePurchaseTexts::PriceLabelName);
    parts.currencyIcon = GarageDisplayHelpers::Named<UISprite>(action->transform(), GaragePurchaseTexts::CurrencyIconName);
  }
  if (Transform* anchored = ChildOf(bar->gameObject(), GaragePurchaseTexts::AnchoredViewName))
    parts.anchor = anchored->gameObject()->GetComponent<UIAnchor>();
  return parts;
}

namespace GaragePurchaseFlow {

std::string PriceText(int64_t amount) { return UtilityFunctions::FormatNumber(amount); }

// The label and the icon are updated independently; a bar with only one of them still gets that
// one.
void ShowPrice(const GarageStatusBarParts& parts, int64_t amount, bool gems) {
  if (parts.priceLabel) parts.priceLabel->SetText(PriceText(amount));
  if (parts.currencyIcon)
    parts.currencyIcon->SetSpriteName(std::string(gems ? GaragePurchaseTexts::GemIconSprite : GaragePurchaseTexts::CashIconSprite));
}

// Tells the state from the loading view's own active flag, so there is no separate flag to keep in
// step. A missing bar or loading view counts as not loading.
bool IsLoading(VCGarageUpgradePartStatusBarBehavior* bar) {
  GameObject* loading = bar ? bar->buyButtonLoadingView.Get() : nullptr;
  return loading && loading->activeSelf();
}

// The body is made first because the alert takes it as content. On either failure null is returned
// and the callbacks are dropped unused, so the caller has to react to null itself, as ConfirmSpend
// does by running its cancel.
JUVAlertView* ShowCurrencyConfirmation(const std::string& title, const std::string& amount, bool gems,
                                       const std::string& confirmText, const std::string& cancelText,
                                       std::function<void()> onConfirm, std::function<void()> onCancel) {
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  auto* body = nav.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  if (!body) {
    JUVLog::Error("The currency confirmation body could not be made");
    return nullptr;
  }
  // The body is filled while its confirmation label still exists; the label is then destroyed
  // immediately, so it is already gone when the alert receives the body.
  body->InitWithFrame(std::string(), amount, gems);
  // Only the amount and its icon stay.
  if (UILabel* line = body->ConfirmationLabel.Get()) GameObject::DestroyImmediate(line->gameObject());
  auto* alert = nav.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("The confirmation alert could not be made");
    // No alert has taken the body at this point, so it must be destroyed here or it would be left
    // behind in the scene.
    GameObject::Destroy(body->gameObject());
    return nullptr;
  }
  // Both handlers ignore the alert's bool argument and accept an empty callback, so a caller may
  // pass nullptr for a choice it doesn't care about.
  alert->InitWithTitle(
      title, body, confirmText, cancelText,
      [onConfirm = std::move(onConfirm)](bool) {
        if (onConfirm) onConfirm();
      },
      [onCancel = std::move(onCancel)](bool) {
        if (onCancel) onCancel();
      });
  alert->ShowWithAnimation(true);
  return alert;
}

}  // namespace GaragePurchaseFlow
