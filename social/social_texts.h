// The fixed texts of the Facebook, Twitter, invitation and push-registration services: their
// notifications, dictionary keys, setting names and defaults, Graph entry names, log prefixes and
// localisation keys. Listed in docs/protocol.md.
#pragma once

#include <string_view>

#include "ui/common_texts.h"

namespace SocialTexts {
// Facebook notifications.
inline constexpr std::string_view FacebookLoggedInNotification = "FacebookLoggedInNotification";
inline constexpr std::string_view FacebookLogInFailedNotification = "FacebookLogInFailedNotification";
inline constexpr std::string_view FacebookUserLoadedNotification = "FacebookUserLoadedNotification";
inline constexpr std::string_view FacebookUserLoadingFailedNotification =
    "FacebookUserLoadingFailedNotification";
// The Facebook id in the user-loaded dictionary (not the server's key: the dictionary travels
// with the association request beside it).
inline constexpr std::string_view FacebookIDKey = "id";

// Settings (config/velocare.conf) and their defaults.
inline constexpr const char* AppIdSetting = "facebook.app_id";
inline constexpr const char* LoginPermissionsSetting = "facebook.login_permissions";
inline constexpr const char* DefaultLoginPermissions = "public_profile,email,user_friends";
inline constexpr const char* PostingPermissionSetting = "facebook.posting_permission";
inline constexpr const char* DefaultPostingPermission = "publish_actions";
inline constexpr const char* ProfileQuerySetting = "facebook.graph.profile";
inline constexpr const char* DefaultProfileQuery = "me?fields=id,first_name,third_party_id";
inline constexpr const char* FriendsQuerySetting = "facebook.graph.friends";
inline constexpr const char* DefaultFriendsQuery = "me/friends?fields=id,name,picture";
inline constexpr const char* PermissionsQuerySetting = "facebook.graph.permissions";
inline constexpr const char* DefaultPermissionsQuery = "me/permissions";
inline constexpr const char* TwitterKeySetting = "twitter.consumer_key";
inline constexpr const char* TwitterSecretSetting = "twitter.consumer_secret";

// Graph reply entries.
inline constexpr std::string_view GraphData = "data";
inline constexpr std::string_view GraphId = "id";
inline constexpr std::string_view GraphName = "name";
inline constexpr std::string_view GraphFirstName = "first_name";
inline constexpr std::string_view GraphThirdPartyId = "third_party_id";
inline constexpr std::string_view GraphPicture = "picture";
inline constexpr std::string_view GraphUrl = "url";
inline constexpr std::string_view GraphFrom = "from";

// App-request markers (the mechanic-boost requests carry them in their data).
inline constexpr std::string_view BoostRequestMarker = "boost_request";
inline constexpr std::string_view BoostGiftMarker = "boost_gift";

// Mission events of the invitations (also the Facebook log-in).
inline constexpr const char* TwitterInviteMissionEvent = "TwitterInviteMissionEvent";
inline constexpr const char* SMSInviteMissionEvent = "SMSInviteMissionEvent";
inline constexpr const char* MailInviteMissionEvent = "MailInviteMissionEvent";
inline constexpr const char* FacebookInviteMissionEvent = "FacebookInviteMissionEvent";

// Twitter notifications.
inline constexpr std::string_view TwitterLoggedInNotification = "TwitterLoggedInNotification";
inline constexpr std::string_view TwitterLogInFailedNotification = "TwitterLogInFailedNotification";

// The viral reward's dictionary: the reward row under the reward key (its id, amount and reward
// type) and the invite type under the player store's invite-type key.
inline constexpr std::string_view ViralRewardKey = "viralReward";

// Invitation texts: localisation keys and the suffixes after the redirect address.
inline constexpr const char* MailTextKey = "INVITE_MAIL_TEXT";
inline constexpr const char* MailTitleKey = "INVITE_MAIL_TITLE";
inline constexpr const char* SMSTextKey = "INVITE_SMS_TEXT";
inline constexpr const char* TwitterTextKey = "INVITE_TWITTER_TEXT";
inline constexpr std::string_view MailSuffix = "?src=mail";
inline constexpr std::string_view SMSSuffix = "?src=sms";
inline constexpr std::string_view TwitterSuffix = "?src=twitter";
inline constexpr std::string_view InviteListenerName = "SocialInviteListener";
inline constexpr const char* AssociationFailedTitleKey = "FACEBOOK_LINK_FAILED_TITLE";
inline constexpr const char* AssociationFailedMessageKey = "FACEBOOK_LINK_FAILED_MESSAGE";
inline constexpr const char* AssociationFailedButtonKey = CommonTexts::kOkKey;

// Push registration notifications, per service ("GCM" or "ADM" first).
inline constexpr std::string_view RegistrationSucceededSuffix = "RegistrationSucceededNotification";
inline constexpr std::string_view RegistrationFailedSuffix = "RegistrationFailedNotification";
inline constexpr std::string_view NotificationReceivedSuffix = "NotificationReceivedNotification";
inline constexpr std::string_view UnregistrationSucceededSuffix =
    "UnregistrationSucceededNotification";
inline constexpr std::string_view UnregistrationFailedSuffix = "UnregistrationFailedNotification";

// Device class.
inline constexpr std::string_view PlatformType = "HeadlessPhone";
inline constexpr std::string_view IPod4Model = "iPod4,1";
// Below this many megabytes of memory a device is underpowered.
inline constexpr int UnderpoweredMemoryMB = 300;
inline constexpr int MinimumShaderLevelFor3D = 20;

// Log prefixes.
inline constexpr std::string_view FacebookLogPrefix = "FacebookServicesManager: ";
inline constexpr std::string_view TwitterLogPrefix = "TwitterServicesManager: ";
inline constexpr std::string_view InviteLogPrefix = "SocialInviteHelper: ";
}  // namespace SocialTexts
