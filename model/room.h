// The catalogue's race rooms: the level a room score stands for, and the room types with their
// betting range, pink-slip and speed-rating switches and the car classes they admit. Each object
// reads the record it was built with; the libraries build a new object per look-up. Main thread
// only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/social_records.h"

class RoomLevel {
 public:
  RoomLevel() = default;
  explicit RoomLevel(const MiniDataTypes::MiniRoomLevel& record) : record_(record) {}
  // The room score this level stands for.
  int32_t RoomScore() const { return record_.get_room_score(); }
  float PerfectTime() const { return record_.get_perfect_time(); }
  float PerfectTimeLevelUpgrade() const { return record_.get_perfect_time_level_upgrade(); }
  int32_t ScLevelUpgrade() const { return record_.get_sc_level_upgrade(); }
  const std::string& Name() const { return record_.get_name(); }

 private:
  MiniDataTypes::MiniRoomLevel record_;
};

class RoomType {
 public:
  RoomType() = default;
  explicit RoomType(const MiniDataTypes::MiniChatroomType& record) : record_(record) {}
  bool AllowPinkSlipBets() const { return record_.get_allow_pink_slip_bets(); }
  bool DisableSpeedRatingRestriction() const {
    return record_.get_disable_speed_rating_restriction();
  }
  int32_t Id() const { return record_.get_id(); }
  int32_t MaxBet() const { return record_.get_max_bet(); }
  int32_t MinBet() const { return record_.get_min_bet(); }
  const std::string& Name() const { return record_.get_name(); }
  // The car classes admitted: the record's own list.
  const std::vector<int32_t>& CarClassFilterIDs() const {
    return record_.get_car_class_filter_ids();
  }
  // A list of the room type's own, which the record does not fill; empty until set.
  std::vector<int32_t>& SetOfCarClassFilterIDs() {
    if (!setOfCarClassFilterIDs_) setOfCarClassFilterIDs_.emplace();
    return *setOfCarClassFilterIDs_;
  }
  void SetSetOfCarClassFilterIDs(std::vector<int32_t> ids) {
    setOfCarClassFilterIDs_ = std::move(ids);
  }

 private:
  MiniDataTypes::MiniChatroomType record_;
  std::optional<std::vector<int32_t>> setOfCarClassFilterIDs_;
};
