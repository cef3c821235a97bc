// The steps most room states begin with, on the overlay's turf-war leg timer and the banner
// queue, shared by the room's states. Main thread only.
#pragma once

#include <optional>

#include "lobby/room/race_lobby_view.h"

class RaceLobbyManager;

namespace race_lobby_detail {

// "Room" values follow whether the room is a turf-war room; an absent value leaves that setting
// as it is.
struct RoomEntry {
  std::optional<bool> shouldQueue;
  bool monitorInRoom = false;   // MonitorEventTimer: the room's value, else false
  bool reparent = false;        // the timer back under the overlay
  bool timerInRoom = false;     // the timer shown: the room's value, else hidden
  std::optional<RaceLobbyView::EventTimerPosition> position;
};

// Applies the entry to the manager's lobby view; without a view only the banner queue changes.
void EnterRoom(RaceLobbyManager* manager, const RoomEntry& entry);

}  // namespace race_lobby_detail
