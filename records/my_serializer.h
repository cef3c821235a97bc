// MySerializer: the serializer of every record and socket message type, each under a small
// integer key (the position of the type in SerializerValue, which follows the alphabetical order
// of the record type names, then the socket types). Reads and writes go through each type's field
// table. The key table is built once on first use and only read afterwards, so every operation is
// thread-safe; each value being filled belongs to one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "records/car_records.h"
#include "records/codec_status.h"
#include "records/engine_records.h"
#include "records/leaderboard_records.h"
#include "records/mission_records.h"
#include "records/part_records.h"
#include "records/settings_records.h"
#include "records/social_records.h"
#include "records/socket_messages.h"
#include "records/store_records.h"
#include "records/wheel_records.h"
namespace records {

// Any value MySerializer knows; the alternative's index is its key.
using SerializerValue = std::variant<
    MiniDataTypes::MiniBoostPackage, MiniDataTypes::MiniBrand, MiniDataTypes::MiniCar,
    MiniDataTypes::MiniCarClass, MiniDataTypes::MiniCarColor, MiniDataTypes::MiniCarMake,
    MiniDataTypes::MiniCarPart, MiniDataTypes::MiniCarPartBalance, MiniDataTypes::MiniCarPiece,
    MiniDataTypes::MiniCarWrap, MiniDataTypes::MiniChatroom, MiniDataTypes::MiniChatroomType,
    MiniDataTypes::MiniDailyLoginBonus, MiniDataTypes::MiniDriversChallengeReward,
    MiniDataTypes::MiniEngine, MiniDataTypes::MiniEnginePart, MiniDataTypes::MiniEnginePartBalance,
    MiniDataTypes::MiniEngineTorque, MiniDataTypes::MiniFilteredWord,
    MiniDataTypes::MiniGameConstant, MiniDataTypes::MiniGameSettings, MiniDataTypes::MiniGearRatio,
    MiniDataTypes::MiniInventoryLimit, MiniDataTypes::MiniKit, MiniDataTypes::MiniLeaderboard,
    MiniDataTypes::MiniLeaderboardTier, MiniDataTypes::MiniLeaderboardTierReward,
    MiniDataTypes::MiniLeaderboardType, MiniDataTypes::MiniLevel, MiniDataTypes::MiniMission,
    MiniDataTypes::MiniMissionAIRacer, MiniDataTypes::MiniMissionAward,
    MiniDataTypes::MiniMissionRequisite, MiniDataTypes::MiniMissionTask,
    MiniDataTypes::MiniMissionTaskEvent, MiniDataTypes::MiniMysteryBoxRewardCar,
    MiniDataTypes::MiniNpcUser, MiniDataTypes::MiniOfflineNotification,
    MiniDataTypes::MiniOrderPackage, MiniDataTypes::MiniOrderPackageOverride,
    MiniDataTypes::MiniPartCategory, MiniDataTypes::MiniRoomLevel,
    MiniDataTypes::MiniTeamMemberPermission, MiniDataTypes::MiniTeamMemberRank,
    MiniDataTypes::MiniTeamRankPermission, MiniDataTypes::MiniTeamType, MiniDataTypes::MiniTire,
    MiniDataTypes::MiniTireToCar, MiniDataTypes::MiniTournament, MiniDataTypes::MiniTournamentRound,
    MiniDataTypes::MiniTurfWarCity, MiniDataTypes::MiniTurfWarCityGroup,
    MiniDataTypes::MiniTurfWarCityGrouping, MiniDataTypes::MiniTurfWarEvent,
    MiniDataTypes::MiniTurfWarEventLeg, MiniDataTypes::MiniTurfWarEventRewardCar,
    MiniDataTypes::MiniUnityAsset, MiniDataTypes::MiniUpgradePackage, MiniDataTypes::MiniUserGroup,
    MiniDataTypes::MiniViralReward, MiniDataTypes::MiniWheel, MiniDataTypes::MiniWheelReward,
    MiniDataTypes::MiniWheelToCar, SocketMessages::RaceMessageType,
    SocketMessages::SocketMessageHeader, SocketMessages::SocketMessageRaceData,
    SocketMessages::SocketMessageUserStatusUpdate, SocketMessages::SSUserPresence>;

template <class T, std::size_t I = 0>
consteval int KeyOf() {
  if constexpr (I == std::variant_size_v<SerializerValue>) {
    return -1;
  } else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, SerializerValue>>) {
    return static_cast<int>(I);
  } else {
    return KeyOf<T, I + 1>();
  }
}

class MySerializer {
 public:
  static constexpr int kKeyCount = static_cast<int>(std::variant_size_v<SerializerValue>);
  static constexpr int kRecordTypeCount = 63;  // keys 0 to 62 are the static-data records

  // The key of exactly that type, or -1 for a type without one.
  static int GetKeyImpl(std::type_index type);
  template <class T>
  static constexpr int GetKey() {
    return KeyOf<T>();
  }
  // The type name of a key ("MiniCar"), or an empty view for a key outside 0 to 67.
  static std::string_view TypeName(int key);
  // The key of a type name, or -1.
  static int KeyForTypeName(std::string_view name);

  // Reads one value of the key's type from exactly these bytes. A given value must hold the
  // key's type and is merged into; with none, a new one is created. A key outside 0 to 67 reads
  // nothing and leaves value as it is.
  static CodecStatus Deserialize(int key, std::optional<SerializerValue>& value,
                                 std::span<const std::uint8_t> bytes);
  // Appends the wire form of value, which must hold the key's type; a key outside 0 to 67
  // writes nothing. On an error out is left as it was.
  static CodecStatus Serialize(int key, const SerializerValue& value, std::string& out);
};

// The stand-alone form of the two enumerations: field 1 as a varint.
CodecStatus WriteEnumValue(std::int32_t value, std::int32_t max, std::string& out);
CodecStatus ReadEnumValue(std::span<const std::uint8_t> bytes, std::int32_t max,
                          std::int32_t& value);

}  // namespace records
