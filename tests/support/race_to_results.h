// Runs a kicked-off race to its results for tests against the game-server double: frames of the
// virtual clock with a scripted player at the wheel (when the race is playable), the double's
// answers, on their own threads, let in between frames, until the race shows its results or a
// minute of wall time has passed.
#pragma once

#include <chrono>
#include <optional>
#include <thread>

#include "engine/engine.h"
#include "race/abstract_playable_race.h"
#include "race/race_manager.h"
#include "tests/support/race_player_script.h"

namespace race_test {

// True when the race's results were shown in time.
inline bool RunRaceToResults(Engine& engine, RaceManager& race, PlayerScript script = {}) {
  std::optional<ScriptedPlayer> player;
  if (auto* playable = dynamic_cast<AbstractPlayableRace*>(race.RaceObject().get())) {
    player.emplace(*playable, nullptr, script);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!race.raceResultsShown && std::chrono::steady_clock::now() < deadline) {
    if (player) player->OnFrame();
    engine.RunFrame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return race.raceResultsShown;
}

}  // namespace race_test
