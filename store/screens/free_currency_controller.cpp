/*
 * Shows the free-currency screen as a single message: loading hides both content groups and raises
 * an alert, and answering it pops the navigation stack. ShowNoAd takes the same path with a
 * different text.
 */
#include "store/screens/free_currency_controller.h"

#include "store/screens/currency_screen_texts.h"
#include "store/store_screen_parts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

using StoreScreenParts::SetShown;
using StoreScreenParts::Text;

}  // namespace

void FreeCurrencyController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  SetShown(OffersGroup.Get(), false);
  SetShown(VideoGroup.Get(), false);
  ShowAlert(CurrencyScreenTexts::NoFreeOffersKey);
}

void FreeCurrencyController::ShowNoAd() { ShowAlert(CurrencyScreenTexts::NoVideoKey); }

void FreeCurrencyController::ShowAlert(const char* messageKey) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  // With no alert there is also no pop, so the screen stays until something else closes it.
  if (!alert) return;
  alert->InitWithTitle("", Text(messageKey), Text(JUVAlertView::kConfirmCaptionKey), "",
                       [](bool) { NavigationCommander::SharedInstance().PerformPop(); }, AlertCallback{});
  alert->ShowWithAnimation(true);
}

// Both groups must be mapped here, or a copied screen would hide those of its source.
void FreeCurrencyController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  OffersGroup = map.Map(OffersGroup);
  VideoGroup = map.Map(VideoGroup);
}
