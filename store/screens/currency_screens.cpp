/*
 * Runs the currency screens: a hub, the package list it pushes for cash or gems, and a
 * free-currency screen that only shows an alert. The list supplies cells to a scroll cycler, and
 * each cell works out its own icon, amount, sale badge and price. A tap goes through the cell's
 * callback to the list, which puts up a blackout and starts the purchase; a confirm, failure or
 * cancel notification takes it down. Hub and list also listen for sale changes, so both must leave
 * the notification centre when destroyed.
 */
#include "store/screens/currency_screens.h"

#include "store/ads/sponsor_pay_manager.h"

#include <cmath>

#include "app/app_delegate.h"
#include "app/unity/unity_comm_manager.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/utilities.h"
#include "model/store_catalogue_records.h"
#include "api/vc_web_requests.h"
#include "player/vc_user_presence_manager.h"
#include "staticdata/static_data_manager.h"
#include "store/app_store_connector.h"
#include "store/purchase_commander.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/sales/juv_sales_manager.h"
#include "store/sales/sales_notifications.h"
#include "store/store_screen_parts.h"
#include "store/store_texts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

using Json = nlohmann::ordered_json;

namespace {

using StoreScreenParts::Text;

std::string BadgeText(int32_t value) {
  return FormatPlaceholders(Text(CurrencyScreenTexts::SaleBadgeKey), {UtilityFunctions::FormatNumber(value)});
}

using StoreScreenParts::SetShown;

using StoreScreenParts::Wire;

// Accepts only a real JSON boolean: a number 1 or the string "true" gives the fallback, as do a
// missing key and data that is not an object.
bool FlagOf(const NavigationData& data, const char* key, bool fallback) {
  if (!data.is_object()) return fallback;
  const auto it = data.find(key);
  return it != data.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Currency 1 means gems and any other value cash. A catalogue list that is absent becomes an empty
// vector, so callers can loop over the result without a check.
std::vector<std::shared_ptr<OrderPackage>> PackagesOf(int currency) {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  return (currency == 1 ? catalogue.OrderPackagesGem() : catalogue.OrderPackageCash()).value_or(
      std::vector<std::shared_ptr<OrderPackage>>{});
}

void SetTopBarTitle(const std::string& title) {
  if (auto* bar = NavigationBarUpgraded::Current()) {
    if (UILabel* label = bar->TitleLabel.Get()) label->SetText(title);
  }
}

}  // namespace

// ---- Cells --------------------------------------------------------------------------------------

void CurrencyCellView::Initialize(SelectCallback onSelect) {
  // The callback is stored before the button is wired, so the first tap already has somewhere to
  // go.
  onSelect_ = std::move(onSelect);
  Initialize();
}

void CurrencyCellView::Initialize() {
  GetUIComponents();
  if (UIEventButton* button = CellButton.Get()) {
    // Dropping the old subscription first keeps one handler per cell however often this runs;
    // otherwise one tap would select the package, and start its purchase, more than once.
    button->OnClickCallback.Remove(token_);
    token_ = button->OnClickCallback.Add([this](UIEventButton*) { OnCellSelect(); });
  }
}

void CurrencyCellView::OnCellSelect() {
  if (onSelect_) onSelect_(this);
}

// Static, so that the hub can use it for its own icons too. MakePixelPerfect takes the size from
// the texture just assigned, so the doubling for low memory has to come last: a 64 by 64 texture
// from the low folder ends up 128 by 128 on screen.
void CurrencyCellView::SetCurrenyIcon(UITexture* texture, const std::string& name) {
  if (!texture) return;
  const bool low = DeviceTargetingUtil::DeviceHasLowMemory();
  const std::string path = std::string(CurrencyScreenTexts::IconFolder) + (low ? CurrencyScreenTexts::LowMemoryIconFolder : CurrencyScreenTexts::NormalIconFolder) + name;
  texture->mainTexture = Resources::Load<Texture2D>(path);
  texture->MakePixelPerfect();
  if (low) texture->SetDimensions(texture->width() * 2.0f, texture->height() * 2.0f);
}

void CurrencyCellView::ConfigureCurrencyCell(const std::shared_ptr<OrderPackage>& package, int index) {
  // Stored even when null, so the cell cannot go on offering the package it held before; its
  // labels and icon then stay as they were.
  package_ = package;
  if (!package) return;
  // Points decide the kind: Points 0 with Coins 5000 is a cash package showing 5000, while Points
  // 50 with Coins 100 is a gem package showing only the 50.
  const bool cash = package->Points < 1;
  // Icon names count from 1 and stop at the last one there is: index 0 gives "cash_1", index 7
  // gives "cash_8", and so does index 12.
  const std::string icon = std::string(cash ? CurrencyScreenTexts::CashIconPrefix : CurrencyScreenTexts::GemIconPrefix) +
                           std::to_string(std::min(index, CurrencyScreenTexts::IconsPerCurrency - 1) + 1);
  double amount = cash ? package->Coins : package->Points;
  if (UISprite* sprite = CurrencySprite.Get()) sprite->SetSpriteName(cash ? CurrencyScreenTexts::CashSprite : CurrencyScreenTexts::GemSprite);
  SetCurrenyIcon(Icon.Get(), icon);
  const std::shared_ptr<IJUVSale> sale = JUVSalesManager::Instance().SaleForCurrencyPackageID(package->OrderPackageID());
  // Set both ways, because a cell that is configured again may still show the badge of its
  // previous package.
  SetShown(SaleBadge.Get(), sale != nullptr);
  // The sale adds its percentage to the amount: 99 with a Value of 25 is 99 * 1.25 = 123.75, shown
  // as 123. The 100.0 keeps the division in floating point; with integers the factor would be cut
  // to 1.
  if (sale) {
    if (UILabel* label = SaleLabel.Get()) label->SetText(BadgeText(sale->Value));
    // The cell shows the whole part; the grant takes the ceiling.
    amount = std::trunc(amount * ((sale->Value + 100.0) / 100.0));
  }
  if (UILabel* label = AmountLabel.Get()) label->SetText(UtilityFunctions::FormatNumber(static_cast<int64_t>(amount)));
  // The default text stands in until the store connector knows the product, whose formatted price
  // then replaces it.
  std::string price = Text(CurrencyScreenTexts::DefaultPriceKey);
  if (const StoreKitProduct* product = AppStoreConnector::SharedInstance().GetStorePurchaseItemByProductID(
          AppStoreConnector::ProductIdentifierOf(*package))) {
    price = product->formattedPrice;
  }
  if (UILabel* label = PriceLabel.Get()) label->SetText(price);
}

void CurrencyCellView::OnDestroy() {
  if (UITexture* texture = Icon.Get()) texture->mainTexture.reset();
}

void CurrencyCellView::RemapReferences(const ObjectMap& map) {
  // Each handle is swapped for its counterpart in the map. A new handle field needs a line here
  // too, or it would keep pointing at the object it was copied from.
  CellButton = map.Map(CellButton);
  Icon = map.Map(Icon);
  AmountLabel = map.Map(AmountLabel);
  CurrencySprite = map.Map(CurrencySprite);
  SaleBadge = map.Map(SaleBadge);
  SaleLabel = map.Map(SaleLabel);
  PriceLabel = map.Map(PriceLabel);
}

// ---- The hub ------------------------------------------------------------------------------------

void CurrencyController::GetUIComponents() {
  Wire(CloseButton.Get(), [this] { OnClose(); });
  Wire(BackButton.Get(), [this] { OnBackClicked(); });
  Wire(BuyCashButton.Get(), [this] { OnBuyCashClicked(); });
  Wire(BuyGemsButton.Get(), [this] { OnBuyGemsClicked(); });
  Wire(MysteryBoxButton.Get(), [this] { OnMysteryBoxClicked(); });
  Wire(WatchVideoButton.Get(), [this] { OnWatchVideoClicked(); });
  Wire(SpecialOffersButton.Get(), [this] { OnSpecialOffersClicked(); });
  // The mystery box cannot be opened from this hub while the race scene is the current one.
  if (UnityCommManager::SharedInstance().CurrentUnityScene == UnityCommManager::CurrentRaceScene()) {
    if (UIEventButton* box = MysteryBoxButton.Get()) box->gameObject()->SetActive(false);
  }
  if (UITable* table = ButtonTable.Get()) {
    // The table keeps this callback, so it captures a handle instead of the bare pointer; if the
    // hub is gone, Get gives null and nothing happens.
    const Handle<CurrencyController> self = ObjectMap::HandleOf(this);
    // Cleared first so that wiring the hub again does not stack a second callback.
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
  // These defaults last when LoadWithData gets empty data: no back button, but a close button. The
  // Busy presence set below holds until OnDestroy puts it back to Online.
  ShowBack = false;
  ShowClose = true;
  SetTitle();
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Busy);
}

void CurrencyController::SetTitle() { SetTopBarTitle(Text(CurrencyScreenTexts::StoreTitleKey)); }

void CurrencyController::LoadWithData(const NavigationData& data) {
  // Data that is not empty sets both flags, so a key it lacks goes back to its default instead of
  // keeping the current value. The layout follows in either case.
  if (!data.IsEmpty()) {
    ShowBack = FlagOf(data, CurrencyScreenTexts::ShowBackKey, false);
    ShowClose = FlagOf(data, CurrencyScreenTexts::ShowCloseKey, true);
  }
  SetupLayout();
}

void CurrencyController::ViewWillAppear(bool /*animated*/) {
  SetTitle();
  SetupLayout();
}

void CurrencyController::SetupLayout() {
  if (UIEventButton* back = BackButton.Get()) back->gameObject()->SetActive(ShowBack);
  if (UIEventButton* close = CloseButton.Get()) close->gameObject()->SetActive(ShowClose);
  ConfigureButtons();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // This runs on load and again on every appearance, so the old registration goes first to avoid
  // handling one sale change twice. The call drops all of the hub's observers, so one added
  // elsewhere would have to be added again here.
  center.RemoveObserver(this);
  center.AddObserver<&CurrencyController::HandleSaleAdded>(this, SalesNotifications::CurrencySalesChanged);
}

void CurrencyController::ConfigureButtons() {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  // Stands in for a catalogue list that is absent; with no packages to look at, the badge is
  // simply hidden.
  const std::vector<std::shared_ptr<OrderPackage>> none;
  ConfigureBuyCurrencyButton(catalogue.OrderPackageCash().value_or(none), CashBadge.Get(), CashBadgeLabel.Get());
  ConfigureBuyCurrencyButton(catalogue.OrderPackagesGem().value_or(none), GemBadge.Get(), GemBadgeLabel.Get());
  ConfigureMysteryBoxButton();
}

void CurrencyController::ConfigureBuyCurrencyButton(const std::vector<std::shared_ptr<OrderPackage>>& packages,
                                                    GameObject* badge, UILabel* label) {
  // -1 marks that no sale has been found, and it also decides below whether the badge is shown.
  int32_t best = -1;
  for (const auto& package : packages) {
    const std::shared_ptr<IJUVSale> sale =
        package ? JUVSalesManager::Instance().SaleForCurrencyPackageID(package->OrderPackageID()) : nullptr;
    // A sale of 0 counts as none, which keeps a "+0%" badge off the button.
    if (!sale || sale->Value == 0) continue;
    // The lowest value is the one kept: sales of 50, 20 and 30 leave 20 on the badge.
    if (best != -1 && sale->Value >= best) continue;
    best = sale->Value;
  }
  SetShown(badge, best != -1);
  if (best != -1 && label) label->SetText(BadgeText(best));
}

void CurrencyController::ConfigureMysteryBoxButton() {
  SetShown(MysteryBoxBadge.Get(), JUVSalesManager::Instance().AreThereMysteryBoxSales());
}

// Takes the same code as the list's LoadWithData, 1 for gems and 0 for cash. ShowClose is handed
// on, so the list has a close button exactly when the hub has one.
void CurrencyController::OnBuyCurrencyButtonClicked(int currency) {
  NavigationData data = Json{{CurrencyScreenTexts::CurrencyTypeKey, currency}, {CurrencyScreenTexts::ShowCloseKey, ShowClose}};
  NavigationCommander::SharedInstance().PushControllerWithClassName(CurrencyScreenTexts::ListClassName, data);
  // The hub is only switched off under the pushed screen, not destroyed, so it keeps its flags and
  // its presence stays Busy.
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
  // Posted before the base class closes the screen, so observers run while the hub still exists.
  NSNotificationCenter::DefaultCenter().PostNotification(CurrencyScreenTexts::ClosedNotification);
  JUVBaseModalController::OnClose();
}

void CurrencyController::OnDestroy() {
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
  // Centres the table by its measured bounds once its children are placed. With bounds of 600 by
  // 200, 3 columns and a padding of 10, x becomes -300 - 30 = -330 and y becomes 100; z is kept.
  const Vector3 size = NGUIMath::CalculateRelativeWidgetBounds(&at).size();
  at.localPosition = {-size.x / 2.0f - static_cast<float>(table->columns) * table->padding.x,
                      size.y / 2.0f, at.localPosition.z};
}

void CurrencyController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  ButtonTable = map.Map(ButtonTable);
  // The loop goes over pointers to the handles so that it writes to the members themselves; a new
  // button has to join this list.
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

// ---- The package list ---------------------------------------------------------------------------

void BuyCurrencyController::GetUIComponents() {
  if (UIScrollCycler* list = List.Get()) {
    // The cycler gets its rows through CreateView and ConfigureViewAtIndex, so the data source is
    // set before it is initialised.
    list->DataSourceDelegate = this;
    list->Initialize();
    const UIPanel* panel = ListPanel.Get();
    // Without a panel the height falls back to 0, while the width still comes from the screen.
    const float height = panel ? UIUtilities::GetPanelSize(panel).y : 0.0f;
    list->SetPanelDimensions(Vector2{NavigationCommander::SharedInstance().GetScreenDimensions().x, height});
  }
  Wire(CloseButton.Get(), [this] { OnClose(); });
  Wire(BackButton.Get(), [this] { OnBack(); });
  if (UISprite* dim = DimSprite.Get()) dim->color.a = 0.4f;
  SetShown(BlackoutPanel.Get(), false);
  ResizeClippingArea();
  // The callback captures this, so the subscription is kept in a member and OnDestroy lets go of
  // it.
  resize_ = NavigationCommander::SharedInstance().AddOnScreenResized([this] { ResizeClippingArea(); });
}

void BuyCurrencyController::ResizeClippingArea() {
  if (UIPanel* panel = ListPanel.Get()) UIUtilities::ResizeClippingForPanel(panel);
}

void BuyCurrencyController::Initialize() { SetShown(BlackoutPanel.Get(), false); }

void BuyCurrencyController::LoadWithData(const NavigationData& data) {
  // Empty data leaves Currency as it is and hides the close button; data that merely lacks the
  // flag shows it.
  if (data.IsEmpty()) {
    ShowClose = false;
  } else {
    const auto type = data.is_object() ? data.find(CurrencyScreenTexts::CurrencyTypeKey) : data.end();
    // The order of the tests matters: the iterator is read only once it is known not to be the
    // end.
    if (!data.is_object() || type == data.end() || !type->is_number_integer()) {
      JUVLog::Warning("BuyCurrencyController: no currency type; cash packages are listed");
      Currency = 0;
    } else {
      // Any integer other than 1 lists cash, so a 2 becomes 0 and Currency holds just 0 or 1 from
      // here on.
      Currency = type->get<int64_t>() == 1 ? 1 : 0;
    }
    ShowClose = FlagOf(data, CurrencyScreenTexts::ShowCloseKey, true);
  }
  NSNotificationCenter::DefaultCenter().AddObserver<&BuyCurrencyController::HandleSaleAdded>(
      this, SalesNotifications::CurrencySalesChanged);
  SetupLayout();
}

void BuyCurrencyController::ViewWillAppear(bool /*animated*/) { SetupLayout(); }

void BuyCurrencyController::SetupLayout() {
  // Packages must be filled before ReloadData below, because the cells are configured from this
  // vector.
  Packages = PackagesOf(Currency);
  const std::string title = Text(Currency == 1 ? CurrencyScreenTexts::GemTitleKey : CurrencyScreenTexts::CashTitleKey);
  if (UILabel* label = TitleLabel.Get()) label->SetText(title);
  SetTopBarTitle(title);
  if (UIEventButton* close = CloseButton.Get()) close->gameObject()->SetActive(ShowClose);
  if (UIScrollCycler* list = List.Get()) list->ReloadData();
}

Transform* BuyCurrencyController::CreateView() {
  GameObject* view = UIUtilities::InstantiatePrefab(CurrencyScreenTexts::CellPrefabPath);
  // Null tells the cycler that no view could be made. A view without the cell component is still
  // returned, but taps on it select nothing.
  if (!view) return nullptr;
  if (auto* cell = view->GetComponent<CurrencyCellView>()) {
    cell->Initialize([this](CurrencyCellView* selected) { CellSelected(selected); });
  }
  return view->transform();
}

void BuyCurrencyController::ConfigureViewAtIndex(int index, Transform* view) {
  // Guards the index against the current Packages, which SetupLayout may have replaced with a
  // shorter list.
  if (!view || index < 0 || index >= static_cast<int>(Packages.size())) return;
  if (auto* cell = view->gameObject()->GetComponent<CurrencyCellView>()) {
    cell->ConfigureCurrencyCell(Packages[static_cast<size_t>(index)], index);
  }
}

void BuyCurrencyController::CellSelected(CurrencyCellView* cell) {
  if (!cell || !cell->GetCellPackage()) return;
  // Holding the shared pointer keeps the package alive during the purchase even if SetupLayout
  // replaces Packages, and lets the cancel handler name it. The blackout comes before the attempt
  // so that its observers are in place for an outcome posted at once.
  purchasing_ = cell->GetCellPackage();
  ShowBlackoutView();
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*purchasing_);
}

