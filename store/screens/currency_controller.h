// The currency hub: buy cash, buy gems, mystery boxes, a video and special offers, with the
// smallest running bonus on each buy button. A modal screen made by class name. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_layout.h"
#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/ui_event_button.h"

class OrderPackage;
class UILabel;
class UITexture;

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
