// RacePlayerServices: the player store's answers to what the race engine asks of the signed-in
// player, for the results builder (RaceResultsPlayerInfo: id, Xp, the current car's class, the
// current tournament and round) and for the post-race update (PostRacePlayerStore: money,
// level, statistics, best times, race history, the drivers' challenge finish, the daily reset
// time). Installed for the object's lifetime, at start-up; each call goes to the store of that
// moment (UserDataManager::SharedInstance). Without a signed-in player they answer as the slots'
// defaults do. Main thread only.
#pragma once

#include <memory>

#include "foundation/slot_installation.h"
#include "race/post_race_services.h"
#include "race/race_results_services.h"

class RacePlayerServices {
 public:
  // The catalogue car whose class stands for the player's car class without a current car.
  static constexpr int32_t kFallbackCarID = 31;

  RacePlayerServices();
  ~RacePlayerServices();
  RacePlayerServices(const RacePlayerServices&) = delete;
  RacePlayerServices& operator=(const RacePlayerServices&) = delete;

  RaceResultsPlayerInfo& PlayerInfo();
  PostRacePlayerStore& Store();

 private:
  struct Adapters;
  std::unique_ptr<Adapters> adapters_;
  SlotInstallation<RaceResultsPlayerInfo> playerInfo_;
  SlotInstallation<PostRacePlayerStore> store_;
};