void BuyCurrencyController::ShowBlackoutView() {
  GameObject* blackout = BlackoutPanel.Get();
  if (!blackout) return;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&BuyCurrencyController::HideBlackoutView>(this, StoreNotifications::ConfirmPurchase);
  center.AddObserver<&BuyCurrencyController::HideBlackoutView>(this, StoreNotifications::StorePurchaseFailed);
  center.AddObserver<&BuyCurrencyController::HandlePurchaseCancelled>(this, StoreNotifications::StorePurchaseCancelled);
  if (auto* panel = blackout->GetComponent<UIPanel>()) {
    // One above the list's current depth, so a list at 5 puts the blackout at 6 and it covers the
    // rows.
    if (const UIPanel* list = ListPanel.Get()) panel->depth = list->depth + 1;
  }
  blackout->SetActive(true);
  if (UISprite* dim = DimSprite.Get()) dim->color.a = 0.4f;
}

void BuyCurrencyController::HideBlackoutView(const NSNotification&) {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // This removes the three purchase observers in one go, but the sale observer goes with them and
  // has to be added back.
  center.RemoveObserver(this);
  // The sales stay followed.
  center.AddObserver<&BuyCurrencyController::HandleSaleAdded>(this, SalesNotifications::CurrencySalesChanged);
  SetShown(BlackoutPanel.Get(), false);
}

