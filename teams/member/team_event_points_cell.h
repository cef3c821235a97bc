// A row of the team event points screen: a member's photo, name, points and rank, the player's
// own row highlighted. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/color.h"
#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class TurfWarMemberPoints;
class UILabel;
class UIWidget;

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
