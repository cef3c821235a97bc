// TeamEventPointsController: how the members of the player's team score in the live team
// turf-war event: one row per entry of the player store's team score board, in the board's order
// (the server's, highest score first) with rank = position + 1 and the player's own row
// highlighted, the time left until the event ends and the team's city panel. Opened by class name
// from the team page's Events button; reads no parameters. TeamEventPointsCell is one row.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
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

namespace TeamEventPointsTexts {
inline constexpr const char* kTitleKey = "TEAM_TITLE";
inline constexpr const char* kNoEventKey = "TEAM_EVENT_POINTS_NO_EVENT";
inline constexpr const char* kRankFormatKey = "TEAM_EVENT_POINTS_RANK";  // {0}: the rank
inline constexpr const char* kRowPrefab = "Teams/TeamEventPointsCell";
inline constexpr int kTickMs = 1000;
// The table's scroll panel: the first screen dimension by this share of the second.
inline constexpr float kTableHeightShare = 0.6875f;
}  // namespace TeamEventPointsTexts

class TeamEventPointsCell : public UIView {
 public:
  COMPONENT_CLONE(TeamEventPointsCell)
  static constexpr Color kHighlightColor{84.0f / 255.0f, 134.0f / 255.0f, 161.0f / 255.0f, 1.0f};

  Handle<AvatarImageView> Photo;
  Handle<UILabel> NameLabel;
  Handle<UILabel> PointsLabel;
  Handle<UILabel> RankLabel;
  Handle<UIWidget> Highlight;

  void RemapReferences(const ObjectMap& map) override;
  void GetUIComponents() override;
  const std::shared_ptr<TurfWarMemberPoints>& MemberPoints() const { return points_; }
  void SetTurfWarMemberPoints(const std::shared_ptr<TurfWarMemberPoints>& points);
  int32_t Rank() const { return rank_; }
  void SetRank(int32_t rank);

 private:
  std::shared_ptr<TurfWarMemberPoints> points_;
  int32_t rank_ = 0;
};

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
