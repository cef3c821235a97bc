// Static data store files: one file per record type, named here once for the whole client.
// Layout: 4 bytes that readers skip (the writer puts the record count there, little-endian), then
// each record as a 4-byte little-endian length followed by that many bytes of its wire form, until
// the file ends. A negative length ends the records early; the rest of the file is ignored.
// Stateless and thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/codec_status.h"
#include "records/my_serializer.h"
#include "records/record_codec.h"

namespace records {

// The store-file names, by record key (0 to 62).
inline constexpr std::array<std::string_view, MySerializer::kRecordTypeCount> kStoreFileNames = {
    "boost_package.records",              // MiniBoostPackage
    "brand.records",                      // MiniBrand
    "car.records",                        // MiniCar
    "car_class.records",                  // MiniCarClass
    "car_color.records",                  // MiniCarColor
    "car_make.records",                   // MiniCarMake
    "car_part.records",                   // MiniCarPart
    "car_part_balance.records",           // MiniCarPartBalance
    "car_fragment.records",               // MiniCarPiece
    "car_wrap.records",                   // MiniCarWrap
    "chatroom.records",                   // MiniChatroom
    "chatroom_type.records",              // MiniChatroomType
    "daily_login_bonus.records",          // MiniDailyLoginBonus
    "drivers_challenge_reward.records",   // MiniDriversChallengeReward
    "engine.records",                     // MiniEngine
    "engine_part.records",                // MiniEnginePart
    "engine_part_balance.records",        // MiniEnginePartBalance
    "engine_torque.records",              // MiniEngineTorque
    "filtered_word.records",              // MiniFilteredWord
    "game_constant.records",              // MiniGameConstant
    "game_settings.records",              // MiniGameSettings
    "gear_ratio.records",                 // MiniGearRatio
    "inventory_limit.records",            // MiniInventoryLimit
    "kit.records",                        // MiniKit
    "leaderboard.records",                // MiniLeaderboard
    "leaderboard_tier.records",           // MiniLeaderboardTier
    "leaderboard_tier_reward.records",    // MiniLeaderboardTierReward
    "leaderboard_type.records",           // MiniLeaderboardType
    "level.records",                      // MiniLevel
    "mission.records",                    // MiniMission
    "mission_ai_racer.records",           // MiniMissionAIRacer
    "mission_award.records",              // MiniMissionAward
    "mission_requisite.records",          // MiniMissionRequisite
    "mission_task.records",               // MiniMissionTask
    "mission_task_event.records",         // MiniMissionTaskEvent
    "mystery_box_reward_car.records",     // MiniMysteryBoxRewardCar
    "npc_user.records",                   // MiniNpcUser
    "offline_notification.records",       // MiniOfflineNotification
    "order_package.records",              // MiniOrderPackage
    "order_package_override.records",     // MiniOrderPackageOverride
    "part_category.records",              // MiniPartCategory
    "room_level.records",                 // MiniRoomLevel
    "team_member_permission.records",     // MiniTeamMemberPermission
    "team_member_rank.records",           // MiniTeamMemberRank
    "team_rank_permission.records",       // MiniTeamRankPermission
    "team_type.records",                  // MiniTeamType
    "tire.records",                       // MiniTire
    "tire_to_car.records",                // MiniTireToCar
    "tournament.records",                 // MiniTournament
    "tournament_round.records",           // MiniTournamentRound
    "turf_war_city.records",              // MiniTurfWarCity
    "turf_war_city_group.records",        // MiniTurfWarCityGroup
    "turf_war_city_grouping.records",     // MiniTurfWarCityGrouping
    "turf_war_event.records",             // MiniTurfWarEvent
    "turf_war_event_leg.records",         // MiniTurfWarEventLeg
    "turf_war_event_reward_car.records",  // MiniTurfWarEventRewardCar
    "unity_asset.records",                // MiniUnityAsset
    "upgrade_package.records",            // MiniUpgradePackage
    "user_group.records",                 // MiniUserGroup
    "viral_reward.records",               // MiniViralReward
    "wheel.records",                      // MiniWheel
    "wheel_reward.records",               // MiniWheelReward
    "wheel_to_car.records",               // MiniWheelToCar
};

// The zip of all store files that the server hands out and the package builder writes.
inline constexpr std::string_view kStaticDataPackageName = "static_data.zip";

// The store-file name of a record key, or an empty view for a key that has none.
std::string_view StoreFileName(int key);
// The record key of a store-file name, or -1.
int KeyForStoreFileName(std::string_view name);
template <class R>
std::string_view StoreFileNameOf() {
  return StoreFileName(MySerializer::GetKey<R>());
}

// Calls visit with the bytes of each record of a store file, in file order, and stops at the
// first error that visit returns. Truncated lengths and records fail with an error.
CodecStatus ForEachStoreItem(
    std::span<const std::uint8_t> file,
    const std::function<CodecStatus(std::span<const std::uint8_t>)>& visit);

// How many records the file holds, as far as its lengths are whole (room to reserve).
std::size_t ReservationFor(std::span<const std::uint8_t> file);

// Reads a whole store file of one record type. records is replaced only when every record was
// read; on an error it keeps what it held.
template <class R>
CodecStatus ReadStoreFile(std::span<const std::uint8_t> file, std::vector<R>& records) {
  std::vector<R> read;
  read.reserve(ReservationFor(file));
  CodecStatus status = ForEachStoreItem(file, [&](std::span<const std::uint8_t> item) {
    return ReadRecord(item, read.emplace_back());
  });
  if (status) records = std::move(read);
  return status;
}

// The same for the record type of a key, into type-erased values.
CodecStatus ReadStoreFile(int key, std::span<const std::uint8_t> file,
                          std::vector<SerializerValue>& records);

// Appends one record with its length prefix to a store file being built (the file starts with
// StoreFileHeader()).
CodecStatus AppendStoreItem(int key, const SerializerValue& record, std::string& file);
std::string StoreFileHeader(std::uint32_t record_count);

template <class R>
CodecStatus WriteStoreFile(std::span<const R> records, std::string& file) {
  std::string out = StoreFileHeader(static_cast<std::uint32_t>(records.size()));
  std::string item;
  for (const R& record : records) {
    item.clear();
    if (CodecStatus status = WriteRecord(record, item); !status) return status;
    AppendFixed32(out, static_cast<std::uint32_t>(item.size()));
    out += item;
  }
  file = std::move(out);
  return CodecStatus::Ok();
}

}  // namespace records
