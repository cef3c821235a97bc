// The fixed texts of the racer profile, the friend rows, the racer lists and the add-friends
// screen: class names and prefab paths, part names, sprites, localisation keys and the racer
// list's data keys (docs/protocol.md).
#pragma once

#include "ui/screens/racer_details_link.h"

namespace ProfileTexts {
inline constexpr const char* RacerDetailsClass = kRacerDetailsViewControllerClassName;
inline constexpr const char* RacerDetailsPath = "Social/RacerDetailsViewController";
inline constexpr const char* FriendScrollItemViewClass = "FriendScrollItemView";
inline constexpr const char* FriendScrollItemViewPath = "Social/FriendScrollItemView";
inline constexpr const char* RacerScrollViewControllerClass = "RacerScrollViewController";
inline constexpr const char* RacerScrollViewControllerPath = "Social/RacerScrollViewController";
inline constexpr const char* RacerScrollItemViewClass = "RacerScrollItemView";
inline constexpr const char* RacerScrollItemViewPath = "Social/RacerScrollItemView";
// The friends screen: the add-friends screen's parent.
inline constexpr const char* FriendsControllerClass = "FriendsController";

// Observed by the profile while a join runs; nothing posts it.
inline constexpr const char* EnterChatRoomCancelledNotification = "EnterChatRoomCancelledNotification";

// Part names of the profile's prefab.
inline constexpr const char* HeaderBar = "HeaderBar";
inline constexpr const char* GarageHolder = "GarageHolder";
inline constexpr const char* InfoTable = "InfoTable";
inline constexpr const char* JoinButton = "InfoTable/JoinButton";
inline constexpr const char* ChatButton = "InfoTable/ChatButton";
inline constexpr const char* PingButton = "InfoTable/PingButton";
inline constexpr const char* FriendButton = "InfoTable/FriendButton";
inline constexpr const char* IgnoreButton = "InfoTable/IgnoreButton";
inline constexpr const char* PingDecoration = "InfoTable/PingButton/Decoration";
inline constexpr const char* CarLoadingCover = "CarLoadingCover";
inline constexpr const char* CarBackdrop = "CarBackdrop";
// The header's three parts that move up when the top bar is hidden.
inline constexpr const char* HeaderPartAvatar = "AvatarHolder";
inline constexpr const char* HeaderPartTitle = "TitleGroup";
inline constexpr const char* HeaderPartXP = "XPGroup";

// Button sprites.
inline constexpr const char* NegativeActionSprite = "profile_button_negative";
inline constexpr const char* AddFriendSprite = "profile_button_add_friend";
inline constexpr const char* UnIgnoreSprite = "profile_button_unignore";
inline constexpr const char* PingReadySprite = "profile_button_ping";

// Localisation keys of the profile.
inline constexpr const char* RemoveFriendTitleKey = "PROFILE_REMOVE_FRIEND";
inline constexpr const char* AddFriendTitleKey = "PROFILE_ADD_FRIEND";
inline constexpr const char* IgnoreTitleKey = "PROFILE_IGNORE";
inline constexpr const char* StopIgnoringTitleKey = "PROFILE_STOP_IGNORING";
inline constexpr const char* ChatTitleKey = "PROFILE_CHAT";
inline constexpr const char* JoinTitleKey = "PROFILE_JOIN";
inline constexpr const char* PingReadyTitleKey = "PROFILE_INVITE_TO_RACE";
inline constexpr const char* PingSendingTitleKey = "PROFILE_INVITE_SENDING";
inline constexpr const char* PingSentTitleKey = "PROFILE_INVITE_SENT";
inline constexpr const char* PingFailedTitleKey = "PROFILE_INVITE_FAILED";
inline constexpr const char* RacerGoneTitleKey = "PROFILE_RACER_GONE_TITLE";
inline constexpr const char* RacerGoneMessageKey = "PROFILE_RACER_GONE_MESSAGE";
inline constexpr const char* ErrorTitleKey = "COMMON_ERROR";
inline constexpr const char* ProfileFailedMessageKey = "PROFILE_LOAD_FAILED";
inline constexpr const char* RemoveFriendQuestionKey = "PROFILE_REMOVE_FRIEND_QUESTION";
inline constexpr const char* RemoveFriendConfirmKey = "PROFILE_REMOVE_FRIEND_CONFIRM";
inline constexpr const char* AddingFriendKey = "PROFILE_ADDING_FRIEND";
inline constexpr const char* FriendAddedKey = "PROFILE_FRIEND_ADDED";
inline constexpr const char* AddFriendFailedKey = "PROFILE_ADD_FRIEND_FAILED";

// Rows: the default racer name and the level format (one placeholder: the level).
inline constexpr const char* DefaultRacerNameKey = "FRIENDS_DEFAULT_RACER_NAME";
inline constexpr const char* LevelFormatKey = "FRIENDS_LEVEL_FORMAT";
// Part names of the two rows.
inline constexpr const char* RowAvatar = "Avatar";
inline constexpr const char* RowName = "NameLabel";
inline constexpr const char* RowLevel = "LevelLabel";
inline constexpr const char* RowTeam = "Team";
inline constexpr const char* RowTeamName = "Team/TeamNameLabel";
inline constexpr const char* RowTeamEmblem = "Team/TeamEmblem";
inline constexpr const char* RowButton = "RowButton";
// A dimmed row's alpha.
inline constexpr float DimmedAlpha = 0.5f;

// The racer list's data keys and part names.
inline constexpr const char* RacerListKey = "RacerList";
inline constexpr const char* RacerListTitleKey = "RacerListTitle";
inline constexpr const char* RacerListSubtitleKey = "RacerListSubtitle";
inline constexpr const char* RacerList = "RacerList";
inline constexpr const char* RacerListTabs = "ScrollTabs";
// The fixed, unlocalised title of the add-friends screen's search results.
inline constexpr const char* SearchResultsTitle = "Search Results";
// The friends screen's alerts the add-friends screen shows.
inline constexpr const char* NoResultsTitleKey = "FRIENDS_NO_RESULTS_TITLE";
inline constexpr const char* NoResultsMessageKey = "FRIENDS_NO_RESULTS_MESSAGE";
inline constexpr const char* CannotInviteTitleKey = "FRIENDS_CANNOT_INVITE";
inline constexpr const char* EmailUnavailableKey = "FRIENDS_EMAIL_UNAVAILABLE";
inline constexpr const char* SmsUnavailableKey = "FRIENDS_SMS_UNAVAILABLE";
inline constexpr const char* TwitterUnavailableKey = "FRIENDS_TWITTER_UNAVAILABLE";
inline constexpr const char* FacebookFriendsAddedKey = "FRIENDS_FACEBOOK_ADDED";
inline constexpr const char* InviteLimitKey = "FRIENDS_INVITE_LIMIT";
inline constexpr const char* LicenceRequiredTitleKey = "FRIENDS_LICENCE_REQUIRED_TITLE";
inline constexpr const char* LicenceRequiredMessageKey = "FRIENDS_LICENCE_REQUIRED_MESSAGE";
}  // namespace ProfileTexts
