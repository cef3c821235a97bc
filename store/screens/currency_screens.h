// The screens through which the player gets currency, each a modal screen made by class name:
// the hub (CurrencyController: buy cash, buy gems, mystery boxes, a video, special offers, with
// the smallest running bonus on each buy button), the list of real-money packages of one
// currency (BuyCurrencyController with one CurrencyCellView per package, blacked out while a
// purchase runs) and the free-currency screen (FreeCurrencyController). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_layout.h"
#include "foundation/notification_center.h"
#include "store/ads/ad_texts.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/ui_event_button.h"

class OrderPackage;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
class UIEventButton;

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

class CurrencyCellView : public UIView {
 public:
  COMPONENT_CLONE(CurrencyCellView)
  using SelectCallback = std::function<void(CurrencyCellView*)>;

  Handle<UIEventButton> CellButton;
  Handle<UITexture> Icon;
  Handle<UILabel> AmountLabel;
  Handle<UISprite> CurrencySprite;
  Handle<GameObject> SaleBadge;
  Handle<UILabel> SaleLabel;
  Handle<UILabel> PriceLabel;

  using UIView::Initialize;
  void Initialize(SelectCallback onSelect);
  void Initialize() override;
  void GetUIComponents() override {}
  void OnCellSelect();
  void ConfigureCurrencyCell(const std::shared_ptr<OrderPackage>& package, int index);
  std::shared_ptr<OrderPackage> GetCellPackage() const { return package_; }
  // The texture of the icon folder (low-memory sub-folder on such devices) as the widget's, at its
  // pixel size (doubled on low-memory devices).
  static void SetCurrenyIcon(UITexture* texture, const std::string& name);
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  SelectCallback onSelect_;
  std::shared_ptr<OrderPackage> package_;
  UIEventButtonEvent::Token token_ = 0;
};

class CurrencyController : public JUVBaseModalController, public NotificationObserver {
 public:
  COMPONENT_CLONE(CurrencyController)

  Handle<UIEventButton> CloseButton, BackButton, BuyCashButton, BuyGemsButton, MysteryBoxButton,
      WatchVideoButton, SpecialOffersButton;
  Handle<GameObject> CashBadge, GemBadge, MysteryBoxBadge;
  Handle<UILabel> CashBadgeLabel, GemBadgeLabel;
  Handle<UITexture> CashIcon, GemIcon, MysteryBoxIcon;
  Handle<UITable> ButtonTable;
  bool ShowBack = false;
  bool ShowClose = true;

  void GetUIComponents() override;
  void Initialize() override;
  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool animated) override;
  void SetupLayout();
  void HandleSaleAdded(const NSNotification&) { ConfigureButtons(); }
  void ConfigureButtons();
  // The smallest running bonus among the packages, on the badge; hidden without one.
  static void ConfigureBuyCurrencyButton(const std::vector<std::shared_ptr<OrderPackage>>& packages,
                                         GameObject* badge, UILabel* label);
  void ConfigureMysteryBoxButton();
  void OnBuyCashClicked() { OnBuyCurrencyButtonClicked(0); }
  void OnBuyGemsClicked() { OnBuyCurrencyButtonClicked(1); }
  void OnBuyCurrencyButtonClicked(int currency);
  void OnMysteryBoxClicked();
  void OnWatchVideoClicked();
  void OnSpecialOffersClicked();
  void OnClose() override;
  void OnBackClicked() { JUVBaseModalController::OnBack(); }
  // After each layout of the button table: centres it on the screen's origin.
  void TableRepositioned();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void SetTitle();
};

class BuyCurrencyController : public JUVBaseModalController,
                              public NotificationObserver,
                              public IUIScrollCyclerDataSource {
 public:
  COMPONENT_CLONE(BuyCurrencyController)

  Handle<UIEventButton> CloseButton, BackButton;
  Handle<UIScrollCycler> List;
  Handle<UIPanel> ListPanel;
  Handle<GameObject> BlackoutPanel;
  Handle<UISprite> DimSprite;
  Handle<UILabel> TitleLabel;

  std::vector<std::shared_ptr<OrderPackage>> Packages;
  int Currency = 0;
  bool ShowClose = true;

  void GetUIComponents() override;
  void Initialize() override;
  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool animated) override;
  void SetupLayout();
  int NumberOfViews() override { return static_cast<int>(Packages.size()); }
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  void CellSelected(CurrencyCellView* cell);
  void ShowBlackoutView();
  void HideBlackoutView(const NSNotification& = {});
  void HandlePurchaseCancelled(const NSNotification&);
  void HandleSaleAdded(const NSNotification&);
  void ResizeClippingArea();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  bool BlackedOut() const;

 private:
  std::shared_ptr<OrderPackage> purchasing_;
  NavigationCommander::ResizeToken resize_;
};

class FreeCurrencyController : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(FreeCurrencyController)
  Handle<GameObject> OffersGroup, VideoGroup;
  void ViewDidLoad() override;
  void ShowNoAd();
  void RemapReferences(const ObjectMap& map) override;

 private:
  void ShowAlert(const char* messageKey);
};

// Adds the three screens' rows, their prefabs, the cell prefab and the icon textures; a second
// call does nothing. None is a deep-link target.
void RegisterCurrencyScreens();
