// GoalsView: the goals screen, a modal controller listing the player's open, visible missions
// in an accordion list (incomplete first, then by order). Opening a row hides the header; a
// complete goal's Collect shows the goal-complete popup whose button collects it through the
// missions engine, and the list follows MissionsChangedNotification. An optional close callback
// arrives in the load data's objects and runs once, on Back (with the sender) or when the
// screen goes (with none). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/lists/ui_accordion_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class Component;
class UIEventButton;
class UIPanel;
class UIWidget;
class UserMission;

class GoalsView : public JUVBaseModalController,
                  public IUIAccordionScrollCyclerDataSource,
                  public NotificationObserver {
 public:
  COMPONENT_CLONE(GoalsView)
  // Run once with the back button, or with null when the screen goes without it.
  using CloseCallback = std::function<void(Component* sender)>;

  GoalsView() = default;
  GoalsView(const GoalsView& other);
  ~GoalsView() override;

  // Set on the prefab.
  Handle<UIAccordionScrollCycler> GoalsList;
  Handle<UIPanel> ListPanel;
  Handle<UIEventButton> BackButton;
  Handle<GameObject> HeaderContainer;
  Handle<UIWidget> HeaderTitle;
  Handle<UIWidget> HeaderBar;

  void Initialize() override;
  using JUVBaseModalController::Initialize;
  void GetUIComponents() override;
  void LoadWithData(const NavigationData& data) override;
  void ViewDidLoad() override;
  void ViewWillDisappear(bool animated) override;
  void OnDestroy() override;
  void OnBack() override;
  void RemapReferences(const ObjectMap& map) override;

  // The accordion list's data source.
  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  void OnScrollViewLoadComplete() override {}
  void ToggleOpen(bool open, UIAccordionView* row) override;

  // The rows shown, as the store lists them.
  const std::vector<std::shared_ptr<UserMission>>& Missions() const { return missions_; }
  bool HasCloseCallback() const { return closeCallback_ != nullptr; }

  // The collect action every row runs: the goal-complete popup, whose button collects.
  static void ShowCollectPopup(const std::shared_ptr<UserMission>& row);

 private:
  void UpdateMissions(const NSNotification& notification);
  void Reload();
  void ResizeClippingArea();
  void RunCloseCallback(Component* sender);

  std::vector<std::shared_ptr<UserMission>> missions_;
  CloseCallback closeCallback_;
  NavigationCommander::ResizeToken resizeToken_;
  bool observing_ = false;
};
