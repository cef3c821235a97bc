// SimpleBroadcastMessageManager: polls the game server for broadcast messages (announcements the
// operators send to every player) and adds them to the chat store's broadcast conversation; other
// parts of the game put notices of their own there through SendSimpleBroadcastMessage. The home
// screen starts the poll each time it is shown; one poll timer runs at most. A malformed reply
// element is logged and skipped (the elements after it are still read). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/unity_timer.h"

class SimpleBroadcastMessageManager {
 public:
  using Json = nlohmann::ordered_json;

  // The reply's entries (docs/protocol.md): the messages array and each element's five texts.
  static constexpr const char* kMessagesKey = "messages";
  static constexpr const char* kTimeKey = "time";
  static constexpr const char* kSenderKey = "sender";
  static constexpr const char* kTextKey = "text";
  static constexpr const char* kExpirationKey = "expires";
  static constexpr const char* kMessageIDKey = "id";
  // A notice's lifetime when its expiration is given as 0: 14 days.
  static constexpr int64_t kDefaultLifetimeSeconds = 1209600;
  static constexpr int32_t kBroadcastAvatarVersion = 1;
  static constexpr int32_t kBroadcastMessageType = 2;

  static SimpleBroadcastMessageManager& SharedInstance();

  // Starts the repeating poll (the first at once) unless it runs.
  void StartTimer();
  bool TimerRunning() const;
  // One poll.
  void GetSimpleBroadcastMessages();
  // What a poll's reply does.
  void HandleReply(const Json& reply);
  void SendSimpleBroadcastMessage(const std::string& senderName, const std::string& text,
                                  int64_t time, int32_t messageID, int64_t expiration);

  int64_t LastMessageReceived = 0;

 private:
  UnityTimerToken pollTimer_;
};
