// The fixed texts of the chat screen, its rows and the race-room announcements: class names and
// prefab paths, part names, sprites, the bubble identifier, the announcement sender, the
// breadcrumb prefix and the notification the screen posts (docs/protocol.md).
#pragma once

#include "ui/navbar/navigation_bar_upgraded.h"

namespace ChatTexts {
// The top bar's name of the screen.
inline constexpr const char* ChatViewControllerClass = NavigationBarTexts::kChatScreen;
inline constexpr const char* ChatViewControllerPath = "Social/ChatViewController";
inline constexpr const char* ChatBubbleViewClass = "ChatBubbleView";
inline constexpr const char* ChatBubbleViewPath = "Social/ChatBubbleView";
inline constexpr const char* ChatAvatarViewClass = "ChatAvatarView";
inline constexpr const char* ChatAvatarViewPath = "Social/ChatAvatarView";

// Posted whenever the screen shows a conversation (extra: its id).
inline constexpr const char* NewConversationSelectedNotification = "NewConversationSelectedNotification";
// Every message's bubble identifier.
inline constexpr const char* BubbleIdentifier = "ChatBubble";
// The sender name of race announcements (types 3 to 8); not localised.
inline constexpr const char* AnnouncementSenderName = "Race Control";
// Followed by the conversation id when a private conversation names nobody the session knows.
inline constexpr const char* UnknownPartnerBreadcrumb = "ChatViewController: no friend or team member for ";
// Team rank sprites of ranks 1, 2 and 3.
inline constexpr const char* RankSprite1 = "chat_rank_leader";
inline constexpr const char* RankSprite2 = "chat_rank_officer";
inline constexpr const char* RankSprite3 = "chat_rank_veteran";
// Logged when a message's type is outside the table.
inline constexpr const char* UnknownMessageType = "ChatDisplayInfo: message type outside 0-8 drawn as 0: ";

// Part names of the screen's prefab.
inline constexpr const char* TextInput = "InputBar/TextInput";
inline constexpr const char* InputBar = "InputBar";
inline constexpr const char* OfflineBar = "OfflineBar";
inline constexpr const char* SendButton = "InputBar/SendGroup/SendButton";
inline constexpr const char* CancelButton = "InputBar/CancelGroup/CancelButton";
inline constexpr const char* CloseButton = "CloseButton";
inline constexpr const char* ConversationColumn = "ConversationColumn";
inline constexpr const char* ConversationList = "ConversationColumn/ConversationList";
inline constexpr const char* MessageList = "MessageList";
inline constexpr const char* RaceRoomFrame = "RaceRoomFrame";
inline constexpr const char* BroadcastNotice = "BroadcastNotice";
inline constexpr const char* EmptyPlaceholder = "EmptyPlaceholder";
inline constexpr const char* ScrollTabs = "ScrollTabs";
// Localisation keys of the screen's own labels.
inline constexpr const char* OfflineKey = "CHAT_PARTNER_OFFLINE";
inline constexpr const char* BroadcastNoticeKey = "CHAT_BROADCAST_READ_ONLY";
inline constexpr const char* EmptyKey = "CHAT_NO_MESSAGES";
inline constexpr const char* InputHintKey = "CHAT_INPUT_HINT";
}  // namespace ChatTexts
