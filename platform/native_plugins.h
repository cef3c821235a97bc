// Stand-in for the game's own native plug-ins: the device status bar, recorded as a flag that
// tests read. Main thread only.
#pragma once

class NativePlugins {
 public:
  static void hideStatusBar();
};

class NativePluginsStandIn {
 public:
  static bool StatusBarHidden();
  // How often the status bar was hidden.
  static int HideCount();
  // Shows the status bar again and forgets the count (tests).
  static void Reset();
};
