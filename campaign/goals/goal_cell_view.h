// GoalCellView: one row of the goals list, an accordion row showing a player mission: subtitle,
// name, car classes and cars, cash, gem and experience awards, the open or complete status with
// Go or Collect, the new-goal marker, and the details while open. Opening it the first time
// uploads the viewed flag. Go sends the player where the goal is played: the race lobby (after
// the car and engine checks) or the mission's deep link. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "engine/math.h"
#include "ui/lists/ui_accordion_scroll_cycler.h"

class JoinRaceChatHelper;
class Mission;
class UIEventButton;
class UILabel;
class UISprite;
class UITable;
class UIWidget;
class UserMission;

class GoalCellView : public UIAccordionView {
 public:
  COMPONENT_CLONE(GoalCellView)
  using MissionCallbackBlock = std::function<void(const std::shared_ptr<UserMission>&)>;

  GoalCellView() = default;
  // A copy (a row made from the prefab) keeps the prefab's parts, not the row's state.
  GoalCellView(const GoalCellView& other);
  ~GoalCellView() override;

  // Set on the prefab.
  Handle<UILabel> SubtitleLabel;
  Handle<UILabel> NameLabel;
  Handle<UILabel> CarClassesLabel;
  Handle<UILabel> CarsLabel;
  Handle<UILabel> DetailsLabel;
  Handle<UISprite> StatusSprite;
  Handle<GameObject> NewMissionMarker;
  Handle<UIEventButton> GoButton;
  Handle<UIEventButton> CollectButton;
  Handle<UITable> AwardsTable;
  Handle<UIWidget> Background;

  void GetUIComponents() override;
  void Initialize(MissionCallbackBlock callback);
  using UIAccordionView::Initialize;

  void SetUserMission(const std::shared_ptr<UserMission>& row);
  const std::shared_ptr<UserMission>& userMission() const { return userMission_; }
  const std::shared_ptr<::Mission>& mission() const { return mission_; }

  bool ShouldShowDetails() const { return shouldShowDetails_; }
  void SetShouldShowDetails(bool show);
  void SetExpanded(bool expanded) override;

  void OnGo();
  void OnCollect();
  void RemapReferences(const ObjectMap& map) override;

 private:
  void FillAwards();
  // The lost, delivering and (for race goals) repairing car alerts; true when one was shown.
  bool ShowCarAlerts(bool repairs);
  void JoinRaceLobby();
  void OpenMaintenance();

  std::shared_ptr<UserMission> userMission_;
  std::shared_ptr<::Mission> mission_;
  MissionCallbackBlock callback_;
  std::shared_ptr<JoinRaceChatHelper> joinHelper_;
  bool shouldShowDetails_ = false;
  Vector2 backgroundExpanded_;
  Vector2 backgroundCollapsed_;
};
