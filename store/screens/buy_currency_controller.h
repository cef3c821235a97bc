// The list of real-money packages of one currency, one CurrencyCellView per package, blacked out
// while a purchase runs. A modal screen made by class name. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/ui_event_button.h"

class CurrencyCellView;
class OrderPackage;
class UILabel;
class UIPanel;
class UISprite;

// As data source it answers the cycler from Packages. As observer it follows sale changes from
// LoadWithData until OnDestroy, and purchase outcomes just while the blackout is up.
class BuyCurrencyController : public JUVBaseModalController,
                              public NotificationObserver,
                              public IUIScrollCyclerDataSource {
 public:
  COMPONENT_CLONE(BuyCurrencyController)

  Handle<UIEventButton> CloseButton, BackButton;
  Handle<UIScrollCycler> List;
  Handle<UIPanel> ListPanel;
  // Its active state is what BlackedOut reports.
  Handle<GameObject> BlackoutPanel;
  Handle<UISprite> DimSprite;
  Handle<UILabel> TitleLabel;

  // The position here is the cycler's view index, and it also chooses the cell's icon.
  std::vector<std::shared_ptr<OrderPackage>> Packages;
  // 1 lists gems and 0 cash; LoadWithData stores no other value.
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
  // The default argument allows a direct call without a notification.
  void HideBlackoutView(const NSNotification& = {});
  void HandlePurchaseCancelled(const NSNotification&);
  void HandleSaleAdded(const NSNotification&);
  void ResizeClippingArea();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  bool BlackedOut() const;

 private:
  // Set by a tap and kept after the purchase ends, until the next tap replaces it.
  std::shared_ptr<OrderPackage> purchasing_;
  NavigationCommander::ResizeToken resize_;
};
