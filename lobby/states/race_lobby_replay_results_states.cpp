// The results of a replayed race of the room in the side panel; their Next leads back to the idle
// room (RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState), which plays the next replay.
#include "lobby/states/race_lobby_states.h"

#include <memory>
#include <optional>
#include <typeinfo>

#include "app/unity/unity_helper.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/results/race_results_consolidated_view.h"
#include "lobby/results/race_results_view.h"
#include "lobby/results/results_view_texts.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_ui.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/states/race_lobby_interstitial_check.h"
#include "lobby/states/race_lobby_room_entry.h"
#include "model/model_services.h"
#include "race/race_results.h"
#include "ui/navigation_commander.h"

void RaceLobbyMPRaceResultsSpectatorState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  // Banners at once; the turf-war room's leg timer watched and on show where it is.
  race_lobby_detail::EnterRoom(manager, {.shouldQueue = false, .monitorInRoom = true, .timerInRoom = true,
                                         .position = std::nullopt});
  if (!manager) return;
  if (manager->spectatorRaceHandler) manager->spectatorRaceHandler->ShowingRaceResults();
  // Without results to show the room stays as it is: a racer can still be picked from here.
  if (!manager->raceResults) {
    JUVLog::Error("RaceLobbyMPRaceResultsSpectatorState: no results of the replay to show");
    return;
  }
  auto* results = NavigationCommander::SharedInstance().UIViewFromClassName<RaceResultsView>(
      ResultsViewTexts::RaceResultsViewClassName);
  if (!results) {
    JUVLog::Error("RaceLobbyMPRaceResultsSpectatorState: no results view could be made");
    return;
  }
  results->InitWithResults(std::make_shared<RaceResults>(*manager->raceResults),
                           manager->raceManager, UnityScenes::kRace,
                           std::make_shared<NextBlock>([] {
                             // Only while the replay's results are what the room shows.
                             RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
                             RaceLobbyManager* current = lobby ? lobby->LobbyManager() : nullptr;
                             const RaceLobbyAbstractState* state = current ? current->State() : nullptr;
                             if (!state || typeid(*state) != typeid(RaceLobbyMPRaceResultsSpectatorState)) return;
                             current->SetState(
                                 std::make_shared<RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState>());
                           }));
  manager->SetRaceLobbySubView(results);
  if (RaceLobbyView* view = manager->raceLobbyView()) RaceLobbyUI::ShowChat(*view, true);
  results->Show();
}
