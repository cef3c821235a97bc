/*
 * Fills the rows of the friend and racer lists and opens a racer's details on a tap.
 * GetUIComponents ties the row's button to UserSelected; the set-up methods store the record and
 * write its texts, pictures and alpha. The tap reads the stored record at click time and pushes it
 * to the details screen, under a key that tells which kind of record it is. A row therefore has to
 * hold the same record that it displays.
 */
#include "social/profile/racer_rows.h"

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "model/friend.h"
#include "model/recent_racer.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "player/user_data_manager.h"
#include "social/profile/profile_texts.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using ImageType = TorvikConstants::UserImageType;

// The avatar's display size and style in a row.
constexpr int32_t kAvatarDisplaySize = 4;
constexpr int32_t kAvatarDisplayStyle = 2;

void SetText(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* shown = label.Get()) shown->SetText(text);
}

// Only size and style are imposed; tint and enabled state are read back from the view first and
// passed on unchanged.
void ShowAvatar(const Handle<AvatarImageView>& view, const std::string& userId, int32_t version) {
  AvatarImageView* avatar = view.Get();
  if (!avatar) return;
  const AvatarImageView::DisplaySettings& now = avatar->displaySettings();
  avatar->SetDisplaySettings(kAvatarDisplaySize, now.Tint, kAvatarDisplayStyle, now.Enabled);
  avatar->SetImageName(userId, version, nullptr, ImageType::UserAvatar);
}

// The racer goes in with its own type, so key and type have to be changed together with whatever
// reads them on the details screen.
template <class Racer>
void OpenProfileWith(const char* key, const std::shared_ptr<Racer>& racer) {
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationData data = NavigationData::object();
  data.SetObject(key, racer);
  NavigationCommander::SharedInstance().PushControllerWithClassName(ProfileTexts::RacerDetailsClass, data);
}

template <class Row>
void RouteTap(Row& row, const Handle<UIEventButton>& button) {
  UIEventButton* tapped = button.Get();
  if (!tapped) return;
  // The callback holds a handle instead of a pointer to the row and looks it up at each click, so
  // a tap that finds no row does nothing.
  const Handle<Row> self = ObjectMap::HandleOf(&row);
  // Clearing first keeps one tap from opening the profile twice when the row is wired again.
  tapped->OnClickCallback.Clear();
  tapped->OnClickCallback.Add([self](UIEventButton* sender) {
    if (Row* shown = self.Get()) shown->UserSelected(sender);
  });
}

}  // namespace

namespace RacerRows {

// The alpha is written to each widget outright, so a widget's own earlier alpha is lost; passing
// false sets 1.0, not the former value.
void SetDimmed(Component& row, bool dimmed) {
  for (UIWidget* widget : UIUtilities::GetAttachedComponents<UIWidget>(row.gameObject())) {
    widget->SetAlpha(dimmed ? ProfileTexts::DimmedAlpha : 1.0f);
  }
}

std::string LevelText(int32_t level) {
  std::string text = Localization::Get(ProfileTexts::LevelFormatKey);
  const std::string number = std::to_string(level);
  // The 3 is the length of "{0}", and only its first occurrence is filled. With level 12, "Lv {0}"
  // becomes "Lv 12"; a text without the placeholder, such as "Lv", gets the number appended and
  // also reads "Lv 12".
  if (const size_t at = text.find("{0}"); at != std::string::npos) {
    text.replace(at, 3, number);
  } else {
    text += " " + number;
  }
  return text;
}

}  // namespace RacerRows

// ---- FriendScrollItemView -----------------------------------------------------------------------

void FriendScrollItemView::GetUIComponents() { RouteTap(*this, rowButton); }

// Every handle to a child needs its line here, or a cloned row would go on writing to the widgets
// of the row it was copied from. The friend record is plain shared data and needs no mapping.
void FriendScrollItemView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  avatarView = map.Map(avatarView);
  teamNameLabel = map.Map(teamNameLabel);
  nameLabel = map.Map(nameLabel);
  levelLabel = map.Map(levelLabel);
  teamAvatarView = map.Map(teamAvatarView);
  rowButton = map.Map(rowButton);
}

