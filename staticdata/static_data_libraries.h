// The static data libraries, one per record type, each over the record library of its key: one
// field of the record, or the composite text of two (composite_key.h). Types that gain a catalogue
// class or maps of their own replace their line here by a class derived from
// AbstractStaticDataLibrary<their record library, their class>, constructed from
// (json object name, store-file name) as the manager does.
#pragma once

#include "records/my_serializer.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/car_catalogue_libraries.h"
#include "staticdata/engine_libraries.h"
#include "staticdata/game_settings_library.h"
#include "staticdata/inventory_reward_libraries.h"
#include "staticdata/kit_wheel_tire_libraries.h"
#include "staticdata/leaderboard_libraries.h"
#include "staticdata/level_and_asset_libraries.h"
#include "staticdata/mini_library.h"
#include "staticdata/mission_libraries.h"
#include "staticdata/part_libraries.h"
#include "staticdata/room_libraries.h"
#include "staticdata/store_reward_libraries.h"
#include "staticdata/team_libraries.h"
#include "staticdata/turf_war_libraries.h"

// A library keyed by one field: Mini<Name>Library and <Name>StaticDataLibrary.
#define VELOCARE_FIELD_KEYED_LIBRARY(Name, Record, Field)                                \
  using Mini##Name##Library =                                                            \
      FieldKeyedMiniLibrary<MiniDataTypes::Record, &MiniDataTypes::Record::get_##Field>; \
  using Name##StaticDataLibrary = AbstractStaticDataLibrary<Mini##Name##Library>;
// A library keyed by the composite text of two integer fields, first and second in that order.
#define VELOCARE_COMPOSITE_KEYED_LIBRARY(Name, Record, First, Second)                       \
  using Mini##Name##Library =                                                               \
      CompositeKeyedMiniLibrary<MiniDataTypes::Record, &MiniDataTypes::Record::get_##First, \
                                &MiniDataTypes::Record::get_##Second>;                      \
  using Name##StaticDataLibrary = AbstractStaticDataLibrary<Mini##Name##Library>;

#undef VELOCARE_FIELD_KEYED_LIBRARY
#undef VELOCARE_COMPOSITE_KEYED_LIBRARY

// The registered libraries in registration order, as (Name, Accessor, access of the accessor):
// <Name>StaticDataLibrary reached through <Accessor>(). The filtered-word library is reached
// through the registry only.
#define VELOCARE_STATIC_DATA_LIBRARIES(X)                          \
  X(DriversChallengeReward, DriversChallengeRewardLibrary, public) \
  X(Brand, BrandLibrary, public)                                   \
  X(PartCategory, PartCategoryLibrary, public)                     \
  X(Car, CarLibrary, public)                                       \
  X(CarClass, CarClassLibrary, public)                             \
  X(CarColor, CarColorLibrary, public)                             \
  X(CarWrap, CarWrapLibrary, public)                               \
  X(CarMake, CarMakeLibrary, public)                               \
  X(CarPart, CarPartLibrary, public)                               \
  X(ChatroomType, ChatroomTypeLibrary, public)                     \
  X(Engine, EngineLibrary, public)                                 \
  X(EnginePart, EnginePartLibrary, public)                         \
  X(EngineTorque, EngineTorqueLibrary, public)                     \
  X(GameSettings, GameSettingsLibrary, public)                     \
  X(GearRatio, GearRatioLibrary, public)                           \
  X(Kit, KitLibrary, public)                                       \
  X(Level, LevelLibrary, public)                                   \
  X(Mission, MissionLibrary, public)                               \
  X(MissionAIRacer, MissionAIRacerLibrary, public)                 \
  X(MissionAward, MissionAwardLibrary, public)                     \
  X(MissionRequisite, MissionRequisiteLibrary, public)             \
  X(MissionTask, MissionTaskLibrary, public)                       \
  X(MissionTaskEvent, MissionTaskEventLibrary, public)             \
  X(OrderPackage, OrderPackageLibrary, public)                     \
  X(TeamMemberPermission, TeamMemberPermissionLibrary, public)     \
  X(TeamMemberRank, TeamMemberRankLibrary, public)                 \
  X(TeamRankPermission, TeamRankPermissionLibrary, public)         \
  X(TeamType, TeamTypeLibrary, public)                             \
  X(Tournament, TournamentLibrary, public)                         \
  X(TournamentRound, TournamentRoundLibrary, public)               \
  X(UnityAsset, UnityAssetLibrary, public)                         \
  X(ViralReward, ViralRewardLibrary, public)                       \
  X(FilteredWord, FilteredWordLibrary, private)                    \
  X(GameConstants, GameConstantsLibrary, public)                   \
  X(LeaderboardTier, LeaderboardTierLibrary, public)               \
  X(LeaderboardTierReward, LeaderboardTierRewardsLibrary, public)  \
  X(TurfWarEvent, TurfWarEventLibrary, public)                     \
  X(TurfWarEventLeg, TurfWarEventLegLibrary, public)               \
  X(TurfWarEventRewardCar, TurfWarEventRewardCarLibrary, public)   \
  X(TurfWarCity, TurfWarCityLibrary, public)                       \
  X(TurfWarCityGroup, TurfWarCityGroupLibrary, public)             \
  X(TurfWarCityGrouping, TurfWarCityGroupingLibrary, public)       \
  X(DailyLoginBonus, DailyLoginBonusLibrary, public)               \
  X(RoomLevel, RoomLevelLibrary, public)                           \
  X(OfflineNotification, OfflineNotificationLibrary, public)       \
  X(BoostPackage, BoostPackageLibrary, public)                     \
  X(CarPiece, CarPieceLibrary, public)                             \
  X(UpgradePackage, UpgradePackageLibrary, public)                 \
  X(MysteryBoxRewardCar, MysteryBoxRewardCarLibrary, public)       \
  X(Tire, TireLibrary, public)                                     \
  X(Wheel, WheelLibrary, public)                                   \
  X(TireToCar, TireToCarLibrary, public)                           \
  X(WheelToCar, WheelToCarLibrary, public)                         \
  X(WheelReward, WheelRewardLibrary, public)                       \
  X(InventoryLimit, InventoryLimitLibrary, public)
