// SpectatorRaceHandler: replays recent races of the room behind the idle lobby. It reports to
// three delegates, each held weakly (one gone counts as absent): the race's HUD owner, its results
// owner and the lobby that shows the replay's intro and header. Until the replays are built it
// starts none. Main thread only.
#pragma once

#include <memory>

#include "lobby/replay/race_replay_handler_delegate.h"
#include "race/race_manager.h"

class SpectatorRaceHandler {
 public:
  SpectatorRaceHandler(std::weak_ptr<RaceManagerControlsDelegate> controlsDelegate,
                       std::weak_ptr<RaceResultsDelegate> resultsDelegate,
                       std::weak_ptr<SpectatorRaceHandlerDelegate> spectatorDelegate);
  SpectatorRaceHandler(const SpectatorRaceHandler&) = delete;
  SpectatorRaceHandler& operator=(const SpectatorRaceHandler&) = delete;

  // Stops the replay and lets go of everything it holds.
  void CleanUp();
  // Whether a replay's results are on show.
  bool ShowingRaceResults() const;
  // Starts the next replay of the room with the race manager; false when none starts.
  bool StartRaceWithRaceManager(const std::shared_ptr<RaceManager>& raceManager);

  std::weak_ptr<RaceManagerControlsDelegate> raceManagerControlsDelegate;
  std::weak_ptr<RaceResultsDelegate> raceResultsDelegate;
  std::weak_ptr<SpectatorRaceHandlerDelegate> spectatorRaceHandlerDelegate;
};
