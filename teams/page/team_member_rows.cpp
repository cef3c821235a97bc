/*
 * Fills the people rows of the team screens and runs the rank picker. A list screen hands a row
 * its model object; the setter copies the values into labels, avatars and badges and switches the
 * parts that fit the row's mode. Taps on a roster row push the next screen directly, while a
 * person row passes itself to the callback given to Initialize. The picker reports ranks through
 * its own callback, and its rows are known only by their object names, which are rank numbers.
 * Person rows and picker need Initialize before they are filled, since the mode and the callback
 * are used from then on.
 */
#include "teams/page/team_member_rows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/utilities.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/page/team_page_texts.h"
#include "teams/page/team_rank_rules.h"
#include "teams/page/team_screen_parts.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using UIUtilities::SetAttachedColliderState;

using ImageType = TorvikConstants::UserImageType;

std::string LevelCaption(int64_t level) {
  std::string text = Localization::Get(TeamRowTexts::kLevelCaptionKey);
  // Only the first placeholder is replaced. At level 12, "Level {0}" becomes "Level 12"; a text
  // without the placeholder, such as "Level", gets the number appended and reads the same.
  if (const size_t at = text.find("{0}"); at != std::string::npos) {
    text.replace(at, 3, std::to_string(level));
  } else {
    text += " " + std::to_string(level);
  }
  return text;
}

std::string NameOrPlaceholder(const std::optional<std::string>& name) {
  return name && !name->empty() ? *name : Localization::Get(TeamMember::kNoNamePlaceholderKey);
}

std::string ElapsedTime(double seconds) {
  // Three decimals, so 12.5 gives "12.500"; snprintf cuts a longer result to fit the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

std::string AsciiUpper(std::string text) {
  // The unsigned char parameter matters: toupper is undefined for negative values, which bytes of
  // non-ASCII text can be where char is signed.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

using TeamScreenParts::SetLabel;

void SetColouredLabel(const Handle<UILabel>& label, const std::string& text, Color color) {
  if (UILabel* l = label.Get()) {
    l->SetText(text);
    l->color = color;
  }
}

using TeamScreenParts::ShowObject;
using TeamScreenParts::ShowPart;

// A label's object switched on or off as a whole (its widget's enabled flag follows).
void EnableLabel(const Handle<UILabel>& label, bool enabled) {
  if (UILabel* l = label.Get()) {
    l->SetEnabled(enabled);
    UIUtilities::SetActive(l, enabled);
  }
}

// Reads a rank from an object's name. The whole name must be the number: "3" gives 3, while
// "Row3", "3 " and an empty name give nothing, so other children are never taken for ranks.
std::optional<int32_t> RankOfName(const std::string& name) {
  int32_t rank = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), rank);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return rank;
}

}  // namespace

// ---- Roster row ------------------------------------------------------------------------------

void TeamMemberRankCell::GetUIComponents() {
  UIView::GetUIComponents();
  if (wired_) return;
  auto* button = gameObject()->GetComponent<UIEventButton>();
  if (!button) return;
  // Set only once the button is found, so a call that comes too early can be repeated, and later
  // calls don't add a second OnTap.
  wired_ = true;
  const Handle<TeamMemberRankCell> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self](UIEventButton* sender) {
    if (TeamMemberRankCell* row = self.Get()) row->OnTap(sender);
  });
}

void TeamMemberRankCell::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  ColorStrip = map.Map(ColorStrip);
  RankBadge = map.Map(RankBadge);
  RankNameLabel = map.Map(RankNameLabel);
  NameLabel = map.Map(NameLabel);
  Avatar = map.Map(Avatar);
  LevelLabel = map.Map(LevelLabel);
  MemberContent = map.Map(MemberContent);
  InviteContent = map.Map(InviteContent);
}

void TeamMemberRankCell::SetIsInviteCell(bool invite) {
  isInviteCell_ = invite;
  ShowObject(InviteContent, invite);
  ShowObject(MemberContent, !invite);
}

