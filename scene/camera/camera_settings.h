// The process-wide camera-paused switch: set by the engine bridge when it pauses the camera,
// cleared by the scene director when it wakes; while set, the in-race side camera does not
// shake. Main thread only.
#pragma once

class CameraSettings {
 public:
  static inline bool cameraIsPaused = false;
};
