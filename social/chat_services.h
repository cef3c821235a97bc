// The chat store as the folders below it see it: the player store's team drop (VCChatService),
// the socket handlers and senders (VCSocketChatService), the conversations' server clock, the race
// lobby's room name, first-room message and ticker colours (LobbyChatService), the lobby's
// announcement handlers, the chat screen's shown conversation and the life cycle's quit
// and friend-sync reset. InstallChatServices installs one object of each for the whole
// run; each forwards to the shared ChatManager (the reset to FriendsSyncManager). Main thread
// only.
#pragma once

#include "api/socket/vc_socket_services.h"
#include "api/vc_web_services.h"
#include "app/lifecycle/lifecycle_neighbours.h"
#include "lobby/lobby_neighbours.h"

class ChatStoreTeamDrop : public VCChatService {
 public:
  void RemoveConversation(const std::string& key) override;
};

class ChatStoreSocketLines : public VCSocketChatService {
 public:
  double GetMainServerTimeStamp() override;
  void AddChatMessage(const VCSocketChatLine& line) override;
  void SetMainServerTimeOffset(double offset) override;
};

class ChatStoreLobby : public LobbyChatService {
 public:
  std::string CurrentRaceChatRoomName() override;
  std::optional<ChatMessage> ChatLobbyMessageToDisplay() override;
  // The ticker colour of ChatDisplayInfo.
  Color ChatDisplayColor(const ChatMessage& message, const std::string& viewerID) override;
};

// The life cycle's social part: the chat manager released at quit and the friend-sync times
// cleared before a restore.
class ChatStoreLifecycle : public LifecycleNeighboursService {
 public:
  void ReleaseChatManager() override;
  void ClearFriendSyncTimes() override;
};

void InstallChatServices();
