// The screen's sleep time-out: how long the device may sit untouched before its screen dims.
// Headless there is no screen to dim, so the value is only kept for whoever reads it. Main thread
// only.
#pragma once

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

namespace Screen {
// Seconds, or one of the SleepTimeout values; SystemSetting until set.
int sleepTimeout();
void SetSleepTimeout(int seconds);
}  // namespace Screen
