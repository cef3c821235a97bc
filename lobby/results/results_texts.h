// The fixed texts of the results screens: class names, localisation keys, sprite names, resource
// paths and child names (listed in docs/protocol.md).
#pragma once

namespace ResultsTexts {
// Class names of the registry rows.
inline constexpr const char* ConsolidatedViewClassName = "RaceResultsConsolidatedView";
// Screens are made by class name, so a name here must match the text its registry row was added
// under, letter for letter. The compiler can't check this: a mismatch shows up only at run time,
// when PushResultsScreen returns false and logs an error naming its caller.
inline constexpr const char* RacerProgressViewClassName = "RaceResultsRacerProgressView";
inline constexpr const char* LevelUpViewClassName = "LevelUpView";
inline constexpr const char* TurfWarViewClassName = "RaceResultsTurfWarView";
inline constexpr const char* KeepCarViewClassName = "TurfWarKeepCarView";
inline constexpr const char* TradeInCarViewClassName = "TurfWarTradeInCarView";
inline constexpr const char* AvatarAlertViewClassName = "AvatarAlertView";
inline constexpr const char* CampaignProgressViewClassName = "RaceResultsCampaignProgressView";

// Resources.
inline constexpr const char* PrizeSlotPrefabPath = "Results/RaceResultsPrizeSlot";
// The folders end in a slash and the image names carry neither slash nor extension, so the pieces
// join as they stand: "Textures/Results/", "Low/" and "results_header_win" give
// "Textures/Results/Low/results_header_win".
inline constexpr const char* HeaderFolder = "Textures/Results/";
inline constexpr const char* HeaderLowMemoryFolder = "Low/";
inline constexpr const char* HeaderNormalFolder = "Normal/";
inline constexpr const char* HeaderWinImage = "results_header_win";
inline constexpr const char* HeaderLossImage = "results_header_loss";

// Sprites.
inline constexpr const char* CoinSprite = "icon_coin";
inline constexpr const char* GemSprite = "icon_gem";
inline constexpr const char* PerfectShiftSprite = "icon_perfect_shift";
inline constexpr const char* PerfectLaunchSprite = "icon_perfect_launch";
inline constexpr const char* RacePrizeSprite = "icon_race_prize";
inline constexpr const char* UsedNitrousSprite = "results_nitrous_used";
inline constexpr const char* NoNitrousSprite = "results_nitrous_none";
inline constexpr const char* TractionLossSprite = "results_traction_loss";
inline constexpr const char* GoodTractionSprite = "results_traction_good";
inline constexpr const char* CampaignRoundWonSprite = "results_round_won";
inline constexpr const char* CampaignRoundLostSprite = "results_round_lost";

// Localisation keys.
inline constexpr const char* WinTitleKey = "RESULTS_WIN_TITLE";
inline constexpr const char* LossTitleKey = "RESULTS_LOSS_TITLE";
inline constexpr const char* NoTimeKey = "RESULTS_NO_TIME";
inline constexpr const char* FoulKey = "RESULTS_FOUL";
inline constexpr const char* NoFinishBothKey = "RESULTS_NO_FINISH_BOTH";
inline constexpr const char* DisqualifiedKey = "RESULTS_DISQUALIFIED";
inline constexpr const char* DidNotFinishKey = "RESULTS_DID_NOT_FINISH";
// A translation has to keep the {0}, or the stage or round drops out of the finished sentence. The
// same holds for the other keys whose names end in FormatKey.
inline constexpr const char* WonStageFormatKey = "RESULTS_WON_STAGE_FORMAT";    // {0} the stage or round
inline constexpr const char* LostStageFormatKey = "RESULTS_LOST_STAGE_FORMAT";  // {0} the stage or round
inline constexpr const char* BetWinningsKey = "RESULTS_BET_WINNINGS";
inline constexpr const char* PerfectShiftsFormatKey = "RESULTS_PERFECT_SHIFTS_FORMAT";  // {0} the count
inline constexpr const char* PerfectLaunchKey = "RESULTS_PERFECT_LAUNCH";
inline constexpr const char* WinPrizeKey = "RESULTS_WIN_PRIZE";
inline constexpr const char* LossPrizeKey = "RESULTS_LOSS_PRIZE";
inline constexpr const char* LimitReachedKey = "RESULTS_LIMIT_REACHED";
inline constexpr const char* YouWonTheCarKey = "RESULTS_YOU_WON_THE_CAR";
inline constexpr const char* YouLostYourCarKey = "RESULTS_YOU_LOST_YOUR_CAR";
// The Facebook share button's title (the Google button's is set as it is drawn).
inline constexpr const char* ShareOnFacebookKey = "RESULTS_SHARE_ON_FACEBOOK";
// This key and the next are the two titles of one button: GrayOutGooglePlayButton sets this one
// while the player is signed in to Google, and the sign-in request while not.
inline constexpr const char* ShareOnGoogleKey = "RESULTS_SHARE_ON_GOOGLE";
inline constexpr const char* GoogleSignInNeededKey = "RESULTS_GOOGLE_SIGN_IN_NEEDED";
inline constexpr const char* GoogleShareMessageKey = "RESULTS_GOOGLE_SHARE_MESSAGE";
inline constexpr const char* FacebookBragMessageKey = "RESULTS_FACEBOOK_BRAG_MESSAGE";
inline constexpr const char* FacebookBragNameKey = "RESULTS_FACEBOOK_BRAG_NAME";
inline constexpr const char* FacebookPostedKey = "RESULTS_FACEBOOK_POSTED";
inline constexpr const char* DismissKey = "RESULTS_DISMISS";
// The results screens' Next and Skip buttons.
inline constexpr const char* NextButtonKey = "RESULTS_NEXT";
inline constexpr const char* SkipButtonKey = "RESULTS_SKIP";
// Literal English text among localisation keys: it is not looked up, so it reads the same in every
// language.
inline constexpr const char* FacebookDescription = "Velocare drag racing";
// Begins with a slash, so an address put in front of it must not end in one, or the slash is
// doubled.
inline constexpr const char* FacebookPicturePath = "/Images/results_share.png";

// Achievements and leaderboards.
inline constexpr const char* SubEightSecondsAchievement = "velocare.achievement.sub_eight_seconds";
// Reported in steps that add up over races, unlike the achievement above, which a single race
// earns. These dotted texts are identifiers rather than words for the player, so they must not be
// translated.
inline constexpr const char* PerfectShiftAchievement = "velocare.achievement.perfect_shifts";
// Only a won race sends a score here, whereas the two boards below take daily counts.
inline constexpr const char* RacesWonLeaderboard = "velocare.leaderboard.races_won";
inline constexpr const char* DailyPinkSlipsLeaderboard = "velocare.leaderboard.daily_pink_slips";
inline constexpr const char* PerfectLaunchLeaderboard = "velocare.leaderboard.perfect_launches";
}  // namespace ResultsTexts

