/*
 * Fills a header bar with one racer's details and shifts neighbouring parts when the back or team
 * button appears. GetUIComponents has to run first, since the rest uses the handles it finds and
 * the team button size it measures. A SetupFor call stores its source and runs
 * ConfigureForAvatarView, which copies the details into locals, hides the XP and street credit
 * parts, and lets SetupXP, SetupStreetCredit and SetupTeamName bring back what has something to
 * show. A part that is not found leaves its handle empty, and the code passes over it.
 */
#include "ui/headerbars/header_bar_with_avatar.h"

#include <algorithm>
#include <limits>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/utilities.h"
#include "model/friend.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_records.h"
#include "staticdata/static_data_manager.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/display_helpers.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Depth-first search that finishes one child's whole subtree before trying the next sibling, so
// with duplicate names the first in that order wins. The starting transform's own name is not
// tested.
Transform* FindByName(Transform* under, const std::string& name) {
  if (!under) return nullptr;
  for (Transform* child : under->children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = FindByName(child, name)) return found;
  }
  return nullptr;
}

// Gives an empty handle when no object has the name, so a part may be absent from the layout;
// users of the handle test it first.
template <class T>
Handle<T> FindPart(Transform* under, const char* name) {
  Transform* t = FindByName(under, name);
  return t ? ObjectMap::HandleOf(t->gameObject()->GetComponent<T>()) : Handle<T>();
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

std::string FillLevel(int32_t level) {
  return CarViewTexts::FillKey(GenericBlackHeaderBarWithUserAvatar::LevelTextKey, std::to_string(level));
}

}  // namespace

void GenericBlackHeaderBarWithUserAvatar::GetUIComponents() {
  GenericBlackHeaderBar::GetUIComponents();
  Transform* root = transform();
  if (Transform* group = FindByName(root, kXPGroupName)) XPGroup = group->gameObject()->handle();
  LevelLabel = FindPart<UILabel>(root, kLevelLabelName);
  XPBar = FindPart<UISlicedFilledWrapper>(root, kXPBarName);
  XPBarBackground = FindPart<UISprite>(root, kXPBarBackgroundName);
  XPBarFill = FindPart<UISprite>(root, kXPBarFillName);
  StreetCreditLabel = FindPart<UILabel>(root, kStreetCreditLabelName);
  StreetCreditIcon = FindPart<UISprite>(root, kStreetCreditIconName);
  if (Transform* team = FindByName(root, kTeamButtonName)) TeamButton = team->gameObject()->handle();
  TeamNameLabel = FindPart<UILabel>(root, kTeamNameLabelName);
  TeamLogo = FindPart<AvatarImageView>(root, kTeamLogoName);
  RacerAvatar = FindPart<AvatarImageView>(root, kRacerAvatarName);
  // The size is measured before the button is hidden. The button starts hidden to agree with
  // showTeamButton_ being false; set_ShowTeamButton relies on both to shift by the right amount.
  if (GameObject* team = TeamButton.Get()) {
    teamButtonSize_ = UIUtilities::GetRelativeSize(team);
    UIUtilities::SetActive(team, false);
  }
  showTeamButton_ = false;
}

void GenericBlackHeaderBarWithUserAvatar::set_ShowBackButton(bool show) {
  GameObject* back = BackContainer();
  // Leaving when the state is unchanged keeps the shifts balanced: without it, a second call with
  // true would add the container's width twice.
  if (!back || back->activeSelf() == show) return;
  UIUtilities::SetActive(back, show);
  const float amount = show ? backContainerSize().x : -backContainerSize().x;
  AvatarImageView* avatar = RacerAvatar.Get();
  // The avatar's parent is moved rather than the avatar itself, so whatever shares that parent
  // goes along.
  MoveX(avatar && avatar->transform()->parent() ? avatar->transform()->parent() : nullptr, amount);
  MoveX(XPGroup ? XPGroup->transform() : nullptr, amount);
  MoveX(TitleLabel ? TitleLabel->transform() : nullptr, amount);
}

