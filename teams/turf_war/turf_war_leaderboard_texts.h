// The fixed names of the turf-war leader-board screen and its list cells: the screen's data keys
// (the world map's turf-war keys plus the previous-results flag), the prize-car overlay's entries,
// the prefab paths and child names, the localisation keys, the range separator shared with the
// date span, the formats and the sprite names. Their English texts are the client's built-in
// texts (docs/protocol.md).
#pragma once

namespace TurfWarLeaderboardTexts {

// ---- Screen data -------------------------------------------------------------------------------
// The manager (a VCTurfWarManager object), the event (a TurfWarEvent object) and the city id (an
// integer) under the world map's turf-war keys; the previous-results flag (a bool) under its own.
inline constexpr const char* kManagerDataKey = "TurfWarManager";
inline constexpr const char* kEventDataKey = "TurfWarEvent";
inline constexpr const char* kCityDataKey = "TurfWarCityID";
inline constexpr const char* kPreviousEventDataKey = "TurfWarPreviousEvent";
// The prize-car overlay's objects, under the keys the overlay reads: the manager (a
// VCTurfWarManager), the event (a TurfWarEvent), the city (a TurfWarCity) and the reward car's
// listing (an IInventoryItemTurfWarRewardCarListable).
inline constexpr const char* kPrizeCarManagerKey = "turfWarManager";
inline constexpr const char* kPrizeCarEventKey = "turfWarEvent";
inline constexpr const char* kPrizeCarCityKey = "turfWarCity";
inline constexpr const char* kPrizeCarRewardKey = "rewardListable";

// ---- Classes -----------------------------------------------------------------------------------
inline constexpr const char* kScreenClass = "VCTurfWarLeaderboardViewController";
inline constexpr const char* kScreenPrefab = "TurfWar/VCTurfWarLeaderboardViewController";
inline constexpr const char* kPrizeCarOverlayClass = "VCPrizeCarOverlayView";

// ---- Screen parts (children of the screen, by path) ------------------------------------------
inline constexpr const char* kCloseButton = "CloseButton";
inline constexpr const char* kPrizesTab = "Tabs/PrizesTab";
inline constexpr const char* kRankingTab = "Tabs/RankingTab";
inline constexpr const char* kPrizesHeader = "PrizesHeader";
inline constexpr const char* kRankingHeader = "RankingHeader";
inline constexpr const char* kNormalHeader = "NormalHeader";
inline constexpr const char* kPreviousResults = "PreviousResults";
inline constexpr const char* kDateLabel = "PreviousResults/Date";
inline constexpr const char* kListPanel = "List/ScrollView";
inline constexpr const char* kScrollView = "List/ScrollView";
inline constexpr const char* kTable = "List/ScrollView/Table";
inline constexpr const char* kTitleLabel = "NormalHeader/Title";
inline constexpr const char* kPerkLabel = "NormalHeader/Perk";
inline constexpr const char* kOwnerLabel = "Owner/Name";
inline constexpr const char* kOwnerAvatar = "Owner/Avatar";
inline constexpr const char* kGrandPrizeImage = "GrandPrize/Car";
inline constexpr const char* kSeePrizeCarButton = "GrandPrize/SeePrizeCarButton";
// The action row's groups and indicators are the ones the turf-war screens share (TurfWarTexts).

// ---- Screen layout -----------------------------------------------------------------------------
// The list panel is the screen less these; the rows and separators are the list width less the
// margin.
inline constexpr float kPanelWidthInset = 246.0f;
inline constexpr float kPanelHeightInset = 180.0f;
inline constexpr int kRowMargin = 25;
// Rows: containers named by index in three digits on the UI layer, separators named after their
// row with the suffix; a prize cell sits 30 below its container's top.
inline constexpr const char* kRowNameFormat = "%03d";
inline constexpr const char* kRowLayer = "UI";
inline constexpr const char* kSeparatorSuffix = "_Separator";
inline constexpr float kPrizeCellTop = -30.0f;

// ---- Cell prefabs ------------------------------------------------------------------------------
inline constexpr const char* kTableCellPrefab = "TurfWar/Leaderboard/TableCell";
inline constexpr const char* kTrophyCellPrefab = "TurfWar/Leaderboard/TrophyCell";
inline constexpr const char* kTextCellPrefab = "TurfWar/Leaderboard/TextCell";
inline constexpr const char* kFeatureCellPrefab = "TurfWar/Leaderboard/FeatureCell";
inline constexpr const char* kGemPointsCellPrefab = "TurfWar/Leaderboard/GemPointsCell";
inline constexpr const char* kRankingCellPrefab = "TurfWar/Leaderboard/RankingCell";
inline constexpr const char* kSeparatorPrefab = "TurfWar/Leaderboard/Separator";
inline constexpr const char* kResultsHeaderPrefab = "TurfWar/Leaderboard/ResultsHeader";
// Cell parts.
inline constexpr const char* kLeftContainer = "Left";
inline constexpr const char* kRightContainer = "Right";
inline constexpr const char* kMedal = "Medal";
inline constexpr const char* kRank = "Rank";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kLabel = "Label";
inline constexpr const char* kNamedImage = "NamedImage";
inline constexpr const char* kDownloadedImage = "DownloadedImage";
inline constexpr const char* kItemImage = "ItemImage";
inline constexpr const char* kAmount = "Amount";
inline constexpr const char* kCurrency = "Currency";
inline constexpr const char* kTeamName = "TeamName";
inline constexpr const char* kScoreColumn = "ScoreColumn";
inline constexpr const char* kScore = "ScoreColumn/Score";
inline constexpr const char* kHighlight = "Highlight";
// The ranking cell's frame, the x of the labels of a rank without a medal and the score
// column's x as a share of the width.
inline constexpr float kRankingCellWidth = 714.0f;
inline constexpr float kRankingCellHeight = 40.0f;
inline constexpr float kNoMedalLabelX = 14.0f;
inline constexpr float kScoreColumnShare = 0.935f;

// ---- Sprites -----------------------------------------------------------------------------------
// First place keeps the prefab's medal.
inline constexpr const char* kFirstMedalSprite = "turf_war_medal_gold";
inline constexpr const char* kSecondMedalSprite = "turf_war_medal_silver";
inline constexpr const char* kThirdMedalSprite = "turf_war_medal_bronze";
inline constexpr const char* kGemSprite = "icon_gems";
inline constexpr const char* kCashSprite = "icon_cash";
inline constexpr const char* kLowMemorySpriteSuffix = "_lowmem";

// ---- Texts -------------------------------------------------------------------------------------
// Between the two ranks of a range and the two dates of an event.
inline constexpr const char* kRangeSeparator = " - ";
// Tier titles: single rank or range, for a racer showdown or a team turf war.
inline constexpr const char* SingleShowdownTitleKey = "TURF_WAR_TIER_PLACE_RACER";
inline constexpr const char* RangeShowdownTitleKey = "TURF_WAR_TIER_RANGE_RACERS";
inline constexpr const char* SingleTeamTitleKey = "TURF_WAR_TIER_PLACE_TEAM";
inline constexpr const char* RangeTeamTitleKey = "TURF_WAR_TIER_RANGE_TEAMS";
// The first-place perk lines: {0} the city's perk text, {0} the city's name.
inline constexpr const char* PerkLineKey = "TURF_WAR_TIER_PERK";
inline constexpr const char* CityLineKey = "TURF_WAR_TIER_CITY";
// Mystery-box tokens: description, separator, quantity, suffix.
inline constexpr const char* kTokenSeparator = " x";
inline constexpr const char* kTokenSuffix = "";
// The screen.
inline constexpr const char* PrizesTabKey = "TURF_WAR_LEADERBOARD_PRIZES";
inline constexpr const char* RankingTabKey = "TURF_WAR_LEADERBOARD_RANKING";
inline constexpr const char* NoOwnerKey = "TURF_WAR_LEADERBOARD_NO_OWNER";
inline constexpr const char* LoadingPrizeCarKey = "TURF_WAR_LEADERBOARD_LOADING_PRIZE_CAR";
// Event dates (strftime, UTC).
inline constexpr const char* kDateFormat = "%m/%d/%Y";
// A dismissal after a claim or the prize car waits this long.
inline constexpr int kDismissDelayMs = 100;

}  // namespace TurfWarLeaderboardTexts