// A null friend makes the row ignore taps; its texts and pictures are not touched, but the dimming
// still applies.
void FriendScrollItemView::SetupViewForFriend(std::shared_ptr<Friend> shown, bool dim) {
  friendRecord = std::move(shown);
  if (const Friend* racer = friendRecord.get()) {
    SetText(nameLabel, racer->Username.empty() ? Localization::Get(ProfileTexts::DefaultRacerNameKey) : racer->Username);
    SetText(levelLabel, RacerRows::LevelText(racer->Level));
    const bool hasTeam = !racer->TeamName.empty();
    // The team parts are switched on as well as off, because a reused row may last have shown a
    // friend without a team.
    if (UILabel* team = teamNameLabel.Get()) team->gameObject()->SetActive(hasTeam);
    if (AvatarImageView* emblem = teamAvatarView.Get()) emblem->gameObject()->SetActive(hasTeam);
    if (hasTeam) {
      SetText(teamNameLabel, racer->TeamName);
      if (AvatarImageView* emblem = teamAvatarView.Get()) {
        const auto player = UserDataManager::SharedInstance().SignedInUser();
        // Version 0 asks for no download: the stored team picture or the default emblem.
        emblem->SetUserID(player ? player->UserID : std::string(), racer->TeamID, 0, nullptr, ImageType::TeamLogo);
      }
    }
    ShowAvatar(avatarView, racer->FriendID, racer->ImgVersion);
  }
  dimmed = dim;
  RacerRows::SetDimmed(*this, dim);
}

void FriendScrollItemView::UserSelected(UIEventButton* /*sender*/) {
  if (!friendRecord) return;
  OpenProfileWith(RacerDetailsFriendKey, friendRecord);
}

// ---- RacerScrollItemView ------------------------------------------------------------------------

void RacerScrollItemView::GetUIComponents() { RouteTap(*this, rowButton); }

void RacerScrollItemView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  avatarView = map.Map(avatarView);
  levelLabel = map.Map(levelLabel);
  nameLabel = map.Map(nameLabel);
  teamNameLabel = map.Map(teamNameLabel);
  teamAvatarView = map.Map(teamAvatarView);
  rowButton = map.Map(rowButton);
}

void RacerScrollItemView::SetupViewForUser(const std::shared_ptr<User>& shown, bool dimmed) {
  if (shown != user_) {
    // The two records exclude each other: taking a new user drops the recent racer.
    user_ = shown;
    recentRacer_.reset();
  }
  // Without a user the widgets keep their state, dimming included.
  if (!shown) return;
  const auto team = shown->UserNonAtomic();
  SetupViewWithUserName(shown->Username(), shown->UserID, BusinessExtension::UserBusinessExtension::Level(*shown),
                        team ? team->TeamName : std::string(), team ? team->TeamID.value_or("") : std::string(),
                        team ? team->TeamImgVersion : 0, 0, dimmed, shown->ImgVersion);
}

void RacerScrollItemView::SetupViewForRecentRacer(const std::shared_ptr<RecentRacer>& shown, bool dimmed) {
  if (shown != recentRacer_) {
    recentRacer_ = shown;
    // UserSelected looks at the user first, so one left over here would be opened in place of the
    // new racer.
    user_.reset();
  }
  if (!shown) return;
  // A recent racer brings experience points, not a level, so the level is looked up from Xp in the
  // static data. Absent optional texts become empty, and an empty team name hides the team line.
  SetupViewWithUserName(shown->Username.value_or(""), shown->UserID.value_or(""),
                        StaticDataManager::SharedInstance().LevelForXP(shown->Xp), shown->TeamName.value_or(""),
                        shown->TeamID.value_or(""), shown->TeamImgVersion, shown->LastRacedDate, dimmed,
                        shown->ImgVersion);
}

void RacerScrollItemView::SetupViewWithUserName(const std::string& userName, const std::string& userId, int32_t level,
                                                const std::string& teamName, const std::string& teamId,
                                                int32_t teamImgVersion, int32_t /*lastRacedDate*/, bool dimmed,
                                                int32_t imgVersion) {
  SetText(nameLabel, userName);
  SetText(levelLabel, RacerRows::LevelText(level));
  UILabel* team = teamNameLabel.Get();
  // The label's parent is switched, not the label, so whatever else sits in that container appears
  // and disappears with the team name.
  Transform* container = team ? team->transform()->parent() : nullptr;
  if (container) container->gameObject()->SetActive(!teamName.empty());
  if (!teamName.empty()) {
    SetText(teamNameLabel, teamName);
    if (AvatarImageView* emblem = teamAvatarView.Get()) {
      emblem->SetUserID(teamId, teamId, teamImgVersion, nullptr, ImageType::TeamLogo);
    }
  }
  ShowAvatar(avatarView, userId, imgVersion);
  RacerRows::SetDimmed(*this, dimmed);
}

void RacerScrollItemView::UserSelected(UIEventButton* /*sender*/) {
  if (user_) return OpenProfileWith(RacerDetailsUserRecordKey, user_);
  if (recentRacer_) OpenProfileWith(RacerDetailsRaceHistoryKey, recentRacer_);
}
