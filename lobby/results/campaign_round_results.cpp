/*
 * Settles a won campaign round and opens the dealership for claiming a prize car. The first
 * collects the player's mission row when it is still open, then queues and starts the round's
 * mission event. The second prepares the dealership and a loading overlay and hands both to the
 * navigation with the showroom scene. The two share no state.
 */
#include "lobby/results/campaign_round_results.h"

#include <string>

#include "app/loading/loading_unity_overlay_view.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/results/results_texts.h"
#include "model/mission.h"
#include "model/model_services.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "race/post_race_services.h"
#include "race/race_results_services.h"
#include "ui/navigation_commander.h"

namespace CampaignRoundResults {

void CollectWonRound(const std::shared_ptr<Mission>& round) {
  if (!round) return;
  PostRaceMissions& missions = ServiceSlot<PostRaceMissions>::Get();
  const auto row = UserDataManager::SharedInstance().GetUserMissionWithMissionID(round->MissionID());
  // A missing or already collected row skips the collecting only; the event below is still sent.
  if (row && !row->WasCollected) {
    // The mark is set first, so the row already counts as awarded when it is handed over for
    // collecting.
    row->WasAwarded = true;
    missions.CollectCoreMission(round, row);
  }
  // The mission id travels as a float, which holds whole numbers exactly up to 16,777,216.
  missions.QueueMissionNotificationWithProperty(ResultsTexts::RoundWonMissionEvent,
                                                ServiceSlot<RaceResultsPlayerInfo>::Get().CurrentCarClassID(),
                                                ResultsTexts::RoundMissionIDProperty,
                                                static_cast<float>(round->MissionID()));
  missions.StartMissionQueue();
}

bool OpenPrizeClaim(const std::vector<int32_t>& carIds, std::optional<int32_t> tournamentMissionID,
                    const char* screen) {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* dealership = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kDealershipViewClassName);
  // The dealership is made before anything else, so a failure returns false with no scene change
  // begun.
  if (!dealership) {
    JUVLog::Error(std::string(screen) + ": the dealership could not be made for the prize claim");
    return false;
  }
  NavigationData data = NavigationData::object();
  ServiceSlot<LobbyClaimTreeService>::Get().AddClaimTree(data, carIds);
  // Without a tournament mission the key is left out altogether instead of being set to zero.
  if (tournamentMissionID) data[DealershipDataKeys::DealershipMissionIDKey] = *tournamentMissionID;
  data[DealershipDataKeys::DealershipEntryModeKey] = DealershipDataKeys::DealershipEntryModeClaim;
  dealership->Initialize();
  dealership->LoadWithData(data);
  auto* loading = navigation.UIViewFromClassName<LoadingUnityOverlayView>(
      NavigationCommander::kLoadingUnityOverlayViewClassName);
  // The overlay is optional: if it cannot be made, a null pointer is passed on, the scene is still
  // requested and the result is true.
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[NavigationCommander::kLoadingTextDataKey] = Localization::Get(ResultsTexts::LoadingKey);
    loading->LoadWithData(text);
  }
  navigation.LoadUnityControllerWithScene(kShowroomScene, true, dealership, loading);
  return true;
}

}  // namespace CampaignRoundResults
