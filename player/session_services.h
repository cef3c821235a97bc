// What the session store and presence need of the layers above them: the engine bridge's
// download order, the race challenge manager's current user, the chooser of computer racers for
// a race room, the in-game banner and the player's notification settings. One narrow interface
// per neighbour, installed at start-up through ServiceSlot by the layer that owns it; tests
// install recording ones. Until one is installed each does nothing and answers as if it had
// nothing to say (banners not shown), except the computer-racer factory, whose default makes the
// real chooser. Main thread only.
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

class AIRaceRoomHelper;

// Makes the chooser of computer racers (player/ai_race_room_helper.h) when the player joins a
// room. The default makes the real helper over the shared AIManager with that many seats; tests
// install their own.
class AIRaceRoomHelperFactory {
 public:
  virtual ~AIRaceRoomHelperFactory() = default;
  virtual std::shared_ptr<AIRaceRoomHelper> MakeAIRaceRoomHelper(int32_t maxRacers);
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