void TeamMemberRankCell::SetTeamMember(const std::shared_ptr<TeamMember>& member) {
  // Compares pointers, not contents: a member object changed in place is not redrawn by passing it
  // again. Passing null first drops the held member but leaves the labels as they are, and the
  // next call then fills the row anew.
  if (member == member_) return;
  member_ = member;
  if (!member) return;
  SetLabel(NameLabel, NameOrPlaceholder(member->Username()));
  if (AvatarImageView* avatar = Avatar.Get()) {
    const std::string id = member->UserID.value_or("");
    avatar->SetUserID(id, id, member->ImgVersion, nullptr, ImageType::UserAvatar);
  }
  SetLabel(LevelLabel, LevelCaption(member->Level));
  const int32_t rank = member->MemberRankID;
  if (UIWidget* strip = ColorStrip.Get()) strip->color = TeamRankRules::RankColor(rank);
  const std::string badge = TeamRankRules::RankBadgeSprite(rank);
  if (UISprite* sprite = RankBadge.Get()) {
    // A rank without a badge sprite hides the badge instead of setting an empty sprite name.
    if (!badge.empty()) sprite->SetSpriteName(badge);
    UIUtilities::SetActive(sprite, !badge.empty());
  }
  SetLabel(RankNameLabel, AsciiUpper(StaticDataManager::SharedInstance().RankNameWithRank(rank)));
}

void TeamMemberRankCell::OnTap(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  NavigationData data = NavigationData::object();
  if (isInviteCell_) {
    data[TeamScreenTexts::kModeKey] = TeamScreenTexts::kInvitationMode;
    data.SetObject(TeamScreenTexts::kTeamKey, UserDataManager::SharedInstance().team());
    nav.PushControllerWithClassName(TeamScreenTexts::kTeamInviteMembers, data);
    return;
  }
  // ViewState travels on as the mode of the member page, so the owner has to set it before the row
  // can be tapped.
  data[TeamScreenTexts::kModeKey] = ViewState;
  data.SetObject(TeamScreenTexts::kMemberKey, member_);
  nav.PushControllerWithClassName(TeamScreenTexts::kTeamMemberDetails, data);
}

// ---- Person row ------------------------------------------------------------------------------

void TeamMemberCell::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  NameLabel = map.Map(NameLabel);
  StreetCreditLabel = map.Map(StreetCreditLabel);
  Avatar = map.Map(Avatar);
  LevelLabel = map.Map(LevelLabel);
  InviteButton = map.Map(InviteButton);
  BestTimeCaption = map.Map(BestTimeCaption);
  BestTimeLabel = map.Map(BestTimeLabel);
  RowButton = map.Map(RowButton);
  NoTeamWidget = map.Map(NoTeamWidget);
  TeamGroup = map.Map(TeamGroup);
  TeamAvatar = map.Map(TeamAvatar);
  TeamNameLabel = map.Map(TeamNameLabel);
  InvitedMarker = map.Map(InvitedMarker);
}

// Only the button of the chosen mode is wired. SetUserInst reads the mode kept here to choose its
// layout, so this call comes first.
void TeamMemberCell::Initialize(Callback callback, bool inviteMode) {
  callback_ = std::move(callback);
  inviteMode_ = inviteMode;
  const Handle<TeamMemberCell> self = ObjectMap::HandleOf(this);
  if (inviteMode) {
    if (UIEventButton* invite = InviteButton.Get()) {
      // Clearing first keeps a row that is initialized again from calling back twice for one tap.
      invite->OnClickCallback.Clear();
      invite->OnClickCallback.Add([self](UIEventButton* sender) {
        if (TeamMemberCell* row = self.Get()) row->OnInvite(sender);
      });
    }
  } else if (UIEventButton* row = RowButton.Get()) {
    row->OnClickCallback.Clear();
    row->OnClickCallback.Add([self](UIEventButton* sender) {
      if (TeamMemberCell* cell = self.Get()) cell->OnCellTap(sender);
    });
  }
}

