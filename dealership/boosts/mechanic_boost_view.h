// MechanicBoostView: the modal screen of mechanic boosts. The get tab lists the boost packages
// (bought for gems) beside the boost switch; the free tab, behind a Facebook session, lists the
// gifts friends sent (after its four loads: Facebook friends, app requests, game friends and
// gifts) with an accept-all row, and offers sending, asking for and answering boosts through the
// friend picker. It opens without data (a link target); the list mode may come in its data.
// Main thread only.
#pragma once

#include <functional>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class JUVActivityView;
class JUVToolbarButton;
class UIEventButton;
class UILabel;
class UIPanel;
class UISprite;
class UIWidget;

class MechanicBoostView : public JUVBaseModalController,
                          public IUIScrollCyclerDataSource,
                          public NotificationObserver {
 public:
  COMPONENT_CLONE(MechanicBoostView)
  enum ListMode { kGetBoosts = 0, kFreeBoosts = 1 };

  MechanicBoostView() = default;
  MechanicBoostView(const MechanicBoostView& other);
  ~MechanicBoostView() override;

  // Set on the prefab.
  Handle<UIEventButton> CloseButton;
  Handle<UILabel> HeaderLabel;
  Handle<UISprite> HeaderSprite;
  Handle<JUVToolbarButton> GetTabButton;
  Handle<JUVToolbarButton> FreeTabButton;
  Handle<GameObject> GetTabHighlight;
  Handle<GameObject> FreeTabHighlight;
  Handle<GameObject> GetGroup;
  Handle<GameObject> FreeGroup;
  Handle<UIEventButton> ToggleButton;
  Handle<UILabel> ToggleLabel;
  Handle<UISprite> ToggleSprite;
  Handle<UIEventButton> SendButton;
  Handle<UIEventButton> AskButton;
  Handle<UIEventButton> RequestsButton;
  Handle<UILabel> NoBoostsLabel;
  Handle<UIWidget> SidePanel;
  Handle<UIScrollCycler> PackagesList;
  Handle<UIScrollCycler> GiftsList;
  Handle<UIPanel> PackagesPanel;
  Handle<UIPanel> GiftsPanel;
  Handle<UIWidget> PackagesGridWidgetA;
  Handle<UIWidget> PackagesGridWidgetB;
  Handle<UIWidget> GiftsGridWidgetA;
  Handle<UIWidget> GiftsGridWidgetB;
  // The background grids draw in panels of their own, above the lists' cells.
  Handle<UIPanel> PackagesGridPanel;
  Handle<UIPanel> GiftsGridPanel;

  void GetUIComponents() override;
  using JUVBaseModalController::Initialize;
  void LoadWithData(const NavigationData& data) override;
  void ViewWillAppear(bool animated) override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // The lists' data source.
  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

  void OnGetBoostsButtonTapped();
  void OnFreeBoostsButtonTapped();
  void OnSendBoostsButtonTapped();
  void OnAskForBoostsButtonTapped();
  void OnRequestsFromFriendsButtonTapped();
  void OnToggleBoostsButtonTapped();
  void UpdateBoostButtonState();
  void UpdateFreeBoostBadgeCount();
  void UpdateScrollerSize();

  // The gifts with a Facebook request to show: 0 when fewer requests than gifts are held.
  static int NumberOfGiftsReceived();
  int ListMode() const { return listMode_; }
  bool LoadingComplete() const { return loadingComplete_; }

 private:
  void GetLayout();
  void FreeLayout();
  void Layout(bool free);
  void CheckFacebookStatus();
  void ActivateFreeBoostsView();
  void FinishLoading();
  void ShowHideNoBoostsLbl();
  void GiftOpFinished(const NSNotification& notification);
  void GetAppRequestsDone(const NSNotification& notification);
  void FacebookLoggedIn(const NSNotification& notification);
  void FacebookLogInFailed(const NSNotification& notification);
  void RemoveLoginObservers();
  void HideSpinner();

  int listMode_ = kGetBoosts;
  bool facebookFriendsLoaded_ = false;
  bool gameFriendsLoaded_ = false;
  bool appRequestsLoaded_ = false;
  bool giftsLoaded_ = false;
  bool loadingComplete_ = false;
  bool loading_ = false;
  bool depthsSet_ = false;
  bool wired_ = false;
  // Bumped on each activation, so answers of an earlier one are dropped.
  int activation_ = 0;
  Handle<JUVActivityView> spinner_;
  NavigationCommander::ResizeToken resizeToken_;
};

// Registers the boost screen (a link target), its two row prefabs and the price view.
void RegisterMechanicBoostView();
