// The wire keys of joining a race room: the entry of one race-socket server in the room list and
// the entries of the race-socket log-in reply. The client's join reads them and the game-server
// double writes them, so both take them from here (docs/protocol.md lists them). Constants only.
#pragma once

namespace RaceRoomKeys {

// One race-socket server of the room list: its WebSocket address.
inline constexpr const char* Address = "address";
// The log-in reply dictionary (the reply array's last element).
inline constexpr const char* Users = "users";
inline constexpr const char* RoomID = "roomID";
inline constexpr const char* RoomValue = "roomValue";
inline constexpr const char* ServerTime = "serverTime";
inline constexpr const char* RoomType = "roomType";
inline constexpr const char* RoomName = "roomName";
inline constexpr const char* RoomKey = "roomKey";

}  // namespace RaceRoomKeys