void BuyCurrencyController::HandlePurchaseCancelled(const NSNotification& notification) {
  // Asks the server about sales on the package that was just cancelled. The error is ignored and
  // the blackout is lifted without waiting for the answer.
  if (purchasing_) VCWebRequests::CheckInAppSales(purchasing_->OrderPackageID(), [](const Error&) {});
  HideBlackoutView(notification);
}

void BuyCurrencyController::HandleSaleAdded(const NSNotification&) {
  // Refreshing is enough: Packages does not change, and each cell looks up its sale anew when it
  // is configured.
  if (UIScrollCycler* list = List.Get()) list->RefreshCycler();
}

bool BuyCurrencyController::BlackedOut() const {
  const GameObject* blackout = BlackoutPanel.Get();
  return blackout && blackout->activeSelf();
}

void BuyCurrencyController::OnDestroy() {
  // Both registrations point at this object, so neither may outlive it.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resize_ = {};
}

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

// ---- Free currency ------------------------------------------------------------------------------

void FreeCurrencyController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  // Both groups are hidden before the alert goes up, which leaves nothing but the message to act
  // on.
  SetShown(OffersGroup.Get(), false);
  SetShown(VideoGroup.Get(), false);
  ShowAlert(CurrencyScreenTexts::NoFreeOffersKey);
}

void FreeCurrencyController::ShowNoAd() { ShowAlert(CurrencyScreenTexts::NoVideoKey); }

// Without an alert view the method returns quietly and the screen stays open. Otherwise the
// callback ignores its argument, so any answer pops the screen.
void FreeCurrencyController::ShowAlert(const char* messageKey) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle("", Text(messageKey), Text(JUVAlertView::kConfirmCaptionKey), "",
                       [](bool) { NavigationCommander::SharedInstance().PerformPop(); }, AlertCallback{});
  alert->ShowWithAnimation(true);
}

void FreeCurrencyController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  OffersGroup = map.Map(OffersGroup);
  VideoGroup = map.Map(VideoGroup);
}
