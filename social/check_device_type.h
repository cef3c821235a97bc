// Static questions about the device: its kind, memory class, shader level and whether the engine
// runs in its editor. Main thread only.
#pragma once

#include <string>

class CheckDeviceType {
 public:
  static std::string DetectDeviceType();
  static std::string PlatformType();
  // Under 300 MB of system memory (the engine reports megabytes).
  static bool IsDeviceUnderpowered();
  // Always false: the fixed platform text is not the iPod 4 model.
  static bool IsDeviceTypeiPod4();
  // The graphics shader level is below 20.
  static bool IsDeviceUselessWith3D();
  static bool IsDeviceSimulator();
};
