// The splash carousel shown over home after log-in (JUVSplashScreenView, a modal screen made by
// class name) and its page cells: a news page (JUVSplashScreenCellView), the daily log-in bonus
// chart that claims today's bonus (JUVDailyLoginBonusCellView) and the starter-pack offer with
// its countdown and purchase (StarterPackCellView). While the carousel is up, in-game banners
// wait in their queue and hints are held back. Main thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/splash/splash_screen_nodes.h"
#include "engine/game_object.h"
#include "engine/texture.h"
#include "foundation/image_cache_manager.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class JUVActionPriceButton;
class JUVAlertView;
class PageControl;
class UICenterOnChild;
class UIEventButton;
class UILabel;
class UIPanel;
class UIScrollView;
class UITexture;
class UIWidget;

namespace SplashTexts {
inline constexpr const char* ViewClassName = "JUVSplashScreenView";
inline constexpr const char* ClosedNotification = "SplashScreensClosedNotification";
inline constexpr const char* StarterPackPurchasedNotification = "StarterPackPurchasedNotification";
inline constexpr const char* NotEnoughCurrencyNotification = "NotEnoughCurrencyNotification";
inline constexpr const char* NotEnoughCurrencyKey = "currency";
inline constexpr const char* NotEnoughCurrencyValue = "gems";
// The currency screen's third entry when the starter pack opens it.
inline constexpr const char* FromStarterPackKey = "fromStarterPack";
// Page names: the index, four digits.
inline constexpr const char* PageNameFormat = "%04d";
// Children.
inline constexpr const char* ScrollViewName = "ScrollView";
inline constexpr const char* PageGridName = "Pages";
inline constexpr const char* PageControlName = "PageControl";
inline constexpr const char* PageAreaName = "PageArea";
inline constexpr const char* NextButtonName = "NextButton";
inline constexpr const char* PreviousButtonName = "PreviousButton";
inline constexpr const char* ImageName = "Image";
inline constexpr const char* LoadingIndicatorName = "LoadingIndicator";
inline constexpr const char* CloseButtonName = "CloseButton";
inline constexpr const char* TodayMarkerName = "TodayMarker";
inline constexpr const char* ChartName = "Chart";
inline constexpr const char* DayCellPrefix = "Day";
inline constexpr const char* CashIconName = "CashIcon";
inline constexpr const char* GemIconName = "GemIcon";
inline constexpr const char* RewardImageName = "RewardImage";
inline constexpr const char* QuantityLabelName = "Quantity";
inline constexpr const char* FrameName = "Frame";
inline constexpr const char* AnchorName = "Anchor";
inline constexpr const char* PackImageName = "PackImage";
inline constexpr const char* PurchaseButtonName = "PurchaseButton";
inline constexpr const char* FullPriceButtonName = "FullPriceButton";
inline constexpr const char* ButtonGroupName = "Buttons";
inline constexpr const char* TimeLabelName = "TimeLabel";
inline constexpr const char* PriceLabelName = "Price";
// Localisation keys.
inline constexpr const char* BonusFailedTitleKey = "SPLASH_BONUS_FAILED_TITLE";
inline constexpr const char* BonusFailedMessageKey = "SPLASH_BONUS_FAILED_MESSAGE";
inline constexpr const char* BuyCaptionKey = "STARTER_PACK_BUY";
inline constexpr const char* OfferEndedKey = "STARTER_PACK_ENDED";
inline constexpr const char* NotEnoughGemsKey = "STARTER_PACK_NOT_ENOUGH_GEMS";
inline constexpr const char* GetGemsKey = "STARTER_PACK_GET_GEMS";
inline constexpr const char* CloseKey = "STARTER_PACK_CLOSE";
inline constexpr const char* ConfirmKey = "STARTER_PACK_CONFIRM";  // "Buy {0} for {1} gems?"
inline constexpr const char* ConfirmBuyKey = "STARTER_PACK_CONFIRM_BUY";
inline constexpr const char* ConfirmCancelKey = "STARTER_PACK_CONFIRM_CANCEL";
}  // namespace SplashTexts

class JUVSplashScreenView : public JUVBaseModalController, public IJUVSplashScreenCellViewDelegate {
 public:
  COMPONENT_CLONE(JUVSplashScreenView)
  JUVSplashScreenView() = default;
  JUVSplashScreenView(const JUVSplashScreenView& other) : JUVBaseModalController(other) {}

  Handle<UIScrollView> scrollView;
  Handle<GameObject> pageGrid;
  Handle<UICenterOnChild> centerOnChild;
  Handle<PageControl> pageControl;
  Handle<UIPanel> pageAreaPanel;
  std::array<Handle<UIWidget>, 2> pageAreaWidgets;
  Handle<UIEventButton> nextButton, previousButton;
  std::vector<std::shared_ptr<ISplashScreenNode>> splashNodes;
  std::vector<Handle<GameObject>> pageObjects;

