// The fixed texts of the player store's friend handling: the notifications it posts and
// observes, the keys of the socket server's friend pushes and the key of the invite type of a
// viral reward. Listed in docs/protocol.md.
#pragma once

#include <string_view>

#include "model/user_business_extension.h"

namespace FriendTexts {
inline constexpr std::string_view AddFriendSuccessNotification = "AddFriendSuccessNotification";
inline constexpr std::string_view AddFriendFailedNotification = "AddFriendFailedNotification";
// Extra object: the added (removed) Friend.
inline constexpr std::string_view FriendsAddedNotification = "FriendsAddedNotification";
inline constexpr std::string_view FriendsRemovedNotification = "FriendsRemovedNotification";
inline constexpr std::string_view FriendRemovedNotification =
    BusinessExtension::UserBusinessExtension::FriendRemovedNotification;
inline constexpr std::string_view RefreshFriendsListNotification =
    "RefreshFriendsListNotification";
// Extra object: the reply's list of friend records.
inline constexpr std::string_view GameServicesFriendsAddedNotification =
    "GameServicesFriendsAddedNotification";
inline constexpr std::string_view FBFriendAddedNotification = "FBFriendAddedNotification";
// Extra object: the push's array of dictionaries.
inline constexpr std::string_view FriendAddedFromSocketServerNotification =
    "FriendAddedFromSocketServerNotification";
inline constexpr std::string_view FriendRemovedFromSocketServerNotification =
    "FriendRemovedFromSocketServerNotification";
// User info: {InviteTypeKey: integer}.
inline constexpr std::string_view ViralInviteRewardNotification = "ViralInviteRewardNotification";

// An added friend's element: {"friend": the friend's record as the adding player's client sent
// it (the friend-list serialiser's form, so its user id is under "FriendID")}. A removed
// friend's element: {"userID": the removed friend's user id}.
inline constexpr std::string_view AddPushRecordKey = "friend";
inline constexpr std::string_view AddPushUserIDKey = "FriendID";
inline constexpr std::string_view RemovePushUserIDKey = "userID";
inline constexpr std::string_view InviteTypeKey = "inviteType";
}  // namespace FriendTexts
