#include "player/ai_race_room_helper.h"

#include <algorithm>
#include <utility>

#include "engine/random.h"
#include "foundation/juv_log.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "player/session_services.h"
#include "staticdata/static_data_manager.h"

namespace {

constexpr int32_t kUnitRange = 2147483647;

}  // namespace

std::shared_ptr<AIRaceRoomHelper> AIRaceRoomHelperFactory::MakeAIRaceRoomHelper(
    int32_t maxRacers) {
  return std::make_shared<AIRaceRoomHelper>(&AIManager::SharedInstance(), maxRacers);
}

AIRaceRoomHelper::AIRaceRoomHelper(AIManager* manager, int32_t maxAI) {
  InitWithAIManager(manager, maxAI);
}

void AIRaceRoomHelper::InitWithAIManager(AIManager* manager, int32_t maxAI) {
  aiManager = manager;
  availableAIUsernames =
      manager ? manager->AINameListMultiplayerRoom() : std::vector<std::string>();
  numAI = std::clamp<int32_t>(maxAI, 0, static_cast<int32_t>(availableAIUsernames.size()));
}

void AIRaceRoomHelper::ConfigureWithRoomID(const std::string& id, int32_t limit, double minET,
                                           bool firstTimePlayers, int32_t maxFirstTimeRaces) {
  roomID = id;
  roomLimitBeforeAILeaves = limit;
  minRoomET = minET;
  isFirsttimePlayersRoom = firstTimePlayers;
  maxFirstTimePlayersRaces = maxFirstTimeRaces;
  aiUsersForRoom.clear();
  roomCars_.Release();
  AIUsernamesForRoom = GetAIUsernamesInRoomBasedOnRoomID(id, availableAIUsernames);
}

AIRaceRoomHelper::RoomRacerCars& AIRaceRoomHelper::RoomRacerCars::operator=(
    RoomRacerCars&& other) noexcept {
  if (this != &other) {
    Release();
    world_ = std::move(other.world_);
    userCarIDs_ = std::exchange(other.userCarIDs_, {});
  }
  return *this;
}

void AIRaceRoomHelper::RoomRacerCars::Keep(const std::shared_ptr<AIWorld>& world,
                                           int64_t userCarID) {
  if (!world) return;
  if (world_.lock() != world) {
    Release();
    world_ = world;
  }
  userCarIDs_.push_back(userCarID);
}

void AIRaceRoomHelper::RoomRacerCars::Release() {
  if (const std::shared_ptr<AIWorld> world = world_.lock()) {
    for (const int64_t id : userCarIDs_) world->RemoveUserCar(id);
  }
  userCarIDs_.clear();
}

bool AIRaceRoomHelper::IsSameRoomAsRoomID(const std::string& id) {
  return roomID == id;
}

std::vector<std::string> AIRaceRoomHelper::GetAIUsernamesInRoomBasedOnRoomID(
    const std::string& id, const std::vector<std::string>& names) const {
  std::vector<std::string> pool = names;
  std::vector<std::string> chosen;
  RandomSource random(AINameHash(id));
  for (int32_t i = 0; i < numAI && !pool.empty(); ++i) {
    const int32_t index = random.Range(0, static_cast<int32_t>(pool.size()));
    chosen.push_back(pool[static_cast<size_t>(index)]);
    pool.erase(pool.begin() + index);
  }
  return chosen;
}

std::vector<std::shared_ptr<SSUser>> AIRaceRoomHelper::GetAISSUsersBasedOnNumUsersInRoom(
    int32_t realUsers, double speedRating) {
  std::vector<std::shared_ptr<SSUser>> present;
  if (StaticDataManager::SharedInstance().GameSettings().DisableMultiPlayerRacingBots) {
    return present;
  }
  const int64_t surplus = std::max<int64_t>(0, int64_t{realUsers} - roomLimitBeforeAILeaves);
  const int64_t seats = std::max<int64_t>(0, int64_t{numAI} - surplus);
  for (int64_t i = 0; i < seats; ++i) {
    const auto seat = static_cast<size_t>(i);
    if (seat >= AIUsernamesForRoom.size()) {
      JUVLog::Warning("AIRaceRoomHelper: no name for computer seat " + std::to_string(i));
      break;
    }
    if (seat >= aiUsersForRoom.size()) {
      if (!aiManager) {
        JUVLog::Error("AIRaceRoomHelper: no AIManager to make computer racers with");
        break;
      }
      const double u = static_cast<double>(Random::Range(0, kUnitRange)) / kUnitRange;
      const double rating =
          speedRating + u * 0.7 + (isFirsttimePlayersRoom ? 0.3 : -0.1);
      const AIUserRecord record =
          aiManager->GetSSUserForAIUsername(AIUsernamesForRoom[seat], true, rating);
      std::shared_ptr<SSUserAI> user = AIManager::SSUserAIForRecord(record);
      if (record.SsUserCar) {
        user->SsUserCar = aiManager->SSUserCarAIForRecord(*record.SsUserCar);
        // A car built for the racer (not the player's own, lent when none could be built).
        const std::shared_ptr<AIWorld>& world = aiManager->World();
        if (world && world->SsUserCarAIForBuiltCar(record.SsUserCar->UserCarID)) {
          roomCars_.Keep(world, record.SsUserCar->UserCarID);
        }
      }
      aiUsersForRoom.push_back(std::move(user));
    }
    present.push_back(aiUsersForRoom[seat]);
  }
  return present;
}

std::optional<AIRaceInfo> AIRaceRoomHelper::GetAIRaceInfoForUserID(const std::string& userID) {
  for (const auto& user : aiUsersForRoom) {
    if (!user || user->UserID != userID) continue;
    AIRaceInfo info = CreateAIRaceInfoForSSUser(*user);
    info.aiUser = user;
    user->racedInRoom = true;
    return info;
  }
  return std::nullopt;
}

AIRaceInfo AIRaceRoomHelper::CreateAIRaceInfoForSSUser(const SSUser& user) const {
  AIRaceInfo info;
  const double rating = user.SsUserCar ? user.SsUserCar->SpeedRating : 0.0;
  info.ElapsedTime = std::max(minRoomET, rating);
  info.ReactionTime = static_cast<double>(Random::Range(0, 50)) / 100.0 + 0.01;
  return info;
}
