/*
 * Decides which incoming race announcements get through, then stores and reposts those. Initialize
 * subscribes to the notification center, which from then on drives AnnouncementReceived and,
 * through it, Receive, where the whole decision is made. Two pieces of state steer it: the server
 * time of the last announcement let through, and the list of race ids added by a start and taken
 * out again by the matching result. Initialize and entering a chat room both clear them.
 */
#include "social/chat/announcement_handler.h"

#include <algorithm>

#include "api/socket/vc_socket_response_handlers.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/chat_conversation.h"
#include "social/chat/chat_display_info.h"
#include "social/chat/chat_texts.h"
#include "social/chat_manager.h"

AnnouncementHandler::~AnnouncementHandler() { CleanUp(); }

void AnnouncementHandler::Initialize(int32_t cooldownSeconds) {
  timeLastAnnouncementPosted_ = 0.0;
  raceAnnouncementArray_.clear();
  coolDownPeriod_ = cooldownSeconds;
  auto& center = NSNotificationCenter::DefaultCenter();
  // Dropping old registrations first keeps a repeated Initialize from subscribing this handler
  // twice.
  center.RemoveObserver(this);
  center.AddObserver<&AnnouncementHandler::EnterChatRoomReply>(
      this, JoinRaceChatHelper::EnterChatRoomReplyNotification);
  center.AddObserver<&AnnouncementHandler::AnnouncementReceived>(
      this, VCSocketHandlerNotifications::RaceChatAnnouncementNotification);
}

void AnnouncementHandler::CleanUp() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

void AnnouncementHandler::EnterChatRoomReply() {
  // Zero means nothing posted yet, so the next announcement passes at once; the cool-down length
  // is kept.
  timeLastAnnouncementPosted_ = 0.0;
  raceAnnouncementArray_.clear();
}

std::string AnnouncementHandler::GetAnnouncementUserName(int32_t type) {
  return type >= ChatMessageType::FirstAnnouncement && type <= ChatMessageType::Last
             ? ChatTexts::AnnouncementSenderName
             : "";
}

void AnnouncementHandler::AnnouncementReceived(const NSNotification& notification) {
  // The pointer form of any_cast gives null instead of throwing, so an extra of another type is
  // ignored.
  if (const auto* announcement = std::any_cast<ChatAnnouncement>(&notification.ExtraInfo)) {
    Receive(*announcement);
  }
}

void AnnouncementHandler::Receive(const ChatAnnouncement& announcement) {
  ChatManager& chat = ChatManager::SharedInstance();
  const double now = chat.GetMainServerTimeStamp();
  const bool hasRace = !announcement.raceID.empty();
  const bool result = announcement.IsResult();
  // Looked up before the list changes: the iterator serves both the pairing test and the erase
  // below.
  auto listed = std::find(raceAnnouncementArray_.begin(), raceAnnouncementArray_.end(),
                          announcement.raceID);
  const bool pairedResult = hasRace && result && listed != raceAnnouncementArray_.end();
  // The limit is inclusive: with a period of 30 and a last post at 100, an announcement at 130 is
  // still cooling and one at 131 is not.
  const bool cooling = timeLastAnnouncementPosted_ != 0.0 &&
                       now - timeLastAnnouncementPosted_ <= coolDownPeriod_;
  if (cooling && announcement.chatMessageType != ChatMessageType::System && !pairedResult) return;
  timeLastAnnouncementPosted_ = now;
  if (hasRace) {
    if (!result) {
      // A start dropped above never gets here, so its result has no pass through the cool-down.
      raceAnnouncementArray_.push_back(announcement.raceID);
    } else if (listed != raceAnnouncementArray_.end()) {
      raceAnnouncementArray_.erase(listed);
    }
  }
  const auto stored = chat.AddChatMessage(
      ChatConversationIDs::RaceRoom, ChatManager::kSystemSenderID,
      GetAnnouncementUserName(announcement.chatMessageType), now, announcement.message, 0,
      announcement.chatMessageType, 0, 0);
  if (!stored) return;
  // Observers receive a copy of the stored message.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      VCSocketHandlerNotifications::RaceChatRoomMessageNotification, ChatMessage(*stored));
}

std::shared_ptr<LobbyAnnouncementHandler> AnnouncementHandlerService::MakeAnnouncementHandler() {
  return std::make_shared<AnnouncementHandler>();
}
