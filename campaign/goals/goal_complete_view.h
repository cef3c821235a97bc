// GoalCompleteView: the content of the goal-complete popup: the mission's subtitle and name and
// one award row per award (cash and gems with their icons and colours, experience in grey as
// the localised experience text). Main thread only.
#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/color.h"
#include "engine/math.h"
#include "ui/view/ui_view.h"

class Mission;
class UILabel;
class UITable;

class GoalCompleteView : public UIView {
 public:
  COMPONENT_CLONE(GoalCompleteView)
  static constexpr Color kCashColor{0.0f, 150.0f / 255.0f, 0.0f, 1.0f};
  static constexpr Color kGemColor{0.0f, 0.6f, 0.8f, 1.0f};
  static constexpr Color kExperienceColor{76.0f / 255.0f, 76.0f / 255.0f, 76.0f / 255.0f, 1.0f};

  // Set on the prefab.
  Handle<UILabel> SubtitleLabel;
  Handle<UILabel> NameLabel;
  Handle<UITable> AwardsTable;

  void Initialize(const std::shared_ptr<Mission>& mission);
  using UIView::Initialize;
  void RemapReferences(const ObjectMap& map) override;
};
