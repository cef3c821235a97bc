// Sets the process-wide device flags (low memory, low CPU) for as long as it lives and puts the
// values it found back when it goes, so a test that plays a weaker device leaves none behind for
// the tests after it in the same process. Main thread only.
#pragma once

#include "foundation/device_targeting_util.h"

namespace testsupport {

class DeviceFlagsOverride {
 public:
  DeviceFlagsOverride()
      : lowMemory_(DeviceTargetingUtil::DeviceHasLowMemory()),
        lowCPU_(DeviceTargetingUtil::DeviceHasLowCPU()) {}
  ~DeviceFlagsOverride() {
    DeviceTargetingUtil::SetLowMemoryOverride(lowMemory_);
    DeviceTargetingUtil::SetLowCPUOverride(lowCPU_);
  }
  DeviceFlagsOverride(const DeviceFlagsOverride&) = delete;
  DeviceFlagsOverride& operator=(const DeviceFlagsOverride&) = delete;

  void SetLowMemory(bool value) { DeviceTargetingUtil::SetLowMemoryOverride(value); }
  void SetLowCPU(bool value) { DeviceTargetingUtil::SetLowCPUOverride(value); }

 private:
  bool lowMemory_;
  bool lowCPU_;
};

}  // namespace testsupport