void GenericBlackHeaderBarWithUserAvatar::set_ShowTeamButton(bool show) {
  // As with the back button, a shift happens on a change of state only. With a button width of 80
  // the amounts are -80 on showing and 80 on hiding, which cancel out.
  if (show == showTeamButton_) return;
  showTeamButton_ = show;
  UIUtilities::SetActive(TeamButton, show);
  UILabel* credit = StreetCreditLabel.Get();
  Transform* parent = credit ? credit->transform()->parent() : nullptr;
  MoveX(parent, show ? -teamButtonSize_.x : teamButtonSize_.x);
}

void GenericBlackHeaderBarWithUserAvatar::SetupForUser(std::shared_ptr<::User> user) {
  User = std::move(user);
  ConfigureForAvatarView();
}

void GenericBlackHeaderBarWithUserAvatar::SetupForFriend(std::shared_ptr<::Friend> friendRecord) {
  Friend = std::move(friendRecord);
  ConfigureForAvatarView();
}

void GenericBlackHeaderBarWithUserAvatar::SetupForSSUser(std::shared_ptr<::SSUser> user) {
  SSUser = std::move(user);
  ConfigureForAvatarView();
}

void GenericBlackHeaderBarWithUserAvatar::SetupForUserRaceHistory(std::shared_ptr<::UserRaceHistory> history) {
  UserRaceHistory = std::move(history);
  ConfigureForAvatarView();
}

// The sources are read in a fixed order and a later one overwrites the values of an earlier one:
// race history wins over socket user, then friend, then player record. With none set, the names
// stay empty and the numbers 0.
void GenericBlackHeaderBarWithUserAvatar::ConfigureForAvatarView() {
  std::string name, teamName, teamId, userId;
  int32_t level = 0, xp = 0, streetCredit = 0, teamVersion = 0, avatarVersion = 0;
  if (User) {
    name = User->Username();
    level = BusinessExtension::UserBusinessExtension::Level(*User);
    xp = User->Xp();
    streetCredit = User->StreetCredits;
    // Team details sit in a companion object that may be null; the racer then counts as having no
    // team.
    if (const std::shared_ptr<UserNonAtomic> companion = User->UserNonAtomic()) {
      teamName = companion->TeamName;
      teamId = companion->TeamID.value_or("");
      teamVersion = companion->TeamImgVersion;
    } else {
      teamName.clear();
      teamId.clear();
      teamVersion = 0;
    }
    userId = User->UserID;
    avatarVersion = User->ImgVersion;
  }
  if (Friend) {
    name = Friend->Username;
    level = Friend->Level;
    // A friend brings a level but no XP. SetupXP shows nothing for 0 XP, so the level label and
    // bar stay hidden for friends.
    xp = 0;
    streetCredit = Friend->StreetCredits;
    teamName = Friend->TeamName;
    teamId = Friend->TeamID;
    teamVersion = Friend->TeamImgVersion;
    userId = Friend->FriendID;
    avatarVersion = Friend->ImgVersion;
  }
  if (SSUser) {
    // No socket user kind here carries experience: level and XP are 0.
    name = SSUser->NickName.value_or("");
    level = 0;
    xp = 0;
    streetCredit = SSUser->StreetCred;
    teamName.clear();
    teamId.clear();
    teamVersion = 0;
    userId = SSUser->UserID.value_or("");
    avatarVersion = SSUser->ImgVersion;
  }
  if (UserRaceHistory) {
    name = UserRaceHistory->Username;
    // The level is looked up from the unclamped XP; the value is narrowed to 32 bits only for the
    // steps below.
    level = StaticDataManager::SharedInstance().LevelForXP(UserRaceHistory->Xp);
    xp = Clamp32(UserRaceHistory->Xp);
    streetCredit = Clamp32(UserRaceHistory->StreetCredits);
    teamName = UserRaceHistory->TeamName;
    teamId = UserRaceHistory->TeamID.value_or("");
    teamVersion = UserRaceHistory->TeamImgVersion;
    userId = UserRaceHistory->UserID;
    avatarVersion = UserRaceHistory->ImgVersion;
  }

  set_TitleString(name);
  if (AvatarImageView* avatar = RacerAvatar.Get()) {
    avatar->SetUserID(userId, userId, avatarVersion, nullptr, TorvikConstants::UserImageType::UserAvatar);
  }
  set_ShowSearchBox(false);
  set_SubtitleString("");

  if (UILabel* label = LevelLabel.Get()) label->SetText(FillLevel(level));
  if (UISlicedFilledWrapper* bar = XPBar.Get()) bar->SetFillAmount(StaticDataManager::SharedInstance().PercentCompleteForXP(xp));
  // Hiding comes before SetupXP because that call returns early when there is no XP; parts shown
  // for an earlier racer would otherwise stay visible.
  SetXPPartsEnabled(false);
  SetupXP(xp, level);

  if (UILabel* label = StreetCreditLabel.Get()) {
    const UIColorHelper::Color c = UIColorHelper::OrangeStreetCreditColor();
    label->color = Color{c.r, c.g, c.b, c.a};
    label->SetText(JUVViewHelper::FormatAmount(streetCredit));
    label->SetEnabled(false);
  }
  if (UISprite* icon = StreetCreditIcon.Get()) icon->SetEnabled(false);
  SetupStreetCredit(streetCredit);

  SetupTeamName(teamName, teamId, teamVersion);
}

