// RaceRoomInfo: the joined race room's type, name and id. Room type 0 is the beginners' room;
// every other type allows betting. A plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class RaceRoomInfo {
 public:
  RaceRoomInfo(int32_t roomType, std::optional<std::string> roomName,
               std::optional<std::string> roomID)
      : RoomType(roomType), RoomName(std::move(roomName)), RoomID(std::move(roomID)) {}

  int32_t RoomType = 0;
  std::optional<std::string> RoomName;
  std::optional<std::string> RoomID;

  bool IsNoobRoom() const { return RoomType == 0; }
  bool AllowsBetting() const { return RoomType != 0; }
};
