// What the lobby manager asks of the race-room joining flow, which the composition root (or a
// test) fills. An empty slot does nothing: the swap then waits for the joining flow's
// notifications, which a test may post itself. Main thread only.
#pragma once

#include <functional>

class JoinRaceChatHelper;
class VCTurfWarLoginSource;

struct RaceLobbySlots {
  // Swaps the player to another room with the manager's helper (made on its first swap and kept)
  // and the lobby's turf-war manager (null outside turf-war rooms).
  std::function<void(JoinRaceChatHelper& helper, VCTurfWarLoginSource* turfWarManager)> SwapRooms;

  // The process's slots.
  static RaceLobbySlots& Get() {
    static RaceLobbySlots slots;
    return slots;
  }
};
