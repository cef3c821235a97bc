// A row of the team start screen (an invitation) or of the team search (a team or the player's
// own application). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "ui/display/image_views.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class AvatarImageView;
class Team;
class TeamApplication;
class TeamRecruitRequest;
class UIEventButton;
class UILabel;

// GetUIComponents and Initialize come first, then a setter whenever the row has to show something
// else.
class TeamCell : public UIView {
 public:
  COMPONENT_CLONE(TeamCell)
  using Callback = std::function<void(TeamCell*)>;

  Handle<AvatarImageView> TeamPhoto;
  Handle<UILabel> TeamNameLabel;
  Handle<UILabel> MemberCountLabel;
  Handle<UILabel> MemberLimitLabel;
  // InvitationGroup, AppliedMarker and JoinGroup exclude one another: each setter shows at most
  // one of them.
  Handle<GameObject> InvitationGroup;
  Handle<UILabel> InviterNameLabel;
  Handle<AvatarImageView> InviterPhoto;
  Handle<GameObject> AppliedMarker;
  Handle<GameObject> JoinGroup;
  Handle<UIEventButton> JoinButton;
  Handle<UIEventButton> RowButton;

  void GetUIComponents() override;
  using UIView::Initialize;
  void Initialize(bool showJoinButton, Callback onSelect);
  void set_TeamInst(std::shared_ptr<Team> team);
  void set_TeamApplicationInst(std::shared_ptr<TeamApplication> application);
  void set_TeamRecruitRequest(std::shared_ptr<TeamRecruitRequest> invitation);
  void SetupLayout();
  void OnTap();
  void OnJoin();
  void RemapReferences(const ObjectMap& map) override;

  // Null unless the row shows a team, which is how the search screen ignores taps on application
  // rows.
  const std::shared_ptr<Team>& TeamInst() const { return team_; }
  const std::shared_ptr<TeamApplication>& TeamApplicationInst() const { return application_; }
  const std::shared_ptr<TeamRecruitRequest>& RecruitRequest() const { return invitation_; }
  bool ShowJoinButton() const { return showJoinButton_; }

 private:
  void ShowTeamPhoto(const std::string& teamId);
  // At most one of these three is set, because each setter resets the other two.
  std::shared_ptr<Team> team_;
  std::shared_ptr<TeamApplication> application_;
  std::shared_ptr<TeamRecruitRequest> invitation_;
  Callback onSelect_;
  // Takes effect at the next set_TeamInst; application and invitation rows hide the join group
  // whatever it says.
  bool showJoinButton_ = false;
  // Set by the first GetUIComponents call and not reset, so the click handlers are added once.
  bool wired_ = false;
};
