// CampaignRaceResultsHelper: the one-line dialog the results screens show after a campaign round,
// a win line or a loss line drawn at random and addressed with the round's computer racer's name.
// The results builder stores it in RaceResults.CampaignDialog through RaceResultsPlayerInfo.
// Stateless; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/random.h"

class CampaignRaceResultsHelper {
 public:
  // Localisation keys of the lines; each is a format whose "{0}" takes the racer's name.
  static constexpr std::array<const char*, 6> kWinLineKeys = {
      "CAMPAIGN_RESULTS_WIN_LINE_1", "CAMPAIGN_RESULTS_WIN_LINE_2", "CAMPAIGN_RESULTS_WIN_LINE_3",
      "CAMPAIGN_RESULTS_WIN_LINE_4", "CAMPAIGN_RESULTS_WIN_LINE_5", "CAMPAIGN_RESULTS_WIN_LINE_6"};
  static constexpr std::array<const char*, 5> kLossLineKeys = {
      "CAMPAIGN_RESULTS_LOSS_LINE_1", "CAMPAIGN_RESULTS_LOSS_LINE_2", "CAMPAIGN_RESULTS_LOSS_LINE_3",
      "CAMPAIGN_RESULTS_LOSS_LINE_4", "CAMPAIGN_RESULTS_LOSS_LINE_5"};

  // A line drawn with one value of the source: win line r mod 6 or loss line r mod 5, filled
  // with the name of the mission's computer racer (empty without one); an empty localised line
  // gives an empty dialog.
  static std::string GetCampaignRaceResultsDialogMessage(int32_t missionID, bool won,
                                                         RandomSource& random = Random::Shared());
  // The key the value r selects.
  static const char* LineKey(uint32_t r, bool won);
};
