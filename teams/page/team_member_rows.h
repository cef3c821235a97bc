// The rows and the small view the team screens use for people: TeamMemberRankCell (a roster row
// of the team page, or its trailing invite row), TeamMemberCell (a person row of the invite list
// or of the join-request list), TeamMemberRankSelectView (the rank picker inside the member page's
// change-rank alert) and TeamMemberBankCell (a holder of a team-bank movement). Each list screen
// makes, fills and orders its rows. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class TeamApplication;
class TeamBankTransaction;
class TeamMember;
class UICenterOnChild;
class UIEventButton;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UIWidget;
class User;

class TeamMemberRankCell : public UIView {
 public:
  COMPONENT_CLONE(TeamMemberRankCell)
  static constexpr const char* kClassName = "TeamMemberRankCell";

  Handle<UIWidget> ColorStrip;
  Handle<UISprite> RankBadge;
  Handle<UILabel> RankNameLabel;
  Handle<UILabel> NameLabel;
  Handle<AvatarImageView> Avatar;
  Handle<UILabel> LevelLabel;
  Handle<GameObject> MemberContent;
  Handle<GameObject> InviteContent;

  // Wires the row's own button to OnTap.
  void GetUIComponents() override;
  void Initialize() override {}
  void RemapReferences(const ObjectMap& map) override;

  bool IsInviteCell() const { return isInviteCell_; }
  void SetIsInviteCell(bool invite);
  const std::shared_ptr<TeamMember>& teamMember() const { return member_; }
  // Fills the row; the same member again changes nothing.
  void SetTeamMember(const std::shared_ptr<TeamMember>& member);
  int ViewState = 0;

  void OnTap(UIEventButton* sender);

 private:
  std::shared_ptr<TeamMember> member_;
  bool isInviteCell_ = false;
  bool wired_ = false;
};

class TeamMemberCell : public UIView {
 public:
  COMPONENT_CLONE(TeamMemberCell)
  static constexpr const char* kClassName = "TeamMemberCell";
  using Callback = std::function<void(TeamMemberCell*)>;
  // The street-credit and best-time label colours.
  static constexpr Color kStreetCreditColor{0.992f, 0.576f, 0.0f, 1.0f};
  static constexpr Color kBestTimeColor{0.0f, 0.521f, 0.722f, 1.0f};

  Handle<UILabel> NameLabel;
  Handle<UILabel> StreetCreditLabel;
  Handle<AvatarImageView> Avatar;
  Handle<UILabel> LevelLabel;
  Handle<UIEventButton> InviteButton;
  Handle<UILabel> BestTimeCaption;
  Handle<UILabel> BestTimeLabel;
  Handle<UIEventButton> RowButton;
  Handle<GameObject> NoTeamWidget;
  Handle<GameObject> TeamGroup;
  Handle<AvatarImageView> TeamAvatar;
  Handle<UILabel> TeamNameLabel;
  Handle<GameObject> InvitedMarker;

  void RemapReferences(const ObjectMap& map) override;
  using UIView::Initialize;
  // In invite mode the invite button calls back, otherwise the row button does.
  void Initialize(Callback callback, bool inviteMode);

  const std::shared_ptr<User>& UserInst() const { return user_; }
  void SetUserInst(const std::shared_ptr<User>& user);
  const std::shared_ptr<TeamApplication>& TeamApplicationInst() const { return application_; }
  void SetTeamApplicationInst(const std::shared_ptr<TeamApplication>& application);
  // Held only.
  std::shared_ptr<TeamMember> teamMember;
  bool WasInvited() const { return wasInvited_; }
  void SetWasInvited(bool invited);
  bool InviteMode() const { return inviteMode_; }

  void OnInvite(UIEventButton* sender);
  void OnCellTap(UIEventButton* sender);

 private:
  Callback callback_;
  bool inviteMode_ = false;
  bool wasInvited_ = false;
  std::shared_ptr<User> user_;
  std::shared_ptr<TeamApplication> application_;
};

class TeamMemberRankSelectView : public UIView {
 public:
  COMPONENT_CLONE(TeamMemberRankSelectView)
  static constexpr const char* kClassName = "TeamMemberRankSelectView";
  using Callback = std::function<void(int32_t)>;

  // Holds one child row per rank, named by its number.
  Handle<GameObject> Rows;
  Handle<UIScrollView> ScrollView;
  Handle<UICenterOnChild> Centering;
  // Kept one depth above the scroll view's panel.
  Handle<UIPanel> Overlay;

  void RemapReferences(const ObjectMap& map) override;
  using UIView::Initialize;
  void Initialize(Callback callback);
  // Prepares the picker for a member of that rank.
  void SetCurrentRank(int32_t rank);
  int32_t CurrentRank() const { return currentRank_; }
  void SetCurrentRankValue(int32_t rank);
  void CenterOnChild();
  void ScrollViewDidCenter();
  void Start() override;
  int TableView(int /*index*/) const { return static_cast<int>(offered_.size()); }

  const std::vector<int32_t>& OfferedRanks() const { return offered_; }
  bool Dragging() const { return dragging_; }
  // The rank of each row still there, in child order.
  std::vector<int32_t> RowRanks() const;

 private:
  Transform* RowOfRank(int32_t rank) const;

  Callback callback_;
  std::vector<int32_t> offered_;
  bool dragging_ = false;
  int32_t currentRank_ = 0;
};

class TeamMemberBankCell : public UIView {
 public:
  COMPONENT_CLONE(TeamMemberBankCell)
  std::shared_ptr<TeamBankTransaction> teamBankTransaction;
  bool IsApproved = false;
};