// Outside invite mode the row shows the best time and hides the invite button. In invite mode it
// hides the best time and shows either the person's team or the invite button.
void TeamMemberCell::SetUserInst(const std::shared_ptr<User>& user) {
  user_ = user;
  if (!user) return;
  SetLabel(NameLabel, NameOrPlaceholder(user->Username()));
  if (AvatarImageView* avatar = Avatar.Get()) {
    avatar->SetUserID(user->UserID, user->UserID, user->ImgVersion, nullptr, ImageType::UserAvatar);
  }
  SetLabel(LevelLabel, std::to_string(BusinessExtension::UserBusinessExtension::Level(*user)));
  SetColouredLabel(StreetCreditLabel, UtilityFunctions::FormatNumber(user->StreetCredits), kStreetCreditColor);
  if (!inviteMode_) {
    ShowPart(InviteButton, false);
    EnableLabel(BestTimeCaption, true);
    EnableLabel(BestTimeLabel, true);
    if (UIEventButton* row = RowButton.Get()) SetAttachedColliderState(row, true);
    SetColouredLabel(BestTimeLabel, ElapsedTime(user->BestET), kBestTimeColor);
    return;
  }
  const auto companion = user->UserNonAtomic();
  // A missing companion, a missing team id and an empty one all count as having no team.
  const bool inTeam = companion && companion->TeamID && !companion->TeamID->empty();
  if (GameObject* noTeam = NoTeamWidget.Get()) noTeam->SetActive(!inTeam);
  if (inTeam) {
    ShowObject(TeamGroup, true);
    if (AvatarImageView* team = TeamAvatar.Get()) {
      // The second id names whose image is shown: here the team's, whereas the user avatar above
      // passes the user's id twice.
      team->SetUserID(user->UserID, *companion->TeamID, companion->TeamImgVersion, nullptr, ImageType::TeamLogo);
    }
    SetLabel(TeamNameLabel, companion->TeamName);
  } else {
    ShowPart(InviteButton, true);
    ShowObject(TeamGroup, false);
  }
  EnableLabel(BestTimeCaption, false);
  EnableLabel(BestTimeLabel, false);
  if (UIEventButton* invite = InviteButton.Get()) {
    // The caption follows the flag as it stands now; SetWasInvited switches parts on and off but
    // doesn't touch the caption.
    invite->SetTitleForAllStates(Localization::Get(wasInvited_ ? TeamRowTexts::kInvitedKey : TeamRowTexts::kInviteKey));
  }
}

// Call this after SetUserInst: that method shows the invite button for a person without a team
// whatever the flag says, and the check below relies on the team group it has switched.
void TeamMemberCell::SetWasInvited(bool invited) {
  wasInvited_ = invited;
  if (invited) {
    ShowPart(InviteButton, false);
    ShowObject(InvitedMarker, true);
    return;
  }
  const GameObject* team = TeamGroup.Get();
  // A visible team group means the person already has a team, so the invite button stays hidden
  // for them.
  ShowPart(InviteButton, !(team && team->activeSelf()));
  ShowObject(InvitedMarker, false);
}

// Uses the same parts as a person row but always in the best-time layout, whatever the mode: no
// invite button, invited marker or team group.
void TeamMemberCell::SetTeamApplicationInst(const std::shared_ptr<TeamApplication>& application) {
  application_ = application;
  if (!application) return;
  SetLabel(NameLabel, NameOrPlaceholder(application->ApplicantName));
  if (AvatarImageView* avatar = Avatar.Get()) {
    const std::string id = application->ApplicantID.value_or("");
    avatar->SetUserID(id, id, 0, nullptr, ImageType::UserAvatar);
  }
  SetLabel(LevelLabel, std::to_string(application->Level));
  SetColouredLabel(StreetCreditLabel, UtilityFunctions::FormatNumber(application->StreetCredits), kStreetCreditColor);
  ShowPart(InviteButton, false);
  EnableLabel(BestTimeCaption, true);
  EnableLabel(BestTimeLabel, true);
  ShowObject(InvitedMarker, false);
  if (UIEventButton* row = RowButton.Get()) SetAttachedColliderState(row, true);
  SetColouredLabel(BestTimeLabel, ElapsedTime(application->BestET), kBestTimeColor);
  ShowObject(TeamGroup, false);
}

void TeamMemberCell::OnInvite(UIEventButton* /*sender*/) {
  // The flag blocks a repeated invitation even if the button is still tapped. The callback gets
  // the row itself and can read the person from it.
  if (callback_ && !wasInvited_) callback_(this);
}

void TeamMemberCell::OnCellTap(UIEventButton* /*sender*/) {
  if (callback_) callback_(this);
}

// ---- Rank picker -----------------------------------------------------------------------------

