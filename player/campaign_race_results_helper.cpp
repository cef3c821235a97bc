#include "player/campaign_race_results_helper.h"

#include <memory>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/mission.h"
#include "staticdata/static_data_library_manager.h"

const char* CampaignRaceResultsHelper::LineKey(uint32_t r, bool won) {
  return won ? kWinLineKeys[r % kWinLineKeys.size()] : kLossLineKeys[r % kLossLineKeys.size()];
}

std::string CampaignRaceResultsHelper::GetCampaignRaceResultsDialogMessage(int32_t missionID, bool won,
                                                                          RandomSource& random) {
  const std::string line = Localization::Get(LineKey(random.NextUInt(), won));
  if (line.empty()) return "";
  const std::shared_ptr<MissionAIRacer> racer =
      StaticDataLibraryManager::SharedInstance().MissionAIRacerLibrary().GetMissionAIRacerByMissionID(missionID);
  if (!racer) {
    JUVLog::Warning("CampaignRaceResultsHelper: mission " + std::to_string(missionID) +
                    " has no computer racer; the line names nobody");
  }
  return FormatPlaceholders(line, {racer ? racer->Name() : std::string()});
}
