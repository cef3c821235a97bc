// GenericBlackHeaderBarWithUserAvatar: the black header bar showing a racer: avatar, name as the
// title, level and XP bar, street credit, and a team button with the team's name and logo. The
// racer comes from one of four sources (player record, friend, socket user, race history); the
// bar finds its extra parts by name anywhere below it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/headerbars/generic_black_header_bar.h"

class AvatarImageView;
class Friend;
class SSUser;
class UISlicedFilledWrapper;
class User;
class UserRaceHistory;

class GenericBlackHeaderBarWithUserAvatar : public GenericBlackHeaderBar {
 public:
  COMPONENT_CLONE(GenericBlackHeaderBarWithUserAvatar)
  static constexpr const char* kXPGroupName = "XPGroup";
  static constexpr const char* kLevelLabelName = "LevelLabel";
  static constexpr const char* kXPBarName = "XPBar";
  static constexpr const char* kXPBarBackgroundName = "XPBarBackground";
  static constexpr const char* kXPBarFillName = "XPBarFill";
  static constexpr const char* kStreetCreditLabelName = "StreetCreditLabel";
  static constexpr const char* kStreetCreditIconName = "StreetCreditIcon";
  static constexpr const char* kTeamButtonName = "TeamButton";
  static constexpr const char* kTeamNameLabelName = "TeamNameLabel";
  static constexpr const char* kTeamLogoName = "TeamLogo";
  static constexpr const char* kRacerAvatarName = "RacerAvatar";
  static constexpr const char* LevelTextKey = "HEADER_LEVEL";
  static constexpr const char* LevelPrefix = "LVL ";

  std::shared_ptr<::User> User;
  std::shared_ptr<::Friend> Friend;
  std::shared_ptr<::SSUser> SSUser;
  std::shared_ptr<::UserRaceHistory> UserRaceHistory;

  Handle<GameObject> XPGroup;
  Handle<UILabel> LevelLabel;
  Handle<UISlicedFilledWrapper> XPBar;
  Handle<UISprite> XPBarBackground;
  Handle<UISprite> XPBarFill;
  Handle<UILabel> StreetCreditLabel;
  Handle<UISprite> StreetCreditIcon;
  Handle<GameObject> TeamButton;
  Handle<UILabel> TeamNameLabel;
  Handle<AvatarImageView> TeamLogo;
  Handle<AvatarImageView> RacerAvatar;

  void GetUIComponents() override;
  void set_ShowBackButton(bool show) override;

  void SetupForUser(std::shared_ptr<::User> user);
  void SetupForFriend(std::shared_ptr<::Friend> friendRecord);
  void SetupForSSUser(std::shared_ptr<::SSUser> user);
  void SetupForUserRaceHistory(std::shared_ptr<::UserRaceHistory> history);
  void ConfigureForAvatarView();
  void SetupXP(int32_t xp, int32_t level);
  // The note is not used.
  void SetupXP(int32_t xp, int32_t level, const std::string& teamName, const std::string& note,
               const std::string& teamId, int32_t teamImgVersion, int32_t streetCredit);
  void SetupStreetCredit(int32_t streetCredit);
  void SetupTeamName(const std::string& name, const std::string& teamId, int32_t imgVersion);
  void SetupStatusMessage(const std::string& /*message*/) {}
  bool get_ShowTeamButton() const { return showTeamButton_; }
  void set_ShowTeamButton(bool show);

  Vector2 teamButtonSize() const { return teamButtonSize_; }

 private:
  void SetXPPartsEnabled(bool enabled);
  Vector2 teamButtonSize_;
  bool showTeamButton_ = false;
};
