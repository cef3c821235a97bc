/*
 * Fills one list row from a team, one of the player's own applications or an invitation. The owner
 * wires the buttons through GetUIComponents, passes the join flag and select callback to
 * Initialize, and then calls one of the three setters. Each setter stores its model, drops the
 * other two, fills the labels and photo, switches the optional groups and ends in SetupLayout. A
 * tap on the row or on the join button reaches the owner through the same callback, which receives
 * the cell and reads the model from it.
 */
#include "teams/start/team_cell.h"

#include "model/team.h"
#include "model/team_application.h"
#include "engine/ui/ui_label.h"
#include "teams/start/team_start_texts.h"
#include "teams/start/team_start_support.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"

using namespace teamstart;
using ImageType = TorvikConstants::UserImageType;

// A handle that is not passed through the map here keeps its old target, so a new handle member
// needs an entry as well.
void TeamCell::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  TeamPhoto = map.Map(TeamPhoto);
  InviterPhoto = map.Map(InviterPhoto);
  for (auto* label : {&TeamNameLabel, &MemberCountLabel, &MemberLimitLabel, &InviterNameLabel}) *label = map.Map(*label);
  for (auto* group : {&InvitationGroup, &AppliedMarker, &JoinGroup}) *group = map.Map(*group);
  JoinButton = map.Map(JoinButton);
  RowButton = map.Map(RowButton);
}

void TeamCell::GetUIComponents() {
  // Add appends a handler, so wiring the same buttons twice would report one tap twice.
  if (wired_) return;
  wired_ = true;
  // The click handlers hold a handle instead of this and look the cell up at each click, so a
  // click that comes after the cell is gone does nothing.
  const Handle<TeamCell> self = ObjectMap::HandleOf(this);
  if (UIEventButton* row = RowButton.Get()) {
    row->OnClickCallback.Add([self](UIEventButton*) {
      if (TeamCell* cell = self.Get()) cell->OnTap();
    });
  }
  if (UIEventButton* join = JoinButton.Get()) {
    join->OnClickCallback.Add([self](UIEventButton*) {
      if (TeamCell* cell = self.Get()) cell->OnJoin();
    });
  }
}

// Call this before set_TeamInst, which reads the join flag while it lays out the row.
void TeamCell::Initialize(bool showJoinButton, Callback onSelect) {
  showJoinButton_ = showJoinButton;
  onSelect_ = std::move(onSelect);
}

void TeamCell::ShowTeamPhoto(const std::string& teamId) {
  // Rows show the team photo of version 0, whatever version the team has.
  if (AvatarImageView* photo = TeamPhoto.Get()) photo->SetUserID(PlayerID(), teamId, 0, nullptr, ImageType::TeamLogo);
}

// Clearing the other two models lets the owner tell the kind of row by which getter is not null. A
// null team gives an empty name and a count of 0.
void TeamCell::set_TeamInst(std::shared_ptr<Team> team) {
  application_ = nullptr;
  invitation_ = nullptr;
  team_ = std::move(team);
  if (UILabel* name = TeamNameLabel.Get()) name->SetText(team_ ? team_->TeamName.value_or("") : "");
  if (UILabel* count = MemberCountLabel.Get()) count->SetText(std::to_string(team_ ? team_->NumberOfMembers : 0));
  ShowTeamPhoto(team_ ? team_->TeamID.value_or("") : "");
  ShowObject(AppliedMarker, false);
  ShowObject(InvitationGroup, false);
  ShowObject(JoinGroup, showJoinButton_);
  SetupLayout();
}

void TeamCell::set_TeamApplicationInst(std::shared_ptr<TeamApplication> application) {
  team_ = nullptr;
  invitation_ = nullptr;
  application_ = std::move(application);
  // Read from the member, since the parameter has just been moved from.
  const TeamApplication* a = application_.get();
  if (UILabel* name = TeamNameLabel.Get()) name->SetText(a ? a->TeamName.value_or("") : "");
  if (UILabel* count = MemberCountLabel.Get()) count->SetText(std::to_string(a ? a->NumberOfMembers : 0));
  ShowTeamPhoto(a ? a->TeamID.value_or("") : "");
  if (UIEventButton* join = JoinButton.Get()) {
    // Status 0 alone counts as pending. Another status, or no application at all, disables the
    // button and its collider.
    const bool pending = a && a->Status == 0;
    UIUtilities::SetAttachedColliderState(join, pending);
    join->ApplyStateToButton(pending ? UIControlState::Normal : UIControlState::Disabled);
  }
  ShowObject(AppliedMarker, true);
  ShowObject(InvitationGroup, false);
  ShowObject(JoinGroup, false);
  SetupLayout();
}

void TeamCell::set_TeamRecruitRequest(std::shared_ptr<TeamRecruitRequest> invitation) {
  team_ = nullptr;
  application_ = nullptr;
  invitation_ = std::move(invitation);
  const TeamRecruitRequest* i = invitation_.get();
  if (UILabel* name = TeamNameLabel.Get()) name->SetText(i ? i->TeamName.value_or("") : "");
  if (UILabel* count = MemberCountLabel.Get()) count->SetText(std::to_string(i ? i->NumberOfMembers : 0));
  ShowTeamPhoto(i ? i->TeamID.value_or("") : "");
  ShowObject(AppliedMarker, false);
  ShowObject(InvitationGroup, true);
  ShowObject(JoinGroup, false);
  if (UILabel* inviter = InviterNameLabel.Get()) inviter->SetText(i ? i->RecruiterName.value_or("") : "");
  if (AvatarImageView* photo = InviterPhoto.Get(); photo && i) {
    // The inviter's id fills both id arguments here, while a team photo takes the player's id and
    // the team's id.
    const std::string recruiter = i->RecruiterID.value_or("");
    // The view's default user avatar stands in until the inviter's picture arrives.
    photo->SetUserID(recruiter, recruiter, i->RecruiterImgVersion, nullptr, ImageType::UserAvatar);
  }
  SetupLayout();
}

// The limit does not depend on the model, so all three setters share this last step.
void TeamCell::SetupLayout() {
  if (UILabel* limit = MemberLimitLabel.Get()) limit->SetText(MemberLimitText(TeamStartTexts::kMemberLimitKey));
}

void TeamCell::OnTap() {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  // The callback is empty until Initialize has run, and calling an empty std::function would
  // throw.
  if (onSelect_) onSelect_(this);
}

void TeamCell::OnJoin() { OnTap(); }
