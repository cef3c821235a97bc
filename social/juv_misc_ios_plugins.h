// The game's own native plug-in calls: hiding the device status bar. Main thread only.
#pragma once

class JUVMiscIOSPlugins {
 public:
  static void HideStatusBar();
};
