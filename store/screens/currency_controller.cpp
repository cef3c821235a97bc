/*
 * Runs the currency hub, from which the player goes on to the package lists, mystery boxes, a
 * video or the offer wall. SetupLayout, run on load and on each appearance, applies the button
 * flags, works out the badges and renews the sale observer; a change of the currency sales then
 * recomputes the badges alone. The buy and video buttons push another screen by class name and
 * deactivate the hub. Initialize reports the player as busy, and OnDestroy sets the presence back
 * to online.
 */
#include "store/screens/currency_controller.h"

#include "app/unity/unity_comm_manager.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/store_catalogue_records.h"
#include "player/vc_user_presence_manager.h"
#include "staticdata/static_data_manager.h"
#include "store/ads/sponsor_pay_manager.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/sales/juv_sales_manager.h"
#include "store/sales/sales_notifications.h"
#include "store/screens/currency_cell_view.h"
#include "store/screens/currency_screen_parts.h"
#include "store/screens/currency_screen_texts.h"
#include "store/store_screen_parts.h"

using Json = nlohmann::ordered_json;

namespace {

using CurrencyScreenParts::BadgeText;
using CurrencyScreenParts::FlagOf;
using CurrencyScreenParts::SetTopBarTitle;
using StoreScreenParts::SetShown;
using StoreScreenParts::Text;
using StoreScreenParts::Wire;

}  // namespace

void CurrencyController::GetUIComponents() {
  Wire(CloseButton.Get(), [this] { OnClose(); });
  Wire(BackButton.Get(), [this] { OnBackClicked(); });
  Wire(BuyCashButton.Get(), [this] { OnBuyCashClicked(); });
  Wire(BuyGemsButton.Get(), [this] { OnBuyGemsClicked(); });
  Wire(MysteryBoxButton.Get(), [this] { OnMysteryBoxClicked(); });
  Wire(WatchVideoButton.Get(), [this] { OnWatchVideoClicked(); });
  Wire(SpecialOffersButton.Get(), [this] { OnSpecialOffersClicked(); });
  if (UnityCommManager::SharedInstance().CurrentUnityScene == UnityCommManager::CurrentRaceScene()) {
    // The whole button is switched off in a race. ConfigureMysteryBoxButton later touches just the
    // badge, so a running box sale does not bring the button back.
    if (UIEventButton* box = MysteryBoxButton.Get()) box->gameObject()->SetActive(false);
  }
  if (UITable* table = ButtonTable.Get()) {
    // The table keeps this callback, so it captures a handle and not this; once the hub is gone
    // the handle gives null and the call does nothing.
    const Handle<CurrencyController> self = ObjectMap::HandleOf(this);
    // Clearing first leaves a single callback however often this runs, and also drops whatever
    // else was attached to the table.
    table->onReposition.clear();
    table->onReposition.push_back([self] {
      if (CurrencyController* hub = self.Get()) hub->TableRepositioned();
    });
  }
  CurrencyCellView::SetCurrenyIcon(CashIcon.Get(), CurrencyScreenTexts::HubCashIcon);
  CurrencyCellView::SetCurrenyIcon(GemIcon.Get(), CurrencyScreenTexts::HubGemsIcon);
  CurrencyCellView::SetCurrenyIcon(MysteryBoxIcon.Get(), CurrencyScreenTexts::HubBoxIcon);
}

void CurrencyController::Initialize() {
  ShowBack = false;
  ShowClose = true;
  SetTitle();
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Busy);
}

void CurrencyController::SetTitle() { SetTopBarTitle(Text(CurrencyScreenTexts::StoreTitleKey)); }

void CurrencyController::LoadWithData(const NavigationData& data) {
  if (!data.IsEmpty()) {
    // Flags missing from the data fall back to no back button and a visible close button; empty
    // data leaves both members as they are.
    ShowBack = FlagOf(data, CurrencyScreenTexts::ShowBackKey, false);
    ShowClose = FlagOf(data, CurrencyScreenTexts::ShowCloseKey, true);
  }
  SetupLayout();
}

void CurrencyController::ViewWillAppear(bool /*animated*/) {
  // The package list writes its own title into the same top bar, so the hub's has to be restored
  // on return.
  SetTitle();
  SetupLayout();
}

void CurrencyController::SetupLayout() {
  if (UIEventButton* back = BackButton.Get()) back->gameObject()->SetActive(ShowBack);
  if (UIEventButton* close = CloseButton.Get()) close->gameObject()->SetActive(ShowClose);
  ConfigureButtons();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // SetupLayout runs repeatedly, and removing first keeps one registration, so a sale change is
  // handled once. It drops all of the hub's observers, so another one added elsewhere would have
  // to be renewed here.
  center.RemoveObserver(this);
  center.AddObserver<&CurrencyController::HandleSaleAdded>(this, SalesNotifications::CurrencySalesChanged);
}

