// TeamEventPointsController: how the members of the player's team score in the live team
// turf-war event: one row per entry of the player store's team score board, in the board's order
// (the server's, highest score first) with rank = position + 1 and the player's own row
// highlighted, the time left until the event ends and the team's city panel. Opened by class name
// from the team page's Events button; reads no parameters. Its rows are
// TeamEventPointsCell (team_event_points_cell.h).
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "teams/member/team_event_points_cell.h"
#include "teams/member/team_member_texts.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class TeamCityView;
class TurfWarMemberPoints;
class UIEventButton;
class UILabel;
class UIPanel;
class UITable;
class UIWidget;

class TeamEventPointsController : public JUVBaseModalController, public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamEventPointsController)
  TeamEventPointsController() = default;
  TeamEventPointsController(const TeamEventPointsController& other);
  ~TeamEventPointsController() override;

  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> CloseButton;
  Handle<UITable> Table;
  Handle<UIPanel> TablePanel;
  Handle<UIPanel> TableContainer;
  Handle<UILabel> TimeLeftLabel;
  Handle<TeamCityView> CityPanel;

  void RemapReferences(const ObjectMap& map) override;
  void ViewWillAppear(bool animated) override;
  void ViewDidLoad() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void GetUIComponents() override;
  void ViewWillPerformPop() override;
  void OnDestroy() override;

  void SetupLayout();
  void UpdateRemainingTime();
  void TeamScoreboardUpdated(const NSNotification& notification);
  void TurfWarChanged(const NSNotification& notification);
  void PopulateTable();
  void PostClearTable();
  void ClearEventTable();

  const std::vector<Handle<TeamEventPointsCell>>& Rows() const { return rows_; }
  bool Counting() const { return static_cast<bool>(timer_); }

 private:
  void StopObserving();

  std::vector<Handle<TeamEventPointsCell>> rows_;
  GameObject* rowPrefab_ = nullptr;
  UnityTimerToken timer_;
  bool wired_ = false;
  bool rebuildPending_ = false;
};
