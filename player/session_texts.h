// The fixed texts of the session store and presence: the notification names they post (the
// address reply's are the poster's, in api/vc_web_constants.h), the entry of an address in the
// socket address reply, and the friend-online banner's localisation keys and image.
#pragma once

#include <string_view>

namespace SessionTexts {

// Posted.
inline constexpr std::string_view TeamMembersListUpdatedNotification =
    "TeamMembersListUpdatedNotification";
inline constexpr std::string_view TeamMemberFriendPresenceUpdatedNotification =
    "TeamMemberFriendPresenceUpdatedNotification";
inline constexpr std::string_view UpdateUserChatRoomNotification = "UpdateUserChatRoomNotification";
inline constexpr std::string_view RaceChatUserEnteredNotification =
    "RaceChatUserEnteredNotification";
inline constexpr std::string_view RaceChatUserLeftNotification = "RaceChatUserLeftNotification";
inline constexpr std::string_view RaceChatUserPresenceUpdatedNotification =
    "RaceChatUserPresenceUpdatedNotification";
inline constexpr std::string_view RaceChallengeUserCarUpdatedNotification =
    "RaceChallengeUserCarUpdatedNotification";
inline constexpr std::string_view NewUserOnlineNotification = "NewUserOnlineNotification";

// One element of the address reply: {"address": "<ws or wss URL>"}.
inline constexpr const char* AddressKey = "address";
// The presence notification's dictionary: the user id and the presence number.
inline constexpr const char* UserIDKey = "userID";
inline constexpr const char* PresenceKey = "presence";

// The friend-online banner: localisation keys of the title and of the message, whose "{0}" is
// the friend's user name, and the banner image.
inline constexpr std::string_view FriendOnlineTitleKey = "FRIEND_ONLINE_TITLE";
inline constexpr std::string_view FriendOnlineMessageKey = "FRIEND_ONLINE_MESSAGE";
inline constexpr std::string_view FriendOnlineBannerImage = "banner_friend_online";

}  // namespace SessionTexts
