/*
 * Adapters that let lower layers reach the chat and friend-sync singletons through abstract
 * interfaces. They hold no state: each call looks its singleton up again and passes the arguments
 * on. InstallChatServices puts the objects into their slots, so it has to run before a caller can
 * reach them there.
 */
#include "social/chat_services.h"

#include "model/chat_conversation.h"
#include "social/chat/announcement_handler.h"
#include "social/chat/chat_display_info.h"
#include "social/chat/chat_view_controller.h"
#include "social/chat_manager.h"
#include "social/friends_sync_manager.h"

void ChatStoreTeamDrop::RemoveConversation(const std::string& key) {
  ChatManager::SharedInstance().RemoveConversation(key);
}

double ChatStoreSocketLines::GetMainServerTimeStamp() {
  return ChatManager::SharedInstance().GetMainServerTimeStamp();
}

void ChatStoreSocketLines::AddChatMessage(const VCSocketChatLine& line) {
  // The last two arguments are 0 for a socket line, whatever the line holds.
  ChatManager::SharedInstance().AddChatMessage(line.conversationID, line.userID, line.userName,
                                               line.timeStamp, line.text, line.imageVersion,
                                               line.messageType, 0, 0);
}

void ChatStoreSocketLines::SetMainServerTimeOffset(double offset) {
  ChatManager::SharedInstance().SetMainServerTimeOffset(offset);
}

std::string ChatStoreLobby::CurrentRaceChatRoomName() {
  return ChatManager::SharedInstance().CurrentRaceChatRoomName;
}

std::optional<ChatMessage> ChatStoreLobby::ChatLobbyMessageToDisplay() {
  // An unset message becomes nullopt. A set one is copied on return, so the caller's value does
  // not change when the manager's field does.
  const auto& message = ChatManager::SharedInstance().ChatLobbyMessageToDisplay;
  if (!message) return std::nullopt;
  return *message;
}

Color ChatStoreLobby::ChatDisplayColor(const ChatMessage& message, const std::string& viewerID) {
  return ChatDisplayInfo(message, viewerID).SpectatorViewTextColor();
}

void ChatStoreLifecycle::ReleaseChatManager() { ChatManager::OnApplicationQuit(); }

void ChatStoreLifecycle::ClearFriendSyncTimes() { FriendsSyncManager::SharedInstance().ClearTimes(); }

void InstallChatServices() {
  // The slots are given bare addresses, so the objects must outlive this call. As function statics
  // they do, and a repeated call installs the same objects again.
  static ChatStoreTeamDrop teamDrop;
  static ChatStoreSocketLines socketLines;
  static ChatStoreLobby lobby;
  static ChatStoreLifecycle lifecycle;
  static AnnouncementHandlerService announcements;
  static ChatViewShownConversation shownConversation;
  ServiceSlot<VCChatService>::Install(&teamDrop);
  ServiceSlot<VCSocketChatService>::Install(&socketLines);
  ServiceSlot<LobbyChatService>::Install(&lobby);
  ServiceSlot<LobbyAnnouncementService>::Install(&announcements);
  ServiceSlot<ChatScreenConversation>::Install(&shownConversation);
  LifecycleNeighbours::Install(&lifecycle);
  // The source asks the manager at each call, so conversations do not work with a time fixed at
  // installation.
  ChatConversation::SetServerTimeStampSource(
      [] { return ChatManager::SharedInstance().GetMainServerTimeStamp(); });
}
