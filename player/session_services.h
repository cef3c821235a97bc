// What the session store and presence need of the layers above them: the engine bridge's
// download order, the race challenge manager's current user, the chooser of computer racers for
// a race room, the in-game banner and the player's notification settings. One narrow interface
// per neighbour, installed at start-up through ServiceSlot by the layer that owns it; tests
// install recording ones. Until one is installed each does nothing and answers as if it had
// nothing to say (no computer racers, banners not shown). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/model_services.h"

class SSUser;
class SSUserCar;

// The engine bridge's download queue.
class SessionEngineBridgeService {
 public:
  virtual ~SessionEngineBridgeService() = default;
  // Moves the current track's bundles to the front of the download queue.
  virtual void PrioritizeTrackDownload() {}
  // Moves a room user's car bundles to the front; the car may be null.
  virtual void PrioritizeSSUserCarDownload(const std::shared_ptr<SSUserCar>& /*car*/) {}
};

// The race challenge manager's record of the player in the current race room.
class SessionRaceChallengeService {
 public:
  virtual ~SessionRaceChallengeService() = default;
  virtual void SetChallengeCurrentUser(const std::shared_ptr<SSUser>& /*user*/) {}
};

// Chooses the computer racers of one race room. The same room gives the same racer objects, so
// the session can tell which of them are already in the room.
class AIRaceRoomHelper {
 public:
  virtual ~AIRaceRoomHelper() = default;
  virtual bool IsSameRoomAsRoomID(const std::string& roomID) = 0;
  virtual void ConfigureWithRoomID(const std::string& roomID, int32_t numPlayersAILeaves,
                                   double value, bool flag, int32_t count) = 0;
  // The computer racers (their Ai flag set) for a room with that many other real users.
  virtual std::vector<std::shared_ptr<SSUser>> GetAISSUsersBasedOnNumUsersInRoom(
      int32_t otherRealUsers, double speedRating) = 0;
};

// Makes the chooser of computer racers when the player joins a room. The default makes none:
// rooms then have no computer racers.
class AIRaceRoomHelperFactory {
 public:
  virtual ~AIRaceRoomHelperFactory() = default;
  virtual std::shared_ptr<AIRaceRoomHelper> MakeAIRaceRoomHelper(int32_t /*maxRacers*/) {
    return nullptr;
  }
};

// One in-game banner.
struct SessionBanner {
  std::string title;
  std::string message;
  std::optional<std::string> userID;
  std::string imageName;
};

// The in-game banner front end.
class SessionBannerService {
 public:
  virtual ~SessionBannerService() = default;
  // Shows the banner, without dismiss or hide callbacks.
  virtual void ShowLocalNotification(const SessionBanner& /*banner*/) {}
};

// The player's stored notification settings (the player store's user settings).
class SessionUserSettingsService {
 public:
  virtual ~SessionUserSettingsService() = default;
  // Whether a friend coming online shows a banner; on, as in the default settings.
  virtual bool NotiFriends() { return true; }
};
