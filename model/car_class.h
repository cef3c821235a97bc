// CarClass: the catalogue model of a race class (its campaign, prizes and register cost). Wraps
// a copy of its `MiniCarClass` record; its prizes pass through the team perks. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/car_records.h"

class RoomType;

class CarClass {
 public:
  CarClass() = default;
  explicit CarClass(const MiniDataTypes::MiniCarClass& record) : record_(record) {}

  const MiniDataTypes::MiniCarClass& Record() const { return record_; }

  int32_t CarClassID() const { return record_.get_car_class_id(); }
  const std::string& Color() const { return record_.get_color(); }
  const std::string& Name() const { return record_.get_name(); }
  int32_t SortOrder() const { return record_.get_sort_order(); }
  int32_t RegisterCost() const { return record_.get_register_cost(); }
  // The prizes raised by the team's win-prize (8) and lose-prize (1) perks.
  int32_t WinPrize() const;
  int32_t LosePrize() const;

  // Empty until set; nothing in the catalogue fills it.
  std::vector<std::shared_ptr<RoomType>>& RoomTypes() { return roomTypes_; }
  void SetRoomTypes(std::vector<std::shared_ptr<RoomType>> roomTypes) {
    roomTypes_ = std::move(roomTypes);
  }

 private:
  MiniDataTypes::MiniCarClass record_;
  std::vector<std::shared_ptr<RoomType>> roomTypes_;
};
