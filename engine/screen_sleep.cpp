#include "engine/screen_sleep.h"

namespace {
int g_sleepTimeout = SleepTimeout::SystemSetting;
}  // namespace

int Screen::sleepTimeout() { return g_sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { g_sleepTimeout = seconds; }
