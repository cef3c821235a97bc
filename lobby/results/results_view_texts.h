// The fixed texts of the race results view, the winnings overlay, the sponsor bonus and the
// chicken-out results: class names, localisation keys, sprite names and the texts written around
// the numbers (listed in docs/protocol.md).
#pragma once

namespace ResultsViewTexts {
// Class names of the registry rows.
inline constexpr const char* RaceResultsViewClassName = "RaceResultsView";
inline constexpr const char* WinningsOverlayClassName = "RaceResultsWinningsOverlay";
inline constexpr const char* SponsorBonusViewClassName = "RaceResultsSponsorBonusView";
inline constexpr const char* ChickenOutViewClassName = "RaceResultsChickenOutView";
inline constexpr const char* DriversChallengeViewClassName = "RaceResultsDriversChallengeView";

// Results view.
inline constexpr const char* SpectatorTitleKey = "RESULTS_SPECTATOR_TITLE";
inline constexpr const char* WinnerOfFoulKey = "RESULTS_WINNER_OF_FOUL";
inline constexpr const char* NotAvailableKey = "RESULTS_NOT_AVAILABLE";

// Sponsor bonus.
inline constexpr const char* ShiftCountPrefix = "x";
inline constexpr const char* ReactionSecondsSeparator = ".";
inline constexpr const char* DailyWinNoticeKey = "RESULTS_DAILY_WIN_NOTICE";

// Chicken-out.
inline constexpr const char* OpponentChickenedOutKey = "RESULTS_OPPONENT_CHICKENED_OUT";
inline constexpr const char* YouChickenedOutKey = "RESULTS_YOU_CHICKENED_OUT";
inline constexpr const char* TurfWarOpponentChickenedOutKey = "RESULTS_TURF_WAR_OPPONENT_CHICKENED_OUT";
inline constexpr const char* TurfWarYouChickenedOutKey = "RESULTS_TURF_WAR_YOU_CHICKENED_OUT";
inline constexpr const char* TurfWarSprite = "results_turf_war_badge";
}  // namespace ResultsViewTexts