  // The preloaded page images by image file path (the splash-screen manager's).
  static std::map<std::string, std::shared_ptr<Texture2D>>& splashTextures();

  void GetUIComponents() override;
  void Initialize() override;
  void ViewDidLoad() override;
  void OnDestroy() override;
  void ResizePanels();
  void PopulateSplashScreens();
  void OnSplashScreenCentered();
  void MarkNewsScreenAsViewed(int page);
  void PageToNextScreen();
  void PageToPreviousScreen();
  void CellClose() override;
  // A reposition callback for the page container's layout (nothing in the game registers it):
  // it removes the container's reposition callbacks, brings the scroll bars up to date and has
  // the layout place the pages again at once, with no animation.
  void OnSplashScreensRepositioned();
  // The centred page's index (its name), 0 when none or unreadable.
  int CenteredPage() const;

 private:
  NavigationCommander::ResizeToken resize_;
  bool initialized_ = false;
  bool closed_ = false;
};

class JUVSplashScreenCellView : public JUVBaseSplashScreenCellView {
 public:
  COMPONENT_CLONE(JUVSplashScreenCellView)
  JUVSplashScreenCellView() = default;
  JUVSplashScreenCellView(const JUVSplashScreenCellView& other) : JUVBaseSplashScreenCellView(other) {}

  Handle<UITexture> imageTexture;
  Handle<GameObject> loadingIndicator;
  Handle<UIEventButton> closeButton;
  std::string imageURL;
  std::shared_ptr<ISplashScreenNode> node;
  Handle<GameObject> parentObject;

  void GetUIComponents() override;
  void ConfigureView(const std::shared_ptr<ISplashScreenNode>& node, GameObject* parentObject) override;
  void SetImageTexture(const std::shared_ptr<Texture2D>& texture);
  void OnDestroy() override;

 private:
  ImageCacheManager::GetImageDoneDelegate imageLoaded_;
};

class JUVDailyLoginBonusCellView : public JUVBaseSplashScreenCellView {
 public:
  COMPONENT_CLONE(JUVDailyLoginBonusCellView)
  JUVDailyLoginBonusCellView() = default;
  JUVDailyLoginBonusCellView(const JUVDailyLoginBonusCellView& other) : JUVBaseSplashScreenCellView(other) {}

  struct DayCell {
    Handle<GameObject> root, cashIcon, gemIcon, rewardImageObject;
    Handle<UILabel> quantityLabel;
    Handle<UITexture> rewardImage;
    Handle<GameObject> frameObject, anchorObject;
  };
  static constexpr int kDays = 7;
  static constexpr float kLaterDayAlpha = 0.2f;

  std::vector<std::shared_ptr<DailyLoginBonus>> loginBonuses;
  std::array<DayCell, kDays> dayCells;
  Handle<GameObject> todayMarker;
  Handle<UIEventButton> closeButton;

  void ConfigureView(const std::shared_ptr<ISplashScreenNode>& node, GameObject* parentObject) override;
  void ClaimBonus(const DailyLoginBonusNode& node);
  void SetLoginBonuses(const std::vector<std::shared_ptr<DailyLoginBonus>>& bonuses);
  void SetupChart();
  void SetupChartWithCurrentLoginDay(int day);
  std::shared_ptr<DailyLoginBonus> GetDailyLoginBonusForDay(int day) const;
  void PushCloseButton();
};

class StarterPackCellView : public JUVBaseSplashScreenCellView, public NotificationObserver {
 public:
  COMPONENT_CLONE(StarterPackCellView)
  StarterPackCellView() = default;
  StarterPackCellView(const StarterPackCellView& other) : JUVBaseSplashScreenCellView(other), NotificationObserver() {}

  Handle<UITexture> packImage;
  Handle<JUVActionPriceButton> purchaseButton, fullPriceButton;
  Handle<GameObject> buttonGroup;
  Handle<UILabel> timeLabel;
  Handle<UIEventButton> closeButton;
  UnityTimerToken countdownTimer;
  Handle<JUVAlertView> confirmationAlert;
  // This page's own offer: what is bought and charged, whatever the log-in extras hold now.
  std::shared_ptr<StarterPack> starterPack;
  std::string imageURL;

  void GetUIComponents() override;
  void Initialize() override;
  void OnCurrencyClose(const NSNotification& notification);
  void ConfigureView(const std::shared_ptr<ISplashScreenNode>& node, GameObject* parentObject) override;
  void UpdateRemainingTime();
  void OnPurchase();
  void SetStarterPackTexture(const std::shared_ptr<Texture2D>& texture);
  static float CalculatePurchaseButtonScale();
  void ResizeStartPackButtons();
  void OnDestroy() override;

 private:
  void Buy();
  ImageCacheManager::GetImageDoneDelegate imageLoaded_;
  NavigationCommander::ResizeToken resize_;
};

// Adds the carousel's screen row and the three cells' rows with their prefabs; a second call does
// nothing. None is a deep-link target.
void RegisterSplashScreens();
