// The team search: the player's own applications first, then the teams found for the search text.
// Created by class name (ui/team_screen_texts.h). Main thread only.
#pragma once

#include <functional>
#include <string>

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "foundation/notification_center.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/headerbars/generic_black_header_bar.h"

class JUVActivityView;
class Team;
class TeamApplication;
class UIWidget;

// The screen is the data source of its list and the search delegate of its header bar. Both are
// given this pointer in GetUIComponents.
class TeamFindController : public JUVBaseModalController,
                           public IUIScrollCyclerDataSource,
                           public HeaderBarSearchDelegate,
                           public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamFindController)
  TeamFindController() = default;
  TeamFindController(const TeamFindController& other);
  ~TeamFindController() override;

  Handle<GenericBlackHeaderBar> HeaderBar;
  Handle<UIScrollCycler> ResultList;
  Handle<UIWidget> ListContainer;

  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void SearchWithString(const std::string& text) override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  int NumberOfViews() override;
  Transform* CreateView() override;

  void ResizePanels();
  void SetupLayout();
  void TeamUpdated(const NSNotification& notification);
  void JoinTeam(const std::shared_ptr<Team>& team);
  // Replaces the results only when the reply contains at least one team.
  void SearchTeams(const std::string& text);
  void OnTeamSearchReloadDelegate(const NSNotification& notification);

  const std::vector<std::shared_ptr<Team>>& Results() const { return results_; }
  const std::vector<std::shared_ptr<TeamApplication>>& Applications() const { return applications_; }
  bool Searching() const { return searching_; }
  int SearchesSent() const { return searchesSent_; }

 private:
  using Teams = std::vector<std::shared_ptr<Team>>;
  // Runs success only after a reply arrives for a living screen; a refused, dropped or failed
  // search does not reach it.
  void SearchTeamsWithDelegates(const std::string& text, std::function<void(Teams)> success);
  std::string FieldText() const;
  bool ShowsBackButton();
  void HideActivity();

  // A copy of the store's list without null entries, rebuilt by TeamUpdated. These rows come
  // before the results.
  std::vector<std::shared_ptr<TeamApplication>> applications_;
  Teams results_;
  // True from the start of a search until its reply, its error or its refusal. It also blocks
  // JoinTeam.
  bool searching_ = false;
  int searchesSent_ = 0;
  // Set while a search spinner is up; HideActivity empties it.
  Handle<JUVActivityView> activityView_;
  GameObject* rowPrefab_ = nullptr;
  // Covers the header's back and close callbacks only.
  bool wired_ = false;
  UIResizeToken resizeToken_;
  // Pending replies hold this weakly, so it must belong to one object and not be shared between
  // copies.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