void TeamMemberRankSelectView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Rows = map.Map(Rows);
  ScrollView = map.Map(ScrollView);
  Centering = map.Map(Centering);
  Overlay = map.Map(Overlay);
}

void TeamMemberRankSelectView::Initialize(Callback callback) {
  dragging_ = false;
  callback_ = std::move(callback);
  if (UIScrollView* scroll = ScrollView.Get()) {
    const Handle<TeamMemberRankSelectView> self = ObjectMap::HandleOf(this);
    // Handlers are appended, so a second Initialize leaves two; both merely set the same flag.
    scroll->onDragStarted.push_back([self] {
      if (TeamMemberRankSelectView* view = self.Get()) view->dragging_ = true;
    });
  }
}

void TeamMemberRankSelectView::SetCurrentRankValue(int32_t rank) {
  currentRank_ = rank;
  // Reports each assignment, including one that repeats the current rank.
  if (callback_) callback_(rank);
}

Transform* TeamMemberRankSelectView::RowOfRank(int32_t rank) const {
  const GameObject* rows = Rows.Get();
  return rows ? rows->transform()->Find(std::to_string(rank)) : nullptr;
}

std::vector<int32_t> TeamMemberRankSelectView::RowRanks() const {
  std::vector<int32_t> ranks;
  const GameObject* rows = Rows.Get();
  if (!rows) return ranks;
  for (int i = 0; i < rows->transform()->childCount(); ++i) {
    // Children "1", "2" and "Frame" give {1, 2}.
    if (const auto rank = RankOfName(rows->transform()->GetChild(i)->gameObject()->name())) ranks.push_back(*rank);
  }
  return ranks;
}

// Removed rows are not made again, so a later call on the same view can only narrow the choice
// further. The callback first receives the member's present rank, and afterwards the rank of
// whichever row gets centred.
void TeamMemberRankSelectView::SetCurrentRank(int32_t rank) {
  SetCurrentRankValue(rank);
  const int32_t playerRank = UserDataManager::SharedInstance().MemberRankID;
  offered_ = TeamRankRules::OfferedRanks(playerRank, rank);
  // Only the offered ranks keep a row (the member's own and those above the player go).
  for (const int32_t row : RowRanks()) {
    if (std::ranges::find(offered_, row) != offered_.end()) continue;
    if (Transform* t = RowOfRank(row)) {
      // Detached first, so RowOfRank and RowRanks stop finding the row at once, whenever the
      // object itself goes.
      t->SetParent(nullptr);
      GameObject::Destroy(t->gameObject());
    }
  }
  if (UICenterOnChild* centering = Centering.Get()) {
    const Handle<TeamMemberRankSelectView> self = ObjectMap::HandleOf(this);
    // Assigned rather than appended, so a repeated call replaces the handler. It is in place
    // before CenterOn, so a finish raised by that call is reported too.
    centering->onFinished = [self] {
      if (TeamMemberRankSelectView* view = self.Get()) view->ScrollViewDidCenter();
    };
    // If the start rank has no row left, nothing is centred and the current rank stays the
    // member's own.
    if (Transform* start = RowOfRank(TeamRankRules::PickerStartRank(rank))) centering->CenterOn(start);
  }
}

void TeamMemberRankSelectView::CenterOnChild() {
  if (UICenterOnChild* centering = Centering.Get()) centering->Recenter();
}

void TeamMemberRankSelectView::ScrollViewDidCenter() {
  const UICenterOnChild* centering = Centering.Get();
  const GameObject* centred = centering ? centering->centeredObject() : nullptr;
  if (!centred) return;
  // A drag counts as over only when a row has come to rest in the centre; with nothing centred the
  // flag and the rank stay unchanged.
  dragging_ = false;
  if (const auto rank = RankOfName(centred->name())) SetCurrentRankValue(*rank);
}

void TeamMemberRankSelectView::Start() {
  UIPanel* overlay = Overlay.Get();
  const UIScrollView* scroll = ScrollView.Get();
  const UIPanel* panel = scroll ? scroll->gameObject()->GetComponent<UIPanel>() : nullptr;
  // With the scroll panel at depth 5 the overlay gets 6. The depth is read once here, so a later
  // change of the panel's depth isn't followed.
  if (overlay && panel) overlay->depth = panel->depth + 1;
}
