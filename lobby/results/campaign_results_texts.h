// The fixed texts of the campaign, drivers' challenge and tutorial results screens: class names,
// prefab paths, localisation keys, sprite names, the perk line's separator and closing, and the
// dealership data of the tutorial's Next (docs/protocol.md lists them).
#pragma once

#include <array>
#include <cstdint>

#include "lobby/results/results_texts.h"
#include "lobby/results/results_view_texts.h"

namespace CampaignResultsTexts {
inline constexpr const char* CampaignProgressViewClassName = ResultsTexts::CampaignProgressViewClassName;
inline constexpr const char* DriversChallengeViewClassName = ResultsViewTexts::DriversChallengeViewClassName;
inline constexpr const char* TutorialViewClassName = "RaceResultsTutorialView";
inline constexpr const char* CampaignProgressPrefabPath = "Results/RaceResultsCampaignProgressView";
inline constexpr const char* DriversChallengePrefabPath = "Results/RaceResultsDriversChallengeView";
inline constexpr const char* TutorialPrefabPath = "Results/RaceResultsTutorialView";

// Campaign progress.
inline constexpr const char* CompletedRoundSprite = "campaign_round_completed";
inline constexpr const char* RoundMarkerSprite = "campaign_round_marker";
inline constexpr const char* TournamentCompleteKey = "CAMPAIGN_PROGRESS_TOURNAMENT_COMPLETE";
inline constexpr const char* RoundWonFormatKey = "CAMPAIGN_PROGRESS_ROUND_WON_FORMAT";
inline constexpr const char* RoundLostFormatKey = "CAMPAIGN_PROGRESS_ROUND_LOST_FORMAT";
inline constexpr const char* TournamentFormatKey = "CAMPAIGN_PROGRESS_TOURNAMENT_FORMAT";
inline constexpr const char* PrizeFormatKey = "CAMPAIGN_PROGRESS_PRIZE_FORMAT";
inline constexpr const char* PreviewHeaderKey = "CAMPAIGN_PROGRESS_PREVIEW_HEADER";
inline constexpr const char* PreviewTournamentKey = "CAMPAIGN_PROGRESS_PREVIEW_TOURNAMENT";
inline constexpr const char* PreviewTitleKey = "CAMPAIGN_PROGRESS_PREVIEW_TITLE";
// The screen data's preview entry (a boolean), supplied by no flow of the client.
inline constexpr const char* PreviewKey = "CampaignProgressPreview";
// The prize cars of the preview, and of the tutorial's dealership entry.
inline constexpr std::array<int32_t, 3> PreviewPrizeCarIDs = {11, 50, 1};

// Drivers' challenge results.
inline constexpr const char* StageFormatKey = "DRIVERS_CHALLENGE_RESULTS_STAGE_FORMAT";
inline constexpr const char* PerkKey = "DRIVERS_CHALLENGE_RESULTS_PERK";
inline constexpr const char* PerkSeparator = " x ";
inline constexpr const char* PerkClosing = "";
inline constexpr int32_t PrizePerkType = 7;

// Tutorial results: the dealership entries ("the generic type" 2 and the car list).
inline constexpr const char* DealershipTypeKey = "DealershipType";
inline constexpr int32_t DealershipTypeValue = 2;
inline constexpr const char* DealershipCarIDsKey = "DealershipCarIDs";
}  // namespace CampaignResultsTexts