namespace ResultsTexts {
// The namespace is reopened here and once more below. All three blocks form one scope, so a name
// already used in one of them can't be defined again in another.
inline constexpr const char* OkKey = "RESULTS_OK";
// The constant and its key are worded differently, so a search for the key text RESULTS_XP_ZERO
// leads here but not to the places that use it; search for ZeroTextKey as well.
inline constexpr const char* ZeroTextKey = "RESULTS_XP_ZERO";
inline constexpr const char* CarLostKey = "RESULTS_CAR_LOST";
inline constexpr const char* LoadingKey = "RESULTS_LOADING";
// Mission event of a won campaign round and its property (the round's mission id).
inline constexpr const char* RoundWonMissionEvent = "CampaignRoundWon";
inline constexpr const char* RoundMissionIDProperty = "RoundMissionID";
// Notifications.
inline constexpr const char* PinkSlipCarLostNotification = "PinkSlipCarLostNotification";
// A notification's sender and its observers meet only through this text. Both sides should use the
// constant, because a misspelt literal would compile and simply never be received.
inline constexpr const char* ShouldResetUserCarNotification = "ShouldResetUserCarNotification";
}  // namespace ResultsTexts

namespace ResultsTexts {
inline constexpr const char* TurfWarEventTitleKey = "RESULTS_TURF_WAR_EVENT_TITLE";
inline constexpr const char* TurfWarCityFormatKey = "RESULTS_TURF_WAR_CITY_FORMAT";  // {0} the city in capitals
inline constexpr const char* TurfWarWonCarFormatKey = "RESULTS_TURF_WAR_WON_CAR_FORMAT";  // {0} the loser's name
inline constexpr const char* TurfWarNoPinkSlipKey = "RESULTS_TURF_WAR_NO_PINK_SLIP";
inline constexpr const char* KeepCarButtonKey = "RESULTS_KEEP_CAR";
inline constexpr const char* TradeInCarButtonKey = "RESULTS_TRADE_IN_CAR";
inline constexpr const char* CancelButtonKey = "RESULTS_CANCEL";
inline constexpr const char* TradeInFailedTitleKey = "RESULTS_TRADE_IN_FAILED_TITLE";
inline constexpr const char* TradeInExpiredKey = "RESULTS_TRADE_IN_EXPIRED";
inline constexpr const char* TradingInKey = "RESULTS_TRADING_IN";
}  // namespace ResultsTexts
