// AnnouncementHandler: one race lobby's turn of race announcements into race-room chat
// messages. While initialised it takes every RaceChatAnnouncementNotification: at most one
// ordinary announcement per cool-down passes, while system messages (type 2) and the result of a
// race whose start it posted always pass; each passing one restarts the cool-down, is stored in
// the race-room conversation under the system sender and posted as RaceChatRoomMessageNotification
// (extra: the stored ChatMessage). Entering a race room resets it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "lobby/lobby_neighbours.h"

struct ChatAnnouncement;

class AnnouncementHandler : public LobbyAnnouncementHandler, public NotificationObserver {
 public:
  AnnouncementHandler() = default;
  ~AnnouncementHandler() override;
  AnnouncementHandler(const AnnouncementHandler&) = delete;
  AnnouncementHandler& operator=(const AnnouncementHandler&) = delete;

  void Initialize(int32_t cooldownSeconds) override;
  void CleanUp() override;
  void EnterChatRoomReply();
  void AnnouncementReceived(const NSNotification& notification);
  void Receive(const ChatAnnouncement& announcement);

  // The fixed announcer's name for types 3 to 8; empty for any other.
  static std::string GetAnnouncementUserName(int32_t type);

  const std::vector<std::string>& RaceAnnouncements() const { return raceAnnouncementArray_; }
  double TimeLastAnnouncementPosted() const { return timeLastAnnouncementPosted_; }
  int32_t CoolDownPeriod() const { return coolDownPeriod_; }

 private:
  std::vector<std::string> raceAnnouncementArray_;
  double timeLastAnnouncementPosted_ = 0.0;
  int32_t coolDownPeriod_ = 0;
};

// Makes the race lobby's announcement handlers.
class AnnouncementHandlerService : public LobbyAnnouncementService {
 public:
  std::shared_ptr<LobbyAnnouncementHandler> MakeAnnouncementHandler() override;
};
