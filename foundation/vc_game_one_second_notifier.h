// The game's one-second tick: a repeating frame timer that posts OneSecondTickNotification, first
// 1 ms after it starts and then every 1000 ms, to which countdown labels and timed jobs listen.
// Started once at the end of start-up; a second start while it runs does nothing. Main thread
// only.
#pragma once

#include <string_view>

class VCGameOneSecondNotifier {
 public:
  static constexpr std::string_view OneSecondTickNotification = "OneSecondTickNotification";
  // Seconds between ticks.
  static constexpr double kIntervalSeconds = 1.0;

  static void StartNotifier();
  static void StopNotifier();
  static bool IsRunning();
  // The timer callback: posts the tick without payload.
  static void HandleTimerLoop();
};
