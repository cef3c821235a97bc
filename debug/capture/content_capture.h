// The content-capture stubs of the tool scenes: capture coroutines that wait one frame and end,
// an angle-saving operation that does nothing, a camera set-up record that nothing makes, and an
// empty constants holder. Only tool scenes call them. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/camera.h"
#include "engine/coroutine.h"
#include "engine/math.h"

class ContentTestScripts {
 public:
  Coroutine CaptureAllContent();
  // The id is not used.
  Coroutine CaptureSelectedCarID(std::string id);
  Coroutine CaptureSelectedPartID(std::string id);
  Coroutine CaptureSelectedWheelID(std::string id);
};

class CameraAngleConfigHelper {
 public:
  void SaveCurrentAngle() {}
};

// The background a capture camera clears to; nothing reads it.
enum class CaptureCameraBG : int32_t { Transparent = 0, White = 1, Black = 2 };

struct CaptureCameraSetupData {
  // The camera and the third flag stay unset; the second size pair repeats the first.
  CaptureCameraSetupData(int32_t width, int32_t height, Quaternion cameraRotation, float fov,
                         Vector3 cameraPosition, bool ortho, float orthoSize, bool alpha,
                         CaptureCameraBG bg, int32_t cameraLayer);
  // The rotation, the two numbers, the position and the first flag stay unset.
  CaptureCameraSetupData(int32_t width, int32_t height, int32_t targetWidth, int32_t targetHeight,
                         Camera* captureCamera, bool alpha, bool crop, CaptureCameraBG bg,
                         int32_t cameraLayer);

  Camera* camera = nullptr;
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  int32_t renderWidth = 0;
  int32_t renderHeight = 0;
  Quaternion rotation;
  float fieldOfView = 0.0f;
  Vector3 position;
  bool orthographic = false;
  float orthographicSize = 0.0f;
  bool transparent = false;
  bool cropped = false;
  CaptureCameraBG background = CaptureCameraBG::Transparent;
  int32_t layer = 0;
};

// Holds no constants.
struct ContentTestConstants {};
