// The fixed texts of the in-game banners, the player-to-player notification payload and the push
// prompt (docs/protocol.md lists them; the game-server double follows the payload keys).
#pragma once

#include <string_view>

#include "model/team_payload_keys.h"

namespace NotificationTexts {

// Registry rows: class names and prefab paths. Neither is a link target.
inline constexpr const char* kCommanderClassName = "NotificationCommander";
inline constexpr const char* kCommanderPrefabPath = "Notifications/NotificationCommander";
inline constexpr const char* kAllowViewClassName = "AllowNotificationsView";
inline constexpr const char* kAllowViewPrefabPath = "Notifications/AllowNotificationsView";

// The banner's children.
inline constexpr const char* kBackgroundName = "Background";
inline constexpr const char* kIconName = "Icon";
inline constexpr const char* kDownloadableImageName = "DownloadableImage";
inline constexpr const char* kLoadingIconName = "LoadingIcon";
inline constexpr const char* kAvatarName = "Avatar";
inline constexpr const char* kTitleLabelName = "TitleLabel";
inline constexpr const char* kMessageLabelName = "MessageLabel";
inline constexpr const char* kTapButtonName = "TapButton";
// The scene object TransformForOrientation makes.
inline constexpr const char* kOrientationObjectName = "NotificationOrientation";

// An ImageName holding this is a downloadable image path, not a sprite name.
inline constexpr std::string_view kPathMarker = "/";
// The template table's key: prefix + message type in decimal.
inline constexpr std::string_view kTemplateKeyPrefix = "NotificationTemplate_";

// The five in-app links of the templates: the team page (L1, L4, L5), the team start screen (L2)
// and the team search (L3).
inline constexpr std::string_view kLinkL1 = "velocare://TeamViewController";
inline constexpr std::string_view kLinkL2 = "velocare://TeamStartController";
inline constexpr std::string_view kLinkL3 = "velocare://TeamFindController";
inline constexpr std::string_view kLinkL4 = "velocare://TeamViewController";
inline constexpr std::string_view kLinkL5 = "velocare://TeamViewController";

// Localisation keys of the template texts: NOTIFICATION_<type>_TITLE and _MESSAGE (types 12 and
// 13 share NOTIFICATION_12_TITLE).
inline constexpr std::string_view kTemplateKeyStart = "NOTIFICATION_";
inline constexpr std::string_view kTemplateTitleEnd = "_TITLE";
inline constexpr std::string_view kTemplateMessageEnd = "_MESSAGE";
// The type-16 results: the team holds the city now, or does not; the messages take the city name.
inline constexpr std::string_view kCityClaimedTitleKey = "NOTIFICATION_CITY_CLAIMED_TITLE";
inline constexpr std::string_view kCityClaimedMessageKey = "NOTIFICATION_CITY_CLAIMED_MESSAGE";
inline constexpr std::string_view kCityNotClaimedTitleKey = "NOTIFICATION_CITY_NOT_CLAIMED_TITLE";
inline constexpr std::string_view kCityNotClaimedMessageKey =
    "NOTIFICATION_CITY_NOT_CLAIMED_MESSAGE";
// The banner of a payload without template, link or team status.
inline constexpr std::string_view kGenericTitleKey = "NOTIFICATION_GENERIC_TITLE";
inline constexpr std::string_view kGenericImageName = "notification_generic_icon";

// Payload keys (title and message are the game's shared keys).
inline constexpr const char* kTitleKey = "title";
inline constexpr const char* kMessageKey = team_payload::kMessage;
inline constexpr const char* kImageVersionKey = "imgVersion";
inline constexpr const char* kAvatarIDKey = "avatarID";
inline constexpr const char* kMessageTypeKey = "messageType";
inline constexpr const char* kApplicationIDKey = team_payload::kApplicationID;
inline constexpr const char* kTurfWarCityKey = "turfWarCityID";
inline constexpr const char* kTeamStatusKey = "teamStatus";
inline constexpr const char* kLinkKey = "link";

// The push prompt.
inline constexpr const char* kPushPromptPreferenceKey = "PushNotificationPromptState";
inline constexpr int kPushKinds = 7;  // badge, sound and alert
inline constexpr std::string_view kPromptBreadcrumb = "Push prompt shown";
inline constexpr std::string_view kRegisteredBreadcrumb = "Push registration succeeded";
inline constexpr std::string_view kRegistrationFailedBreadcrumb = "Push registration failed: ";
inline constexpr std::string_view kPushReceivedBreadcrumb = "Push received";
inline constexpr std::string_view kLaunchPushBreadcrumb = "Push received at launch";
// JUVLoadingManager.Lref after a type-15 push.
inline constexpr std::string_view kPushLref = "push";

// The pop-up's children and background.
inline constexpr const char* kOkButtonName = "OkButton";
inline constexpr const char* kCancelButtonName = "CancelButton";
// The push prompt's question and button titles.
inline constexpr const char* kPushPromptMessageKey = "PUSH_PROMPT_MESSAGE";
inline constexpr const char* kPushPromptAllowKey = "PUSH_PROMPT_ALLOW";
inline constexpr const char* kPushPromptLaterKey = "PUSH_PROMPT_LATER";
inline constexpr const char* kMessageLabelInGroupName = "MessageLabel";
inline constexpr const char* kBackgroundTextureName = "BackgroundTexture";
inline constexpr const char* kMessageGroupName = "MessageGroup";
// The child that does not pop in.
inline constexpr const char* kNoPopInName = "Backdrop";
inline constexpr std::string_view kBackgroundTexturePath = "Textures/allow_notifications";
inline constexpr std::string_view kLowMemorySuffix = "_low";
inline constexpr std::string_view kNormalSuffix = "_hd";

}  // namespace NotificationTexts
