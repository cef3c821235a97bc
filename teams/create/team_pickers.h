// The pickers of the team creation form, shown inside alerts: the team type and the required
// level. Created by class name (ui/team_screen_texts.h). Main thread only.
#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "ui/view/ui_view.h"

class UICenterOnChild;
class UIGrid;
class UILabel;
class UIPanel;

// A picker of the creation form: a list in a panel raised one depth above the view's own, with
// rows its kind builds on Awake and a centring that tells the kind when it has finished; the
// kind hands the centred row's value to the callback.
class TeamPickerView : public UIView {
 public:
  using Callback = std::function<void(int)>;

  Handle<UIPanel> ListPanel;
  Handle<UICenterOnChild> Centering;

  void Awake() override;
  void Start() override;
  void RemapReferences(const ObjectMap& map) override;
  using UIView::Initialize;
  void Initialize(Callback callback) { callback_ = std::move(callback); }

 protected:
  // The rows, built once.
  virtual void BuildRows() = 0;
  // The centring has come to rest on a row.
  virtual void CenteringFinished() = 0;

  Callback callback_;

 private:
  Vector3 listPosition_;
};

// The team-type picker: one row per team type of the catalogue, named by its position.
class TeamTypeSelectView : public TeamPickerView {
 public:
  COMPONENT_CLONE(TeamTypeSelectView)
  static constexpr const char* kClassName = "TeamTypeSelectView";

  Handle<GameObject> Rows;

  void RemapReferences(const ObjectMap& map) override;
  void SetCurrentTeamType(int index);
  int TableView(int /*section*/) const;
  void CenterSelectView();
  void OnTypeScrollViewCentered();
  void ScrollViewDidScroll(int index);

  int currentTeamTypeID = 0;
  int CenteredIndex() const { return centeredIndex_; }

 protected:
  void BuildRows() override;
  void CenteringFinished() override { OnTypeScrollViewCentered(); }

 private:
  int centeredIndex_ = 0;
};

// The required-level picker: rows for levels 1 to the game's level limit, named 0, 1, ….
class TeamLevelSelectView : public TeamPickerView {
 public:
  COMPONENT_CLONE(TeamLevelSelectView)
  static constexpr const char* kClassName = "TeamLevelSelectView";

  // The first row (named 0); the others are copies of it.
  Handle<UILabel> RowTemplate;
  Handle<UIGrid> RowGrid;

  void RemapReferences(const ObjectMap& map) override;
  void SetCurrentLevel(int level);
  void CenterOnObject();
  void OnLevelScrollViewCentered();
  void ScrollViewDidScroll(int index);
  void Recenter();

  int CurrentLevel = 1;
  int RowCount() const;

 protected:
  void BuildRows() override;
  void CenteringFinished() override { OnLevelScrollViewCentered(); }

 private:
  int centerIndex_ = -1;
  bool built_ = false;
};