void CurrencyController::ConfigureButtons() {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  // Stands in for a list the catalogue does not have; with no packages the badge is hidden.
  const std::vector<std::shared_ptr<OrderPackage>> none;
  ConfigureBuyCurrencyButton(catalogue.OrderPackageCash().value_or(none), CashBadge.Get(), CashBadgeLabel.Get());
  ConfigureBuyCurrencyButton(catalogue.OrderPackagesGem().value_or(none), GemBadge.Get(), GemBadgeLabel.Get());
  ConfigureMysteryBoxButton();
}

void CurrencyController::ConfigureBuyCurrencyButton(const std::vector<std::shared_ptr<OrderPackage>>& packages,
                                                    GameObject* badge, UILabel* label) {
  // -1 means that no bonus has been found yet. With bonuses 50, 20, 0 and 30, best goes to 50,
  // then 20, skips the 0, and keeps 20 because 30 is not smaller.
  int32_t best = -1;
  for (const auto& package : packages) {
    const std::shared_ptr<IJUVSale> sale =
        package ? JUVSalesManager::Instance().SaleForCurrencyPackageID(package->OrderPackageID()) : nullptr;
    // Without the test for 0, a sale with no bonus would win as the smallest and put a zero on the
    // badge.
    if (!sale || sale->Value == 0) continue;
    if (best != -1 && sale->Value >= best) continue;
    best = sale->Value;
  }
  SetShown(badge, best != -1);
  if (best != -1 && label) label->SetText(BadgeText(best));
}

void CurrencyController::ConfigureMysteryBoxButton() {
  // This badge has no figure, so it is enough to know that some box sale is running.
  SetShown(MysteryBoxBadge.Get(), JUVSalesManager::Instance().AreThereMysteryBoxSales());
}

void CurrencyController::OnBuyCurrencyButtonClicked(int currency) {
  // The hub's own ShowClose is handed on, so the list has a close button just when the hub has
  // one.
  NavigationData data = Json{{CurrencyScreenTexts::CurrencyTypeKey, currency}, {CurrencyScreenTexts::ShowCloseKey, ShowClose}};
  NavigationCommander::SharedInstance().PushControllerWithClassName(CurrencyScreenTexts::ListClassName, data);
  // The hub stays in existence, merely inactive, while the list is shown.
  gameObject()->SetActive(false);
}

void CurrencyController::OnMysteryBoxClicked() {
  MysteryBoxHelper::LoadMysteryBoxController(-1);
}

void CurrencyController::OnWatchVideoClicked() {
  NavigationData data = Json{{CurrencyScreenTexts::PayoutTypeKey, 0}, {CurrencyScreenTexts::VideoFirstFlagKey, false}, {CurrencyScreenTexts::VideoSecondFlagKey, true}};
  NavigationCommander::SharedInstance().PushControllerWithClassName(CurrencyScreenTexts::VideoClassName, data);
  gameObject()->SetActive(false);
}

void CurrencyController::OnSpecialOffersClicked() {
  SponsorPayManager::SharedInstance().LaunchOfferWall(CurrencyScreenTexts::OfferWallCurrency);
}

void CurrencyController::OnClose() {
  // Posted before the base class closes the screen.
  NSNotificationCenter::DefaultCenter().PostNotification(CurrencyScreenTexts::ClosedNotification);
  JUVBaseModalController::OnClose();
}

void CurrencyController::OnDestroy() {
  // The counterpart of the busy state set in Initialize.
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Online);
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  for (UITexture* icon : {CashIcon.Get(), GemIcon.Get()}) {
    if (icon) icon->mainTexture.reset();
  }
}

void CurrencyController::TableRepositioned() {
  UITable* table = ButtonTable.Get();
  if (!table) return;
  Transform& at = *table->transform();
  const Vector3 size = NGUIMath::CalculateRelativeWidgetBounds(&at).size();
  // Moves the table left by half its content width plus the padding of its columns, and up by half
  // its height; z is kept. With the prefab's 3 columns and padding of 10, content of 780 by 340
  // gives x = -390 - 30 = -420 and y = 170.
  at.localPosition = {-size.x / 2.0f - static_cast<float>(table->columns) * table->padding.x,
                      size.y / 2.0f, at.localPosition.z};
}

void CurrencyController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  ButtonTable = map.Map(ButtonTable);
  // The loop goes over addresses so that the members themselves are rewritten and not copies of
  // them.
  for (Handle<UIEventButton>* b : {&CloseButton, &BackButton, &BuyCashButton, &BuyGemsButton, &MysteryBoxButton,
                                   &WatchVideoButton, &SpecialOffersButton}) {
    *b = map.Map(*b);
  }
  CashBadge = map.Map(CashBadge);
  GemBadge = map.Map(GemBadge);
  MysteryBoxBadge = map.Map(MysteryBoxBadge);
  CashBadgeLabel = map.Map(CashBadgeLabel);
  GemBadgeLabel = map.Map(GemBadgeLabel);
  CashIcon = map.Map(CashIcon);
  GemIcon = map.Map(GemIcon);
  MysteryBoxIcon = map.Map(MysteryBoxIcon);
}
