// The fixed texts of the friends screen and the Facebook friend picker: class names and prefab
// paths, part names, sprites, localisation keys and the picture version's day stamp
// (docs/protocol.md). The keys the add-friends screen shares stay in its texts.
#pragma once

#include "social/profile/profile_texts.h"

namespace FriendsTexts {
inline constexpr const char* FriendsControllerClass = ProfileTexts::FriendsControllerClass;
inline constexpr const char* FriendsControllerPath = "Social/FriendsController";
inline constexpr const char* PickerClass = "InviteFacebookFriendsView";
inline constexpr const char* PickerPath = "Social/InviteFacebookFriendsView";
inline constexpr const char* PickerRowClass = "InviteFacebookFriendsItemView";
inline constexpr const char* PickerRowPath = "Social/InviteFacebookFriendsItemView";

// Part names of the friends screen.
inline constexpr const char* HeaderBar = ProfileTexts::HeaderBar;
inline constexpr const char* FriendList = "FriendList";
inline constexpr const char* FriendListTabs = "ScrollTabs";
inline constexpr const char* ListFront = "FriendList/Front";
inline constexpr const char* NoFriendsView = "NoFriendsView";
inline constexpr const char* ButtonBar = "ButtonBar";
inline constexpr const char* RecentRacersButton = "RecentRacersButton";
inline constexpr const char* FacebookButton = "FacebookButton";
inline constexpr const char* FacebookSpinner = "FacebookButton/Spinner";
inline constexpr const char* FacebookConnectedMark = "FacebookButton/ConnectedMark";
inline constexpr const char* FacebookNameLabel = "FacebookNameLabel";
inline constexpr const char* TwitterButton = "TwitterButton";
inline constexpr const char* EmailButton = "EmailButton";
inline constexpr const char* SmsButton = "SmsButton";
inline constexpr const char* InviteFacebookButton = "InviteFacebookButton";

// Part names of the picker and its row.
inline constexpr const char* PickerTitle = "TitleLabel";
inline constexpr const char* PickerMessage = "MessageLabel";
inline constexpr const char* PickerList = "FriendList";
inline constexpr const char* PickerTabs = "ScrollTabs";
inline constexpr const char* CheckAllButton = "CheckAll/CheckAllButton";
inline constexpr const char* UncheckAllButton = "UncheckAll/UncheckAllButton";
inline constexpr const char* SendButton = "Send/SendButton";
inline constexpr const char* CancelButton = "Cancel/CancelButton";
// The friend picker's button titles.
inline constexpr const char* CheckAllTitleKey = "FRIENDS_PICKER_CHECK_ALL";
inline constexpr const char* UncheckAllTitleKey = "FRIENDS_PICKER_UNCHECK_ALL";
inline constexpr const char* SendTitleKey = "FRIENDS_PICKER_SEND";
inline constexpr const char* CancelTitleKey = "FRIENDS_PICKER_CANCEL";
inline constexpr const char* RowAvatar = "Avatar";
inline constexpr const char* RowName = "NameLabel";
inline constexpr const char* RowCheckBox = "CheckBox";
inline constexpr const char* RowButton = "RowButton";

// Sprites.
inline constexpr const char* CheckedSprite = "friends_check_on";
inline constexpr const char* UncheckedSprite = "friends_check_off";
inline constexpr const char* SendEnabledSprite = "button_green";
inline constexpr const char* SendDisabledSprite = "button_disabled";

// The picture version: the UTC day as eight digits.
inline constexpr const char* DayStampPattern = "%Y%m%d";

// Localisation keys of the friends screen.
inline constexpr const char* TitleKey = "FRIENDS_TITLE";
inline constexpr const char* NoFriendsSubtitleKey = "FRIENDS_NO_FRIENDS_SUBTITLE";
// Two placeholders: online friends, then all friends.
inline constexpr const char* OnlineCountKey = "FRIENDS_ONLINE_COUNT";
inline constexpr const char* SearchingTitleKey = "FRIENDS_SEARCHING";
inline constexpr const char* TooShortTitleKey = "FRIENDS_SEARCH_TOO_SHORT_TITLE";
inline constexpr const char* TooShortMessageKey = "FRIENDS_SEARCH_TOO_SHORT_MESSAGE";
inline constexpr const char* NoResultsTitleKey = ProfileTexts::NoResultsTitleKey;
inline constexpr const char* NoResultsMessageKey = ProfileTexts::NoResultsMessageKey;
// One placeholder: the number of friends added.
inline constexpr const char* FacebookFriendsAddedKey = ProfileTexts::FacebookFriendsAddedKey;
inline constexpr const char* GameCenterFriendsAddedKey = "FRIENDS_GAME_CENTER_ADDED";
inline constexpr const char* RecentRacersTitleKey = "FRIENDS_RECENT_RACERS";
// The titles of the button bar's invitation buttons.
inline constexpr const char* FacebookTitleKey = "FRIENDS_FACEBOOK";
inline constexpr const char* TwitterTitleKey = "FRIENDS_TWITTER";
inline constexpr const char* EmailTitleKey = "FRIENDS_EMAIL";
inline constexpr const char* SmsTitleKey = "FRIENDS_SMS";
// Invitations.
inline constexpr const char* CannotInviteTitleKey = ProfileTexts::CannotInviteTitleKey;
inline constexpr const char* EmailUnavailableKey = ProfileTexts::EmailUnavailableKey;
inline constexpr const char* SmsUnavailableKey = ProfileTexts::SmsUnavailableKey;
inline constexpr const char* TwitterUnavailableKey = ProfileTexts::TwitterUnavailableKey;
inline constexpr const char* InvitePickerTitleKey = "FRIENDS_INVITE_FACEBOOK_TITLE";
// One placeholder: the game's redirect address.
inline constexpr const char* FacebookInviteMessageKey = "FRIENDS_INVITE_FACEBOOK_MESSAGE";
inline constexpr const char* FacebookInviteRequestTitleKey = "FRIENDS_INVITE_FACEBOOK_REQUEST_TITLE";
inline constexpr const char* FacebookFriendsFailedKey = "FRIENDS_FACEBOOK_FRIENDS_FAILED";
inline constexpr const char* TwitterRewardKey = "FRIENDS_TWITTER_REWARD";
inline constexpr const char* InviteRewardKey = "FRIENDS_INVITE_REWARD";
inline constexpr const char* InviteLimitKey = ProfileTexts::InviteLimitKey;

// The reward popup waits this long after a composer (SMS, e-mail) before showing.
inline constexpr double ComposerRewardDelaySeconds = 1.0;
}  // namespace FriendsTexts
