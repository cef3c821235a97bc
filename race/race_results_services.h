// What the results builder reads of the signed-in player and the campaign: the player's id, Xp
// and car class, the current tournament and round, and the dialog line of a campaign round. The
// player's store installs its implementation at start-up (ServiceSlot<RaceResultsPlayerInfo>);
// the defaults answer as for a player without data. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class RaceResultsPlayerInfo {
 public:
  struct RoundMission {
    int32_t OrderBy = 0;    // the order number of the round's mission
    int32_t MissionID = 0;  // the mission that names the round's computer racer
  };
  virtual ~RaceResultsPlayerInfo() = default;
  // None before log-in.
  virtual std::optional<std::string> SignedInUserID() { return std::nullopt; }
  virtual int32_t Xp() { return 0; }
  // The class id of the current car's class; of catalogue car 31's class without a current car.
  virtual int32_t CurrentCarClassID() { return 0; }
  // The order number of the current tournament mission; none without one.
  virtual std::optional<int32_t> CurrentTournamentOrderBy() { return std::nullopt; }
  virtual std::optional<RoundMission> CurrentRound() { return std::nullopt; }
  // A dialog line for the results of a campaign round.
  virtual std::string CampaignRaceResultsDialogMessage(int32_t /*missionID*/, bool /*won*/) {
    return "";
  }
};
