#include "lobby/replay/race_replay_handler.h"

#include <utility>

SpectatorRaceHandler::SpectatorRaceHandler(
    std::weak_ptr<RaceManagerControlsDelegate> controlsDelegate,
    std::weak_ptr<RaceResultsDelegate> resultsDelegate,
    std::weak_ptr<SpectatorRaceHandlerDelegate> spectatorDelegate)
    : raceManagerControlsDelegate(std::move(controlsDelegate)),
      raceResultsDelegate(std::move(resultsDelegate)),
      spectatorRaceHandlerDelegate(std::move(spectatorDelegate)) {}

void SpectatorRaceHandler::CleanUp() {
  raceManagerControlsDelegate.reset();
  raceResultsDelegate.reset();
  spectatorRaceHandlerDelegate.reset();
}

bool SpectatorRaceHandler::ShowingRaceResults() const {
  return false;
}

bool SpectatorRaceHandler::StartRaceWithRaceManager(const std::shared_ptr<RaceManager>&) {
  return false;
}
