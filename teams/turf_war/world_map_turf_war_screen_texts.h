// The fixed names of the world map's turf-war prizes, ranks and how-to-play screens and of the
// no-team popup: classes and prefab paths, the parts by path, the localisation keys, the date
// format, the picture folder and names, and the tints (docs/protocol.md). The screens' data keys
// are the world map's (campaign/worldmap/world_map_texts.h).
#pragma once

#include "engine/color.h"

namespace WorldMapTurfWarScreenTexts {

// ---- Classes and prefabs -----------------------------------------------------------------------
inline constexpr const char* kPrizesClass = "WorldMapTurfWarPrizesView";
inline constexpr const char* kRanksClass = "WorldMapTurfWarRanksView";
inline constexpr const char* kHowToPlayClass = "WorldMapTurfWarSplashScreenView";
inline constexpr const char* kNoTeamPopupClass = "VCTurfWarNoTeamSplashView";
inline constexpr const char* kPrizesPrefab = "TurfWar/WorldMapTurfWarPrizesView";
inline constexpr const char* kRanksPrefab = "TurfWar/WorldMapTurfWarRanksView";
inline constexpr const char* kHowToPlayPrefab = "TurfWar/WorldMapTurfWarSplashScreenView";
inline constexpr const char* kNoTeamPopupPrefab = "TurfWar/VCTurfWarNoTeamSplashView";

// ---- Parts shared by the screens ---------------------------------------------------------------
inline constexpr const char* kBackButton = "BackButton";
inline constexpr const char* kScrollView = "List/ScrollView";
inline constexpr const char* kTable = "List/ScrollView/Table";

// ---- Prizes screen -----------------------------------------------------------------------------
inline constexpr const char* kOwnerLabel = "Owner/Name";
inline constexpr const char* kOwnerAvatar = "Owner/Avatar";
inline constexpr const char* kPerkLabel = "Perk";
inline constexpr const char* kItemPrize = "GrandPrize/Item";
inline constexpr const char* kMysteryBoxPrize = "GrandPrize/Item/MysteryBox";
inline constexpr const char* kGrandPrizeName = "GrandPrize/Item/Name";
inline constexpr const char* kCarGroup = "GrandPrize/Car";
inline constexpr const char* kSeePrizeCarButton = "GrandPrize/Car/SeePrizeCarButton";
inline constexpr const char* kCarImage = "GrandPrize/Car/Picture";
// The action row's groups and indicators are the ones the turf-war screens share (TurfWarTexts).
// Hidden by the world map in a racer showdown.
inline constexpr const char* kTeamPrizes = "TeamPrizes";
inline constexpr const char* kTeamRank = "TeamRank";

// ---- Ranks screen ------------------------------------------------------------------------------
inline constexpr const char* kCurrentHeader = "CurrentHeader";
inline constexpr const char* kPreviousHeader = "PreviousHeader";
inline constexpr const char* kPreviousDate = "PreviousHeader/Date";

// ---- How-to-play screen ------------------------------------------------------------------------
inline constexpr const char* kTitleLabel = "Title";
// Leg row i is "Legs/<i>" with its two labels.
inline constexpr const char* kLegsRoot = "Legs";
inline constexpr const char* kLegDate = "Date";
inline constexpr const char* kLegName = "Name";
inline constexpr int kLegRows = 4;
inline constexpr const char* kPrizeCount = "PrizeCount";
inline constexpr const char* kBackground = "Background";
inline constexpr const char* kTint = "Tint";
// The picture: folder + device sub-folder + name.
inline constexpr const char* kPictureFolder = "Textures/TurfWar/HowToPlay";
inline constexpr const char* kTurfWarPicture = "how_to_play_turf_war";
inline constexpr const char* kRacerShowdownPicture = "how_to_play_racer_showdown";
inline constexpr Color kTurfWarTint{0.0392f, 0.0745f, 0.1137f, 1.0f};
inline constexpr Color kRacerShowdownTint{0.1373f, 0.1098f, 0.1725f, 1.0f};
inline constexpr float kPictureWidth = 1136.0f;
inline constexpr float kPictureHeight = 640.0f;

// ---- No-team popup -----------------------------------------------------------------------------
inline constexpr const char* kJoinTeamButton = "JoinTeamButton";
inline constexpr const char* kSeeEventButton = "SeeEventButton";
inline constexpr const char* kPopupImage = "Image";

// ---- Texts -------------------------------------------------------------------------------------
// The prizes screen's buttons: the grand-prize car's and the action group's.
inline constexpr const char* SeePrizeCarTitleKey = "TURF_WAR_PRIZES_SEE_CAR";
inline constexpr const char* RaceTitleKey = "TURF_WAR_PRIZES_RACE";
inline constexpr const char* JoinTeamTitleKey = "TURF_WAR_PRIZES_JOIN_TEAM";
inline constexpr const char* IneligibleTitleKey = "TURF_WAR_PRIZES_INELIGIBLE";
inline constexpr const char* ClaimTitleKey = "TURF_WAR_PRIZES_CLAIM";
inline constexpr const char* NoOwnerKey = "TURF_WAR_PRIZES_NO_OWNER";                          // "Unclaimed"
inline constexpr const char* LoadingPrizeCarKey = "TURF_WAR_PRIZES_LOADING_PRIZE_CAR";         // "Loading prize car"
inline constexpr const char* TurfWarHowToPlayTitleKey = "TURF_WAR_HOW_TO_PLAY_TITLE";          // "How to play Turf War"
inline constexpr const char* RacerShowdownHowToPlayTitleKey = "TURF_WAR_HOW_TO_PLAY_SHOWDOWN_TITLE";
// {0} the number of ranks that win a prize.
inline constexpr const char* TurfWarPrizeCountKey = "TURF_WAR_HOW_TO_PLAY_PRIZES";
inline constexpr const char* RacerShowdownPrizeCountKey = "TURF_WAR_HOW_TO_PLAY_SHOWDOWN_PRIZES";
// Event and leg dates (strftime, UTC) and the separator of a span.
inline constexpr const char* kDateFormat = "%m/%d/%Y";
inline constexpr const char* kDateSeparator = " - ";
// The screen closes itself this long after a claim or the prize car.
inline constexpr int kDismissDelayMs = 100;
// The list panel is the screen less these.
inline constexpr float kPanelWidthInset = 246.0f;
inline constexpr float kPanelHeightInset = 180.0f;

}  // namespace WorldMapTurfWarScreenTexts
