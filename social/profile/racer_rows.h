// The racer rows of the social lists. FriendScrollItemView: one friend of the friends list
// (avatar, name, level, team line with emblem), drawn dimmed while the friend is offline.
// RacerScrollItemView: one racer of a racer list or of the friends screen's search results,
// made from a User or a RecentRacer. Each set-up replaces everything a row shows, so a recycled
// row keeps nothing of its earlier racer; a tap opens that racer's profile. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class Friend;
class RecentRacer;
class UIEventButton;
class UILabel;
class User;

class FriendScrollItemView : public UIView {
 public:
  COMPONENT_CLONE(FriendScrollItemView)

  Handle<AvatarImageView> avatarView;
  Handle<UILabel> teamNameLabel;
  Handle<UILabel> nameLabel;
  Handle<UILabel> levelLabel;
  Handle<AvatarImageView> teamAvatarView;
  Handle<UIEventButton> rowButton;
  std::shared_ptr<::Friend> friendRecord;
  bool dimmed = false;

  void Initialize() override {}
  using UIView::Initialize;
  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;
  void SetupViewForFriend(std::shared_ptr<::Friend> shown, bool dim);
  void UserSelected(UIEventButton* sender);
  void Initialze(std::shared_ptr<::Friend> shown, bool dim) {
    friendRecord = std::move(shown);
    dimmed = dim;
  }
  void InitWithFriend(std::shared_ptr<::Friend> shown) { friendRecord = std::move(shown); }
};

class RacerScrollItemView : public UIView {
 public:
  COMPONENT_CLONE(RacerScrollItemView)

  Handle<AvatarImageView> avatarView;
  Handle<UILabel> levelLabel;
  Handle<UILabel> nameLabel;
  Handle<UILabel> teamNameLabel;
  Handle<AvatarImageView> teamAvatarView;
  Handle<UIEventButton> rowButton;

  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;

  void SetupViewForUser(const std::shared_ptr<::User>& shown) { SetupViewForUser(shown, false); }
  void SetupViewForRecentRacer(const std::shared_ptr<RecentRacer>& shown) { SetupViewForRecentRacer(shown, false); }
  void SetupViewForUser(const std::shared_ptr<::User>& shown, bool dimmed);
  void SetupViewForRecentRacer(const std::shared_ptr<RecentRacer>& shown, bool dimmed);
  // The date is not shown.
  void SetupViewWithUserName(const std::string& userName, const std::string& userId, int32_t level,
                             const std::string& teamName, const std::string& teamId, int32_t teamImgVersion,
                             int32_t lastRacedDate, bool dimmed, int32_t imgVersion);
  void UserSelected(UIEventButton* sender);
  void Initialize(const std::shared_ptr<::User>& shown, bool /*flag*/) {
    user_ = shown;
    SetupViewForUser(shown);
  }
  void Initialize(const std::shared_ptr<RecentRacer>& shown) {
    recentRacer_ = shown;
    SetupViewForRecentRacer(shown);
  }
  using UIView::Initialize;

  // At most one of the two is set.
  const std::shared_ptr<::User>& user() const { return user_; }
  const std::shared_ptr<RecentRacer>& recentRacer() const { return recentRacer_; }

 private:
  std::shared_ptr<::User> user_;
  std::shared_ptr<RecentRacer> recentRacer_;
};

namespace RacerRows {
// Every widget of the row at half alpha when dimmed, else fully opaque.
void SetDimmed(Component& row, bool dimmed);
// The localised level format filled with the level.
std::string LevelText(int32_t level);
}  // namespace RacerRows
