// AIRaceRoomHelper: the computer racers that pad a multiplayer race room. The fewer real players a
// room holds, the more computer racers sit in it, up to numAI; each real player past
// roomLimitBeforeAILeaves takes one seat away. Their names are a function of the room id (a
// generator seeded with AINameHash of the id), so every client in a room lists the same racers in
// the same order; their cars are rated near the player's car. The session store owns one helper
// for the run and asks it for the room's racers; the lobby asks it for a racer's race figures.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "race/ai_manager.h"

class SSUser;
class SSUserAI;

class AIRaceRoomHelper {
 public:
  // The multiplayer names of AIManager; their count bounds numAI.
  AIRaceRoomHelper() = default;
  AIRaceRoomHelper(AIManager* manager, int32_t maxAI);
  // The room's racers' cars go with the helper.
  virtual ~AIRaceRoomHelper() = default;
  AIRaceRoomHelper(AIRaceRoomHelper&&) = default;
  AIRaceRoomHelper& operator=(AIRaceRoomHelper&&) = default;

  void InitWithAIManager(AIManager* manager, int32_t maxAI);
  // Forgets the previous room's racers (their cars removed from the world that built them) and
  // chooses the names of this one (racesInRoom is kept).
  virtual void ConfigureWithRoomID(const std::string& roomID, int32_t roomLimitBeforeAILeaves,
                                   double minRoomET, bool isFirsttimePlayersRoom,
                                   int32_t maxFirstTimePlayersRaces);
  virtual bool IsSameRoomAsRoomID(const std::string& roomID);
  // The computer racers present with realUsers other real players; racers made once are kept
  // and returned again for their seats.
  virtual std::vector<std::shared_ptr<SSUser>> GetAISSUsersBasedOnNumUsersInRoom(
      int32_t realUsers, double speedRating);
  // The race figures of the room's racer with that id (marking it raced); none for anyone else.
  virtual std::optional<AIRaceInfo> GetAIRaceInfoForUserID(const std::string& userID);

  // numAI names drawn without repetition by a generator seeded with the room id's AINameHash.
  std::vector<std::string> GetAIUsernamesInRoomBasedOnRoomID(
      const std::string& roomID, const std::vector<std::string>& names) const;
  // Elapsed time: the larger of minRoomET and the racer car's rating; reaction time 0.01 to 0.50 s.
  AIRaceInfo CreateAIRaceInfoForSSUser(const SSUser& user) const;
  void AIRaceFinished() { ++racesInRoom; }
  bool ShouldFirstTimePlayersNPCLeave() const { return racesInRoom >= maxFirstTimePlayersRaces; }

  AIManager* aiManager = nullptr;
  std::vector<std::string> availableAIUsernames;
  std::vector<std::string> AIUsernamesForRoom;
  std::vector<std::shared_ptr<SSUserAI>> aiUsersForRoom;
  std::optional<std::string> roomID;
  double minRoomET = 0;
  int32_t numAI = 0;
  int32_t roomLimitBeforeAILeaves = 0;
  bool isFirsttimePlayersRoom = false;
  int32_t racesInRoom = 0;
  int32_t maxFirstTimePlayersRaces = 0;

 private:
  // The cars built for the room's racers: one per racer, kept in the world that built them while
  // the room lasts (the race set-up looks a racer's car up there), removed when the helper turns
  // to another room or goes. The world is held weakly: at the process's end it may go first.
  class RoomRacerCars {
   public:
    RoomRacerCars() = default;
    RoomRacerCars(RoomRacerCars&& other) noexcept { *this = std::move(other); }
    RoomRacerCars& operator=(RoomRacerCars&& other) noexcept;
    ~RoomRacerCars() { Release(); }
    void Keep(const std::shared_ptr<AIWorld>& world, int64_t userCarID);
    void Release();
    size_t size() const { return userCarIDs_.size(); }

   private:
    std::weak_ptr<AIWorld> world_;
    std::vector<int64_t> userCarIDs_;
  };
  RoomRacerCars roomCars_;
};
