/*
 * Lists the real-money packages of one currency and runs the purchase of a tapped one. The
 * navigation data picks the currency, SetupLayout fills Packages and reloads the cycler, and the
 * cycler calls back here to create views and bind them to packages. A tap reaches CellSelected,
 * which remembers the package, raises the blackout and hands over to PurchaseCommander; the
 * purchase notifications take the blackout down again. The sale and purchase observers are
 * registered under this one object, so removing them drops both kinds together.
 */
#include "store/screens/buy_currency_controller.h"

#include "api/vc_web_requests.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "model/store_catalogue_records.h"
#include "staticdata/static_data_manager.h"
#include "store/purchase_commander.h"
#include "store/sales/sales_notifications.h"
#include "store/screens/currency_cell_view.h"
#include "store/screens/currency_screen_parts.h"
#include "store/screens/currency_screen_texts.h"
#include "store/store_screen_parts.h"
#include "store/store_texts.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using CurrencyScreenParts::FlagOf;
using CurrencyScreenParts::SetTopBarTitle;
using StoreScreenParts::SetShown;
using StoreScreenParts::Text;
using StoreScreenParts::Wire;

// Currency 1 picks the gem packages and any other value the cash ones. When the catalogue has no
// such list the result is an empty vector, so the screen shows no cells.
std::vector<std::shared_ptr<OrderPackage>> PackagesOf(int currency) {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  return (currency == 1 ? catalogue.OrderPackagesGem() : catalogue.OrderPackageCash()).value_or(
      std::vector<std::shared_ptr<OrderPackage>>{});
}

}  // namespace

void BuyCurrencyController::GetUIComponents() {
  if (UIScrollCycler* list = List.Get()) {
    list->DataSourceDelegate = this;
    list->Initialize();
    const UIPanel* panel = ListPanel.Get();
    const float height = panel ? UIUtilities::GetPanelSize(panel).y : 0.0f;
    // The width comes from the screen and the height from the list's own panel; without a panel
    // the height is 0.
    list->SetPanelDimensions(Vector2{NavigationCommander::SharedInstance().GetScreenDimensions().x, height});
  }
  Wire(CloseButton.Get(), [this] { OnClose(); });
  Wire(BackButton.Get(), [this] { OnBack(); });
  if (UISprite* dim = DimSprite.Get()) dim->color.a = 0.4f;
  SetShown(BlackoutPanel.Get(), false);
  ResizeClippingArea();
  // The callback holds a bare this, so the token is kept in resize_ and given up in OnDestroy.
  resize_ = NavigationCommander::SharedInstance().AddOnScreenResized([this] { ResizeClippingArea(); });
}

void BuyCurrencyController::ResizeClippingArea() {
  if (UIPanel* panel = ListPanel.Get()) UIUtilities::ResizeClippingForPanel(panel);
}

void BuyCurrencyController::Initialize() { SetShown(BlackoutPanel.Get(), false); }

void BuyCurrencyController::LoadWithData(const NavigationData& data) {
  // Empty data hides the close button and leaves Currency as it was, which is 0 (cash) on a new
  // screen.
  if (data.IsEmpty()) {
    ShowClose = false;
  } else {
    const auto type = data.is_object() ? data.find(CurrencyScreenTexts::CurrencyTypeKey) : data.end();
    // The order of the tests matters: type is dereferenced last, after a non-object and a missing
    // key have been ruled out.
    if (!data.is_object() || type == data.end() || !type->is_number_integer()) {
      JUVLog::Warning("BuyCurrencyController: no currency type; cash packages are listed");
      Currency = 0;
    } else {
      // Read as 64 bits so that nothing is cut off before the comparison: 4294967297 would become
      // 1 in 32 bits and list gems, while here it lists cash like any integer other than 1.
      Currency = type->get<int64_t>() == 1 ? 1 : 0;
    }
    // Data without this flag shows the close button, whereas empty data hides it.
    ShowClose = FlagOf(data, CurrencyScreenTexts::ShowCloseKey, true);
  }
  NSNotificationCenter::DefaultCenter().AddObserver<&BuyCurrencyController::HandleSaleAdded>(
      this, SalesNotifications::CurrencySalesChanged);
  SetupLayout();
}

// The top bar is shared with other screens such as the hub, so the title has to be written again
// whenever this one comes back; the packages are read afresh at the same time.
void BuyCurrencyController::ViewWillAppear(bool /*animated*/) { SetupLayout(); }

void BuyCurrencyController::SetupLayout() {
  // Packages must be replaced before ReloadData below, because NumberOfViews and
  // ConfigureViewAtIndex answer the cycler from it.
  Packages = PackagesOf(Currency);
  const std::string title = Text(Currency == 1 ? CurrencyScreenTexts::GemTitleKey : CurrencyScreenTexts::CashTitleKey);
  if (UILabel* label = TitleLabel.Get()) label->SetText(title);
  SetTopBarTitle(title);
  if (UIEventButton* close = CloseButton.Get()) close->gameObject()->SetActive(ShowClose);
  if (UIScrollCycler* list = List.Get()) list->ReloadData();
}

