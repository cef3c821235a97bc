// Stand-ins for the session store's tests: a signed-in player with friend models, a recorder of
// the session's notifications (names in order with their payloads), and recording slots for the
// engine bridge, the challenge manager, the banner and the settings, and a chooser of computer
// racers whose racers tests set per room size.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/socket/vc_socket_services.h"
#include "foundation/notification_center.h"
#include "foundation/slot_installation.h"
#include "model/friend.h"
#include "model/player_services.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/ai_race_room_helper.h"
#include "player/session_services.h"
#include "player/session_texts.h"

namespace sessiontest {

using Json = nlohmann::ordered_json;

class Player : public PlayerStoreService {
 public:
  std::shared_ptr<User> user;
  std::shared_ptr<User> SignedInUser() override { return user; }
};

// What was posted: "<name> <payload>", the payload being the user id of a user or a text, or
// the user info dumped.
class Posts : public NotificationObserver {
 public:
  Posts() {
    namespace T = SessionTexts;
    for (std::string_view name :
         {T::TeamMembersListUpdatedNotification, T::TeamMemberFriendPresenceUpdatedNotification,
          T::UpdateUserChatRoomNotification, T::RaceChatUserEnteredNotification,
          T::RaceChatUserLeftNotification, T::RaceChatUserPresenceUpdatedNotification,
          T::RaceChallengeUserCarUpdatedNotification, T::NewUserOnlineNotification}) {
      NSNotificationCenter::DefaultCenter().AddObserver(
          this, name, NSNotificationCenter::Handler::Of<&Posts::Seen>(this));
    }
  }
  void Seen(const NSNotification& note) {
    std::string line(note.Name);
    line.resize(line.size() - std::string_view("Notification").size());
    if (const auto* user = std::any_cast<std::shared_ptr<SSUser>>(&note.ExtraInfo)) {
      line += " " + (*user)->UserID.value_or("?");
      users.push_back(*user);
    } else if (const auto* text = std::any_cast<std::string>(&note.ExtraInfo)) {
      line += " " + *text;
    } else if (const auto* model = std::any_cast<std::shared_ptr<Friend>>(&note.ExtraInfo)) {
      line += " " + (*model)->FriendID;
    } else if (!note.UserInfo.is_null()) {
      line += " " + note.UserInfo.dump();
    }
    lines.push_back(line);
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  std::vector<std::shared_ptr<SSUser>> users;
};

class Bridge : public SessionEngineBridgeService {
 public:
  int tracks = 0;
  std::vector<int32_t> cars;
  void PrioritizeTrackDownload() override { ++tracks; }
  void PrioritizeSSUserCarDownload(const std::shared_ptr<SSUserCar>& car) override {
    cars.push_back(car ? car->UserCarID : -1);
  }
};

class RaceChallenge : public SessionRaceChallengeService, public VCSocketChallengeService {
 public:
  std::shared_ptr<SSUser> current;
  bool turfWar = false;
  void SetChallengeCurrentUser(const std::shared_ptr<SSUser>& user) override { current = user; }
  std::shared_ptr<SSUser> ChallengeCurrentUser() override { return current; }
  bool IsTurfWarRoom() override { return turfWar; }
};

// Computer racers "ai-1", "ai-2", ...: as many as there are fewer than three other real users,
// the same objects every time.
class TestAIHelper : public AIRaceRoomHelper {
 public:
  std::optional<std::string> room;
  int configured = 0;
  std::vector<int32_t> asked;
  std::vector<std::shared_ptr<SSUser>> racers;
  TestAIHelper() {
    for (int i = 1; i <= 3; ++i) {
      auto racer = std::make_shared<SSUserAI>();
      racer->UserID = "ai-" + std::to_string(i);
      racer->Ai = true;
      racers.push_back(racer);
    }
  }
  bool IsSameRoomAsRoomID(const std::string& roomID) override { return room == roomID; }
  void ConfigureWithRoomID(const std::string& roomID, int32_t, double, bool, int32_t) override {
    room = roomID;
    ++configured;
  }
  std::vector<std::shared_ptr<SSUser>> GetAISSUsersBasedOnNumUsersInRoom(int32_t others,
                                                                         double) override {
    asked.push_back(others);
    const int count = std::clamp(3 - others, 0, 3);
    return {racers.begin(), racers.begin() + count};
  }
};

class AIFactory : public AIRaceRoomHelperFactory {
 public:
  std::shared_ptr<TestAIHelper> helper = std::make_shared<TestAIHelper>();
  bool make = true;
  std::shared_ptr<AIRaceRoomHelper> MakeAIRaceRoomHelper(int32_t) override {
    return make ? helper : nullptr;
  }
};

class Banners : public SessionBannerService, public SessionUserSettingsService {
 public:
  bool notiFriends = true;
  std::vector<SessionBanner> shown;
  void ShowLocalNotification(const SessionBanner& banner) override { shown.push_back(banner); }
  bool NotiFriends() override { return notiFriends; }
};

inline std::shared_ptr<SSUser> UserRecord(const std::string& id,
                                          SSUserPresence presence = SSUserPresence::Offline) {
  auto user = std::make_shared<SSUser>();
  user->UserID = id;
  user->SetPresence(presence);
  return user;
}

// A room entry: the user id, its car's user-car id when not 0, its presence when given.
inline Json Entry(const std::string& id, int32_t userCarID = 0,
                  std::optional<int> presence = std::nullopt) {
  Json entry{{SSUser::kUserIDKey, id}, {SSUser::kNickNameKey, "N-" + id}};
  if (userCarID != 0) entry[SSUser::kSsUserCarKey] = Json{{SSUserCar::kUserCarIDKey, userCarID}};
  if (presence) entry[SSUser::kPresenceKey] = *presence;
  return entry;
}

// The line Posts records for a presence notification.
inline std::string Presence(const std::string& id, int presence) {
  return "TeamMemberFriendPresenceUpdated {\"userID\":\"" + id +
         "\",\"presence\":" + std::to_string(presence) + "}";
}

// The installed stand-ins and a player "me" with a current car and a friend model for "f-1".
struct Neighbours {
  Neighbours() {
    player.user = std::make_shared<User>();
    player.user->UserID = "me";
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 77;
    car->SpeedRating = 4.5;
    player.user->Cars.push_back(car);
    player.user->CurrentUserCarID = 77;
    AddFriendModel("f-1", "Ada", 9);
  }
  void AddFriendModel(const std::string& id, const std::string& name, int32_t imgVersion) {
    auto model = std::make_shared<Friend>();
    model->FriendID = id;
    model->Username = name;
    model->ImgVersion = imgVersion;
    player.user->Friends.push_back(model);
  }

  Player player;
  Bridge bridge;
  RaceChallenge challenge;
  AIFactory ai;
  Banners banners;
  SlotInstallation<PlayerStoreService> playerSlot =
      ServiceSlot<PlayerStoreService>::InstallScoped(player);
  SlotInstallation<SessionEngineBridgeService> bridgeSlot =
      ServiceSlot<SessionEngineBridgeService>::InstallScoped(bridge);
  SlotInstallation<SessionRaceChallengeService> challengeSlot =
      ServiceSlot<SessionRaceChallengeService>::InstallScoped(challenge);
  SlotInstallation<VCSocketChallengeService> turfWarSlot =
      ServiceSlot<VCSocketChallengeService>::InstallScoped(challenge);
  SlotInstallation<AIRaceRoomHelperFactory> aiSlot =
      ServiceSlot<AIRaceRoomHelperFactory>::InstallScoped(ai);
  SlotInstallation<SessionBannerService> bannerSlot =
      ServiceSlot<SessionBannerService>::InstallScoped(banners);
  SlotInstallation<SessionUserSettingsService> settingsSlot =
      ServiceSlot<SessionUserSettingsService>::InstallScoped(banners);
};

}  // namespace sessiontest