void GenericBlackHeaderBarWithUserAvatar::SetXPPartsEnabled(bool enabled) {
  if (UILabel* label = LevelLabel.Get()) label->SetEnabled(enabled);
  if (UISprite* sprite = XPBarBackground.Get()) sprite->SetEnabled(enabled);
  if (UISprite* sprite = XPBarFill.Get()) sprite->SetEnabled(enabled);
}

// With XP of 0 or less neither text nor visibility changes. Otherwise the level text set by
// ConfigureForAvatarView is replaced by the prefixed form, so level 12 reads "LVL 12".
void GenericBlackHeaderBarWithUserAvatar::SetupXP(int32_t xp, int32_t level) {
  if (xp <= 0) return;
  if (UILabel* label = LevelLabel.Get()) label->SetText(LevelPrefix + std::to_string(level));
  if (UISlicedFilledWrapper* bar = XPBar.Get()) bar->SetFillAmount(StaticDataManager::SharedInstance().PercentCompleteForXP(xp));
  SetXPPartsEnabled(true);
}

// Updates the figures without touching title or avatar. Nothing is hidden first, so a step that
// returns early leaves its parts as they were.
void GenericBlackHeaderBarWithUserAvatar::SetupXP(int32_t xp, int32_t level, const std::string& teamName,
                                                  const std::string& /*note*/, const std::string& teamId,
                                                  int32_t teamImgVersion, int32_t streetCredit) {
  SetupStreetCredit(streetCredit);
  SetupXP(xp, level);
  SetupTeamName(teamName, teamId, teamImgVersion);
}

// Zero counts as a real amount and is shown. A negative one returns at once and leaves the parts
// as they are, which within ConfigureForAvatarView means hidden.
void GenericBlackHeaderBarWithUserAvatar::SetupStreetCredit(int32_t streetCredit) {
  if (streetCredit < 0) return;
  if (UILabel* label = StreetCreditLabel.Get()) {
    label->SetEnabled(true);
    label->SetText(JUVViewHelper::FormatAmount(streetCredit));
  }
  if (UISprite* icon = StreetCreditIcon.Get()) icon->SetEnabled(true);
}

// The name decides whether there is a team: an empty one returns before the logo is set or the
// button shown, even if teamId has a value.
void GenericBlackHeaderBarWithUserAvatar::SetupTeamName(const std::string& name, const std::string& teamId,
                                                        int32_t imgVersion) {
  if (name.empty()) return;
  if (UILabel* label = TeamNameLabel.Get()) label->SetText(name);
  if (AvatarImageView* logo = TeamLogo.Get()) {
    logo->SetUserID(teamId, teamId, imgVersion, nullptr, TorvikConstants::UserImageType::TeamLogo);
  }
  set_ShowTeamButton(true);
}