// Makes a cell that is not yet bound to a package; ConfigureViewAtIndex does that. The callback
// passes the cell itself and no index, so a reused cell reports the package it shows at the time
// of the tap. Null when the prefab cannot be instantiated.
Transform* BuyCurrencyController::CreateView() {
  GameObject* view = UIUtilities::InstantiatePrefab(CurrencyScreenTexts::CellPrefabPath);
  if (!view) return nullptr;
  if (auto* cell = view->GetComponent<CurrencyCellView>()) {
    cell->Initialize([this](CurrencyCellView* selected) { CellSelected(selected); });
  }
  return view->transform();
}

void BuyCurrencyController::ConfigureViewAtIndex(int index, Transform* view) {
  // The range is tested while index is still signed; a negative one cast to size_t would become a
  // huge position.
  if (!view || index < 0 || index >= static_cast<int>(Packages.size())) return;
  if (auto* cell = view->gameObject()->GetComponent<CurrencyCellView>()) {
    cell->ConfigureCurrencyCell(Packages[static_cast<size_t>(index)], index);
  }
}

void BuyCurrencyController::CellSelected(CurrencyCellView* cell) {
  if (!cell || !cell->GetCellPackage()) return;
  // The shared pointer keeps the package alive through the purchase, even if the cell is bound to
  // another package or Packages is replaced meanwhile.
  purchasing_ = cell->GetCellPackage();
  // The blackout comes before the attempt so that its observers are already in place when the
  // outcome is posted.
  ShowBlackoutView();
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*purchasing_);
}

void BuyCurrencyController::ShowBlackoutView() {
  GameObject* blackout = BlackoutPanel.Get();
  if (!blackout) return;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Confirmation and failure just lift the blackout, while a cancellation has its own handler that
  // first asks for sales. HideBlackoutView removes these three, so they do not pile up from one
  // purchase to the next.
  center.AddObserver<&BuyCurrencyController::HideBlackoutView>(this, StoreNotifications::ConfirmPurchase);
  center.AddObserver<&BuyCurrencyController::HideBlackoutView>(this, StoreNotifications::StorePurchaseFailed);
  center.AddObserver<&BuyCurrencyController::HandlePurchaseCancelled>(this, StoreNotifications::StorePurchaseCancelled);
  if (auto* panel = blackout->GetComponent<UIPanel>()) {
    // The blackout must lie above the list to cover it: the prefab gives the list depth 2, so the
    // blackout gets 3.
    if (const UIPanel* list = ListPanel.Get()) panel->depth = list->depth + 1;
  }
  blackout->SetActive(true);
  if (UISprite* dim = DimSprite.Get()) dim->color.a = 0.4f;
}

void BuyCurrencyController::HideBlackoutView(const NSNotification&) {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // This takes away the sale observer along with the purchase ones, which is why it is added again
  // right after.
  center.RemoveObserver(this);
  // The sales stay followed.
  center.AddObserver<&BuyCurrencyController::HandleSaleAdded>(this, SalesNotifications::CurrencySalesChanged);
  SetShown(BlackoutPanel.Get(), false);
}

void BuyCurrencyController::HandlePurchaseCancelled(const NSNotification& notification) {
  // The error is dropped, so a failed check changes nothing on this screen. The package is still
  // known here because purchasing_ is not cleared when a purchase ends.
  if (purchasing_) VCWebRequests::CheckInAppSales(purchasing_->OrderPackageID(), [](const Error&) {});
  HideBlackoutView(notification);
}

void BuyCurrencyController::HandleSaleAdded(const NSNotification&) {
  // A refresh is enough, since a sale changes what the cells show and not which packages are
  // listed; each cell looks up its sale when it is configured.
  if (UIScrollCycler* list = List.Get()) list->RefreshCycler();
}

// No separate flag is kept: the panel's active state is the record, and without a panel the answer
// is false.
bool BuyCurrencyController::BlackedOut() const {
  const GameObject* blackout = BlackoutPanel.Get();
  return blackout && blackout->activeSelf();
}

// Both the notification centre and the resize callback refer to this object, so both ties are cut
// before it goes.
void BuyCurrencyController::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resize_ = {};
}

// Points the handles at the objects the map gives for them, as a copied screen needs its own
// widgets and not those of its source. A handle added to the class needs a line here too.
void BuyCurrencyController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  CloseButton = map.Map(CloseButton);
  BackButton = map.Map(BackButton);
  List = map.Map(List);
  ListPanel = map.Map(ListPanel);
  BlackoutPanel = map.Map(BlackoutPanel);
  DimSprite = map.Map(DimSprite);
  TitleLabel = map.Map(TitleLabel);
}
