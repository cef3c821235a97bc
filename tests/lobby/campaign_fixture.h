// A campaign tournament in the shared catalogue for the campaign lobby and its results: tournament
// 50 with rounds 51 to 55 (all on task 10), whose awards are 500 coins and car 1, each round
// raced by a computer racer in catalogue car 1 with its own name and dialog, and the player's
// open rows for all six. Drop() puts the sample's own missions back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/user.h"
#include "model/user_mission.h"
#include "records/mission_records.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/mission_records_fixture.h"

namespace campaigntest {

inline constexpr int32_t kTournament = 50;
inline constexpr int32_t kPrizeCar = 1;

inline std::string RacerName(int32_t round) { return "Racer" + std::to_string(round); }

inline void RebuildMissionObjects() {
  StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
  libraries.MissionTaskLibrary().ClearAllData();
  libraries.MissionAwardLibrary().ClearAllData();
  libraries.MissionLibrary().ClearAllData();
  StaticDataManager::SharedInstance().CreateMissions();
}

// The sample package through the fixture's loader into emptied libraries: a library read again
// keeps the objects and look-up tables it built from the catalogue read before.
template <class Load>
void LoadSampleCatalogue(Load load) {
  StaticDataLibraryManager::SharedInstance().ClearAllLibraries();
  load();
}

// Rounds get the round-coins award 31 too when roundCoins is set.
inline void LoadTournament(User& user, bool roundCoins = false) {
  using namespace missionfixture;
  Load(Manager().MissionTaskLibrary(), std::vector<MiniMissionTask>{TaskRow(10, "RoundWon", {})});
  MiniMissionAward car = AwardRow(30, "Car", 1);
  car.get_details() = {kPrizeCar};
  Load(Manager().MissionAwardLibrary(), std::vector<MiniMissionAward>{car, AwardRow(31, "Coin", 500)});
  std::vector<MissionSpec> specs = {{.id = kTournament, .type = 2, .orderBy = 1, .tasks = {10}, .awards = {31, 30}}};
  std::vector<MiniDataTypes::MiniMissionAIRacer> racers;
  for (int round = 1; round <= 5; ++round) {
    MissionSpec spec{.id = kTournament + round, .orderBy = round, .tasks = {10}, .classes = {3}};
    if (roundCoins) spec.awards = {31};
    specs.push_back(spec);
    MiniDataTypes::MiniMissionAIRacer racer;
    racer.set_mission_id(kTournament + round);
    racer.set_name(RacerName(round));
    racer.set_car_id(kPrizeCar);
    racer.set_dialog("Dialog of " + RacerName(round));
    racers.push_back(racer);
  }
  LoadMissions(specs);
  Load(Manager().MissionAIRacerLibrary(), racers);
  RebuildMissionObjects();
  user.Missions.clear();
  for (int id = kTournament; id <= kTournament + 5; ++id) {
    auto row = std::make_shared<UserMission>();
    row->MissionID = id;
    user.Missions.push_back(row);
  }
}

}  // namespace campaigntest
