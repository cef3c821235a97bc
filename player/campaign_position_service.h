// Where the signed-in player stands in the campaign, as the race results take it: the catalogue
// missions of the current tournament and of its current round. The world map installs its own
// reckoning at start-up (ServiceSlot<CampaignPositionService>), so that the results name the
// round the map showed; until then the store's rule answers (the first round whose row is not
// collected). Main thread only.
#pragma once

#include <memory>

#include "model/mission.h"
#include "model/model_services.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"

class CampaignPositionService {
 public:
  virtual ~CampaignPositionService() = default;
  // None without a current tournament or when the catalogue lacks its mission.
  virtual std::shared_ptr<Mission> CurrentTournamentMission() {
    return CatalogueMission(UserDataManager::SharedInstance().CurrentTournament());
  }
  // None when the player has no round of the current tournament to race.
  virtual std::shared_ptr<Mission> CurrentRoundMission() {
    return CatalogueMission(UserDataManager::SharedInstance().CurrentRound());
  }

 protected:
  static std::shared_ptr<Mission> CatalogueMission(const std::shared_ptr<UserMission>& row) {
    if (!row || row->MissionID == 0) return nullptr;
    return StaticDataManager::SharedInstance().GetMissionWithMissionID(row->MissionID);
  }
};
